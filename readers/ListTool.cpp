// precifix-list: a list file's fields (first line) and its current rows, one
// per line, tab-separated in the file's field order. The exit statuses are
// in its --help and its manual page.
#include "CommandLine.h"
#include "ExitStatus.h"
#include "ListFile.h"
#include "OneLine.h"

#include <QFile>

#include <cstdio>
#include <exception>

using namespace precifix;

// The dump is collected in memory and printed only after the last row, so a list that fails
// halfway leaves standard output empty and the reason on standard error.
int main(int argc, char** argv) {
    CommandLine command(
        "precifix-list", "ARQUIVO.xml",
        "Mostra o que um arquivo de lista de cálculo contém: a primeira linha com os campos, "
        "depois uma linha por linha da lista, os valores separados por tabulação na ordem dos "
        "campos do arquivo (barras invertidas, tabulações e quebras de linha escritas como \\\\, "
        "\\t, \\n e \\r).",
        {},
        {{"0", "a lista foi lida toda"},
         {"2", "uso errado"},
         {"65", "o ARQUIVO não é uma lista que a janela abre"},
         {"66", "o ARQUIVO não pode ser aberto"},
         {"130, 143", "interrompido por SIGINT, SIGTERM"}},
        "Veja precifix-list(1).");
    // A status from parse ends the run here, before any file is opened; an empty result lets it go
    // on.
    if (const auto status = command.parse(argc, argv)) return *status;
    if (command.positional().size() != 1) return command.usageError("esperado um ARQUIVO.xml");
    const QString path = command.positional().first();
    // Opening the file here first separates a path that cannot be opened from content that is no
    // list, since each has its own exit status. The QFile lives only for this if, so it is closed
    // before ReadListFile runs.
    if (QFile file(path); !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "precifix-list: não foi possível abrir %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return exit_status::kNoInput;
    }
    try {
        BatchList list;
        ReadListFile(path, list);
        QStringList line;
        for (const FieldDef& f : list.fields()) line << f.name;
        QByteArray out = line.join('\t').toUtf8() + '\n';
        for (int r = 0; r < list.rowCount(); ++r) {
            line.clear();
            for (const FieldDef& f : list.fields()) {
                // A Boolean is printed as TRUE or FALSE; a null one goes through asString like the
                // other types.
                const QString v = f.type == FieldType::Boolean && !list.isNull(r, f.name)
                                      ? QString(list.asBoolean(r, f.name) ? "TRUE" : "FALSE")
                                      : list.asString(r, f.name);
                // Escaped before the join, so a tab inside a value cannot pass for a separator
                // between two values.
                line << OneLine(v);
            }
            out += line.join('\t').toUtf8() + '\n';
        }
        std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "precifix-list: %s\n", e.what());
        return exit_status::kDataError;
    }
    return exit_status::kDone;
}
