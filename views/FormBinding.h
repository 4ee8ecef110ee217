#pragma once

#include "Form.h"

#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>

#include <vector>

class QAbstractItemView;
class QKeyEvent;
class QLabel;
class QWidget;

namespace precifix {

// Binds a headless window to the widget tree of its view: each control to
// the widget with the same objectName. State flows from the controller to the
// widgets; the user's focus moves, keys, clicks and picks flow back as Form
// actions, so the controller alone decides what a field holds and where the
// focus goes. The widgets' own editing is switched off for that reason.
// Grids show the model their control holds (a cell is edited through the
// model) and follow its current row both ways; a widget with the property
// "popup" shows as a pop-up window under the point its control gives, and
// closing it by a click elsewhere hides the control.
class FormBinding final : public QObject {
    Q_OBJECT
public:
    // Widgets that are not controls: decoration (property "decoration"),
    // the caption labels of labelled edits (their buddy is the edit) and
    // Qt's own internal widgets ("qt_" names).
    struct Gaps {
        QStringList controlsWithoutWidget;
        QStringList widgetsWithoutControl;
        bool empty() const {
            return controlsWithoutWidget.isEmpty() && widgetsWithoutControl.isEmpty();
        }
    };
    static Gaps FindGaps(const Form& form, const QWidget& root);

    // `root` is the window's top widget; the binding lives as its child.
    FormBinding(Form& form, QWidget& root);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Bound {
        Control* control = nullptr;
        QPointer<QWidget> widget;
        QPointer<QLabel> caption;  // label of a labelled edit
        QRect geometry;            // last geometry taken from or given to the controller
        Rgb designColor = kWhite;
        Rgb designFontColor = kBlack;
        QString designStyle;
        QFont designFont;
        QString designToolTip;
    };

    void bind(Control& control, QWidget& widget);
    void connectUserActions(Bound& b);
    void reflect(Bound& b);
    void reflectGrid(Bound& b, QAbstractItemView& view);
    void reflectPopup(Bound& b);
    void applyColumnWidths(QAbstractItemView& view);
    void reflectStyle(Bound& b);
    void showText(Bound& b);
    void showToolTip(Bound& b, const QString& wholeText);
    void reflectFocus();
    void scrollTo(QWidget& target);
    void fitClientArea();
    void paste(Bound& b);
    void focusIn(Bound& b, Qt::FocusReason reason);
    bool keyPress(Bound* b, QKeyEvent& event);
    Bound* boundOf(QObject* widget);
    template <class F>
    void act(F&& action);

    Form& form_;
    QWidget& root_;
    // Where the window's top controls live: the root, or the inside of the
    // scroll area the window is shown in. Its size is the form's client size.
    QWidget* clientArea_ = nullptr;
    QSize designArea_;                 // the client area's own minimum
    Control* shownFocused_ = nullptr;  // the control whose whole text is shown for typing
    std::vector<Bound> bound_;
    QHash<const QObject*, std::size_t> byWidget_;
    QHash<const Control*, std::size_t> byControl_;
};

}  // namespace precifix
