#pragma once

#include "ProductAttributes.h"
#include "TableRows.h"

#include <QString>

#include <array>

namespace precifix {

class Form;

// A price table as the save sees it: the codes that belong to it, the
// family member that stands for it on the sheet and the sheet fields its four
// quantities come from.
struct FamilyTable {
    const char* table;  // "NORMAL", "50000" ... "90000"
    qint64 from, to;
    QString ProductAttributes::*link;       // nullptr for the normal product
    std::array<const char*, 4> quantities;  // nullptr stands for the constant 1

    bool holds(qint64 code) const { return code >= from && code <= to; }
};

// The normal product first, then the promotional tables in the order a save
// writes them.
inline const std::array<FamilyTable, 6> kFamilyTables = {{
    {"NORMAL",
     1000000,
     4999999,
     nullptr,
     {"eQuantMaxima", "eQuantMaxima", "eQuantMaxima", "eQuantMaxima"}},
    {"50000",
     5000000,
     5999999,
     &ProductAttributes::cod50,
     {"eQde501", "eQde502", "eQde503", "eQde503"}},
    {"60000",
     6000000,
     6999999,
     &ProductAttributes::cod60,
     {"eQde60", "eQde60", "eQde60", "eQde60"}},
    {"70000",
     7000000,
     7999999,
     &ProductAttributes::cod70,
     {"eQde701", "eQde702", "eQde703", "eQde704"}},
    {"80000",
     8000000,
     8999999,
     &ProductAttributes::cod80,
     {"eQde80", "eQde80", "eQde80", "eQde80"}},
    {"90000", 9000000, 9999999, &ProductAttributes::cod90, {nullptr, nullptr, nullptr, nullptr}},
}};

// The table of a table code ("NORMAL" ... "90000").
const FamilyTable& FamilyTableOf(const QString& tableCode);

// The four quantities of a table, read from the sheet.
Quantities QuantitiesOf(const Form& sheet, const FamilyTable& table);

// A linked code counts as present only when its text is 7 characters long.
inline bool LinkPresent(const QString& linkedCode) { return linkedCode.size() == 7; }

// The code a linked code text is written under: its integer value, 0 when it
// is not a number.
qint64 LinkedCode(const QString& linkedCode);

}  // namespace precifix
