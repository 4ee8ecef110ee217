/*
 * Writes empty text to the product captions and zero to the numeric edits through typed handles; a
 * field added to kOutOfStatePriceFields is cleared here without a change to this code.
 */
#include "ProductDisplayReset.h"

#include "Form.h"
#include "SheetCatalogue.h"
#include "SheetControls.h"

namespace precifix {
namespace {

constexpr std::array kProductCaptions = {SheetControl::lblCodigo, SheetControl::lblProduto,
                                         SheetControl::lblItens};

}  // namespace

void ProductDisplayReset(Form& sheet) {
    for (Control* caption : ControlsOf<kProductCaptions>(sheet)) caption->setText(QString());
    for (Control* field : ControlsOf<kOutOfStatePriceFields>(sheet)) field->setNumber(0);
    ControlOf(sheet, NumberField::ePromoComissao).setNumber(0);
    ControlOf(sheet, NumberField::eQuantMaxima).setNumber(0);
}

}  // namespace precifix
