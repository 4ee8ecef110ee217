#pragma once

#include "SheetFields.h"

namespace precifix {

struct EngineMemory;
struct ProductAttributes;

// One run of a store rule: the sheet, the product loading kept, the rates
// the clerk typed, and the store the run prices for.
struct CalculationRun {
    const SheetFields& sheet;
    const ProductAttributes& product;
    const EngineMemory& memory;

    bool storeIs(QStringView code) const { return sheet.storeIs(code); }
    long double get(const QString& name) const { return sheet.get(name); }
    void set(const QString& name, long double value) const { sheet.set(name, value); }
    long double get(const char* name) const { return sheet.get(name); }
    void set(const char* name, long double value) const { sheet.set(name, value); }
    void lock(const QString& name) const;
    // Locks the field and writes the rate: the rules' "lock, rate r".
    void lockRate(const QString& name, long double rate) const;
};

}  // namespace precifix
