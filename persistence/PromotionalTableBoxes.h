#pragma once

#include <QChar>
#include <QtGlobal>

#include <functional>

namespace precifix {

class Control;
class Form;
class SheetControls;
class StoreRegistry;
struct ModuleFlags;
struct PromotionalTable;
struct SheetSession;
namespace db {
class Database;
}

// The promotional tables of the sheet as the clerk edits them: each table's
// check box adds or removes the row of the family's member in the store's
// `Tabela` at once, and the quantity fields write the member's quantities
// when the table's last one is left. The check boxes write only while the
// table-write switch is set, which a mouse press on one of them sets; loading
// a product ticks them with the switch clear. Nothing is written while
// `mayWrite` says no.
class PromotionalTableBoxes {
public:
    PromotionalTableBoxes(const SheetSession& session, const StoreRegistry& stores,
                          std::function<bool()> mayWrite);
    PromotionalTableBoxes(const PromotionalTableBoxes&) = delete;
    PromotionalTableBoxes& operator=(const PromotionalTableBoxes&) = delete;

    // The check boxes' press and click handlers, the quantity fields' Enter
    // chain and exit writes.
    void wire();

    // cb50000Click ... cb90000Click.
    void TableClick(const PromotionalTable& table);
    // eQde501KeyPress ... eQde80KeyPress.
    void QuantityKeyPress(Control& field, QChar& key);
    // The check boxes and the quantity fields take the user's changes, or
    // are read-only.
    void showWritable(bool writable);

private:
    void addRow(const PromotionalTable& table, qint64 code);
    void removeRow(const PromotionalTable& table);
    void enableFields(const PromotionalTable& table, bool on);
    void writeQuantities(const PromotionalTable& table);

    Form& sheet_;
    const SheetControls& fields_;
    db::Database& db_;
    ModuleFlags& flags_;
    const StoreRegistry& stores_;
    std::function<bool()> mayWrite_;
};

}  // namespace precifix
