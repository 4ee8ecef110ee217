#pragma once

#include <QString>

#include <stdexcept>

namespace precifix {

// Thrown when a numeric field's text cannot be read as a number.
class FieldReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // The failure of reading `text`, in the words the clerk sees.
    static FieldReadError OfText(const QString& text) {
        return FieldReadError(
            QString("'%1' não é um valor numérico válido").arg(text).toStdString());
    }
};

}  // namespace precifix
