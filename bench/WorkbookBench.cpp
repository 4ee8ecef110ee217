// Writes or reads a price list of 100 000 rows and 20 columns. Reading opens
// the workbook, then reads each row's cells by reference, column by column,
// as the import walks a sheet, and prints the time of both steps.
#include "Workbook.h"

#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <exception>
#include <string>

using namespace precifix;

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 20;

int Write(const char* path) {
    static const char* stores[] = {"VALDOR", "TIBACUNA", "SOLIMBA", "LOJA04", "LOJA05",
                                   "LOJA06", "LOJA07",   "LOJA08",  "LOJA09", "LOJA10",
                                   "LOJA11", "LOJA12",   "LOJA13"};
    lxw_workbook* wb = workbook_new(path);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Lista");
    const char* headers[kColumns] = {
        "Codigo", "Empresa", "P1",        "P2",  "P3",  "P4",  "P5",  "P6",  "Flag1", "Flag2",
        "Flag3",  "ABC",     "Descricao", "Q50", "Q60", "Q70", "Q80", "T50", "T60",   "Custo"};
    for (int c = 0; c < kColumns; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), headers[c], nullptr);
    for (int r = 1; r <= kRows; ++r) {
        const auto row = lxw_row_t(r);
        worksheet_write_number(ws, row, 0, 1000000 + r, nullptr);
        worksheet_write_string(ws, row, 1, stores[r % 13], nullptr);
        for (int c = 2; c < 8; ++c)
            worksheet_write_number(ws, row, lxw_col_t(c), 10.0 + r * 0.01 + c, nullptr);
        for (int c = 8; c < 11; ++c)
            worksheet_write_string(ws, row, lxw_col_t(c), (r + c) % 2 ? "S" : "N", nullptr);
        worksheet_write_string(ws, row, 11, (r % 3 == 0) ? "A" : (r % 3 == 1) ? "B" : "C", nullptr);
        const std::string description = "PNEU 90/90-18 MODELO " + std::to_string(r);
        worksheet_write_string(ws, row, 12, description.c_str(), nullptr);
        for (int c = 13; c < 17; ++c)
            worksheet_write_number(ws, row, lxw_col_t(c), r % 50, nullptr);
        for (int c = 17; c < 19; ++c) worksheet_write_string(ws, row, lxw_col_t(c), "S", nullptr);
        worksheet_write_number(ws, row, 19, r * 0.37, nullptr);
    }
    return workbook_close(wb) == LXW_NO_ERROR ? 0 : 1;
}

int Read(const QString& path) {
    QElapsedTimer timer;
    timer.start();
    const Worksheet ws = ReadWorksheet(path, 1);
    const qint64 openMs = timer.elapsed();
    QStringList letters;
    for (int c = 1; c <= kColumns; ++c) letters << Worksheet::ColumnLetters(c);
    double sum = 0;
    qint64 texts = 0, cells = 0;
    for (int row = 2;; ++row) {
        const QString number = QString::number(row);
        if (IsBlankCell(ws.cell(letters[0] + number))) break;
        for (const QString& column : letters) {
            const CellValue v = ws.cell(column + number);
            ++cells;
            if (v.isNumber()) sum += v.number;
            if (v.isText()) texts += v.text.size();
        }
    }
    const qint64 totalMs = timer.elapsed();
    std::printf("%zu cells stored, %lld read by reference\n", ws.cellCount(), cells);
    std::printf("open and index: %lld ms, read by reference: %lld ms, total: %lld ms\n", openMs,
                totalMs - openMs, totalMs);
    std::printf("(checksum %s, %lld text characters)\n", qPrintable(QString::number(sum, 'f', 2)),
                texts);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        if (argc == 3 && std::string(argv[1]) == "--write") return Write(argv[2]);
        if (argc == 2) return Read(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fputs("uso: precifix-bench-workbook --write ARQUIVO | precifix-bench-workbook ARQUIVO\n",
               stderr);
    return 2;
}
