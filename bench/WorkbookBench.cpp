// Writes or reads a price list of 20 columns (100 000 rows unless told).
// Writing takes the format from the file's name: .xlsx (shared strings, as
// Excel writes them), .ods (as LibreOffice writes it: equal neighbours as one
// repeated cell, each value also as its paragraph) or .csv (';' and decimal
// commas, as the stores' spreadsheets save it). Reading opens the workbook,
// then reads every cell of each row as the import reads a row's cells, and
// prints the time of both steps.
#include "Workbook.h"

#include <xlsxwriter.h>
#include <zip.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>

#include <charconv>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

using namespace precifix;

namespace {

// Used only when --write is given no row count; the header row comes on top of it.
constexpr int kDefaultRows = 100000;
// RowOf must give exactly this many cells, since WriteXlsx indexes its row up to this bound. The
// column count in WriteOds is spelled out as 20 in the XML and has to change with it.
constexpr int kColumns = 20;

const char* const kHeaders[kColumns] = {
    "Codigo", "Empresa", "P1",        "P2",  "P3",  "P4",  "P5",  "P6",  "Flag1", "Flag2",
    "Flag3",  "ABC",     "Descricao", "Q50", "Q60", "Q70", "Q80", "T50", "T60",   "Custo"};

// One cell of the list: a number, or a text when `text` is not empty.
struct Cell {
    double number = 0;
    // Decides the cell's kind: while it is empty the writers output `number`, so an empty text
    // cannot be expressed and would come out as 0.
    std::string text;
    // WriteOds finds runs of equal neighbours with this. Text cells all carry number 0, so two of
    // them are equal exactly when their texts are.
    bool operator==(const Cell&) const = default;
};

// Each cell is made whole and appended: a literal assigned to a string
// already in the vector trips a false -Wrestrict of g++ 12 at -O3.
std::vector<Cell> RowOf(int r) {
    static const char* stores[] = {"VALDOR", "TIBACUNA", "SOLIMBA", "LOJA04", "LOJA05",
                                   "LOJA06", "LOJA07",   "LOJA08",  "LOJA09", "LOJA10",
                                   "LOJA11", "LOJA12",   "LOJA13"};
    std::vector<Cell> row;
    row.reserve(kColumns);
    const auto number = [&row](double v) { row.push_back({v, {}}); };
    const auto text = [&row](std::string t) { row.push_back({0, std::move(t)}); };
    // The writers count r from 1, so the first data row has code 1000001.
    number(1000000 + r);
    text(stores[r % 13]);
    // Six prices one apart: row 1 gives 12.01, 13.01 and so on to 17.01. Neighbours always differ,
    // so .ods cannot merge them.
    for (int c = 2; c < 8; ++c) number(10.0 + r * 0.01 + c);
    // The parity of r + c makes the flags alternate: row 1 gives S, N, S and row 2 gives N, S, N.
    for (int c = 8; c < 11; ++c) text((r + c) % 2 ? "S" : "N");
    text((r % 3 == 0) ? "A" : (r % 3 == 1) ? "B" : "C");
    text("PNEU 90/90-18 MODELO " + std::to_string(r));
    // Four equal numbers, then two equal texts, are the runs that .ods folds into repeated cells.
    // Each row of 20 cells thus becomes 16 elements there.
    for (int c = 13; c < 17; ++c) number(r % 50);
    for (int c = 17; c < 19; ++c) text("S");
    number(r * 0.37);
    return row;
}

// to_chars gives the shortest digits that read back as the same double, with '.' whatever the
// locale. It adds no terminating zero, so the string's end is taken from r.ptr; 32 bytes hold any
// double in this form.
std::string Shortest(double v) {
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

void WriteXlsx(const char* path, int rows) {
    lxw_workbook* wb = workbook_new(path);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Lista");
    for (int c = 0; c < kColumns; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), kHeaders[c], nullptr);
    // The headers occupy sheet row 0, so r serves both as the row's number in the list and as its
    // zero-based position in the sheet.
    for (int r = 1; r <= rows; ++r) {
        const std::vector<Cell> row = RowOf(r);
        for (int c = 0; c < kColumns; ++c) {
            const Cell& cell = row[std::size_t(c)];
            if (cell.text.empty())
                worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), cell.number, nullptr);
            else
                worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), cell.text.c_str(), nullptr);
        }
    }
    // The library puts the file together here and frees wb, so a path that cannot be written shows
    // up only at this call.
    if (workbook_close(wb) != LXW_NO_ERROR) throw std::runtime_error("xlsx not written");
}

