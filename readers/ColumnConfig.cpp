/*
 * Moves the column layout between a ColumnConfig and its INI file. The overloads that take a path
 * load an IniFile, pass it to the overloads that work on its contents and, when writing, save it
 * only if something changed. Reading and writing take their section and key names from SectionName
 * and PriceKey and ask HasQuantity which tables have a quantity, so a change to one of these
 * helpers affects both directions.
 */
#include "ColumnConfig.h"

#include "IniFile.h"
#include "NumberText.h"

#include <QFileInfo>

#include <limits>

namespace precifix {

using namespace Qt::StringLiterals;  // names as static data: the file is read name by name

namespace {

// Built once: every read and write of the file names these keys.
const QString& PriceKey(int slot) {
    static const std::array<QString, 6> keys = {u"Preco1"_s, u"Preco2"_s, u"Preco3"_s,
                                                u"Preco4"_s, u"Preco5"_s, u"Preco6"_s};
    return keys[std::size_t(slot)];
}

// ParseInteger gives 64 bits, so the range is checked before the cast: 3000000000 is refused like
// text that is no integer, instead of wrapping to another row number.
int ToInteger(const QString& text) {
    const std::optional<qint64> n = ParseInteger(text);
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        throw ColumnConfigConversionError(
            QString("'%1' não é um valor inteiro válido").arg(text).toStdString());
    return int(*n);
}

// The letters and rules, the keys after the header row and worksheet.
void SetColumns(IniFile& ini, const ColumnConfig& columns) {
    ini.setValue(u"COLUNA"_s, u"Codigo"_s, columns.codigo);
    ini.setValue(u"COLUNA"_s, u"Empresa"_s, columns.empresa);
    ini.setValue(u"COLUNA"_s, u"Flag1"_s, columns.flag1);
    ini.setValue(u"COLUNA"_s, u"Flag2"_s, columns.flag2);
    ini.setValue(u"COLUNA"_s, u"Flag3"_s, columns.flag3);
    ini.setValue(u"COLUNA"_s, u"ABC"_s, columns.abc);
    for (const PriceTable t : kPriceTables) {
        const QString section = SectionName(t);
        const TableColumns& table = columns.table(t);
        for (int i = 0; i < 6; ++i) ini.setValue(section, PriceKey(i), table.preco[std::size_t(i)]);
        if (HasQuantity(t)) ini.setValue(section, u"Quantidade"_s, table.quantidade);
        if (t != PriceTable::Normal)
            ini.setValue(section, u"EntraSaiTabela"_s, table.entraSaiTabela);
        ini.setValue(section, u"RegraPrecoCalculo"_s, table.regraPrecoCalculo ? u"1"_s : u"0"_s);
    }
}

}  // namespace

QString SectionName(PriceTable t) {
    // Relies on the order of the enum: T50000 is 1 and gives 50000 + 10000 * 0, T90000 is 5 and
    // gives 90000.
    return t == PriceTable::Normal ? QString("NORMAL")
                                   : QString::number(50000 + 10000 * (int(t) - 1));
}

bool HasQuantity(PriceTable t) { return t != PriceTable::Normal && t != PriceTable::T90000; }

const TableColumns* ColumnConfig::tableOfCode(qint64 code) const {
    if (code < kLowestProductCode || code > kHighestProductCode) return nullptr;
    if (code <= 4999999) return &table(PriceTable::Normal);
    // The range check above keeps the index between 1 and 5: code 7250000 divides to 7 and gives
    // index 3, the entry of T70000.
    return &tables[std::size_t(code / 1000000 - 4)];  // 5 -> 50000 ... 9 -> 90000
}

bool ColumnConfig::anyPriceColumns() const {
    for (const TableColumns& t : tables)
        if (t.hasPriceColumns) return true;
    return false;
}

void ReadColumnConfig(const QString& path, ColumnConfig& config) {
    if (!QFileInfo::exists(path)) return;
    ReadColumnConfig(IniFile::Load(path), config);
}

void ReadColumnConfig(const IniFile& ini, ColumnConfig& config) {
    config.cabecalho = ini.readInteger(u"LINHA"_s, u"Cabecalho"_s, 1);
    config.aba = ini.readInteger(u"ABA"_s, u"Aba"_s, 1);
    config.codigo = ini.readString(u"COLUNA"_s, u"Codigo"_s, {});
    config.empresa = ini.readString(u"COLUNA"_s, u"Empresa"_s, {});
    config.flag1 = ini.readString(u"COLUNA"_s, u"Flag1"_s, {});
    config.flag2 = ini.readString(u"COLUNA"_s, u"Flag2"_s, {});
    config.flag3 = ini.readString(u"COLUNA"_s, u"Flag3"_s, {});
    config.abc = ini.readString(u"COLUNA"_s, u"ABC"_s, {});
    for (const PriceTable t : kPriceTables) {
        const QString section = SectionName(t);
        TableColumns& table = config.table(t);
        // The loop below only ever sets the flag, so a config that is read into again would keep
        // its old answer without this reset.
        table.hasPriceColumns = false;
        for (int i = 0; i < 6; ++i) {
            table.preco[std::size_t(i)] = ini.readString(section, PriceKey(i), {});
            // A letter of nothing but spaces is stored as read but does not count as a column.
            if (!table.preco[std::size_t(i)].trimmed().isEmpty()) table.hasPriceColumns = true;
        }
        // A table without a quantity gets an empty one even if its section holds the key, so such
        // a leftover never reaches the config.
        table.quantidade =
            HasQuantity(t) ? ini.readString(section, u"Quantidade"_s, {}) : QString();
        table.entraSaiTabela =
            t != PriceTable::Normal ? ini.readString(section, u"EntraSaiTabela"_s, {}) : QString();
        // Any number but 0 means true, and writing turns it into 1.
        table.regraPrecoCalculo = ini.readInteger(section, u"RegraPrecoCalculo"_s, 1) != 0;
    }
}

void WriteColumnConfig(const QString& path, const QString& cabecalho, const QString& aba,
                       const ColumnConfig& columns) {
    IniFile ini = IniFile::Load(path);
    try {
        WriteColumnConfig(ini, cabecalho, aba, columns);
    } catch (const ColumnConfigConversionError&) {
        // With a good header row and a bad worksheet, Cabecalho is already set here and goes to
        // disk before the caller sees the error.
        if (ini.changed()) ini.save(path);  // what was set before the bad number
        throw;
    }
    if (ini.changed()) ini.save(path);
}

void WriteColumnConfig(IniFile& ini, const QString& cabecalho, const QString& aba,
                       const ColumnConfig& columns) {
    // ToInteger runs before setValue, so a text that fails to convert leaves its key untouched.
    ini.setValue(u"LINHA"_s, u"Cabecalho"_s, QString::number(ToInteger(cabecalho)));
    ini.setValue(u"ABA"_s, u"Aba"_s, QString::number(ToInteger(aba)));
    SetColumns(ini, columns);
}

void WriteColumnConfig(const QString& path, const ColumnConfig& config) {
    WriteColumnConfig(path, QString::number(config.cabecalho), QString::number(config.aba), config);
}

void WriteColumnConfig(IniFile& ini, const ColumnConfig& config) {
    ini.setValue(u"LINHA"_s, u"Cabecalho"_s, QString::number(config.cabecalho));
    ini.setValue(u"ABA"_s, u"Aba"_s, QString::number(config.aba));
    SetColumns(ini, config);
}

}  // namespace precifix
