// precifix-workbook FILE [--sheet N]: every non-empty cell of a worksheet as
// the import sees it, one per line in the file's order: REF, "number" or
// "text", value.
#include "OneLine.h"
#include "PlainNumber.h"
#include "Workbook.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <exception>

using namespace precifix;

namespace {

int Usage() {
    std::fputs("uso: precifix-workbook ARQUIVO [--sheet N]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int sheet = 1;
    if (const qsizetype i = args.indexOf("--sheet"); i >= 0) {
        bool ok = false;
        sheet = i + 1 < args.size() ? args[i + 1].toInt(&ok) : 0;
        if (!ok) return Usage();
        args.remove(i, 2);
    }
    if (args.size() != 1) return Usage();
    try {
        // Row by row, so a sheet of any size prints in little memory.
        QByteArray out;
        WorksheetReader(args[0], sheet).read([&](const SheetRow& row) {
            const QByteArray number = QByteArray::number(row.number());
            for (std::size_t i = 0; i < row.size(); ++i) {
                const CellValue v = row.value(i);
                out += Worksheet::ColumnLetters(row.column(i)).toUtf8() + number;
                out += v.isNumber() ? "\tnumber\t" : "\ttext\t";
                out += (v.isNumber() ? PlainNumber(v.number) : OneLine(v.text)).toUtf8();
                out += '\n';
            }
            std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
            out.clear();
            return true;
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