// The text goes into the XML unescaped, so it must hold no '&' or '<'; the headers and the texts
// of RowOf meet this. A repeat of 1 leaves the attribute out, which means a single cell.
std::string OdsCell(const Cell& cell, int repeat) {
    std::string xml = "<table:table-cell";
    if (repeat > 1) xml += " table:number-columns-repeated=\"" + std::to_string(repeat) + '"';
    if (cell.text.empty()) {
        const std::string v = Shortest(cell.number);
        xml += " office:value-type=\"float\" office:value=\"" + v +
               "\" calcext:value-type=\"float\"><text:p>" + v + "</text:p>";
    } else {
        xml += " office:value-type=\"string\" calcext:value-type=\"string\"><text:p>" + cell.text +
               "</text:p>";
    }
    return xml + "</table:table-cell>";
}

// The sheet's XML goes to a temporary file first and is then packed with the two small entries of
// the package. `content` must stay alive until zip_close, because its destructor removes the file
// that libzip reads there.
void WriteOds(const char* path, int rows) {
    QTemporaryFile content;
    if (!content.open()) throw std::runtime_error("no temporary file");
    content.write(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
        "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\" "
        "office:version=\"1.3\"><office:body><office:spreadsheet>"
        "<table:table table:name=\"Lista\"><table:table-column "
        "table:number-columns-repeated=\"20\"/>");
    std::string xml = "<table:table-row>";
    for (const char* h : kHeaders) xml += OdsCell({0, h}, 1);
    xml += "</table:table-row>";
    for (int r = 1; r <= rows; ++r) {
        const std::vector<Cell> row = RowOf(r);
        xml += "<table:table-row table:style-name=\"ro1\">";
        // The step is the length of the run, at least 1. At c = 13 the four equal numbers give
        // same = 4 and c moves to 17, where the two "S" cells move it to 19.
        for (std::size_t c = 0; c < row.size();) {
            std::size_t same = 1;
            while (c + same < row.size() && row[c + same] == row[c]) ++same;
            xml += OdsCell(row[c], int(same));
            c += same;
        }
        xml += "</table:table-row>";
        // Writing out at each mebibyte keeps memory bounded for long lists; what remains after the
        // loop goes out with the closing tags.
        if (xml.size() > (1u << 20)) {
            content.write(xml.data(), qint64(xml.size()));
            xml.clear();
        }
    }
    // The empty rows to the sheet's end, as one.
    if (const int rest = 1048576 - rows - 1; rest > 0)
        xml += "<table:table-row table:number-rows-repeated=\"" + std::to_string(rest) +
               "\"><table:table-cell table:number-columns-repeated=\"1024\"/></table:table-row>";
    xml += "</table:table></office:spreadsheet></office:body></office:document-content>";
    content.write(xml.data(), qint64(xml.size()));
    // libzip opens the file by its name, so anything still in Qt's buffer would be absent from the
    // archive.
    content.flush();

    int error = 0;
    // ZIP_TRUNCATE discards the entries of an archive already at this path instead of adding to
    // them.
    zip_t* z = zip_open(path, ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z) throw std::runtime_error("ods not written");
    // OpenDocument wants this entry first in the package and uncompressed, so that the type can be
    // read at a fixed place. The size passed leaves out the literal's terminating zero.
    static const char mimetype[] = "application/vnd.oasis.opendocument.spreadsheet";
    const zip_int64_t m =
        zip_file_add(z, "mimetype", zip_source_buffer(z, mimetype, sizeof mimetype - 1, 0), 0);
    zip_set_file_compression(z, zip_uint64_t(m), ZIP_CM_STORE, 0);
    static const char manifest[] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest "
        "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
        "<manifest:file-entry manifest:full-path=\"/\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
        "</manifest:manifest>";
    zip_file_add(z, "META-INF/manifest.xml", zip_source_buffer(z, manifest, sizeof manifest - 1, 0),
                 0);
    const QByteArray name = QFile::encodeName(content.fileName());
    // Start 0 and length -1 take the whole file. Only the name is registered now; the data is read
    // at zip_close.
    zip_file_add(z, "content.xml", zip_source_file(z, name.constData(), 0, -1), 0);
    // Reading, compressing and writing all happen in this call, so the buffers and the temporary
    // file must still exist.
    if (zip_close(z) != 0) throw std::runtime_error("ods not written");
}

