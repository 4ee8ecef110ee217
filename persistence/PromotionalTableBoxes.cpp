#include "PromotionalTableBoxes.h"

#include "Database.h"
#include "FamilyTables.h"
#include "Form.h"
#include "Keys.h"
#include "ModuleFlags.h"
#include "NumberText.h"
#include "ProductQuantities.h"
#include "SheetControls.h"
#include "SheetKeys.h"
#include "SheetSession.h"
#include "ShowProgress.h"
#include "StoreRegistry.h"

#include <array>
#include <optional>

namespace precifix {

using enum NumberField;

namespace {

const QString kMemberStatement = QStringLiteral(
    "select codigo, Valdor1, Valdor2, Valdor3, Valdor4, quant1, quant2, quant3, quant4, "
    "Codigo_Referencia from produtos where codigo = :Codigo");

const QString kInsertStatement = QStringLiteral(
    "Insert Into Tabela ( Quant1, Quant2, Quant3, Quant4, Valor1, Valor2, Valor3, Valor4, Codigo, "
    "Promocao, CodRef, loja ) Values ( :Quant1, :Quant2, :Quant3, :Quant4, :Valor1, :Valor2, "
    ":Valor3, :Valor4, :Codigo, :Promocao, :CodRef, 'BRAVELO' ) ");

const QString kDeleteStatement = QStringLiteral("Delete From Tabela Where Codigo = :Codigo ");

const QString kDeleteWith80Statement =
    QStringLiteral("Delete From Tabela Where Codigo in (:Codigo, :Cod80) ");

constexpr CheckBox kCheck80 = CheckBox::cb80000;
constexpr SheetControl kLink80 = SheetControl::Label118;

bool Is(const PromotionalTable& table, const char* code) { return QString(table.table) == code; }

// A link names a member when its caption is a code of seven characters.
bool ShowsCode(const Control& link) { return LinkPresent(link.text()); }

// The code a link shows. A caption that is not a whole number ends the
// handler: nothing may be written under a code nobody chose.
qint64 CodeShownBy(const Control& link) {
    if (const std::optional<qint64> code = ParseInteger(link.text())) return *code;
    throw FieldReadError(
        QString("'%1' não é um código de produto válido").arg(link.text()).toStdString());
}

// Enter in a quantity field moves to the first enabled of these, else to
// the sheet's date field.
struct EnterMove {
    NumberField field;
    std::array<std::optional<NumberField>, 3> next;
};
// clang-format off
constexpr EnterMove kEnterMoves[] = {
    {eQde501, {eQde502}},
    {eQde502, {eQde503}},
    {eQde503, {eQde60, eQde701, eQde80}},
    {eQde60, {eQde701, eQde80}},
    {eQde701, {eQde702}},
    {eQde702, {eQde703}},
    {eQde703, {eQde704}},
    {eQde704, {eQde80}},
    {eQde80, {}},
};
// clang-format on

}  // namespace

PromotionalTableBoxes::PromotionalTableBoxes(const SheetSession& session,
                                             const StoreRegistry& stores,
                                             std::function<bool()> mayWrite)
    : sheet_(session.sheet),
      fields_(session.fields),
      db_(session.db),
      flags_(session.flags),
      stores_(stores),
      mayWrite_(std::move(mayWrite)) {}

void PromotionalTableBoxes::wire() {
    for (const PromotionalTable& table : kPromotionalTables) {
        Control& box = fields_[table.checkBox];
        box.onMouseDown = [this] { flags_.tableWrite = true; };
        box.onClick = [this, &table] { TableClick(table); };
        for (NumberField quantity : table.quantityFields) {
            Control& field = fields_[quantity];
            field.onKeyPress = [this, &field](QChar& key) { QuantityKeyPress(field, key); };
        }
        if (table.quantityFields.empty()) continue;
        // Leaving a table's last quantity field writes the linked member's
        // four quantities, as a save writes them.
        fields_[table.quantityFields.back()].onExit = [this, &table] { writeQuantities(table); };
    }
}

void PromotionalTableBoxes::writeQuantities(const PromotionalTable& table) {
    if (!mayWrite_()) return;
    // A table without a member of the family has nothing to write. Its
    // fields may still be enabled; a failure here would keep the focus in
    // them.
    const Control& link = fields_[table.codeLink];
    if (!ShowsCode(link)) return;
    const qint64 code = CodeShownBy(link);
    UpdateProductQuantities(sheet_, db_, stores_.StorePath("VALDOR"), code,
                            QuantitiesOf(fields_, FamilyTableOf(table.table)));
}

void PromotionalTableBoxes::showWritable(bool writable) {
    for (const PromotionalTable& table : kPromotionalTables) {
        fields_[table.checkBox].setReadOnly(!writable);
        for (NumberField field : table.quantityFields) fields_[field].setReadOnly(!writable);
    }
}

void PromotionalTableBoxes::TableClick(const PromotionalTable& table) {
    // The box shows what it was set to; without the right the store keeps
    // its rows, and the fields stay as they are.
    if (!flags_.tableWrite || !mayWrite_()) return;
    const ProgressBanner banner(sheet_,
                                "Gravando dados na loja " + fields_.store() +
                                    QString(" da tabela %1 000").arg(QString(table.table).left(2)));
    const Control& link = fields_[table.codeLink];
    if (fields_[table.checkBox].checked() && ShowsCode(link)) {
        addRow(table, CodeShownBy(link));
        enableFields(table, true);
        // The 50000 price goes with the family's 80000 member.
        if (Is(table, "50000")) fields_[kCheck80].setChecked(true);
    } else {
        removeRow(table);
        enableFields(table, false);
        if (Is(table, "50000")) fields_[kCheck80].setChecked(false);
    }
}

void PromotionalTableBoxes::addRow(const PromotionalTable& table, qint64 code) {
    const db::Result member = db_.query(kMemberStatement, {{"Codigo", code}});
    db_.execute(kInsertStatement, {{"Quant1", member.value("quant1").toInt64()},
                                   {"Quant2", member.value("quant2").toInt64()},
                                   {"Quant3", member.value("quant3").toInt64()},
                                   {"Quant4", member.value("quant4").toInt64()},
                                   {"Valor1", member.value("Valdor1").toDouble()},
                                   {"Valor2", member.value("Valdor2").toDouble()},
                                   {"Valor3", member.value("Valdor3").toDouble()},
                                   {"Valor4", member.value("Valdor4").toDouble()},
                                   {"Codigo", code},
                                   {"Promocao", QString(table.table)},
                                   {"CodRef", member.value("Codigo_Referencia").toInt64()}});
}

void PromotionalTableBoxes::removeRow(const PromotionalTable& table) {
    // The 60000 member takes the family's 80000 member out with it.
    const bool with80 = Is(table, "60000") && ShowsCode(fields_[kLink80]);
    // Removing is best effort: the fields are disabled whatever happens.
    try {
        const qint64 code = CodeShownBy(fields_[table.codeLink]);
        if (with80)
            db_.execute(kDeleteWith80Statement,
                        {{"Codigo", code}, {"Cod80", CodeShownBy(fields_[kLink80])}});
        else
            db_.execute(kDeleteStatement, {{"Codigo", code}});
    } catch (const std::exception&) {
    }
    if (with80) fields_[kCheck80].setChecked(false);
}

void PromotionalTableBoxes::enableFields(const PromotionalTable& table, bool on) {
    for (NumberField field : table.valueFields) fields_[field].setEnabled(on);
    for (NumberField field : table.quantityFields) fields_[field].setEnabled(on);
    if (Is(table, "50000")) fields_[table.codeLink].setEnabled(on);
}

void PromotionalTableBoxes::QuantityKeyPress(Control& field, QChar& key) {
    if (key != KeyChar::Return) {
        eDataKeyPress(field, key);
        return;
    }
    key = QChar();
    if (sheet_.focused() != &field) return;
    for (const EnterMove& move : kEnterMoves) {
        if (&field != &fields_[move.field]) continue;
        for (const std::optional<NumberField>& next : move.next) {
            if (next && fields_[*next].focusable()) {
                sheet_.setFocus(fields_[*next]);
                return;
            }
        }
    }
    sheet_.setFocus(fields_[SheetControl::eData]);
}

}  // namespace precifix
