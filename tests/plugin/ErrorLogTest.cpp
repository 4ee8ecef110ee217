/*
 * Pins the text of the error log and of the error report that writes to it. AppendErrorLog returns
 * an empty string on success and otherwise a message saying why the record was not written;
 * ReportException logs the exception and shows a box, which also carries that message when logging
 * failed. The tests read OrvekError.log back from a temporary folder and compare it with the box.
 * Write failures are provoked with a folder that cannot exist and with a disk that refuses more
 * data, and deadlock messages exercise the reconnect.
 */
#include "Database.h"
#include "DatabaseError.h"
#include "ErrorLog.h"
#include "ExceptionReport.h"
#include "FailingFolder.h"
#include "ScriptedUi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace precifix;
using precifix::test::FailingFolder;
using precifix::test::StandardErrorCapture;

namespace {

// A log that cannot be opened reads as empty. A check that some text is absent would then pass by
// itself, so it needs a check beside it that other text is present.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The report puts this after the message, set off by two carriage returns. The notice about a lost
// record, if there is one, follows it.
const QString kHint = QStringLiteral("Para mais informações fale com o Administrador do Sistema");

}  // namespace

// The double rule opens the file once, and the single rule separates the second record from the
// first. Comparing bytes rather than text also fixes the CRLF line ends and the UTF-8 encoding.
TEST(ErrorLog, TwoRecordsHaveTheExactLayout) {
    QTemporaryDir dir;
    // Single-digit parts prove the zero padding: day 9 must come out as 09 and hour 8 as 08.
    const QDateTime t1(QDate(2026, 3, 9), QTime(8, 5, 1));
    const QDateTime t2(QDate(2026, 12, 31), QTime(23, 59, 59));
    EXPECT_EQ(AppendErrorLog(dir.path(), "lock conflict", "DatabaseError", "eCodigo",
                             "Precifix - Cálculo", t1),
              "");
    // With no focused control the line stays in the record, ending in its colon and space.
    EXPECT_EQ(AppendErrorLog(dir.path(), "Falha", "runtime_error", "", "Precifix", t2), "");

    const QByteArray expected =
        QStringLiteral(
            "==============================================================\r\n"
            "\r\n"
            "DATA/HORA............: 09/03/2026 08:05:01\r\n"
            "Tipo de Erro.........: DatabaseError\r\n"
            "Descrição............: lock conflict\r\n"
            "Objeto com foco......: eCodigo\r\n"
            "Módulo...............: Precifix - Cálculo\r\n"
            "\r\n"
            "\r\n"
            "--------------------------------------------------------------\r\n"
            "\r\n"
            "DATA/HORA............: 31/12/2026 23:59:59\r\n"
            "Tipo de Erro.........: runtime_error\r\n"
            "Descrição............: Falha\r\n"
            "Objeto com foco......: \r\n"
            "Módulo...............: Precifix\r\n"
            "\r\n")
            .toUtf8();
    EXPECT_EQ(ReadAll(QDir(dir.path()).filePath("OrvekError.log")), expected);
}

TEST(ExceptionReport, LogsAndShowsTheMessageWithTheHint) {
    QTemporaryDir dir;
    db::Database database;
    ScriptedUi ui;
    // The masked value ends at the space: Segredo1 becomes four asterisks while the word after it
    // survives. Box and log are both checked, since the password must not reach either.
    ReportException(db::DatabaseError("Tabela inexistente password=Segredo1 fim"),
                    {database, ui, dir.path(), "eData", "Precifix"});
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].kind, "info");
    EXPECT_EQ(ui.boxes()[0].text, "Tabela inexistente password=**** fim\r\r" + kHint);
    const QString log = QString::fromUtf8(ReadAll(QDir(dir.path()).filePath("OrvekError.log")));
    EXPECT_TRUE(log.contains("Tipo de Erro.........: DatabaseError\r\n"));
    EXPECT_TRUE(log.contains("Objeto com foco......: eData\r\n"));
    EXPECT_FALSE(log.contains("Segredo1"));

    // The logged type follows the class of the exception passed in and drops its namespace, so
    // std::out_of_range is recorded as out_of_range.
    ReportException(std::out_of_range("x"), {database, ui, dir.path(), "", ""});
    EXPECT_TRUE(QString::fromUtf8(ReadAll(QDir(dir.path()).filePath("OrvekError.log")))
                    .contains("Tipo de Erro.........: out_of_range\r\n"));
}

