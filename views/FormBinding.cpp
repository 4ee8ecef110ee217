#include "FormBinding.h"

#include "DesignFonts.h"
#include "KeyTranslation.h"
#include "TextFit.h"
#include "UiPort.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>

#include <utility>

namespace precifix {
namespace {

constexpr Rgb kReadOnlyBackground = 0xECECEC;
constexpr Rgb kReadOnlyText = 0x3C3C3C;
constexpr Rgb kFocusBackground = 0xFFF5C2;  // the field being typed into stands out

// Focus must be visible on every kind of control, also on buttons and boxes.
const char* const kWindowStyle =
    "QPushButton { background: #F4F4F4; border: 1px solid #9A9A9A; border-radius: 3px;"
    " padding: 1px 6px; }"
    "QPushButton:hover { background: #E6EFFB; }"
    "QPushButton:pressed { background: #CADCF5; }"
    "QPushButton:focus { border: 2px solid #1565C0; background: #DCEBFF; }"
    "QPushButton:disabled { color: #A0A0A0; border-color: #C8C8C8; }"
    "QCheckBox:focus, QRadioButton:focus { background: #DCEBFF; border: 1px solid #1565C0;"
    " border-radius: 2px; }";

QString Hex(Rgb rgb) { return QString("#%1").arg(rgb, 6, 16, QChar('0')).toUpper(); }

bool IsEditLike(const QWidget& w) {
    return qobject_cast<const QLineEdit*>(&w) || qobject_cast<const QComboBox*>(&w) ||
           qobject_cast<const QAbstractSpinBox*>(&w);
}

// Keys the combo boxes and date pickers handle themselves (after the window
// has seen them): moving through the items or the date's parts.
bool IsNativeKey(const QWidget& w, const QKeyEvent& e) {
    const int k = e.key();
    const bool navigation = k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp ||
                            k == Qt::Key_PageDown || k == Qt::Key_Home || k == Qt::Key_End ||
                            k == Qt::Key_F4;
    if (qobject_cast<const QComboBox*>(&w)) return navigation || k == Qt::Key_Space;
    if (qobject_cast<const QSpinBox*>(&w))
        return k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown;
    if (qobject_cast<const QAbstractItemView*>(&w))
        return navigation || k == Qt::Key_Left || k == Qt::Key_Right;
    if (qobject_cast<const QDateEdit*>(&w))
        return navigation || k == Qt::Key_Left || k == Qt::Key_Right ||
               (k >= Qt::Key_0 && k <= Qt::Key_9) || k == Qt::Key_Slash;
    return false;
}

bool IsIgnoredName(const QString& name) { return name.isEmpty() || name.startsWith("qt_"); }

bool IsPopup(const QWidget& w) { return w.windowType() == Qt::Popup; }

}  // namespace

FormBinding::Gaps FormBinding::FindGaps(const Form& form, const QWidget& root) {
    Gaps gaps;
    for (const auto& c : form.controls())
        if (!root.findChild<QWidget*>(c->name())) gaps.controlsWithoutWidget << c->name();
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (IsIgnoredName(name) || w->property("decoration").toBool()) continue;
        if (const auto* label = qobject_cast<const QLabel*>(w); label && label->buddy()) continue;
        if (!form.find(name)) gaps.widgetsWithoutControl << name;
    }
    return gaps;
}

FormBinding::FormBinding(Form& form, QWidget& root) : QObject(&root), form_(form), root_(root) {
    bound_.reserve(form.controls().size());
    for (const auto& c : form.controls())
        if (auto* w = root.findChild<QWidget*>(c->name())) bind(*c, *w);
    for (QLabel* label : root.findChildren<QLabel*>())
        if (Bound* b = label->buddy() ? boundOf(label->buddy()) : nullptr) b->caption = label;

    root.setStyleSheet(root.styleSheet() + kWindowStyle);
    KeepDesignFontSizes(root);
    root.setWindowTitle(form.caption());
    root.installEventFilter(this);
    clientArea_ = &root;
    for (const auto& c : form.controls()) {
        if (c->parent()) continue;
        if (auto* w = root.findChild<QWidget*>(c->name()); w && w->parentWidget()) {
            clientArea_ = w->parentWidget();
            break;
        }
    }
    if (clientArea_ != &root) clientArea_->installEventFilter(this);
    designArea_ = clientArea_->minimumSize();
    form.setClientSize(clientArea_->size());
    for (Bound& b : bound_) {
        reflect(b);
        connectUserActions(b);
    }
    connect(&form, &Form::controlChanged, this, [this](Control* c) {
        if (auto it = byControl_.find(c); it != byControl_.end()) reflect(bound_[*it]);
    });
    connect(&form, &Form::focusChanged, this, [this] { reflectFocus(); });
    connect(&form, &Form::captionChanged, &root, &QWidget::setWindowTitle);
    connect(&form, &Form::windowClosed, &root, &QWidget::hide);
}

