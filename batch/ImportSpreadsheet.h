#pragma once

#include "ColumnConfig.h"
#include "ImportNotice.h"

#include <QElapsedTimer>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace precifix {

class SheetRow;
class TFrmLote;
class WorksheetReader;
struct CellValue;
namespace db {
class Row;
}

// "Importar Excel" of the batch list window: the column dialog, the
// workbook, then one family statement per row of the window's store. Every
// member of a family with something to change becomes a list row with its
// current prices, the sheet's new prices and its promotional data. A sheet
// row with a value the list cannot take as meant (a date, a price out of
// bounds, a code that is no product code, a text too long) gives no list row
// at all: it is left out with its notice, and the buyer sees every notice in
// one box at the end. A family the store does not know is reported and
// skipped; a failure of the file or the database ends the import with
// "Erro: " and its text, keeping the rows posted before it.
class ImportSpreadsheet {
public:
    explicit ImportSpreadsheet(TFrmLote& window);
    void run();

private:
    // What one family member gives the list.
    struct Line {
        qint64 codigo = 0;
        QString produto;
        std::array<double, 6> current{};
        std::array<double, 6> prices{};
        std::array<QString, 3> flags;
        QString abc, marker, quantidade;
        bool quantity = false;  // Quantidade applies to the member
        bool regra = false;
    };

    bool ConfirmColumns();
    void Walk(const WorksheetReader& sheet);
    bool Step(const SheetRow& row);
    void ImportRow(const SheetRow& row, const CellValue& codeCell, bool lastRow);
    std::optional<Line> MemberLine(const SheetRow& row, qint64 code, const db::Row& member);
    void Post(const Line& line, qint64 code, const QString& store);
    // Leaves the row out: a notice for the cell at `letters`, one per cell.
    void Refuse(const SheetRow& row, const QString& letters, const CellValue& cell,
                const QString& why);
    void ShowNotices(const QString& workbook) const;

    TFrmLote& window_;
    const ColumnConfig& config_;
    QString statement_;
    QElapsedTimer sinceShown_;
    std::size_t rowNotices_ = 0;  // where the notices of the row in hand begin
};

// The family statement: the family's members (parameter :Codigo, the
// reference code) in the normal table and in each promotional table the
// configuration has price columns or a "Tabela S/N" column for.
QString FamilyStatement(const ColumnConfig& config);

// A notice as the buyer reads it: "Linha 7, coluna D: '-5' não é um preço
// válido: não é maior que 0"; a notice about the sheet as a whole is its text.
QString NoticeText(const ImportNotice& notice);

}  // namespace precifix
