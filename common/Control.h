#pragma once

#include "Colours.h"
#include "ControlKinds.h"
#include "FieldReadError.h"
#include "NumberText.h"

#include <QDate>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <string_view>

class QAbstractItemModel;

namespace precifix {

class Form;

// The header role under which a grid's model gives a column's design width
// in pixels.
inline constexpr int kColumnWidthRole = Qt::UserRole + 1;

// One control of a headless window: its state and its event handlers.
// Setting state never runs enter or exit handlers; text changes run onChange
// and check changes run onClick, as the toolkit this stands in for does.
class Control {
public:
    Control(Form& form, QString name, ControlKind kind);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Form& form() const { return form_; }
    const QString& name() const { return name_; }
    ControlKind kind() const { return kind_; }

    // Edit contents, or the caption of labels, buttons, boxes and panels.
    const QString& text() const { return text_; }
    void setText(const QString& text);
    // Caption of the label beside a labelled edit.
    const QString& label() const { return label_; }
    void setLabel(const QString& label);
    // The control's own short hint; a view shows it as the first line of the
    // control's tooltip, above whatever else the tooltip explains.
    const QString& hint() const { return hint_; }
    void setHint(const QString& hint);

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // A read-only edit takes no typing; a read-only check box, radio button
    // or combo box shows its state and takes no click or pick of the user's.
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on);
    bool visible() const { return visible_; }
    void setVisible(bool on);
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool on);
    Rgb color() const { return color_; }
    void setColor(Rgb rgb);
    Rgb fontColor() const { return fontColor_; }
    void setFontColor(Rgb rgb);
    bool rightToLeft() const { return rightToLeft_; }
    void setRightToLeft(bool on);

    // Check boxes and radio buttons. A change runs onClick; checking a radio
    // button unchecks the others with the same parent.
    bool checked() const { return checked_; }
    void setChecked(bool on);
    // The state a reset or a load shows on a check box: no onClick runs, as
    // nobody changed it.
    void showChecked(bool on);

    // Combo boxes: the items and the selected one (-1: none). Selecting by
    // program runs no handler; Form::selectItem is the user's pick.
    const QStringList& items() const { return items_; }
    void setItems(const QStringList& items);
    int itemIndex() const { return itemIndex_; }
    void setItemIndex(int index);

    // Grids: the rows they show (a model owned by the window's controller)
    // and the current row (-1: none). Setting the row by program runs no
    // handler; Form::selectRow is the user's pick.
    QAbstractItemModel* model() const { return model_; }
    void setModel(QAbstractItemModel* model);
    int currentRow() const { return currentRow_; }
    void setCurrentRow(int row);

    // Date pickers; text() shows the date as dd/MM/yyyy.
    QDate date() const { return date_; }
    void setDate(QDate date);

    // Numeric edits.
    const NumberFormat& format() const { return format_; }
    void setFormat(NumberFormat format);
    long double number() const;         // throws FieldReadError on unreadable text
    void setNumber(long double value);  // formats with the field's decimals
    // Writes a number text already formatted as this field writes numbers
    // (WriteNumber with its places).
    void setNumberText(std::string_view chars);
    qint64 integer() const;  // the number truncated toward zero
    // Whether `text` could be this field's text while it is being typed: a
    // number of its kind, or the start of one ("-", "12,").
    bool acceptsText(const QString& text) const;
    // Writes the field's number in its format without changing the number:
    // typed decimals beyond the format's stay. Unreadable text stays as it is.
    void showInFormat();

    // Set when the user types into the control; only clearEdited resets it.
    bool edited() const { return edited_; }
    void setEdited() { edited_ = true; }
    void clearEdited() { edited_ = false; }

    // Whole text selected (so typing replaces it).
    bool selected() const { return selected_; }
    void selectAll();
    void clearSelection();

    Control* parent() const { return parent_; }
    void setParent(Control* parent) { parent_ = parent; }
    // Visible itself and inside visible parents.
    bool showing() const;
    // May take the focus: showing and enabled.
    bool focusable() const;

    QRect geometry() const { return geometry_; }
    void setGeometry(QRect r);
    int left() const { return geometry_.left(); }
    void setLeft(int x);
    void setTop(int y);

    std::function<void()> onEnter;
    std::function<void()> onExit;
    std::function<void()> onMouseDown;  // a mouse press, before the click it makes
    std::function<void()> onClick;
    std::function<void()> onChange;
    std::function<void(int& key)> onKeyDown;     // set key to 0 to consume it
    std::function<void(QChar& key)> onKeyPress;  // set key to 0 to consume it

private:
    void changed();

    Form& form_;
    QString name_;
    ControlKind kind_;
    QString text_;
    QString label_;
    QString hint_;
    bool enabled_ = true;
    bool readOnly_ = false;
    bool visible_ = true;
    bool tabStop_ = true;
    bool rightToLeft_ = false;
    Rgb color_ = kWhite;
    Rgb fontColor_ = kBlack;
    bool checked_ = false;
    QStringList items_;
    int itemIndex_ = -1;
    QAbstractItemModel* model_ = nullptr;
    int currentRow_ = -1;
    QDate date_;
    NumberFormat format_;
    bool selected_ = false;
    bool edited_ = false;
    Control* parent_ = nullptr;
    QRect geometry_;
};

}  // namespace precifix
