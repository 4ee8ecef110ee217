#pragma once

#include "ColumnConfig.h"

#include <QElapsedTimer>
#include <QString>

namespace precifix {

class SheetRow;
class TFrmLote;
class WorksheetReader;
namespace db {
class Row;
}

// "Importar Excel" of the batch list window: the column dialog, the
// workbook, then one family statement per row of the window's store. Every
// member of a family with something to change becomes a list row with its
// current prices, the sheet's new prices and its promotional data. A family
// the store does not know is reported and skipped; any other failure ends
// the import with "Erro: " and its text, keeping the rows posted before it.
class ImportSpreadsheet {
public:
    explicit ImportSpreadsheet(TFrmLote& window);
    void run();

private:
    bool ConfirmColumns();
    void Walk(const WorksheetReader& sheet);
    bool Step(const SheetRow& row);
    void AddMember(const SheetRow& row, qint64 code, const QString& store, const db::Row& member);

    TFrmLote& window_;
    const ColumnConfig& config_;
    QString statement_;
    QElapsedTimer sinceShown_;
};

// The family statement: the family's members (parameter :Codigo, the
// reference code) in the normal table and in each promotional table the
// configuration has price columns or a "Tabela S/N" column for.
QString FamilyStatement(const ColumnConfig& config);

}  // namespace precifix
