/*
 * Turns a controller's name into a live Qt widget tree. The name picks a Designer resource from a
 * fixed table, QUiLoader builds the widgets from it at run time, and a FormBinding then ties them
 * to the controller. An unknown name, an unopenable resource or a failed load throws
 * std::runtime_error.
 */
#include "WindowViews.h"

#include "DesignFonts.h"
#include "Form.h"
#include "FormBinding.h"

#include <QFile>
#include <QUiLoader>
#include <QWidget>

#include <stdexcept>

namespace precifix {
namespace {

struct Design {
    const char* window;
    const char* resource;
};

const Design kDesigns[] = {
    {"TFormPrincipal", ":/views/TFormPrincipal.ui"},
    {"TFrmLog", ":/views/TFrmLog.ui"},
    {"TFormFlags", ":/views/TFormFlags.ui"},
    {"TFrmLote", ":/views/TFrmLote.ui"},
    {"TFormConfig", ":/views/TFormConfig.ui"},
};

// The match is exact and case-sensitive: "TFrmLog" gives ":/views/TFrmLog.ui", while "tfrmlog"
// matches no row and throws.
QString ResourceOf(const QString& windowName) {
    for (const Design& d : kDesigns)
        if (windowName == QLatin1String(d.window)) return QString::fromLatin1(d.resource);
    throw std::runtime_error("Não há tela para a janela " + windowName.toStdString());
}

}  // namespace

std::unique_ptr<QWidget> LoadDesign(const QString& windowName, QWidget* parent) {
    QFile file(ResourceOf(windowName));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Tela não encontrada: " + file.fileName().toStdString());
    QUiLoader loader;
    // Owned here even when it has a parent, which also deletes its children: destroy or release
    // this pointer before the parent goes.
    std::unique_ptr<QWidget> widget(loader.load(&file, parent));
    if (!widget)
        throw std::runtime_error("Tela inválida " + file.fileName().toStdString() + ": " +
                                 loader.errorString().toStdString());
    NoteDesignFontSizes(*widget);
    return widget;
}

std::unique_ptr<QWidget> CreateView(Form& form, QWidget* parent) {
    std::unique_ptr<QWidget> view = LoadDesign(form.name(), parent);
    new FormBinding(form, *view);  // owned by the view
    return view;
}

}  // namespace precifix
