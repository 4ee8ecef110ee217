#pragma once

#include "FieldMarks.h"
#include "SheetValues.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace precifix {

struct EngineMemory;
struct ProductAttributes;

// What the price core reads besides the fields' numbers: the product as
// loading kept it, the rates the clerk typed, the store the calculation is
// for, the product code and the product label (name and manufacturer).
struct CalculationInput {
    const ProductAttributes& product;
    const EngineMemory& memory;
    QString store;
    qint64 code = 0;
    QString label;
};

// One run of a store rule: the input, the values it works on and what it
// does to the fields besides their numbers.
struct CalculationRun {
    const CalculationInput& input;
    SheetValues& values;
    FieldMarks& marks;

    const ProductAttributes& product() const { return input.product; }
    const EngineMemory& memory() const { return input.memory; }
    bool storeIs(QStringView code) const { return input.store == code; }
    qint64 code() const { return input.code; }
    const QString& label() const { return input.label; }

    long double get(NumberField f) const { return values.get(f); }
    void set(NumberField f, long double value) const { values.set(f, value); }
    void lock(NumberField f) const { marks.lock(f); }
    void unlock(NumberField f) const { marks.unlock(f); }
    // Locks the field and writes the rate: the rules' "lock, rate r".
    void lockRate(NumberField f, long double rate) const {
        lock(f);
        set(f, rate);
    }
};

}  // namespace precifix
