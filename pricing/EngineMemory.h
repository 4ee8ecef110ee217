#pragma once

#include <optional>

namespace precifix {

// A field's number when the focus entered it and when it last left it.
// A typed rate is one whose field was left since it was entered, with a
// different number; a cleared left value means "not left yet".
struct RememberedRate {
    double entered = 0;
    std::optional<double> left;

    bool typed() const { return left && *left != entered; }
    void enter(double value) {
        entered = value;
        left.reset();
    }
    void leave(double value) { left = value; }
};

// What the engine remembers between runs for the product on the sheet.
// Everything is cleared when the focus enters the product code field.
struct EngineMemory {
    RememberedRate ipiEntrada;
    RememberedRate substituicao;
    RememberedRate icmsEntrada;
    double pisEntered = 0;
    double cofinsEntered = 0;
    double icmsSaidaLeft = 0;

    void clear() { *this = EngineMemory{}; }
};

}  // namespace precifix