void FormBinding::bind(Control& control, QWidget& widget) {
    Bound b;
    b.control = &control;
    b.widget = &widget;
    b.designColor = control.color();
    b.designFontColor = control.fontColor();
    b.designStyle = widget.styleSheet();
    b.designFont = widget.font();
    b.designToolTip = widget.toolTip();
    // The controller places what it moves in the widgets' own coordinates.
    if (control.geometry().isNull()) control.setGeometry(widget.geometry());
    byControl_.insert(&control, bound_.size());
    byWidget_.insert(&widget, bound_.size());
    bound_.push_back(b);

    // Composite widgets (date pickers) take the focus and keys in a child.
    widget.installEventFilter(this);
    for (QWidget* child : widget.findChildren<QWidget*>())
        if (!byWidget_.contains(child)) child->installEventFilter(this);

    if (auto* e = qobject_cast<QLineEdit*>(&widget)) {
        // Only the controller edits the text: pasted text goes through it as
        // typing does; no drop, context menu or input method.
        e->setContextMenuPolicy(Qt::NoContextMenu);
        e->setAcceptDrops(false);
        e->setDragEnabled(false);
        e->setAttribute(Qt::WA_InputMethodEnabled, false);
    } else if (auto* l = qobject_cast<QLabel*>(&widget)) {
        l->setTextFormat(Qt::PlainText);
    } else if (auto* p = qobject_cast<QPushButton*>(&widget)) {
        p->setAutoDefault(false);
        p->setDefault(false);
    } else if (auto* ab = qobject_cast<QAbstractButton*>(&widget)) {
        ab->setAutoExclusive(false);  // the controller unchecks the radio button's siblings
    } else if (auto* view = qobject_cast<QAbstractItemView*>(&widget)) {
        // A row is current and selected as a whole; a cell is edited on a
        // double click or F2, since typed keys are the window's.
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
        if (auto* table = qobject_cast<QTableView*>(view)) {
            // Rows of one height scroll in constant time, however many there are.
            table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
            table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
            table->verticalHeader()->hide();
        }
    }
    if (widget.property("popup").toBool()) widget.setWindowFlags(Qt::Popup);
}

void FormBinding::connectUserActions(Bound& b) {
    Control* c = b.control;
    QWidget* w = b.widget;
    const std::size_t index = byControl_.value(c);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        connect(combo, &QComboBox::activated, this, [this, c, index](int item) {
            if (item >= 0 && item < c->items().size())
                act([&] { form_.selectItem(*c, c->items()[item]); });
            reflect(bound_[index]);
        });
    } else if (auto* date = qobject_cast<QDateEdit*>(w)) {
        connect(date, &QDateEdit::dateChanged, this, [this, c, index](QDate d) {
            act([&] { c->setDate(d); });
            reflect(bound_[index]);
        });
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        // Stepping with the arrows or the wheel types the new value.
        connect(spin, &QSpinBox::valueChanged, this, [this, c, index](int value) {
            const QString text = QString::number(value);
            if (c->text() != text) act([&] { form_.type(*c, text); });
            reflect(bound_[index]);
        });
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        connect(button, &QAbstractButton::clicked, this, [this, c, index] {
            // The widget toggled itself; the controller's click decides the state.
            reflect(bound_[index]);
            act([&] { form_.click(*c); });
            reflect(bound_[index]);
        });
    }
}

FormBinding::Bound* FormBinding::boundOf(QObject* widget) {
    for (QObject* o = widget; o && o != &root_; o = o->parent())
        if (auto it = byWidget_.find(o); it != byWidget_.end()) return &bound_[*it];
    return nullptr;
}

template <class F>
void FormBinding::act(F&& action) {
    // Failures the controller does not report itself must not escape into
    // Qt's event loop.
    try {
        action();
    } catch (const std::exception& failure) {
        form_.ui().error(QString::fromUtf8(failure.what()));
    }
}

