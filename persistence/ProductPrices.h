#pragma once

#include "Database.h"
#include "PriceSet.h"
#include "TableRows.h"

namespace precifix {

class Form;
class SheetControls;
struct ProductAttributes;
struct SheetSession;

// The prices a save writes to the Produtos rows of the store's database.
class ProductPrices {
public:
    explicit ProductPrices(const SheetSession& session);

    // Reads what the rows of one save share: the sheet's current prices (the
    // previous ones from now on), CAT, branch cost, factory value, dollar
    // values and e-commerce mark.
    void ReadSheet();
    // Writes the six prices and the cost of `prices` and the quantities to the
    // row of `code`, with what ReadSheet read, the table's expense rate and the
    // product's commission. Out-of-state prices (`outOfState`) write nothing;
    // neither does code 0. The notes (Obs) are left as they are.
    void UpdateProductPrices(bool outOfState, qint64 code, const Quantities& quantities,
                             const PriceSet& prices);

private:
    db::Database& db_;
    Form& sheet_;
    const SheetControls& fields_;
    const ProductAttributes& product_;
    db::Params sheetValues_;
};

}  // namespace precifix
