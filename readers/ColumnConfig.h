#pragma once

#include <QString>

#include <array>
#include <stdexcept>

namespace precifix {

class IniFile;

// The price tables of the column layout, in the record's order.
enum class PriceTable { Normal, T50000, T60000, T70000, T80000, T90000 };
inline constexpr std::array<PriceTable, 6> kPriceTables{PriceTable::Normal, PriceTable::T50000,
                                                        PriceTable::T60000, PriceTable::T70000,
                                                        PriceTable::T80000, PriceTable::T90000};

// The product codes the price tables know, from the first NORMAL code to the
// last 90000 one.
inline constexpr qint64 kLowestProductCode = 1000000;
inline constexpr qint64 kHighestProductCode = 9999999;

// The columns of one price table. Letters are kept as the user typed them.
struct TableColumns {
    std::array<QString, 6> preco;    // Preco1 to Preco6
    QString entraSaiTabela;          // always empty for NORMAL
    QString quantidade;              // empty for NORMAL and 90000
    bool regraPrecoCalculo = false;  // true: Cálculo, false: Individual
    bool hasPriceColumns = false;    // some Preco letter, trimmed, is not empty

    bool operator==(const TableColumns&) const = default;
};

// Where the import finds each value in a workbook (config_columns.ini). A new
// record is the empty one: 0, 0, no letters, every rule Individual.
struct ColumnConfig {
    static constexpr const char* kFileName = "config_columns.ini";

    int cabecalho = 0;  // last header row
    int aba = 0;        // worksheet, 1 = first
    QString codigo, empresa, flag1, flag2, flag3, abc;
    std::array<TableColumns, 6> tables;  // by PriceTable

    TableColumns& table(PriceTable t) { return tables[std::size_t(t)]; }
    const TableColumns& table(PriceTable t) const { return tables[std::size_t(t)]; }
    // The entry of a product code's price table; nullptr for codes outside
    // kLowestProductCode to kHighestProductCode, which have no columns, no
    // marker and rule false.
    const TableColumns* tableOfCode(qint64 code) const;
    bool anyPriceColumns() const;

    bool operator==(const ColumnConfig&) const = default;
};

// The INI section of a table: "NORMAL", "50000" ... "90000".
QString SectionName(PriceTable t);
// Whether a table has a quantity column: every one but NORMAL and 90000.
bool HasQuantity(PriceTable t);

// Reads the file into `config`; a missing file leaves it as it is. Keys that
// are missing take their defaults (1, 1, empty letters, rule Cálculo);
// EntraSaiTabela of NORMAL is cleared and hasPriceColumns worked out.
void ReadColumnConfig(const QString& path, ColumnConfig& config);
// The same from the file's contents.
void ReadColumnConfig(const IniFile& ini, ColumnConfig& config);

// Thrown when the header row or worksheet text is not an integer.
class ColumnConfigConversionError final : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Writes every key in the file's order as the column dialog confirms it:
// header row and worksheet as typed, then the letters and rules of `columns`
// (its cabecalho and aba are not used). Writing stops at the first of the two
// texts that is not an integer, with ColumnConfigConversionError; the keys
// before it keep their new values, the rest their old ones. A file that
// already holds it all is left as it is.
void WriteColumnConfig(const QString& path, const QString& cabecalho, const QString& aba,
                       const ColumnConfig& columns);
// The same in the file's contents: when it throws, `ini` holds the keys set
// before the bad number.
void WriteColumnConfig(IniFile& ini, const QString& cabecalho, const QString& aba,
                       const ColumnConfig& columns);
void WriteColumnConfig(const QString& path, const ColumnConfig& config);
// Sets every key of `config` in the file's contents.
void WriteColumnConfig(IniFile& ini, const ColumnConfig& config);

}  // namespace precifix