void FormBinding::reflect(Bound& b) {
    QWidget* w = b.widget;
    if (!w) return;
    const Control& c = *b.control;
    const QSignalBlocker blocker(w);

    if (IsPopup(*w)) {
        reflectPopup(b);
    } else {
        const bool moved = c.geometry() != b.geometry && c.geometry().isValid();
        if (moved) {
            w->setGeometry(c.geometry());
            b.geometry = c.geometry();
        }
        const bool toggled = w->isHidden() == c.visible();
        w->setVisible(c.visible());
        if ((moved || toggled) && w->parentWidget() == clientArea_) fitClientArea();
    }
    // Qt has no read-only box or combo: one the user may not change is shown
    // disabled, with its state.
    const auto* checkable = qobject_cast<QAbstractButton*>(w);
    const bool choice = qobject_cast<QComboBox*>(w) || (checkable && checkable->isCheckable());
    w->setEnabled(c.enabled() && !(choice && c.readOnly()));
    if (w->focusPolicy() != Qt::NoFocus)
        w->setFocusPolicy(c.tabStop() ? Qt::StrongFocus : Qt::ClickFocus);

    // The room for the text depends on the frame the style gives.
    reflectStyle(b);
    // A field whose text does not fit adds its whole text below (showText).
    showToolTip(b, QString());
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setReadOnly(c.readOnly());
        const bool right = c.kind() == ControlKind::NumberEdit || c.rightToLeft();
        e->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        showText(b);
        if (c.selected()) {
            e->selectAll();
        } else {
            e->deselect();
            e->setCursorPosition(static_cast<int>(e->text().size()));
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
        if (shown != c.items()) {
            combo->clear();
            combo->addItems(c.items());
        }
        combo->setCurrentIndex(c.itemIndex());
    } else if (auto* date = qobject_cast<QDateEdit*>(w)) {
        if (c.date().isValid() && date->date() != c.date()) date->setDate(c.date());
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        // The box shows the controller's text as it stands, also while it is no number yet.
        if (auto* line = spin->findChild<QLineEdit*>(); line && line->text() != c.text())
            line->setText(c.text());
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
        reflectGrid(b, *view);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(c.text());
        if (button->isCheckable()) button->setChecked(c.checked());
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(c.text());
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->wordWrap()) {
            if (label->text() != c.text()) label->setText(c.text());
        } else {
            showText(b);
        }
    }
    if (QLabel* caption = b.caption) {
        caption->setText(c.label());
        caption->setVisible(c.visible());
        caption->setEnabled(c.enabled());
    }
}

void FormBinding::fitClientArea() {
    // A window shown in a scroll area scrolls over its design's area, and
    // over a panel larger than that (the general footer) while it is up.
    if (designArea_.isEmpty()) return;
    QRect used;
    for (QWidget* w : clientArea_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden()) used |= w->geometry();
    clientArea_->setMinimumSize(designArea_.expandedTo(QSize(used.right() + 1, used.bottom() + 1)));
}

void FormBinding::showText(Bound& b) {
    QWidget* w = b.widget;
    const QString& text = b.control->text();
    FittedText fitted = FitText(*w, b.designFont, text);
    // The field being typed into shows all it holds.
    if (fitted.elided && b.control == shownFocused_) fitted = {text, fitted.font, false};
    if (w->font() != fitted.font) w->setFont(fitted.font);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->text() != fitted.shown) e->setText(fitted.shown);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text() != fitted.shown) label->setText(fitted.shown);
    }
    showToolTip(b, fitted.elided ? text : QString());
}

void FormBinding::showToolTip(Bound& b, const QString& wholeText) {
    // The control's hint first, then a text too long for its field, then what
    // the design says about the control.
    QStringList lines;
    for (const QString& line : {b.control->hint(), wholeText, b.designToolTip})
        if (!line.isEmpty()) lines << line;
    const QString tip = lines.join('\n');
    if (b.widget->toolTip() != tip) b.widget->setToolTip(tip);
}

void FormBinding::reflectGrid(Bound& b, QAbstractItemView& view) {
    const Control& c = *b.control;
    QAbstractItemModel* model = c.model();
    if (view.model() != model && model) {
        view.setModel(model);
        const std::size_t index = byControl_.value(b.control);
        const auto restart = [this, index] {
            if (auto* grid = qobject_cast<QAbstractItemView*>(bound_[index].widget.data()))
                applyColumnWidths(*grid);
            reflect(bound_[index]);
        };
        connect(model, &QAbstractItemModel::modelReset, this, restart);
        connect(model, &QAbstractItemModel::columnsInserted, this, restart);
        connect(model, &QAbstractItemModel::columnsRemoved, this, restart);
        // Rows that join may bring the current row with them.
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this, index] { reflect(bound_[index]); });
        connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, index](const QModelIndex& current) {
                    Control* grid = bound_[index].control;
                    if (current.isValid() && current.row() != grid->currentRow())
                        act([&] { form_.selectRow(*grid, current.row()); });
                });
        applyColumnWidths(view);
    }
    if (!model) return;
    const int row = c.currentRow();
    if (row < 0 || row >= model->rowCount() || model->columnCount() == 0) {
        view.selectionModel()->clearCurrentIndex();
        return;
    }
    if (view.currentIndex().row() == row) return;
    const int column = std::clamp(view.currentIndex().column(), 0, model->columnCount() - 1);
    const QModelIndex current = model->index(row, column);
    view.selectionModel()->setCurrentIndex(
        current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view.scrollTo(current);
}

