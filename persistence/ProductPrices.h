#pragma once

#include "PriceSet.h"
#include "TableRows.h"

namespace precifix {

class Form;
struct ProductAttributes;
namespace db {
class Database;
}

// Writes a product's prices to its Produtos row: the six prices and the cost
// of `prices`, its quantities, the sheet's current prices as the previous
// ones, and the sheet's CAT, branch cost, factory value, dollar values and
// e-commerce mark, with the table's expense rate and the product's
// commission. Out-of-state prices (`outOfState`) write nothing. The notes
// (Obs) are left as they are.
void UpdateProductPrices(db::Database& db, Form& sheet, const ProductAttributes& product,
                         bool outOfState, qint64 code, const Quantities& quantities,
                         const PriceSet& prices);

}  // namespace precifix
