/*
 * Records the design font size of the widgets below a root as a dynamic property, passing a
 * parent's size down the tree, and later sets fonts that differ back to it.
 */
#include "DesignFonts.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

namespace precifix {
namespace {

const char* const kDesignFontSize = "designFontSize";

void NoteSizes(QWidget& widget, qreal parentSize) {
    for (QObject* child : widget.children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Child windows are left out with everything under them.
        if (!w || w->isWindow()) continue;
        const bool ownSize =
            w->testAttribute(Qt::WA_SetFont) && (w->font().resolveMask() & QFont::SizeResolved);
        const qreal size = ownSize ? w->font().pointSizeF() : parentSize;
        w->setProperty(kDesignFontSize, size);
        NoteSizes(*w, size);
    }
}

}  // namespace

void NoteDesignFontSizes(QWidget& root) {
    NoteSizes(root, root.font().pointSizeF());
    KeepDesignFontSizes(root);
}

void KeepDesignFontSizes(QWidget& root) {
    for (QWidget* w : root.findChildren<QWidget*>()) {
        const qreal size = w->property(kDesignFontSize).toReal();
        // A widget without a noted size reads as 0 and keeps its font.
        if (size > 0 && w->font().pointSizeF() != size) {
            QFont font = w->font();
            font.setPointSizeF(size);
            w->setFont(font);
        }
    }
}

}  // namespace precifix