void FormBinding::applyColumnWidths(QAbstractItemView& view) {
    auto* table = qobject_cast<QTableView*>(&view);
    if (!table || !view.model()) return;
    for (int column = 0; column < view.model()->columnCount(); ++column) {
        const QVariant width = view.model()->headerData(column, Qt::Horizontal, kColumnWidthRole);
        if (width.isValid()) table->setColumnWidth(column, width.toInt());
    }
}

void FormBinding::reflectPopup(Bound& b) {
    QWidget* w = b.widget;
    const Control& c = *b.control;
    if (!c.visible()) {
        w->hide();
    } else if (!w->isVisible() && w->parentWidget()) {
        // The controller places it in its parent's coordinates; a pop-up lives on the screen.
        const QRect at = c.geometry();
        w->setGeometry(QRect(w->parentWidget()->mapToGlobal(at.topLeft()), at.size()));
        w->show();
    }
}

void FormBinding::reflectStyle(Bound& b) {
    QWidget* w = b.widget;
    const Control& c = *b.control;
    const QString selector = QString("%1#%2").arg(w->metaObject()->className(), c.name());
    QString sheet;
    if (IsEditLike(*w)) {
        const bool readOnly = c.readOnly() && qobject_cast<QLineEdit*>(w);
        Rgb back = c.color();
        Rgb text = c.fontColor();
        if (readOnly && back == kWhite) back = kReadOnlyBackground;
        if (readOnly && text == kBlack) text = kReadOnlyText;
        const Rgb focusBack = !readOnly && back == kWhite ? kFocusBackground : back;
        sheet = QString(
                    "%1 { background: %2; color: %3; border: 1px solid %4; border-radius: 2px;"
                    " padding: 0px 2px; }"
                    "%1:focus { border: 2px solid #1565C0; background: %5; }"
                    "%1:disabled { color: #9A9A9A; background: #F2F2F2; border-color: #D2D2D2; }")
                    .arg(selector, Hex(back), Hex(text), readOnly ? "#C4C4C4" : "#8A8A8A",
                         Hex(focusBack));
    } else {
        sheet = b.designStyle;
        if (!sheet.isEmpty() && !sheet.contains('{')) sheet = selector + " { " + sheet + " }";
        QString changed;
        if (c.color() != b.designColor) changed += "background-color: " + Hex(c.color()) + ";";
        if (c.fontColor() != b.designFontColor) changed += "color: " + Hex(c.fontColor()) + ";";
        if (!changed.isEmpty()) sheet += selector + " { " + changed + " }";
    }
    if (w->styleSheet() != sheet) {
        w->setStyleSheet(sheet);
        // A new style sheet gives some widgets the application's font.
        if (w->font() != b.designFont) w->setFont(b.designFont);
    }
}

void FormBinding::reflectFocus() {
    Control* focused = form_.focused();
    if (focused != shownFocused_) {
        Control* left = std::exchange(shownFocused_, focused);
        for (Control* c : {left, focused})
            if (auto it = c ? byControl_.find(c) : byControl_.end(); it != byControl_.end())
                reflect(bound_[*it]);
    }
    auto it = focused ? byControl_.find(focused) : byControl_.end();
    if (it == byControl_.end()) return;
    QWidget* target = bound_[*it].widget;
    if (!target) return;
    QWidget* current = QApplication::focusWidget();
    if (current && (current == target || target->isAncestorOf(current))) return;
    target->setFocus(Qt::OtherFocusReason);
    scrollTo(*target);
}

void FormBinding::scrollTo(QWidget& target) {
    // The windows scroll a scroll box by focusing a control inside it. A
    // scroll area not yet shown has no size to scroll in: it follows the
    // focus once it is shown.
    for (QWidget* w = target.parentWidget(); w && w != &root_; w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w); scroll && scroll->isVisible())
            scroll->ensureWidgetVisible(&target);
}

