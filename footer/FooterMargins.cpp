/*
 * Works out the three margins from the text of the value cells in two passes: all are computed
 * first and written only when no sales cell was zero.
 */
#include "FooterMargins.h"

#include "FooterGrid.h"
#include "Form.h"
#include "NumberText.h"
#include "SheetControls.h"

namespace precifix {

void AIBOrvekAfterConnect(Form& sheet) {
    using C = GridCells;
    const std::span<Control* const> sales = ControlsOf<C::sales>(sheet);
    const std::span<Control* const> profit = ControlsOf<C::profit>(sheet);
    const std::span<Control* const> margin = ControlsOf<C::margin>(sheet);
    QString texts[C::kPeriods];
    for (std::size_t row = 0; row < C::kPeriods; ++row) {
        const long double sold = ParseMoneyText(sales[row]->text());
        if (sold == 0) {
            // With sales of 100, 0 and 300 even the first margin, already computed, is dropped.
            for (Control* cell : margin) cell->setText("0,0");
            return;
        }
        texts[row] = MarginText(ParseMoneyText(profit[row]->text()), sold);
    }
    for (std::size_t row = 0; row < C::kPeriods; ++row) margin[row]->setText(texts[row]);
}

}  // namespace precifix
