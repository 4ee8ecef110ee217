#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace precifix {

// One option of a command: its English name first, then the spellings it
// is also known by (older Portuguese ones), the value it takes (empty for a
// switch) and a line of help.
struct CommandOption {
    QStringList names;
    QString value;
    QString help;
};

// One exit status of a command and its cause ("66", "a LISTA não pode ser aberta").
struct CommandStatus {
    QString status;
    QString cause;
};

// The command line of one of the project's commands, read before anything
// else starts (no display, no database): --help and --version answer at
// once; options may come anywhere, as "--name value" or "--name=value"; "--"
// ends them; anything else starting with '-' (but "-" itself) is a usage
// error. Messages are in Portuguese, the option names in English.
class CommandLine {
public:
    // `arguments` follows "[OPÇÕES]" in the usage line ("BANCO USUÁRIO
    // LISTA"); `summary` opens the help, the exit statuses and `notes`
    // (files, environment) close it.
    CommandLine(QString program, QString arguments, QString summary,
                std::vector<CommandOption> options, std::vector<CommandStatus> statuses,
                QString notes = {});

    // Reads argv. --help or --version prints its text on standard output and
    // gives kDone; a wrong option prints the cause on standard error and gives
    // kUsage. Nothing when the command is to go on.
    std::optional<int> parse(int argc, char** argv);

    // By any of the option's names.
    bool isSet(const QString& name) const;
    QString value(const QString& name) const;  // the last one given; empty when not given
    const QStringList& positional() const { return positional_; }

    // "program: message (program --help ...)" on standard error; gives kUsage.
    int usageError(const QString& message) const;

    QString help() const;
    const QString& program() const { return program_; }

private:
    // The option's index in options_, or -1.
    int find(const QString& name) const;

    QString program_;
    QString arguments_;
    QString summary_;
    std::vector<CommandOption> options_;
    std::vector<CommandStatus> statuses_;
    QString notes_;
    std::vector<std::pair<int, QString>> given_;  // option index, value
    QStringList positional_;
};

// "precifix-batch 0.1.0": the project's version, the same for every command.
QString VersionLine(const QString& program);

}  // namespace precifix