void FormBinding::focusIn(Bound& b, Qt::FocusReason reason) {
    // Only the user's own moves reach the controller; Qt's moves (a widget
    // hidden, the window reactivated) must not run enter and exit handlers.
    const bool byUser = reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
    if (byUser && form_.focused() != b.control) act([&] { form_.setFocus(*b.control); });
    reflectFocus();
}

bool FormBinding::keyPress(Bound* b, QKeyEvent& event) {
    QWidget* w = b ? b->widget.data() : nullptr;
    if (event.key() == Qt::Key_Backtab) {
        act([&] { form_.focusNext(false); });
        return true;
    }
    const auto key = TranslateKey(event);
    const bool native = w && IsNativeKey(*w, event);
    if (!key) {
        // Shortcuts stay with the widgets, except those that would edit a
        // field behind the controller's back; copying is harmless.
        if (w && qobject_cast<QLineEdit*>(w)) {
            if (event.matches(QKeySequence::Paste)) paste(*b);
            return !event.matches(QKeySequence::Copy);
        }
        return false;
    }
    const QPointer<QWidget> guard(w);
    act([&] { form_.pressKey(key->key, key->ch); });
    return !(native && guard);
}

void FormBinding::paste(Bound& b) {
    // Plain text only, typed in character by character so that the field's
    // key rules apply; pictures and formatted-only content are refused, and
    // line breaks from a copied cell are no Enter.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) return;
    QString text = data->text();
    Control* target = b.control;
    // A number copied as "1.234,56" has thousands dots, which typed would
    // become decimal commas.
    if (target->kind() == ControlKind::NumberEdit && text.contains(u','))
        text.remove(QRegularExpression(QStringLiteral("\\.(?=.*,)")));
    for (const QChar ch : text) {
        if (form_.focused() != target) return;  // a key handler moved on
        if (!ch.isPrint()) continue;
        const TranslatedKey key = TranslateCharacter(ch);
        act([&] { form_.pressKey(key.key, key.ch); });
    }
}

bool FormBinding::eventFilter(QObject* watched, QEvent* event) {
    if (watched == clientArea_ && event->type() == QEvent::Resize) {
        form_.setClientSize(clientArea_->size());
        if (watched != &root_) return false;
    }
    if (watched == &root_) {
        switch (event->type()) {
            case QEvent::Close:
                if (!form_.closed()) act([&] { form_.close(ModalResult::Cancel); });
                return false;
            case QEvent::Show:
                // Once laid out, the scroll areas show the focused control.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        const auto it = byControl_.find(form_.focused());
                        if (it != byControl_.end() && bound_[*it].widget)
                            scrollTo(*bound_[*it].widget);
                    },
                    Qt::QueuedConnection);
                reflectFocus();
                return false;
            case QEvent::WindowActivate:
                // Qt gives the focus only to shown widgets: catch up with the controller.
                reflectFocus();
                return false;
            case QEvent::KeyPress:
                // Keys while no control has Qt's focus still reach the window.
                if (QApplication::focusWidget() != &root_ && QApplication::focusWidget())
                    return false;
                return keyPress(nullptr, *static_cast<QKeyEvent*>(event));
            default:
                return false;
        }
    }
    Bound* b = boundOf(watched);
    if (!b) return false;
    switch (event->type()) {
        case QEvent::KeyPress:
            // Propagated copies of a key reach the parents too: act on the first.
            if (watched != QApplication::focusWidget()) return false;
            return keyPress(b, *static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod:
            return qobject_cast<QLineEdit*>(b->widget.data()) != nullptr;
        case QEvent::FocusIn:
            focusIn(*b, static_cast<QFocusEvent*>(event)->reason());
            return false;
        case QEvent::Hide:
            // Qt closes a pop-up on a click elsewhere; the controller follows.
            if (QWidget* w = b->widget; w && watched == w && IsPopup(*w) && b->control->visible()) {
                Control* c = b->control;
                act([&] { c->setVisible(false); });
            }
            return false;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            QWidget* w = b->widget;
            if (qobject_cast<QLineEdit*>(w)) {
                // A click must not leave a partial selection the controller knows nothing of.
                const std::size_t index = byControl_.value(b->control);
                QMetaObject::invokeMethod(
                    this, [this, index] { reflect(bound_[index]); }, Qt::QueuedConnection);
            } else if (watched == w && event->type() == QEvent::MouseButtonRelease &&
                       mouse->button() == Qt::LeftButton && !IsEditLike(*w) &&
                       !qobject_cast<QAbstractButton*>(w) && w->rect().contains(mouse->pos())) {
                Control* c = b->control;
                act([&] { form_.click(*c); });  // links, panels, the group box
            }
            return false;
        }
        default:
            return false;
    }
}

}  // namespace precifix
