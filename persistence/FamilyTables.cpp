/*
 * Finds a price table by name and turns sheet fields and linked texts into the quantities and
 * codes a save writes.
 */
#include "FamilyTables.h"

#include "Control.h"
#include "NumberText.h"
#include "SheetControls.h"

#include <stdexcept>

namespace precifix {

const FamilyTable& FamilyTableOf(const QString& tableCode) {
    for (const FamilyTable& t : kFamilyTables)
        if (tableCode == QLatin1String(t.table)) return t;
    // An unknown name throws, so callers never get a substitute table.
    throw std::invalid_argument("no price table " + tableCode.toStdString());
}

Quantities QuantitiesOf(const SheetControls& fields, const FamilyTable& table) {
    Quantities q{};
    // 90000 names no fields and so gets 1, 1, 1, 1.
    for (size_t i = 0; i < q.size(); ++i)
        q[i] = table.quantities[i] ? fields[*table.quantities[i]].integer() : 1;
    return q;
}

qint64 LinkedCode(const QString& linkedCode) { return ParseInteger(linkedCode).value_or(0); }

}  // namespace precifix
