// precifix-workbook: every non-empty cell of a worksheet as the import sees
// it, one per line in the file's order: REF, "number" or "text", value. The
// options and the exit statuses are in its --help and its manual page.
#include "CommandLine.h"
#include "ExitStatus.h"
#include "OneLine.h"
#include "PlainNumber.h"
#include "Workbook.h"

#include <QFile>
#include <QStringList>

#include <cstdio>
#include <exception>

using namespace precifix;

int main(int argc, char** argv) {
    CommandLine command(
        "precifix-workbook", "ARQUIVO",
        "Mostra cada célula não vazia de uma planilha (.xlsx, .xls, .ods, .csv) como a "
        "importação da lista de cálculo a vê, uma por linha na ordem do arquivo: a referência, "
        "\"number\" ou \"text\" e o valor, separados por tabulação (barras invertidas, tabulações "
        "e quebras de linha do valor escritas como \\\\, \\t, \\n e \\r).",
        {{{"--sheet"}, "N", "a N-ésima aba (senão a primeira)"}},
        {{"0", "a aba foi lida toda"},
         {"2", "uso errado"},
         {"65", "o ARQUIVO não é uma planilha que a importação lê, ou não tem a aba"},
         {"66", "o ARQUIVO não pode ser aberto"},
         {"130, 143", "interrompido por SIGINT, SIGTERM"}},
        "Veja precifix-workbook(1).");
    // A status from parse ends the program with it; the checks below run only without one.
    if (const auto status = command.parse(argc, argv)) return *status;
    if (command.positional().size() != 1) return command.usageError("esperado um ARQUIVO");
    int sheet = 1;
    if (command.isSet("--sheet")) {
        bool ok = false;
        // Text that is no whole number or overflows int leaves ok false, so "2x" fails there and
        // "0" fails the range test.
        sheet = command.value("--sheet").toInt(&ok);
        if (!ok || sheet < 1)
            return command.usageError("--sheet pede o número da aba, de 1 em diante");
    }
    const QString path = command.positional().first();
    // Opened here just to try it: a file that cannot be opened gets its own exit status, while the
    // catch below reports whatever the reader throws as a data error. The QFile is gone again
    // before the reader opens the path.
    if (QFile file(path); !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "precifix-workbook: não foi possível abrir %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return exit_status::kNoInput;
    }
    try {
        // Row by row, so a sheet of any size prints in little memory.
        QByteArray out;
        WorksheetReader(path, sheet).read([&](const SheetRow& row) {
            // Converted once, since the row's cells share it: columns 3 and 4 of row 12 become C12
            // and D12.
            const QByteArray number = QByteArray::number(row.number());
            for (std::size_t i = 0; i < row.size(); ++i) {
                const CellValue v = row.value(i);
                out += Worksheet::ColumnLetters(row.column(i)).toUtf8() + number;
                out += v.isNumber() ? "\tnumber\t" : "\ttext\t";
                out += (v.isNumber() ? PlainNumber(v.number) : OneLine(v.text)).toUtf8();
                out += '\n';
            }
            // Written and emptied once a row, so the buffer never holds more than one; returning
            // true asks for the next row until the sheet ends.
            std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
            out.clear();
            return true;
        });
    } catch (const std::exception& e) {
        // Rows read before the failure are already printed; flushing puts them ahead of the
        // message when both streams go to one place.
        std::fflush(stdout);
        std::fprintf(stderr, "precifix-workbook: %s\n", e.what());
        return exit_status::kDataError;
    }
    return exit_status::kDone;
}
