#pragma once

#include <QtGlobal>

#include <array>
#include <functional>

namespace precifix {

class Form;
class SheetControls;
struct ModuleFlags;
struct ProductAttributes;
struct SheetSession;
namespace db {
class Database;
}

// Product settings written the moment the clerk changes them, for the whole
// family on the sheet: automatic calculation (`Calc_Auto`) and the web shop
// (`Site`). Without a loaded family, or while `mayWrite` says no, they write
// nothing.
class ProductUpdates {
public:
    ProductUpdates(const SheetSession& session, std::function<bool()> mayWrite);
    ProductUpdates(const ProductUpdates&) = delete;
    ProductUpdates& operator=(const ProductUpdates&) = delete;

    // eAutomatico and eECommerce.
    void wire();

    // Writes the choice; "NAO" also releases every promotional table of the
    // family (their rows leave `Tabela`) and disables the tables' controls,
    // "SIM" enables them without writing a row.
    void eAutomaticoClick();
    // Writes the web-shop mark when the clerk toggled the box.
    void eECommerceClick();
    void SetSiteForFamily();
    // The two choices take the user's picks, or are read-only.
    void showWritable(bool writable);

private:
    Form& sheet_;
    const SheetControls& fields_;
    db::Database& db_;
    ModuleFlags& flags_;
    const ProductAttributes& product_;
    std::function<bool()> mayWrite_;
    bool siteToggledByClerk_ = false;
};

// The six prices of a product, each rounded to cents with halves to the even
// neighbour. Returns the products written: 0 when the store has no such code.
qint64 UpdateSixPrices(db::Database& db, qint64 code, const std::array<double, 6>& prices);

// One quantity into all four quantity columns of a product; returns the
// products written, as UpdateSixPrices.
qint64 SetAllQuantities(db::Database& db, qint64 code, qint64 quantity);

}  // namespace precifix
