#pragma once

#include "ColumnConfig.h"
#include "Form.h"

#include <QString>

#include <exception>
#include <functional>

namespace precifix {

class UiPort;

// The column dialog "[  Informar as letras das colunas  ]": where the import
// finds the header row, the worksheet, the code, the store, the flags, the
// ABC class and, per price table, the six prices, the quantity and the
// "Tabela S/N" marker. Created by the import for one modal use and filled
// from its ColumnConfig; "Ok" writes config_columns.ini and confirms.
class TFormConfig {
public:
    // `path` is the config_columns.ini "Ok" writes; failures of the
    // dialog's actions go to `report`. In a dry run "Ok" writes nothing: the
    // layout confirmed is only kept in memory.
    TFormConfig(UiPort& ui, QString path, std::function<void(const std::exception&)> report,
                bool dryRun = false);

    Form& form() { return form_; }

    // The column boxes show their letters in upper case, as they type them.
    void Fill(const ColumnConfig& config);
    void btOkClick();
    // The layout as the file holds it after "Ok" (in a dry run: as it would
    // hold it); until then, and when the file could not be written, the one
    // filled in.
    const ColumnConfig& confirmedColumns() const { return confirmed_; }
    // A table's rule list: "Cálculo" takes only the slot-2 price from the
    // sheet, so the other price boxes empty and lock.
    void RegraChange(PriceTable table);
    void LimparClick(PriceTable table);
    void FormKeyDown(int& key);

    // The tables as the dialog's columns show them, left to right.
    static const std::array<PriceTable, 6>& DialogTables();
    // The part of a table's control names: "Nr", "50" ... "90".
    static QString NamePart(PriceTable table);

private:
    ColumnConfig Columns() const;

    Form form_;
    QString path_;
    bool dryRun_;
    ColumnConfig confirmed_;
};

}  // namespace precifix
