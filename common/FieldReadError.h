#pragma once

#include <stdexcept>

namespace precifix {

// Thrown when a numeric field's text cannot be read as a number.
class FieldReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace precifix
