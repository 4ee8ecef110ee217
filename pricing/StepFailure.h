#pragma once

#include <stdexcept>

namespace precifix {

// Ends a calculation run at the failing step, without a message: what the
// earlier steps wrote stays, nothing after it runs. Floating-point division
// by zero does not fail on its own, so divisors are checked explicitly.
class StepFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline long double CheckedDivisor(long double divisor) {
    if (divisor == 0) throw StepFailure("divisão por zero");
    return divisor;
}

}  // namespace precifix