// Texts are written without quotes, which holds while they contain no ';', quote or line break, as
// those of RowOf do not.
void WriteCsv(const char* path, int rows) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("csv not written");
    std::string text;
    for (int c = 0; c < kColumns; ++c) text += std::string(c ? ";" : "") + kHeaders[c];
    text += "\r\n";
    for (int r = 1; r <= rows; ++r) {
        const std::vector<Cell> row = RowOf(r);
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c) text += ';';
            if (!row[c].text.empty()) {
                text += row[c].text;
                continue;
            }
            std::string v = Shortest(row[c].number);
            // 12.01 becomes 12,01. The comma needs no quoting because the fields are separated by
            // ';'.
            if (const auto dot = v.find('.'); dot != std::string::npos) v[dot] = ',';
            text += v;
        }
        text += "\r\n";
        if (text.size() > (1u << 20)) {
            file.write(text.data(), qint64(text.size()));
            text.clear();
        }
    }
    file.write(text.data(), qint64(text.size()));
}

// The ending is compared with case, so LISTA.XLSX is refused. Failures leave as exceptions, which
// main turns into exit code 1.
int Write(const char* path, int rows) {
    const std::string name(path);
    if (name.ends_with(".xlsx"))
        WriteXlsx(path, rows);
    else if (name.ends_with(".ods"))
        WriteOds(path, rows);
    else if (name.ends_with(".csv"))
        WriteCsv(path, rows);
    else
        throw std::runtime_error("the file's name must end with .xlsx, .ods or .csv");
    return 0;
}

int Read(const QString& path) {
    QElapsedTimer timer;
    timer.start();
    const WorksheetReader sheet(path, 1);
    // Taken between construction and the first row, so the rows' time is the difference: 300 ms
    // here and 1000 ms in total print as 700 ms for rows.
    const qint64 openMs = timer.elapsed();
    double sum = 0;
    qint64 texts = 0, cells = 0, rows = 0;
    sheet.read([&](const SheetRow& row) {
        ++rows;
        // Columns count from 1 here. Every column is asked for and counted even when its cell is
        // neither number nor text, so the cell total is always 20 times the rows.
        for (int column = 1; column <= kColumns; ++column) {
            const CellValue v = row.cell(column);
            ++cells;
            // The sum and the text length are printed at the end, so the cells' values are really
            // used, and two reads of the same list can be compared.
            if (v.isNumber()) sum += v.number;
            if (v.isText()) texts += v.text.size();
        }
        return true;
    });
    const qint64 totalMs = timer.elapsed();
    std::printf("%lld rows, %lld cells read\n", rows, cells);
    std::printf("open: %lld ms, rows: %lld ms, total: %lld ms\n", openMs, totalMs - openMs,
                totalMs);
    std::printf("(checksum %s, %lld text characters)\n", qPrintable(QString::number(sum, 'f', 2)),
                texts);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        // A row count that atoi cannot read gives 0 and is raised to 1, as are zero and negative
        // counts.
        if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--write")
            return Write(argv[2], argc == 4 ? std::max(1, std::atoi(argv[3])) : kDefaultRows);
        // A single argument is always taken as a file to read, even if it is "--write".
        if (argc == 2) return Read(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // Reached only when the arguments fit neither form; exit code 2 keeps this apart from a failed
    // run, which gives 1.
    std::fputs(
        "uso: precifix-bench-workbook --write ARQUIVO.xlsx|.ods|.csv [LINHAS]\n"
        "     precifix-bench-workbook ARQUIVO\n",
        stderr);
    return 2;
}