TEST(ExceptionReport, UnwritableFolderStillShowsTheBox) {
    // Tests run as root, whom a read-only folder does not stop; a folder
    // below a plain file cannot be written by anyone.
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("plain-file");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The path runs through a plain file, so no directory can be opened or created there.
    const QString folder = file + "/host";
    db::Database database;
    ScriptedUi ui;
    StandardErrorCapture err;
    ReportException(std::runtime_error("Falha ao gravar"), {database, ui, folder, "", "Precifix"});
    ASSERT_EQ(ui.boxes().size(), 1u);
    // The box says the record is lost, and why.
    const QString lost =
        "Este erro não foi registrado. Não foi possível gravar " + folder + "/OrvekError.log: ";
    // Only the start is compared, because the reason that follows the colon comes from the system.
    // The order matters: message, hint, then the notice of the lost record.
    EXPECT_TRUE(ui.boxes()[0].text.startsWith("Falha ao gravar\r\r" + kHint + "\r\r" + lost))
        << ui.boxes()[0].text.toStdString();
    EXPECT_TRUE(err.take().contains(folder + "/OrvekError.log")) << "not on standard error";
    EXPECT_FALSE(QFile::exists(folder + "/OrvekError.log"));
}

// A record that cannot be written whole is not written at all: the log keeps
// its earlier records as they were, and the report says the record is lost.
TEST(ErrorLog, ARecordTheDiskRefusesLeavesTheLogAsItWas) {
    FailingFolder disk(FailingFolder::Strongest());
    // Earlier records that fill a page of the disk: any more needs a new one.
    QByteArray before = QByteArray(62, '=') + "\r\n\r\nDATA/HORA............: ";
    // The filler stops at 4094 bytes whatever the header's length, and the closing CRLF brings the
    // file to exactly 4096.
    before += QByteArray(4094 - before.size(), '.') + "\r\n";
    disk.put("OrvekError.log", before);
    const QString log = disk.path("OrvekError.log");
    // The disk starts refusing only now, after the earlier records are in place.
    disk.fail();
    StandardErrorCapture err;
    // The 8000 characters of the message alone exceed one 4096-byte page, so this record cannot
    // fit without new space.
    const QString failure =
        AppendErrorLog(disk.path(), QString(8000, u'x'), "DatabaseError", "eCodigo", "Precifix");
    db::Database database;
    ScriptedUi ui;
    // A second failure, this time through the report, shows that the user is told as well as the
    // caller.
    ReportException(std::runtime_error("segundo"), {database, ui, disk.path(), "", "Precifix"});
    const QString told = err.take();
    disk.recover();
    EXPECT_TRUE(failure.startsWith("Não foi possível gravar " + log + ": "))
        << failure.toStdString();
    // The returned message must also appear word for word on standard error.
    EXPECT_TRUE(told.contains(failure)) << told.toStdString();
    EXPECT_EQ(ReadAll(log), before);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_TRUE(
        ui.boxes()[0].text.contains("\r\rEste erro não foi registrado. Não foi possível "
                                    "gravar " +
                                    log))
        << ui.boxes()[0].text.toStdString();
    // No temporary or partial file may remain beside the log.
    EXPECT_EQ(disk.files(), "OrvekError.log");
}

TEST(ExceptionReport, DeadlockReconnectsOnlyForTheLowerCaseWord) {
    QTemporaryDir dir;
    db::Database database;
    database.setDatabaseName(QDir(dir.path()).filePath("a.fdb"));
    database.create();
    // Starting disconnected makes connected() tell whether the report reconnected.
    database.disconnect();
    ScriptedUi ui;
    // The capital D must not match: the search for the word is case-sensitive, so the connection
    // stays closed.
    ReportException(db::DatabaseError("Deadlock\nupdate conflicts"),
                    {database, ui, dir.path(), "", ""});
    EXPECT_FALSE(database.connected());
    ReportException(db::DatabaseError("deadlock\nupdate conflicts with concurrent update"),
                    {database, ui, dir.path(), "", ""});
    EXPECT_TRUE(database.connected());
    EXPECT_EQ(database.databaseName(), QDir(dir.path()).filePath("a.fdb"));

    // A reconnect that fails does not stop the report.
    database.disconnect();
    // No database was created under this name, so the reconnect has nothing to open. The box must
    // still appear, making three, one for each report.
    database.setDatabaseName(QDir(dir.path()).filePath("gone.fdb"));
    ReportException(db::DatabaseError("deadlock"), {database, ui, dir.path(), "", ""});
    EXPECT_EQ(ui.boxes().size(), 3u);
}

TEST(ExceptionReport, AMultiLineDatabaseErrorIsLoggedWithCrLfOnly) {
    QTemporaryDir dir;
    db::Database database;
    database.setDatabaseName(QDir(dir.path()).filePath("a.fdb"));
    database.create();
    ScriptedUi ui;
    try {
        // A real statement error is used because its text spans several lines. The server folds
        // unquoted names to upper case, which is why the log is searched for the table in
        // capitals.
        database.query("SELECT Nada FROM Tabela_Que_Nao_Existe");
        FAIL() << "the statement should fail";
    } catch (const db::DatabaseError& e) {
        // Without a line break in the message the checks on line ends would prove nothing.
        ASSERT_TRUE(QString::fromUtf8(e.what()).contains('\n')) << e.what();
        ReportException(e, {database, ui, dir.path(), "eCodigo", "Precifix"});
    }
    const QByteArray log = ReadAll(QDir(dir.path()).filePath("OrvekError.log"));
    ASSERT_TRUE(log.contains("TABELA_QUE_NAO_EXISTE"));
    QByteArray withoutCrLf = log;
    // Once the CRLF pairs are removed, a CR or LF still present must have stood alone.
    withoutCrLf.replace("\r\n", "");
    EXPECT_FALSE(withoutCrLf.contains('\n')) << "bare LF";
    EXPECT_FALSE(withoutCrLf.contains('\r')) << "bare CR";
}

