/*
 * Builds a sample price-list spreadsheet out of the VALDOR demo database, together with the column
 * configuration that describes its layout. Family prices are read first, so the store databases
 * must already exist in the folder. Each price is then raised by a few percent and written through
 * a small wrapper around libxlsxwriter. One enum fixes the column positions for the headings, the
 * cells and the configuration letters alike. The configuration is written only after the workbook
 * has been saved successfully.
 */
#include "DemoWorkbook.h"

#include "ColumnConfig.h"
#include "Database.h"
#include "DemoData.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QMap>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace precifix::demodata {
namespace {

// The family's 30-day prices: the normal product's and those of its 50000
// and 70000 members, when it has them.
struct Family {
    int codigo = 0;
    // Zero means no price was found for that table.
    double normal = 0, t50 = 0, t70 = 0;
};

std::vector<Family> ReadFamilies(const QString& valdor) {
    db::Database db;
    db.setDatabaseName(valdor);
    db.setCredentials("SYSDBA", "");
    db.connect();
    QMap<int, Family> families;
    for (const db::Row& r : db.query("Select Codigo_Referencia, tabela, Valdor2 From Produtos "
                                     "Where tabela in ('NR', '50', '70')")) {
        // Indexing creates the family on first sight, so its rows may arrive in any order. The map
        // also sorts the families by code.
        Family& f = families[r["Codigo_Referencia"].toInt()];
        f.codigo = r["Codigo_Referencia"].toInt();
        const QString tabela = r["tabela"].toString();
        const double price = r["Valdor2"].toDouble();
        if (tabela == "NR")
            f.normal = price;
        else if (tabela == "50")
            f.t50 = price;
        else
            f.t70 = price;
    }
    std::vector<Family> list;
    // A family without a normal price is dropped even if it has member prices.
    for (const Family& f : families)
        if (f.normal > 0) list.push_back(f);
    // The caller takes indexes modulo the list's size, so an empty list must not get through.
    if (list.empty()) throw std::runtime_error("O banco VALDOR não tem famílias para a planilha");
    return list;
}

// Multiplying by a whole percentage gives cents, which are rounded before the division: 10.99 in
// row 0 becomes 1131.97, then 1132, then 11.32.
double Raised(double price, int row) {
    const double percent = 3 + row % 10;  // 3 % to 12 %, a supplier's usual spread
    return std::round(price * (100 + percent)) / 100;
}

// Where each value is in the workbook; the column configuration says the same.
enum Column { kCodigo, kEmpresa, kNormal, k50, k70, kTabela70, kQtd70, kFlag1, kAbc };
// Indexed by Column, so the order must match the enum.
const char* const kHeaders[] = {"Código",       "Empresa",      "Preço 30 dias",
                                "Preço 50.000", "Preço 70.000", "Tabela 70 S/N",
                                "Qtd. 70.000",  "Flag 1",       "ABC"};

ColumnConfig DemoColumns() {
    // Turns a position into a spreadsheet letter, kNormal (2) into "C"; this works only up to
    // column Z.
    const auto letter = [](Column c) { return QString(QChar('A' + c)); };
    ColumnConfig config;
    config.cabecalho = 1;
    config.aba = 1;
    config.codigo = letter(kCodigo);
    config.empresa = letter(kEmpresa);
    config.flag1 = letter(kFlag1);
    config.abc = letter(kAbc);
    for (TableColumns& t : config.tables) t.regraPrecoCalculo = true;
    config.table(PriceTable::Normal).preco[1] = letter(kNormal);
    config.table(PriceTable::T50000).preco[1] = letter(k50);
    TableColumns& t70 = config.table(PriceTable::T70000);
    t70.preco[1] = letter(k70);
    t70.entraSaiTabela = letter(kTabela70);
    t70.quantidade = letter(kQtd70);
    return config;
}

class Sheet {
public:
    explicit Sheet(const QString& path)
        : workbook_(workbook_new(QFile::encodeName(path).constData())),
          sheet_(workbook_ ? workbook_add_worksheet(workbook_, "Lista") : nullptr) {
        if (!sheet_) throw std::runtime_error("Não foi possível criar " + path.toStdString());
    }
    // Closes the workbook when an exception skips close().
    ~Sheet() {
        if (workbook_) workbook_close(workbook_);
    }
    void text(int row, Column c, const QString& v) {
        worksheet_write_string(sheet_, lxw_row_t(row), lxw_col_t(c), v.toUtf8().constData(),
                               nullptr);
    }
    // Zero or less leaves the cell blank, which is how a missing 50000 price stays empty.
    void number(int row, Column c, double v) {
        if (v > 0) worksheet_write_number(sheet_, lxw_row_t(row), lxw_col_t(c), v, nullptr);
    }
    void close(const QString& path) {
        // libxlsxwriter writes the file here and frees the workbook even on failure, so the
        // pointer is cleared before the check to keep the destructor from closing it again.
        const lxw_error e = workbook_close(workbook_);
        workbook_ = nullptr;
        if (e != LXW_NO_ERROR)
            throw std::runtime_error("Não foi possível gravar " + path.toStdString() + ": " +
                                     lxw_strerror(e));
    }

private:
    lxw_workbook* workbook_;
    lxw_worksheet* sheet_;
};

}  // namespace

QString WriteDemoWorkbook(const QString& folder, int rows) {
    const QDir dir(folder);
    const std::vector<Family> families = ReadFamilies(dir.filePath(StoreFileName("VALDOR")));
    const QString path = dir.filePath(kDemoWorkbookName);
    Sheet sheet(path);
    for (int c = kCodigo; c <= kAbc; ++c) sheet.text(0, Column(c), QString::fromUtf8(kHeaders[c]));
    // Rows count from zero and row 0 holds the headings.
    int at = 1;
    // Rows of other stores come first; the import keeps only its own store's.
    for (const char* store : {"TIBACUNA", "SOLIMBA", "CORVELO"}) {
        sheet.number(at, kCodigo, families[std::size_t(at) % families.size()].codigo);
        sheet.text(at, kEmpresa, store);
        sheet.number(at++, kNormal, 1);
    }
    // Families repeat once rows exceeds their number. The index i starts at 0 while at starts at
    // 4, below the other stores' rows.
    for (int i = 0; i < rows; ++i, ++at) {
        const Family& f = families[std::size_t(i) % families.size()];
        sheet.number(at, kCodigo, f.codigo);
        sheet.text(at, kEmpresa, "VALDOR");
        sheet.number(at, kNormal, Raised(f.normal, i));
        sheet.number(at, k50, Raised(f.t50, i));
        if (f.t70 > 0) {
            sheet.number(at, k70, Raised(f.t70, i));
            sheet.text(at, kTabela70, i % 3 ? "S" : "N");
            sheet.number(at, kQtd70, 2 + i % 4);
        }
        if (i % 5 == 0) sheet.text(at, kFlag1, "1");
        // Every fourth row gets a letter, cycling through all three: rows 0, 4 and 8 give A, B and
        // C.
        if (i % 4 == 0) sheet.text(at, kAbc, QString(QChar('A' + i % 3)));
    }
    sheet.close(path);
    WriteColumnConfig(dir.filePath(ColumnConfig::kFileName), DemoColumns());
    return path;
}

}  // namespace precifix::demodata
