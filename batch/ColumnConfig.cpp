/*
 * Turns the layout of the import sheet (header row, worksheet number, column letters and rules per
 * price table) into INI keys and back. Reading fills a ColumnConfig field by field and works out
 * hasPriceColumns, which is not stored, from the price letters. Writing goes through SetColumns in
 * all forms, so the section and key names must stay the same on both sides. The path forms load
 * and save the file themselves, while the IniFile forms work on an object the caller holds.
 */
#include "ColumnConfig.h"

#include "IniFile.h"
#include "NumberText.h"

#include <QFileInfo>

#include <limits>

namespace precifix {
namespace {

// Slots count from 0 and keys from 1, so slot 0 is Preco1 and slot 5 is Preco6.
QString PriceKey(int slot) { return QString("Preco%1").arg(slot + 1); }

// Reading and writing both ask this, so a table without a quantity neither gets the key nor takes
// a value from it.
bool HasQuantity(PriceTable t) { return t != PriceTable::Normal && t != PriceTable::T90000; }

// The range is checked on the 64-bit value before narrowing, so 3000000000 throws instead of
// wrapping to another number.
int ToInteger(const QString& text) {
    const std::optional<qint64> n = ParseInteger(text);
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        throw ColumnConfigConversionError(
            QString("'%1' não é um valor inteiro válido").arg(text).toStdString());
    return int(*n);
}

// The letters and rules, the keys after the header row and worksheet.
void SetColumns(IniFile& ini, const ColumnConfig& columns) {
    ini.setValue("COLUNA", "Codigo", columns.codigo);
    ini.setValue("COLUNA", "Empresa", columns.empresa);
    ini.setValue("COLUNA", "Flag1", columns.flag1);
    ini.setValue("COLUNA", "Flag2", columns.flag2);
    ini.setValue("COLUNA", "Flag3", columns.flag3);
    ini.setValue("COLUNA", "ABC", columns.abc);
    for (const PriceTable t : kPriceTables) {
        const QString section = SectionName(t);
        const TableColumns& table = columns.table(t);
        for (int i = 0; i < 6; ++i) ini.setValue(section, PriceKey(i), table.preco[std::size_t(i)]);
        if (HasQuantity(t)) ini.setValue(section, "Quantidade", table.quantidade);
        if (t != PriceTable::Normal) ini.setValue(section, "EntraSaiTabela", table.entraSaiTabela);
        ini.setValue(section, "RegraPrecoCalculo", table.regraPrecoCalculo ? "1" : "0");
    }
}

}  // namespace

// The names follow the enum's order: value 1 gives 50000 and value 5 gives 90000. FamilyStatement
// takes the first two digits as the table's code in the database.
QString SectionName(PriceTable t) {
    return t == PriceTable::Normal ? QString("NORMAL")
                                   : QString::number(50000 + 10000 * (int(t) - 1));
}

// The millions digit picks the table: 7250000 / 1000000 - 4 is index 3, the 70000 table. A code
// outside 1000000 to 9999999 gives null, which callers must check for.
const TableColumns* ColumnConfig::tableOfCode(qint64 code) const {
    if (code >= 1000000 && code <= 4999999) return &table(PriceTable::Normal);
    if (code >= 5000000 && code <= 9999999)
        return &tables[std::size_t(code / 1000000 - 4)];  // 5 -> 50000 ... 9 -> 90000
    return nullptr;
}

bool ColumnConfig::anyPriceColumns() const {
    for (const TableColumns& t : tables)
        if (t.hasPriceColumns) return true;
    return false;
}

// Without a file the configuration keeps what it held, since the defaults below apply to missing
// keys and not to a missing file.
void ReadColumnConfig(const QString& path, ColumnConfig& config) {
    if (!QFileInfo::exists(path)) return;
    ReadColumnConfig(IniFile::Load(path), config);
}

void ReadColumnConfig(const IniFile& ini, ColumnConfig& config) {
    config.cabecalho = ini.readInteger("LINHA", "Cabecalho", 1);
    config.aba = ini.readInteger("ABA", "Aba", 1);
    config.codigo = ini.readString("COLUNA", "Codigo", {});
    config.empresa = ini.readString("COLUNA", "Empresa", {});
    config.flag1 = ini.readString("COLUNA", "Flag1", {});
    config.flag2 = ini.readString("COLUNA", "Flag2", {});
    config.flag3 = ini.readString("COLUNA", "Flag3", {});
    config.abc = ini.readString("COLUNA", "ABC", {});
    for (const PriceTable t : kPriceTables) {
        const QString section = SectionName(t);
        TableColumns& table = config.table(t);
        // Reset first because the same object may be read into again, and the loop below can only
        // turn it on.
        table.hasPriceColumns = false;
        for (int i = 0; i < 6; ++i) {
            table.preco[std::size_t(i)] = ini.readString(section, PriceKey(i), {});
            if (!table.preco[std::size_t(i)].trimmed().isEmpty()) table.hasPriceColumns = true;
        }
        table.quantidade = HasQuantity(t) ? ini.readString(section, "Quantidade", {}) : QString();
        table.entraSaiTabela =
            t != PriceTable::Normal ? ini.readString(section, "EntraSaiTabela", {}) : QString();
        // A missing key counts as 1, so the rule is on unless the file holds 0.
        table.regraPrecoCalculo = ini.readInteger(section, "RegraPrecoCalculo", 1) != 0;
    }
}

// Takes the two numbers as typed text. A bad header row throws before anything is saved; a bad
// worksheet number saves the header row alone, and the column letters are not written.
void WriteColumnConfig(const QString& path, const QString& cabecalho, const QString& aba,
                       const ColumnConfig& columns) {
    IniFile ini = IniFile::Load(path);
    ini.setValue("LINHA", "Cabecalho", QString::number(ToInteger(cabecalho)));
    try {
        ini.setValue("ABA", "Aba", QString::number(ToInteger(aba)));
    } catch (const ColumnConfigConversionError&) {
        ini.save(path);  // the header row was written before the bad number
        throw;
    }
    SetColumns(ini, columns);
    ini.save(path);
}

void WriteColumnConfig(const QString& path, const ColumnConfig& config) {
    WriteColumnConfig(path, QString::number(config.cabecalho), QString::number(config.aba), config);
}

// Changes the object in memory and leaves saving to the caller.
void WriteColumnConfig(IniFile& ini, const ColumnConfig& config) {
    ini.setValue("LINHA", "Cabecalho", QString::number(config.cabecalho));
    ini.setValue("ABA", "Aba", QString::number(config.aba));
    SetColumns(ini, config);
}

}  // namespace precifix