// A NUL would end the text wherever it goes on as a C string; it and the other
// control characters show as their code, line breaks stay breaks.
TEST(ExceptionReport, ControlCharactersShowAsTheirCodeAndNothingIsCut) {
    QTemporaryDir dir;
    db::Database database;
    ScriptedUi ui;
    // The NUL is added as a QChar because a C string literal would end there. The escape for
    // U+001B stops at the bracket, which is no hex digit.
    const QString path = QStringLiteral("d:\\orvek\\loja") + QChar(0) + "x\x1b[2J\t.fdb";
    ReportException(db::DatabaseError("Não foi possível abrir \"" + path + "\".\nI/O error"),
                    {database, ui, dir.path(), "", ""});
    const QString shown =
        "Não foi possível abrir \"d:\\orvek\\loja<U+0000>x<U+001B>[2J<U+0009>.fdb\".\nI/O error";
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, shown + "\r\r" + kHint);
    const QString log = QString::fromUtf8(ReadAll(QDir(dir.path()).filePath("OrvekError.log")));
    // The box keeps the plain LF, while the log turns the same break into CRLF.
    EXPECT_TRUE(
        log.contains("Descrição............: " + QString(shown).replace("\n", "\r\n") + "\r\n"))
        << log.toStdString();
    // Control characters above the ASCII space count too: U+007F and U+0085 are also written as
    // codes.
    EXPECT_EQ(
        AppendErrorLog(dir.path(), QString("a") + QChar(0x85) + QChar(0x7f) + "b", "x", "", ""),
        "");
    EXPECT_TRUE(QString::fromUtf8(ReadAll(QDir(dir.path()).filePath("OrvekError.log")))
                    .contains("Descrição............: a<U+0085><U+007F>b\r\n"));
}

// A huge configuration value quoted in a message is logged at every failure;
// the log keeps its start and says how long it was.
TEST(ErrorLog, ALongMessageIsCutWithANote) {
    QTemporaryDir dir;
    // 3 << 20 is 3,145,728; with the seven characters in front the note must give 3145735 as the
    // full length.
    const QString huge = "início " + QString(3 << 20, u'x');
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(AppendErrorLog(dir.path(), huge, "DatabaseError", "", "Precifix"), "");
    const QString log = QString::fromUtf8(ReadAll(QDir(dir.path()).filePath("OrvekError.log")));
    const QString line = "Descrição............: " + huge.left(kMaxLoggedMessage) +
                         QString(" [mensagem cortada: %1 caracteres ao todo]\r\n").arg(huge.size());
    EXPECT_EQ(log.count(line), 3);
    // Three records, each cut near the limit, stay under four times the limit, headers and notes
    // included.
    EXPECT_LT(log.size(), 4 * kMaxLoggedMessage);
    // A cut never halves a character.
    const QString emoji = QString(kMaxLoggedMessage - 1, u'y') + QString::fromUtf8("😀") + "z";
    EXPECT_EQ(AppendErrorLog(dir.path(), emoji, "x", "", ""), "");
    EXPECT_TRUE(QString::fromUtf8(ReadAll(QDir(dir.path()).filePath("OrvekError.log")))
                    .contains(QString(kMaxLoggedMessage - 1, u'y') + " [mensagem cortada"));
}

// In a folder its group may write (the installation's log folder) a new log
// may be appended to by every member, whatever the umask of whoever made it;
// elsewhere it keeps the mode it was made with.
TEST(ErrorLog, ANewLogInAFolderAGroupSharesIsTheGroupsToWrite) {
    // This mask strips all group and other bits from new files, so a group-writable log can only
    // come from permissions set explicitly. It applies to the whole process and is therefore put
    // back at the end.
    const mode_t mask = ::umask(077);
    for (const bool shared : {true, false}) {
        QTemporaryDir dir;
        // The two rounds differ only in the group's rights on the folder: full access in one, none
        // in the other.
        QFile::setPermissions(dir.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                  (shared ? QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                          : QFile::Permissions()));
        EXPECT_EQ(AppendErrorLog(dir.path(), "Falha", "runtime_error", "", "Precifix"), "");
        const QFile::Permissions mode =
            QFile::permissions(QDir(dir.path()).filePath("OrvekError.log"));
        EXPECT_EQ(mode.testFlag(QFile::WriteGroup), shared) << "shared " << shared;
        EXPECT_EQ(mode.testFlag(QFile::ReadGroup), shared) << "shared " << shared;
        EXPECT_FALSE(mode.testFlag(QFile::WriteOther));
    }
    ::umask(mask);
}
