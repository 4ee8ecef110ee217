// precifix-list FILE.xml: a list file's fields (first line) and its current
// rows, one per line, tab-separated in the file's field order.
#include "ListFile.h"
#include "OneLine.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

using namespace precifix;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1) {
        std::fputs("uso: precifix-list ARQUIVO.xml\n", stderr);
        return 2;
    }
    try {
        BatchList list;
        ReadListFile(args[0], list);
        QStringList line;
        for (const FieldDef& f : list.fields()) line << f.name;
        QByteArray out = line.join('\t').toUtf8() + '\n';
        for (int r = 0; r < list.rowCount(); ++r) {
            line.clear();
            for (const FieldDef& f : list.fields()) {
                const QString v = f.type == FieldType::Boolean && !list.isNull(r, f.name)
                                      ? QString(list.asBoolean(r, f.name) ? "TRUE" : "FALSE")
                                      : list.asString(r, f.name);
                line << OneLine(v);
            }
            out += line.join('\t').toUtf8() + '\n';
        }
        std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
