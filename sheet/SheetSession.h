#pragma once

namespace precifix {

class Form;
class SheetControls;
struct ModuleFlags;
struct ProductAttributes;
namespace db {
class Database;
}

// The calculation sheet at work: its controls (also found once, by handle),
// the product loaded on it, the window's switches and the connection, on the
// store the sheet is on. The steps that load, price and save a product share
// it.
struct SheetSession {
    Form& sheet;
    const SheetControls& fields;
    ModuleFlags& flags;
    ProductAttributes& product;
    db::Database& db;
};

}  // namespace precifix
