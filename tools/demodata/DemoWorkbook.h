#pragma once

#include <QString>

namespace precifix::demodata {

inline constexpr const char* kDemoWorkbookName = "ListaPrecos.xlsx";

// Writes the demo's supplier price list beside the demo databases in
// `folder`: ListaPrecos.xlsx with new prices for `rows` rows of families of
// the VALDOR database (repeating them when it holds fewer), after a few rows
// of other stores, and the config_columns.ini that names its columns, so
// "Importar Excel" in the batch window reads it as it stands. Returns the
// workbook's path. Throws std::runtime_error or db::DatabaseError.
QString WriteDemoWorkbook(const QString& folder, int rows = 40);

}  // namespace precifix::demodata
