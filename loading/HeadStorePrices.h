#pragma once

#include <QString>
#include <QtGlobal>

namespace precifix {

struct SheetSession;

// The head store's six prices of `code` and its profit, beside the sheet's
// slots ("Produtos não calculado na Valdor" and zeros when it has no
// calculation of it). The connection goes to the head store's database
// (`valdor`) for the query and back to the sheet's store, also when the
// query fails; `workingPath` becomes the store's database.
void ShowHeadStorePrices(const SheetSession& session, const QString& valdor, qint64 code,
                         QString& workingPath);

}  // namespace precifix
