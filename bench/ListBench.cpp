// The list file reader. Writes a list as the import leaves it, or the hostile
// shapes that must be read or refused quickly in bounded memory, and reads a
// list file a number of times, printing the median time and the peak memory
// against the file's size.
#include "ListFile.h"
#include "Timing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

using namespace precifix;
using namespace precifix::bench;

namespace {

int WriteList(const QString& path, int rows) {
    static const char* stores[] = {"VALDOR", "TIBACUNA", "SOLIMBA", "CORVELO", "RUVEX"};
    BatchList list;
    for (int i = 0; i < rows; ++i) {
        const int r = list.append();
        const int code = 1000000 + i;
        list.setValue(r, u"Codigo", code);
        list.setValue(r, u"CodRef", code - code % 10);
        list.setValue(r, u"Produto", QString("PNEU 90/90-18 MODELO %1 PRETO").arg(i));
        list.setValue(r, u"Perc", 10);
        list.setValue(r, u"Empresa", stores[i % 5]);
        for (int slot = 1; slot <= 6; ++slot) {
            list.setValue(r, QString("Preco%1").arg(slot), 100.0 + i % 1000 * 0.37 + slot);
            list.setValue(r, QString("NovoPreco%1").arg(slot), 110.0 + i % 1000 * 0.41 + slot);
        }
        for (const char* flag : {"Flag1", "Flag2", "Flag3"}) list.setValue(r, flag, "S");
        list.setValue(r, u"ABC", i % 3 == 0 ? "A" : "-");
        list.setValue(r, u"Tabela", "S");
        list.setValue(r, u"RegraPrecoCalculo", i % 2 == 0);
        if (i % 10 != 0) list.setValue(r, u"Quantidade", QString::number(i % 50 + 1));
    }
    WriteListFile(list, path);
    return 0;
}

// Written as text: the list itself could not hold some of them.
void WriteShape(const QString& path, const QByteArray& fields, const QByteArray& row, int rows,
                const QByteArray& tail = {}) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("escrita");
    f.write(
        "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA>"
        "<FIELDS>" +
        fields + "</FIELDS><PARAMS/></METADATA><ROWDATA>");
    const QByteArray block = row.repeated(10000);
    for (int i = 0; i < rows / 10000; ++i) f.write(block);
    f.write(tail + "</ROWDATA></DATAPACKET>");
}

int WriteHostile(const QString& folder) {
    QDir().mkpath(folder);
    const QByteArray code = "<FIELD attrname=\"Codigo\" fieldtype=\"i4\"/>";
    // 10 million values in one field: within the caps, to be read.
    WriteShape(QDir(folder).filePath("values.xml"), code, "<ROW Codigo=\"1\"/>\n", 10'000'000);
    // 6 million rows of two fields: past the value cap, to be refused.
    WriteShape(QDir(folder).filePath("rows.xml"),
               code + "<FIELD attrname=\"Valor\" fieldtype=\"r8\"/>", "<ROW Codigo=\"1\"/>",
               6'000'000);
    // 1000 fields, every row holding them all, last field first: 10 million
    // values, each out of place.
    QByteArray fields, row = "<ROW";
    for (int i = 0; i < 1000; ++i) {
        fields += "<FIELD attrname=\"C" + QByteArray::number(i) + "\" fieldtype=\"i4\"/>";
        row += " C" + QByteArray::number(999 - i) + "=\"1\"";
    }
    WriteShape(QDir(folder).filePath("reversed.xml"), fields, row + "/>\n", 10'000);
    // One attribute of 250 MB.
    WriteShape(QDir(folder).filePath("long.xml"),
               "<FIELD attrname=\"Produto\" fieldtype=\"string\" WIDTH=\"60\"/>", {}, 0,
               "<ROW Produto=\"" + QByteArray(250 << 20, 'x') + "\"/>");
    return 0;
}

int Read(const QString& path, int reads) {
    std::vector<double> ms;
    QString outcome;
    for (int i = 0; i < reads; ++i) {
        ms.push_back(Milliseconds([&] {
            BatchList list;
            try {
                ReadListFile(path, list);
                outcome = QString("%1 linhas").arg(list.rowCount());
            } catch (const ListFileError& e) {
                outcome = QString("recusada: %1").arg(QString::fromUtf8(e.what()));
            }
        }));
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMb = double(usage.ru_maxrss) / 1024;
    const double fileMb = double(QFileInfo(path).size()) / (1 << 20);
    // Numbers through QString: the application has taken the locale's decimal comma.
    std::printf("%s\n", qPrintable(outcome));
    std::printf("median %s ms over %d reads (fastest %s ms)\n",
                qPrintable(QString::number(Median(ms), 'f', 1)), reads,
                qPrintable(QString::number(*std::min_element(ms.begin(), ms.end()), 'f', 1)));
    std::printf("peak memory %s MB for a file of %s MB (%s times)\n",
                qPrintable(QString::number(peakMb, 'f', 1)),
                qPrintable(QString::number(fileMb, 'f', 1)),
                qPrintable(QString::number(peakMb / fileMb, 'f', 2)));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    try {
        if (args.size() >= 2 && args[0] == "--write")
            return WriteList(args[1], args.size() > 2 ? args[2].toInt() : 100000);
        if (args.size() == 2 && args[0] == "--write-hostile") return WriteHostile(args[1]);
        if (!args.isEmpty() && !args[0].startsWith("--"))
            return Read(args[0], args.size() > 1 ? std::max(1, args[1].toInt()) : 5);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fputs(
        "uso: precifix-bench-list --write ARQUIVO [LINHAS] | --write-hostile PASTA | "
        "ARQUIVO [LEITURAS]\n",
        stderr);
    return 2;
}
