#pragma once

namespace precifix {

class Form;
struct ModuleFlags;
struct ProductAttributes;
namespace db {
class Database;
}

// The calculation sheet at work: its controls, the product loaded on it, the
// window's switches and the connection, on the store the sheet is on. The
// steps that load, price and save a product share it.
struct SheetSession {
    Form& sheet;
    ModuleFlags& flags;
    ProductAttributes& product;
    db::Database& db;
};

}  // namespace precifix
