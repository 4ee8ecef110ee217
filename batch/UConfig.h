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

    // The boxes of one table's column, found as they are made; a table
    // without a quantity or a table marker has none.
    struct TableBoxes {
        Control* regra = nullptr;
        std::array<Control*, 6> preco{};
        Control* quantidade = nullptr;
        Control* entraTabela = nullptr;
        Control* entraSaiTabela = nullptr;
    };
    TableBoxes& boxes(PriceTable t) { return tables_[std::size_t(t)]; }
    const TableBoxes& boxes(PriceTable t) const { return tables_[std::size_t(t)]; }

    Form form_;
    // The header boxes: the header row, the sheet, the code, the store, the
    // flags and the class.
    Control* cabecalho_ = nullptr;
    Control* aba_ = nullptr;
    Control* codigo_ = nullptr;
    Control* empresa_ = nullptr;
    Control* flag1_ = nullptr;
    Control* flag2_ = nullptr;
    Control* flag3_ = nullptr;
    Control* abc_ = nullptr;
    std::array<TableBoxes, 6> tables_{};
    QString path_;
    bool dryRun_;
    ColumnConfig confirmed_;
};

}  // namespace precifix
