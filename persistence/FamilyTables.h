#pragma once

#include "ProductAttributes.h"
#include "SheetCatalogue.h"
#include "TableRows.h"

#include <QString>

#include <array>
#include <optional>

namespace precifix {

class SheetControls;

// A price table as the save sees it: the codes that belong to it, the
// family member that stands for it on the sheet and the sheet fields its four
// quantities come from.
struct FamilyTable {
    const char* table;  // "NORMAL", "50000" ... "90000"
    qint64 from, to;
    QString ProductAttributes::*link;  // nullptr for the normal product
    // None stands for the constant 1.
    std::array<std::optional<NumberField>, 4> quantities;

    bool holds(qint64 code) const { return code >= from && code <= to; }
};

// The normal product first, then the promotional tables in the order a save
// writes them.
inline const std::array<FamilyTable, 6> kFamilyTables = {{
    {"NORMAL",
     1000000,
     4999999,
     nullptr,
     {NumberField::eQuantMaxima, NumberField::eQuantMaxima, NumberField::eQuantMaxima,
      NumberField::eQuantMaxima}},
    {"50000",
     5000000,
     5999999,
     &ProductAttributes::cod50,
     {NumberField::eQde501, NumberField::eQde502, NumberField::eQde503, NumberField::eQde503}},
    {"60000",
     6000000,
     6999999,
     &ProductAttributes::cod60,
     {NumberField::eQde60, NumberField::eQde60, NumberField::eQde60, NumberField::eQde60}},
    {"70000",
     7000000,
     7999999,
     &ProductAttributes::cod70,
     {NumberField::eQde701, NumberField::eQde702, NumberField::eQde703, NumberField::eQde704}},
    {"80000",
     8000000,
     8999999,
     &ProductAttributes::cod80,
     {NumberField::eQde80, NumberField::eQde80, NumberField::eQde80, NumberField::eQde80}},
    {"90000", 9000000, 9999999, &ProductAttributes::cod90, {}},
}};

// The table of a table code ("NORMAL" ... "90000").
const FamilyTable& FamilyTableOf(const QString& tableCode);

// The four quantities of a table, read from the sheet.
Quantities QuantitiesOf(const SheetControls& fields, const FamilyTable& table);

// A linked code counts as present only when its text is 7 characters long.
inline bool LinkPresent(const QString& linkedCode) { return linkedCode.size() == 7; }

// The code a linked code text is written under: its integer value, 0 when it
// is not a number.
qint64 LinkedCode(const QString& linkedCode);

}  // namespace precifix
