/*
 * Starts the session program as a child process and checks what a caller sees of it: exit status,
 * standard output and standard error. Most runs go through one helper that feeds a whole script
 * and then ends the input; the signal test drives its own process because its input has to stay
 * open. Tests that need a working database create it first, in a temporary folder that also serves
 * as the configuration folder. The expected texts are compared literally, so a changed message in
 * the program has to be changed here too.
 */
#include "Database.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <utility>

// The session program as the support team runs it: arguments, the password
// from the environment, the script on standard input, the exit status.
namespace {

struct Session {
    int status;
    QString out;
    QString err;
};

// Runs the program once to its end, waiting up to 60 s, and returns its status and both outputs
// decoded as UTF-8. The password goes in through the environment, so no argument carries it; its
// text, "segredo", is what a later test searches the output for.
Session RunSession(const QStringList& args, const QString& script) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PRECIFIX_PASSWORD", "segredo");
    p.setProcessEnvironment(env);
    p.start(PRECIFIX_SESSION, args);
    p.write(script.toUtf8());
    // The end of input tells the program that the script is over. With the channel left open it
    // would go on waiting for another line.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

TEST(SessionProgram, RunsAScriptAndStopsWithStatusTwoOnAnUnknownControl) {
    QTemporaryDir dir;
    const QString store = QDir(dir.path()).filePath("valdor.fdb");
    {
        // The block destroys this Database object before the session program is started on the
        // same file.
        precifix::db::Database db;
        db.setDatabaseName(store);
        db.setCredentials("SYSDBA", "");
        db.create();
    }
    const QStringList args = {"--config-dir", dir.path(), "Cálculo", store, "SYSDBA"};
    // Without dbconfig.ini the support database has no name: the rights
    // check at activation fails and is reported.
    const QString report =
        "box info \"Informação\" \"Nome do banco de dados não informado\\r\\r"
        "Para mais informações fale com o Administrador do Sistema\"\n";
    // The printed values follow the failure box in script order, one name=value line for each
    // print.
    const Session ok = RunSession(args, "key Esc\nprint eLojas focus\n");
    EXPECT_EQ(ok.status, 0) << ok.err.toStdString();
    EXPECT_EQ(ok.out, report + "eLojas=VALDOR\nfocus=eCodigo\n");

    const Session bad = RunSession(args, "print eLojas\nclick eNada\nprint focus\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, report + "eLojas=VALDOR\n");
    EXPECT_EQ(bad.err, "precifix-session: line 2: unknown control 'eNada'\n");
}

TEST(SessionProgram, AnUnreachableDatabaseShowsTheFailureBoxAndRunsNothing) {
    QTemporaryDir dir;
    const Session s = RunSession(
        {"--config-dir", dir.path(), "Cálculo", QDir(dir.path()).filePath("falta.fdb"), "SYSDBA"},
        "print focus\n");
    // The database the command line names is not there.
    EXPECT_EQ(s.status, 66);
    EXPECT_TRUE(s.err.startsWith("precifix-session: a janela de cálculo não abriu: "))
        << s.err.toStdString();
    // One newline means the whole failure is told in a single line on standard error.
    EXPECT_EQ(s.err.count('\n'), 1);
    EXPECT_TRUE(s.out.startsWith("box info \"Informação\" \"")) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains("falta.fdb"));
    // The box carries the database's failure text, which names the file but must not show the
    // password.
    EXPECT_FALSE(s.out.contains("segredo"));
    EXPECT_FALSE(s.out.contains("focus="));
}

TEST(SessionProgram, WrongArgumentsAreAUsageErrorAndHelpIsNone) {
    const Session s = RunSession({"Cálculo"}, "");
    EXPECT_EQ(s.status, 2);
    EXPECT_EQ(s.err,
              "precifix-session: esperados TÍTULO BANCO USUÁRIO e, se quiser, ROTEIRO "
              "(precifix-session --help mostra o uso)\n");
    // A fourth argument is the path of a script. The argument count is right here, so an
    // unreadable script ends with 66 and not with the usage status 2.
    const Session missing = RunSession({"C", "banco.fdb", "U", "/nao/ha/roteiro"}, "");
    EXPECT_EQ(missing.status, 66);
    EXPECT_TRUE(missing.err.startsWith("precifix-session: não foi possível ler o roteiro "));

    const Session help = RunSession({"--help"}, "");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith("uso: precifix-session [OPÇÕES] TÍTULO BANCO USUÁRIO"));
    EXPECT_EQ(help.err, "");
}

// SIGINT or SIGTERM while the session waits for its next line ends it at
// once, with 128 and the signal's number.
TEST(SessionProgram, ASignalEndsASessionWaitingForItsScript) {
    QTemporaryDir dir;
    const QString store = QDir(dir.path()).filePath("valdor.fdb");
    {
        precifix::db::Database db;
        db.setDatabaseName(store);
        db.setCredentials("SYSDBA", "");
        db.create();
    }
    // The statuses are 128 + 2 = 130 for SIGINT and 128 + 15 = 143 for SIGTERM.
    for (const auto& [signal, status] : {std::pair{SIGINT, 130}, {SIGTERM, 143}}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PRECIFIX_PASSWORD", "segredo");
        p.setProcessEnvironment(env);
        p.start(PRECIFIX_SESSION, {"--config-dir", dir.path(), "Cálculo", store, "SYSDBA"});
        p.write("print eLojas\n");  // standard input stays open
        QByteArray out;
        // Output may arrive in pieces, so it is gathered until the answer shows up or 30 s pass
        // with nothing new. Seeing the answer proves that startup is over and the line has run
        // before the signal is sent.
        while (!out.contains("eLojas=") && p.waitForReadyRead(30000))
            out += p.readAllStandardOutput();
        ASSERT_TRUE(out.contains("eLojas=VALDOR")) << out.toStdString();
        ::kill(pid_t(p.processId()), signal);
        ASSERT_TRUE(p.waitForFinished(10000)) << "still waiting after signal " << signal;
        // QProcess reports CrashExit for a process killed by a signal, so NormalExit shows that
        // the program handled the signal and exited with a status of its own.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), status);
        EXPECT_TRUE(
            p.readAllStandardError().endsWith((QString("precifix-session: interrompido por ") +
                                               (signal == SIGINT ? "SIGINT" : "SIGTERM") + "\n")
                                                  .toUtf8()));
    }
}
