/*
 * Blanks the product's texts and zeroes its out-of-state prices, commission promotion and maximum
 * quantity, which SheetReset leaves alone.
 */
#include "ProductDisplayReset.h"

#include "Form.h"
#include "PriceFields.h"

namespace precifix {

void ProductDisplayReset(Form& sheet) {
    for (const char* name : {"lblCodigo", "lblProduto", "lblItens"}) sheet[name].setText(QString());
    for (const char* name : kOutOfStatePrices) sheet[name].setNumber(0);
    sheet["ePromoComissao"].setNumber(0);
    sheet["eQuantMaxima"].setNumber(0);
}

}  // namespace precifix
