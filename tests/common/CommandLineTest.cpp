/*
 * Checks how the command line parser reads arguments, answers help and version, and words its
 * usage errors. Each case builds a small command, parses one list of arguments while both standard
 * streams are captured, and then looks at the status, the texts and the values read. An empty
 * status means that the command may go on; a status that is set is the one to exit with.
 */
#include "CommandLine.h"
#include "ExitStatus.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <vector>

using namespace precifix;

namespace {

// A command as the batch declares its options, read from `args`; what it
// printed on standard output and standard error is kept.
struct Read {
    std::optional<int> status;
    // An option lists its spellings, the placeholder of its value and its help text. An empty
    // placeholder makes it a switch that takes no value.
    CommandLine command{"precifix-teste",
                        "BANCO LISTA",
                        "Um comando de teste.",
                        {{{"--config-dir"}, "PASTA", "a pasta"},
                         {{"--dry-run"}, {}, "simula"},
                         {{"--price-only", "--nao-calcular"}, {}, "só preços"}},
                        {{"0", "feito"}, {"2", "uso errado"}}};
    std::string out;
    std::string err;
    std::string program = "precifix-teste";

    // Builds an argument array like the one main() receives, with the program name first and a
    // null pointer last, and parses it at once.
    explicit Read(const std::vector<const char*>& args) {
        std::vector<char*> argv;
        argv.reserve(args.size() + 2);
        argv.push_back(program.data());
        for (const char* a : args) argv.push_back(const_cast<char*>(a));
        argv.push_back(nullptr);
        // Text still buffered from before would otherwise land in the capture and be taken for the
        // parser's own.
        std::fflush(stdout);
        std::fflush(stderr);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // The closing null is not counted: three arguments make five entries, and the parser is
        // told four.
        status = command.parse(int(argv.size()) - 1, argv.data());
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
    }
};

}  // namespace

TEST(CommandLine, OptionsComeAnywhereInAnySpellingAndEndAtTheDoubleDash) {
    // Either spelling sets the same switch, and what follows the double dash is positional even
    // when it looks like an option.
    const Read r({"db.fdb", "--nao-calcular", "--config-dir=/etc/x", "--", "--dry-run", "-"});
    EXPECT_FALSE(r.status);
    EXPECT_EQ(r.out + r.err, "");
    EXPECT_TRUE(r.command.isSet("--price-only"));
    EXPECT_TRUE(r.command.isSet("--nao-calcular"));
    EXPECT_FALSE(r.command.isSet("--dry-run"));
    EXPECT_EQ(r.command.value("--config-dir"), "/etc/x");
    EXPECT_EQ(r.command.positional(), (QStringList{"db.fdb", "--dry-run", "-"}));

    // An option given twice keeps its last value.
    const Read last({"--config-dir", "/a", "--config-dir", "/b", "x"});
    EXPECT_EQ(last.command.value("--config-dir"), "/b");
}

TEST(CommandLine, HelpAndVersionAnswerFirstAndAWrongOptionIsOneLineOfUsage) {
    // Arguments are read from left to right, so whichever comes first, a wrong option or --help,
    // decides the outcome.
    const Read help({"--bogus-later-is-not-read", "--help"});
    // An unknown option before --help is still a usage error.
    EXPECT_EQ(help.status, exit_status::kUsage);

    const Read asked({"x", "-h"});
    EXPECT_EQ(asked.status, exit_status::kDone);
    EXPECT_EQ(asked.err, "");
    // Searching backwards from position 0 can match at the start alone, which makes this a test of
    // the prefix.
    EXPECT_EQ(asked.out.rfind("uso: precifix-teste [OPÇÕES] BANCO LISTA\n", 0), 0u) << asked.out;
    for (const char* part : {"--config-dir PASTA", "(também --nao-calcular)", "--version",
                             "Saída:\n  0  feito\n  2  uso errado\n"})
        EXPECT_NE(asked.out.find(part), std::string::npos) << part << " in " << asked.out;
    // The width is counted on the QString, where an accented letter such as "ç" is one unit and
    // not its two UTF-8 bytes.
    for (const QString& line : QString::fromStdString(asked.out).split('\n'))
        EXPECT_LE(line.size(), 79) << line.toStdString();

    const Read version({"--version"});
    EXPECT_EQ(version.status, exit_status::kDone);
    EXPECT_TRUE(QRegularExpression("^precifix-teste \\d+\\.\\d+\\.\\d+\n$")
                    .match(QString::fromStdString(version.out))
                    .hasMatch())
        << version.out;

    // A value option fails when its value is absent, empty or looks like another option: in the
    // fifth case --dry-run is not swallowed as the folder.
    struct Case {
        std::vector<const char*> args;
        const char* err;
    } wrong[] = {
        {{"--bogus"}, "precifix-teste: opção desconhecida: --bogus"},
        {{"-x", "a"}, "precifix-teste: opção desconhecida: -x"},
        {{"a", "--config-dir"}, "precifix-teste: a opção --config-dir precisa de PASTA"},
        {{"--config-dir="}, "precifix-teste: a opção --config-dir precisa de PASTA"},
        {{"--config-dir", "--dry-run", "a"},
         "precifix-teste: a opção --config-dir precisa de PASTA"},
        {{"--dry-run=sim"}, "precifix-teste: a opção --dry-run não leva valor"},
    };
    for (const Case& c : wrong) {
        const Read r(c.args);
        EXPECT_EQ(r.status, exit_status::kUsage) << c.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string(c.err) + " (precifix-teste --help mostra o uso)\n");
    }
}
