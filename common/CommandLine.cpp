/*
 * Turns argv into options and positional arguments, and lays out the help text from the same
 * option table. The constructor completes options_ with the two common options, parse fills given_
 * with pairs of an index into options_ and a value, and isSet and value search those pairs through
 * find. They therefore report nothing until parse has run, and options_ must keep its order
 * afterwards. Help and usage errors are printed here, but the process is never ended: the caller
 * gets a status to return.
 */
#include "CommandLine.h"

#include "ExitStatus.h"

#include <cstdio>

namespace precifix {
namespace {

// Writes UTF-8 whatever the locale, and flushes so the text is out before the caller goes on to
// return its status.
void Print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

constexpr qsizetype kWidth = 79;

// `text` in lines of at most kWidth characters, the first starting at
// `column`, the others after `indent` blanks.
QString Wrapped(const QString& text, qsizetype indent, qsizetype column = 0) {
    QString result;
    bool lineStart = true;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the blank before the word: at column 70 a word of 8 characters ends at 79 and
        // stays, one of 9 moves down. A word at the start of a line is never moved, so one longer
        // than the width overruns it instead of leaving an empty line.
        if (!lineStart && column + 1 + word.size() > kWidth) {
            result += u'\n' + QString(indent, u' ');
            column = indent;
            lineStart = true;
        }
        if (!lineStart) {
            result += u' ';
            ++column;
        }
        result += word;
        column += word.size();
        lineStart = false;
    }
    return result;
}

// A table of heads and texts, the texts in a column of their own.
QString Table(const std::vector<std::pair<QString, QString>>& rows) {
    // The widest head sets the text column for every row. With heads "0" and "130, 143" the width
    // is 8, so each text starts after 2 + 8 + 2 = 12 characters, and its continuation lines are
    // indented by the same 12.
    qsizetype width = 0;
    for (const auto& [head, text] : rows) width = std::max(width, head.size());
    QString result;
    for (const auto& [head, text] : rows) {
        const QString start = "  " + head.leftJustified(width + 2);
        result += start + Wrapped(text, start.size(), start.size()) + u'\n';
    }
    return result;
}

// parse looks these two up by their first name. They are built during static initialisation, so a
// CommandLine should not be created by another file's static initialiser, which may run earlier.
const CommandOption kHelp{{"--help", "-h"}, {}, "mostra esta ajuda e termina"};
const CommandOption kVersion{{"--version"}, {}, "mostra a versão e termina"};

}  // namespace

QString VersionLine(const QString& program) {
    return program + QStringLiteral(" " PRECIFIX_VERSION);
}

CommandLine::CommandLine(QString program, QString arguments, QString summary,
                         std::vector<CommandOption> options, std::vector<CommandStatus> statuses,
                         QString notes)
    : program_(std::move(program)),
      arguments_(std::move(arguments)),
      summary_(std::move(summary)),
      options_(std::move(options)),
      statuses_(std::move(statuses)),
      notes_(std::move(notes)) {
    // Added last, so the help lists them after the command's own options.
    options_.push_back(kHelp);
    options_.push_back(kVersion);
}

int CommandLine::find(const QString& name) const {
    for (std::size_t i = 0; i < options_.size(); ++i)
        if (options_[i].names.contains(name)) return int(i);
    return -1;
}

std::optional<int> CommandLine::parse(int argc, char** argv) {
    // A repeated call starts afresh instead of adding to the earlier result.
    given_.clear();
    positional_.clear();
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        // After "--" even "--help" is positional. An empty argument is positional too, as it has
        // no leading dash.
        if (optionsEnded || arg == u"-" || !arg.startsWith(u'-')) {
            positional_ << arg;
            continue;
        }
        if (arg == u"--") {
            optionsEnded = true;
            continue;
        }
        // Splits at the first "=" and for long names only: "--config-dir=/a=b" gives the value
        // "/a=b", while "-h=x" is looked up whole and is unknown.
        const qsizetype equals = arg.startsWith(u"--") ? arg.indexOf(u'=') : -1;
        const QString name = equals < 0 ? arg : arg.left(equals);
        const int index = find(name);
        if (index < 0) return usageError("opção desconhecida: " + name);
        const CommandOption& option = options_[std::size_t(index)];
        QString value;
        if (option.value.isEmpty()) {
            if (equals >= 0) return usageError("a opção " + name + " não leva valor");
        } else if (equals >= 0) {
            value = arg.mid(equals + 1);
        } else if (i + 1 < argc && !QString::fromLocal8Bit(argv[i + 1]).startsWith(u"--")) {
            // Advancing i keeps the value from being read again as a positional argument. A single
            // leading dash is accepted here, so "--config-dir -x" takes "-x".
            value = QString::fromLocal8Bit(argv[++i]);
        }
        // An empty value, or the next option taken for one, would go unseen:
        // "--config-dir=" would fall back on another folder. A value that
        // starts with "--" is given after "=".
        if (!option.value.isEmpty() && value.isEmpty())
            return usageError("a opção " + name + " precisa de " + option.value);
        given_.emplace_back(index, value);
    }
    // Tested after the loop, so a wrong option anywhere wins over --help, and --help wins over
    // --version.
    if (isSet(kHelp.names.first())) {
        Print(stdout, help());
        return exit_status::kDone;
    }
    if (isSet(kVersion.names.first())) {
        Print(stdout, VersionLine(program_) + u'\n');
        return exit_status::kDone;
    }
    return std::nullopt;
}

bool CommandLine::isSet(const QString& name) const {
    // An undeclared name gives -1, which no stored pair has, so it reads as not given.
    const int index = find(name);
    for (const auto& [option, value] : given_)
        if (option == index) return true;
    return false;
}

QString CommandLine::value(const QString& name) const {
    const int index = find(name);
    QString last;
    for (const auto& [option, value] : given_)
        if (option == index) last = value;
    return last;
}

int CommandLine::usageError(const QString& message) const {
    Print(stderr, program_ + ": " + message + " (" + program_ + " --help mostra o uso)\n");
    return exit_status::kUsage;
}

QString CommandLine::help() const {
    QString text = "uso: " + program_ + " [OPÇÕES]";
    if (!arguments_.isEmpty()) text += u' ' + arguments_;
    text += "\n\n" + Wrapped(summary_, 0) + "\n\nOpções:\n";
    std::vector<std::pair<QString, QString>> rows;
    for (const CommandOption& option : options_) {
        QString head = option.names.first();
        if (!option.value.isEmpty()) head += u' ' + option.value;
        QString help = option.help;
        // The other spellings go into the text, not the head, to keep the first column narrow:
        // --help reads "mostra esta ajuda e termina (também -h)".
        if (option.names.size() > 1) help += " (também " + option.names.mid(1).join(", ") + ")";
        rows.emplace_back(head, help);
    }
    text += Table(rows);
    if (!statuses_.empty()) {
        rows.clear();
        for (const CommandStatus& s : statuses_) rows.emplace_back(s.status, s.cause);
        text += "\nSaída:\n" + Table(rows);
    }
    if (!notes_.isEmpty()) text += u'\n' + Wrapped(notes_, 0) + u'\n';
    return text;
}

}  // namespace precifix
