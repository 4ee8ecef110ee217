#pragma once

#include "SheetCatalogue.h"

#include <array>
#include <iterator>

namespace precifix {

class Form;

// The four dollar quotes of imported products and their dates: entering a
// quote remembers its number; entering the quote's date afterwards sets the
// date to today when the quote was changed meanwhile.
class DollarQuotes {
public:
    explicit DollarQuotes(Form& sheet) : sheet_(sheet) {}

    // eDolarNegociadoEnter and its three twins.
    void QuoteEnter(int quote);
    // eDtDolarNegociadoEnter and its three twins.
    void DateEnter(int quote);

    void bind();

    static constexpr int kCount = static_cast<int>(std::size(kDollarQuoteFields));

private:
    Form& sheet_;
    std::array<long double, kCount> remembered_{};
};

}  // namespace precifix
