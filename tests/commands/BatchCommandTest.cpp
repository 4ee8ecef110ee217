/*
 * Starts the precifix-batch program as a child process on demo databases and checks what it leaves
 * behind: exit status, standard output, standard error, table rows and files. The databases, the
 * workbook and the configuration folder are built once and shared by the tests, and real runs
 * change them, so a test takes its own snapshot first and compares against that, not against fixed
 * values. Where a dry run is checked against a real run, the dry run goes first and its line
 * reports, reworded as done, must equal those of the real run. The other tests feed bad requests,
 * bad list lines, broken configurations, a full disk and signals, and look for the cause in the
 * output and for data left as it was.
 */
#include "BatchList.h"
#include "ColumnConfig.h"
#include "Database.h"
#include "DemoData.h"
#include "DemoWorkbook.h"
#include "FailingFolder.h"
#include "ListFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <map>
#include <optional>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// precifix-batch on the demo databases, as IT runs the month's price list:
// the demo workbook imported by its column layout, with and without
// --dry-run.
namespace {

using namespace precifix;

// What one finished child process left. The two streams stay apart because the tests expect the
// cause of a refusal on err and the line reports, boxes and totals on out.
struct Command {
    int status;
    QString out;
    QString err;
};

// The static members belong to the whole suite, so prices saved by one test are still there in the
// next. A new test must not rely on the prices the demo data started with, nor on which test ran
// before it.
class BatchCommand : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Held by pointer so that TearDownTestSuite decides when the folder is removed, rather
        // than the destruction of statics at exit.
        folder = new QTemporaryDir;
        demodata::DemoOptions options;
        options.folder = folder->path();
        // The tests below use the codes 1000000 to 1000007, eight in all, and the interruption
        // test steps through them with i % 8. Change this number and those codes together.
        options.products = 8;
        // The order of this list matters: its first entry is passed as the command's database and
        // is opened as that of the store VALDOR to read prices back.
        databases = new QStringList(demodata::CreateDemoDatabases(options));
        demodata::WriteDemoWorkbook(folder->path(), 12);
        // Closed, and so flushed, when this function returns, which is before a test starts a
        // command that reads it. The list folder named here is where the tests look for
        // CalcTemp.xml.
        QFile ini(QDir(folder->path()).filePath("precifix.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[Precifix]\r\nListFolder=" + path("listas") + "\r\n").toUtf8());
    }
    static void TearDownTestSuite() {
        delete databases;
        delete folder;
    }

    // Joins onto the suite's folder, so it may be called only between SetUpTestSuite and
    // TearDownTestSuite.
    static QString path(const QString& file) { return QDir(folder->path()).filePath(file); }

    // Runs the command to its end and returns what it printed. A run over 120 seconds fails the
    // test but does not leave this function, so the checks that follow still report what was read.
    static Command Run(const QStringList& args, const QString& configVariable = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PRECIFIX_PASSWORD", "segredo");
        // The variable may be set on the machine that runs the tests. It is removed first, so the
        // command sees it only when a test passes configVariable.
        env.remove("PRECIFIX_CONFIG_DIR");
        if (!configVariable.isEmpty()) env.insert("PRECIFIX_CONFIG_DIR", configVariable);
        p.setProcessEnvironment(env);
        p.start(PRECIFIX_BATCH, args);
        // Gives the command an end of file on standard input, so a read from there ends at once
        // instead of waiting for the timeout.
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    // Options go before the three positional arguments: database, user and list. Tests that need
    // another database, user or list write the arguments out themselves.
    static QStringList Args(const QStringList& options) {
        return QStringList{"--config-dir", folder->path()} + options +
               QStringList{databases->first(), "DEMO", path(demodata::kDemoWorkbookName)};
    }

    // Every row of every table of every demo database, as text.
    static std::map<QString, QStringList> Contents() {
        // The key is the file and the table, so tables of the same name in two stores stay apart.
        // Two results are equal only when the tables, their columns and all rows agree.
        std::map<QString, QStringList> contents;
        for (const QString& file : *databases) {
            db::Database db;
            db.setDatabaseName(file);
            db.connect();
            // Leaves out system tables and views. The trim is needed because Firebird pads the
            // names in rdb$relations with spaces, which would end up in the key.
            for (const db::Row& t :
                 db.query("select trim(rdb$relation_name) as t from rdb$relations where "
                          "rdb$system_flag = 0 and rdb$view_blr is null")) {
                const QString table = t["t"].toString();
                // Taking the reference creates the entry even when the table has no rows, so an
                // empty table that appears or goes away also shows as a difference.
                QStringList& rows = contents[file + ':' + table];
                const db::Result r = db.query("select * from " + table);
                for (qsizetype i = 0; i < r.size(); ++i) {
                    QStringList values;
                    // NULL is written as the word null, so a column that goes from NULL to an
                    // empty text, "A=null" to "A=", counts as a change.
                    for (const QString& column : r.columns())
                        values << column + '=' +
                                      (r[i][column].isNull() ? "null" : r[i][column].toString());
                    rows << values.join('|');
                }
                // The select has no order by and the server may return rows in another order after
                // a write, so they are sorted before being compared.
                rows.sort();
            }
        }
        return contents;
    }

    // A list file of lines of VALDOR in the list folder.
    static QString ListFile(const QString& name,
                            const std::vector<std::map<QString, QVariant>>& lines) {
        BatchList list;
        for (const auto& line : lines) {
            const int row = list.append();
            // Set before the line's own fields, so a line can name another store: {"Empresa",
            // "RUVEX"} replaces the VALDOR written here.
            list.setValue(row, "Empresa", "VALDOR");
            for (const auto& [field, value] : line) list.setValue(row, field, value);
        }
        const QString file = path(name);
        WriteListFile(list, file);
        return file;
    }

    // Every row of the families in every store database: their products,
    // records, history, table rows and flags.
    static QStringList FamilyRows(const QList<qint64>& families) {
        // Narrower than Contents: a test can save some products and still show that the families
        // of the refused lines were left alone.
        QStringList rows;
        for (const QString& file : *databases) {
            db::Database db;
            db.setDatabaseName(file);
            db.connect();
            // The support database holds no products.
            if (db.query("select 1 from rdb$relations where rdb$relation_name = 'PRODUTOS'")
                    .empty())
                continue;
            for (const qint64 family : families) {
                // Calculo and log_calculo are searched by product code, so the family is first
                // turned into the codes of its members. A sibling with a code of its own is found
                // this way through the family's reference code.
                const QString members =
                    QString("(select Codigo from Produtos where Codigo_Referencia = %1)")
                        .arg(family);
                // The coalesce keeps rows whose Promocao is NULL. Without it, NULL not in (...) is
                // neither true nor false in SQL, and those rows would drop out of the comparison
                // unseen.
                for (const QString& select :
                     {QString("select * from Produtos where Codigo_Referencia = %1").arg(family),
                      "select * from Calculo where Codigo in " + members,
                      "select * from log_calculo where codigo in " + members,
                      // Every save of the store clears its 90000 and NULO rows.
                      QString("select * from Tabela where (CodRef = %1 or Codigo in %2) and "
                              "coalesce(Promocao, '') not in ('90000', 'NULO')")
                          .arg(family)
                          .arg(members),
                      QString("select * from N_Promocao where Produto = %1").arg(family)}) {
                    const db::Result r = db.query(select);
                    for (qsizetype i = 0; i < r.size(); ++i) {
                        QStringList values;
                        for (const QString& column : r.columns())
                            values << column + '=' + r[i][column].toString();
                        // The file name in front keeps equal rows of two stores apart once they
                        // are all sorted into one list.
                        rows << file + ':' + values.join('|');
                    }
                }
            }
        }
        rows.sort();
        return rows;
    }

    // The lines of each list line's outcome.
    static QStringList LineReports(const QString& out) {
        // Keeps the text from "linha " to the end of the line and drops boxes, the confirmation
        // and the totals, so index i in the result is the list's line i + 1.
        QStringList lines = out.split('\n');
        lines.removeIf([](const QString& l) { return !l.startsWith("linha "); });
        return lines;
    }
    // A dry run's line says what would be written where the run's says what was.
    static QStringList AsDone(QStringList planned) {
        // "nada seria gravado" becomes "nada gravado" and "seria gravado" becomes "gravado". The
        // totals line uses other words, "seriam gravadas", and does not come here because
        // LineReports has dropped it.
        for (QString& line : planned)
            line.replace("nada seria gravado", "nada gravado").replace("seria gravado", "gravado");
        return planned;
    }

    // Owned by the fixture class: made in SetUpTestSuite, deleted in TearDownTestSuite, null
    // outside that span.
    static inline QTemporaryDir* folder = nullptr;
    static inline QStringList* databases = nullptr;
};

// The dry run has to come first. After the real run the stored prices are different, and a plan
// worked out from them need not match what was saved. Status 1 is accepted too, since it is what a
// run with refused lines ends with.
TEST_F(BatchCommand, ADryRunPrintsWhatTheRunThenSavesAndLeavesEveryTableAsItWas) {
    const auto before = Contents();
    const Command dry = Run(Args({"--dry-run"}));
    EXPECT_TRUE(dry.status == 0 || dry.status == 1) << dry.err.toStdString();
    EXPECT_TRUE(dry.out.startsWith("simulação: nada é gravado em banco de dados\n"));
    const QStringList planned = LineReports(dry.out);
    // With no reports at all the check below would pass on an empty text, so the test stops here.
    ASSERT_FALSE(planned.isEmpty()) << dry.out.toStdString();
    // Nothing is reported as written.
    EXPECT_FALSE(planned.join('\n').contains(QRegularExpression("(- |; |nada )gravado")))
        << dry.out.toStdString();
    const QString count = QString::number(planned.size());
    // The number asked about, the number of line reports and the total at the end must be the
    // same, so no line is dropped without a report.
    EXPECT_TRUE(dry.out.contains("Deseja calcular todos os " + count + " itens?"));
    EXPECT_TRUE(
        dry.out.contains(QRegularExpression("\nseriam gravadas \\d+, recusadas \\d+, com "
                                            "falha 0, de " +
                                            count + " linhas\n$")))
        << dry.out.toStdString();
    EXPECT_TRUE(before == Contents()) << "a table changed";

    const Command real = Run(Args({}));
    EXPECT_EQ(real.status, dry.status) << real.err.toStdString();
    EXPECT_EQ(LineReports(real.out), AsDone(planned));
    EXPECT_TRUE(real.out.contains("lista com os resultados: " + path("listas/CalcTemp.xml")));
    // The real run must have changed something; otherwise two runs that both did nothing would
    // satisfy the comparison of their reports.
    EXPECT_FALSE(before == Contents());

    // The list keeps every line's outcome, and each product saved holds the
    // prices printed for its last line (a family's siblings come after it).
    BatchList list;
    // Written by the real run. It is checked row by row against the dry run's reports, which were
    // shown above to equal the real ones.
    ReadListFile(path("listas/CalcTemp.xml"), list);
    ASSERT_EQ(list.rowCount(), planned.size());
    db::Database valdor;
    valdor.setDatabaseName(databases->first());
    valdor.connect();
    // Groups: line number, code, SIM or NÃO, prices, profit, cost. The price group is optional
    // because a refused line may print none. Prices are separated by spaces and use a decimal
    // comma, so "10,50 12,00" splits at the space into two prices.
    const QRegularExpression report(
        "^linha (\\d+) de \\d+: (\\d+) (SIM|NÃO)(?: preços ([\\d, ]+?))? lucro (-?[\\d,]+) custo "
        "([\\d,]+)");
    int saved = 0;
    std::map<qint64, QStringList> lastPrices;
    for (int r = 0; r < list.rowCount(); ++r) {
        const auto m = report.match(planned[r]);
        ASSERT_TRUE(m.hasMatch()) << planned[r].toStdString();
        EXPECT_EQ(m.captured(1).toInt(), r + 1);
        EXPECT_EQ(m.captured(2), list.asString(r, "Codigo"));
        EXPECT_EQ(m.captured(3), list.asString(r, "Calculado"));
        // The list holds a number and the report a text with two decimals and a comma, so -3.5 has
        // to become "-3,50" before they can be compared.
        EXPECT_EQ(m.captured(5),
                  QString::number(list.asFloat(r, "Lucro"), 'f', 2).replace('.', ','));
        if (m.captured(3) != "SIM") continue;
        ++saved;
        // A later line of the same code replaces the earlier entry, as its save replaced the
        // earlier prices in the table.
        lastPrices[list.asInteger(r, "Codigo")] = m.captured(4).split(' ');
    }
    for (const auto& [code, prices] : lastPrices) {
        const db::Row p =
            valdor.query("select * from Produtos where Codigo = :c", {{"c", code}})[0];
        // Guards the indexing below: slot 1 is column Valdor1 and prices[0], slot 6 is Valdor6 and
        // prices[5].
        ASSERT_EQ(prices.size(), 6) << code;
        for (int slot = 1; slot <= 6; ++slot)
            EXPECT_EQ(QString::number(p[QString("Valdor%1").arg(slot)].toDouble(), 'f', 2)
                          .replace('.', ','),
                      prices[slot - 1])
                << code << " slot " << slot;
    }
    // Without a saved line the price loop above would have compared nothing.
    EXPECT_GT(saved, 0);
    EXPECT_TRUE(real.out.contains(QString("\ngravadas %1, ").arg(saved)));
    EXPECT_FALSE(real.out.contains("segredo"));
}

// Each case gives the arguments, the exit status and a piece of the message. The status tells
// causes apart: 2 for a request that makes no sense, 65 for a list that cannot be read, 66 for a
// list or database that is not there, 77 for a user without the right, 78 for a configuration at
// fault.
TEST_F(BatchCommand, RequestsTheWindowCannotRunAreRefusedBeforeAnyLine) {
    // A configuration whose PEDALUX database is missing.
    QTemporaryDir broken;
    QFile config(path("dbconfig.ini"));
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(config.readAll());
    // With the m option ^ and $ match at each line, so only the PEDALUX entry is replaced. The
    // other keys stay valid, and the case that uses this copy fails on that store's database and
    // not earlier on the user's rights.
    text.replace(QRegularExpression("(?im)^PEDALUX=.*$"), "PEDALUX=" + path("falta.fdb"));
    QFile copy(QDir(broken.path()).filePath("dbconfig.ini"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(text.toUtf8());
    // This QFile stays in scope while the commands run, so it must be closed by hand for its
    // buffered bytes to reach the disk in time. The same holds for the garbled list below.
    copy.close();

    const QString garbled = path("lixo.xml");
    QFile garbage(garbled);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // Begins as a list does and breaks off inside a row, so it is refused as an unreadable list.
    // The dbconfig.ini case covers a file that is no list from its first byte and gets a different
    // message.
    garbage.write("<?xml version=\"1.0\"?><DATAPACKET><ROWDATA><ROW");
    garbage.close();

    struct Case {
        QStringList args;
        int status;
        QString err;
    } cases[] = {
        {{"--config-dir", folder->path()}, 2, "esperados BANCO USUÁRIO LISTA"},
        {Args({"--nao-existe"}), 2, "opção desconhecida: --nao-existe"},
        {Args({"--store", "NENHUMA"}), 2, "loja desconhecida: NENHUMA"},
        {Args({"--lucro-negativo", "--nao-calcular"}), 2,
         "\"Permitir Lucro Negavito\" não vale com \"Não calcular\""},
        {Args({"--allow-negative-profit", "--price-only"}), 2,
         "\"Permitir Lucro Negavito\" não vale com \"Não calcular\""},
        // The workbook's rows are all of other stores, which it names.
        {Args({"--store", "RUVEX"}), 2, "não tem linhas da loja RUVEX: tem "},
        {{"--config-dir", folder->path(), databases->first(), "DEMO", path("nada.xml")},
         66,
         "não foi possível abrir a lista "},
        {{"--config-dir", folder->path(), databases->first(), "CONSULTA",
          path(demodata::kDemoWorkbookName)},
         77,
         "não tem permissão"},
        // A list that opens but is none.
        {{"--config-dir", folder->path(), databases->first(), "DEMO", path("dbconfig.ini")},
         65,
         "Planilha dbconfig.ini: "},
        {{"--config-dir", folder->path(), databases->first(), "DEMO", garbled},
         65,
         "A lista lixo.xml não pode ser lida: "},
        // The database of the command line is not there.
        {{"--config-dir", folder->path(), path("falta.fdb"), "DEMO",
          path(demodata::kDemoWorkbookName)},
         66,
         "a janela de cálculo não abriu: Não foi possível abrir o banco de dados \"" +
             path("falta.fdb") + "\""},
        // The one dbconfig.ini names is not: the configuration is at fault.
        {{"--config-dir", broken.path(), "--store", "PEDALUX", databases->first(), "DEMO",
          path(demodata::kDemoWorkbookName)},
         78,
         "o banco de dados da loja PEDALUX (PEDALUX=" + path("falta.fdb") + " em " +
             QDir(broken.path()).filePath("dbconfig.ini") + ") não abriu: "},
    };
    // One snapshot serves all the cases: none of them may write, so a single comparison after the
    // loop covers them together.
    const auto before = Contents();
    for (const Case& c : cases) {
        const Command command = Run(c.args);
        EXPECT_EQ(command.status, c.status) << c.args.join(' ').toStdString();
        // The cause, on one line.
        EXPECT_TRUE(command.err.startsWith("precifix-batch: ")) << command.err.toStdString();
        EXPECT_TRUE(command.err.contains(c.err)) << command.err.toStdString();
        EXPECT_EQ(command.err.count('\n'), 1) << command.err.toStdString();
        // The refusal must come before work starts, not after the first line was calculated.
        EXPECT_FALSE(command.out.contains("linha 1 de")) << command.out.toStdString();
        EXPECT_FALSE(command.out.contains("segredo"));
    }
    EXPECT_TRUE(before == Contents()) << "a table changed";
}

}  // namespace

namespace {

// Every file below `folder` but the databases (their rows are compared
// instead: the server writes their pages whenever it attaches), with its
// bytes and inode: a file written again with the same bytes is a new file.
std::map<QString, QString> FilesBelow(const QString& folder) {
    std::map<QString, QString> files;
    // Hidden and system entries are included so that a leftover temporary file would be seen too.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.suffix() == "fdb") continue;
        // Folders get a fixed mark, so a new or missing folder shows even when it is empty.
        QString stamp = "pasta";
        if (info.isFile()) {
            QFile f(info.filePath());
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << info.filePath().toStdString();
            struct stat st {};
            ::stat(QFile::encodeName(info.filePath()).constData(), &st);
            // The hash catches a change made in place, which keeps the inode. The inode catches a
            // file replaced by a new one with the same bytes.
            stamp = QString::number(st.st_ino) + ' ' +
                    QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
        }
        files[QDir(folder).relativeFilePath(info.filePath())] = stamp;
    }
    return files;
}

// A file no one may write while it lives, root included (a read-only bind
// mount of the file, where the system allows it).
class ReadOnlyFile {
public:
    // The old permissions are read in the initialiser, before the next line takes them away. Root
    // is not held back by permission bits, so for root the file is also mounted onto itself and
    // made read-only. If that mount is refused, the permission bits are all that remains.
    explicit ReadOnlyFile(const QString& path)
        : path_(QFile::encodeName(path)), mode_(QFile::permissions(path)) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (::geteuid() == 0 &&
            ::mount(path_.constData(), path_.constData(), nullptr, MS_BIND, nullptr) == 0) {
            // Set before the second mount call, so the destructor detaches the bind mount even if
            // making it read-only fails. Two calls are needed because Linux ignores MS_RDONLY when
            // a bind mount is first made.
            mounted_ = true;
            ::mount(nullptr, path_.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr);
        }
    }
    ~ReadOnlyFile() {
        // Unmounting comes first: on a read-only mount the permissions could not be put back.
        // MNT_DETACH lets it succeed while the file is still in use.
        if (mounted_) ::umount2(path_.constData(), MNT_DETACH);
        QFile::setPermissions(QFile::decodeName(path_), mode_);
    }
    // A copy would unmount the path and restore the permissions a second time, and the first
    // destructor would lift the protection while the other object still lives.
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

private:
    QByteArray path_;
    QFile::Permissions mode_;
    bool mounted_ = false;
};

}  // namespace

// A dry run after a real one leaves the real run's outcomes in CalcTemp.xml,
// every other file and every table as they were; it needs no right to write
// config_columns.ini either.
TEST_F(BatchCommand, ADryRunWritesNoFileNotEvenTheColumnLayout) {
    // The real run puts CalcTemp.xml in place, so there is an outcome the dry run could overwrite.
    // The asserts below make sure both files are in the snapshot.
    const Command real = Run(Args({}));
    ASSERT_TRUE(real.out.contains("lista com os resultados: ")) << real.out.toStdString();
    const auto files = FilesBelow(folder->path());
    ASSERT_TRUE(files.count("listas/CalcTemp.xml"));
    ASSERT_TRUE(files.count(ColumnConfig::kFileName));
    const auto tables = Contents();

    // Made after the snapshot and still alive at the last comparison. That does no harm: the
    // stamps hold inode and content, which a bind mount of the same file shows unchanged, and not
    // the permissions.
    const ReadOnlyFile layout(path(ColumnConfig::kFileName));
    const Command dry = Run(Args({"--dry-run"}));
    EXPECT_TRUE(
        dry.out.contains(QRegularExpression("\nseriam gravadas \\d+, recusadas \\d+, com "
                                            "falha 0, de \\d+ linhas\n$")))
        << dry.out.toStdString() << dry.err.toStdString();
    // No failure reported either.
    EXPECT_FALSE(dry.out.contains(
        QRegularExpression("^box (info|error) ", QRegularExpression::MultilineOption)))
        << dry.out.toStdString();
    EXPECT_TRUE(FilesBelow(folder->path()) == files) << "a file changed";
    EXPECT_TRUE(Contents() == tables) << "a table changed";
}

// On a full disk the working list of the last run stays as it was, and the
// failure is told in the window and on standard error.
TEST_F(BatchCommand, AFullDiskKeepsTheLastWorkingListAndSaysSo) {
    if (!test::FailingFolder::Possible(test::FailingFolder::Way::FullDisk))
        GTEST_SKIP() << "mounting a tmpfs takes root";
    test::FailingFolder disk(test::FailingFolder::Way::FullDisk);
    // A configuration folder of its own, so that pointing the list folder at the failing disk does
    // not touch the one the other tests share.
    QTemporaryDir config;
    for (const char* file : {"dbconfig.ini", ColumnConfig::kFileName})
        ASSERT_TRUE(QFile::copy(path(file), QDir(config.path()).filePath(file)));
    QFile ini(QDir(config.path()).filePath("precifix.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[Precifix]\r\nListFolder=" + disk.path() + "\r\n").toUtf8());
    ini.close();
    const QByteArray old =
        "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\">"
        "<METADATA><FIELDS><FIELD attrname=\"Codigo\" fieldtype=\"i4\"/>"
        "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW Codigo=\"1000001\"/>"
        "</ROWDATA></DATAPACKET>";
    // The old list has to be written while the disk still takes data; fail() comes after it and
    // before the command starts.
    disk.put("CalcTemp.xml", old);
    disk.fail();

    const Command run = Run({"--config-dir", config.path(), databases->first(), "DEMO",
                             path(demodata::kDemoWorkbookName)});
    const QString working = disk.path("CalcTemp.xml");
    // The box of the failed close takes no answer meant for the confirmation.
    EXPECT_TRUE(run.out.contains("\nlinha 1 de ")) << run.out.toStdString();
    // The lines were still calculated, as the check above shows, but the result was not kept in
    // the list, so the status must not be 0.
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(run.out.contains("Não foi possível gravar " + working + ": "))
        << run.out.toStdString();
    EXPECT_TRUE(run.err.contains("Não foi possível gravar " + working + ": "))
        << run.err.toStdString();
    disk.recover();
    QFile file(working);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    // The old list is the only file on the disk, so the failed write left no partial file beside
    // it.
    EXPECT_EQ(disk.files(), "CalcTemp.xml");
}

TEST_F(BatchCommand,
       BadLinesAreRefusedWithTheirReasonWhileTheOthersAreSavedAndTheDryRunForetellsIt) {
    // The command opens the databases embedded: the test's own connection
    // lasts one query.
    const auto value = [&](const QString& sql, const char* column) {
        // Connection and result end with this call, so no connection of the test is open when the
        // command starts.
        db::Database valdor;
        valdor.setDatabaseName(databases->first());
        valdor.connect();
        return valdor.query(sql).value(column).toDouble();
    };
    const auto price30 = [&](qint64 code) {
        return value(QString("select Valdor2 from Produtos where Codigo = %1").arg(code),
                     "Valdor2");
    };
    // 5 % up, in cents.
    const auto raised = [&](qint64 code) { return std::round(price30(code) * 105) / 100; };
    // A product of family 1000004 other than the one that gives the family its code. Its bad line
    // shows that a refusal also spares the relatives of the product named.
    const qint64 sibling = qint64(
        value("select first 1 Codigo from Produtos where Codigo_Referencia = 1000004 and Codigo <> "
              "1000004",
              "Codigo"));
    ASSERT_GT(sibling, 5000000);
    // Each bad line carries a write of its own that would otherwise be made.
    struct Case {
        std::map<QString, QVariant> line;
        const char* reason;  // empty for a good line
    } cases[] = {
        {{{"Codigo", 1000000}, {"NovoPreco2", raised(1000000)}, {"Flag1", "2"}}, ""},
        {{{"Codigo", 1000002}, {"NovoPreco2", 50}, {"Flag1", "S"}},
         "Flag 1 'S' não é um número inteiro"},
        {{{"Codigo", 1000003}, {"NovoPreco2", 50}, {"Flag2", "1,5"}},
         "Flag 2 '1,5' não é um número inteiro"},
        {{{"Codigo", sibling}, {"NovoPreco2", 50}, {"Quantidade", "dez"}, {"Flag1", "3"}},
         "Quantidade 'dez' não é um número inteiro"},
        {{{"Codigo", 1000005}, {"NovoPreco2", -5}, {"Flag1", "9"}},
         "Novo Preço 2 -5 não é maior que 0"},
        {{{"Codigo", 1000006}, {"NovoPreco2", 1e-300}, {"Tabela", "N"}},
         "Novo Preço 2 1e-300 é menor que 0,01"},
        {{{"Codigo", 1000007}, {"NovoPreco2", 1e308}, {"Flag3", "1"}},
         "Novo Preço 2 1e+308 não é menor que 1.000.000,00"},
        {{{"Codigo", 1000006}, {"NovoPreco2", 50}, {"ABC", "a"}},
         "ABC 'a' não é uma letra de A a Z"},
        {{{"Codigo", 1000007}, {"NovoPreco2", 50}, {"Empresa", "RUVEX"}},
         "a linha é da loja RUVEX, e o cálculo é na loja VALDOR"},
        {{{"Codigo", 1000001}, {"NovoPreco2", raised(1000001)}}, ""},
    };
    // The good lines are the first and the last, so the refusals between them must not stop the
    // run. The three bad prices mark the range: above 0, at least 0,01 and below 1.000.000,00.
    std::vector<std::map<QString, QVariant>> lines;
    for (const Case& c : cases) lines.push_back(c.line);
    const QString list = ListFile("ruins.xml", lines);
    // Families, not lines: eight refused lines fall on six families, because 1000006 and 1000007
    // come twice. The sibling's line counts for 1000004. The two good codes are left out, as their
    // rows do change.
    const QList<qint64> refused = {1000002, 1000003, 1000004, 1000005, 1000006, 1000007};
    const QStringList before = FamilyRows(refused);

    const QStringList args = {"--config-dir", folder->path(), databases->first(), "DEMO", list};
    const Command dry = Run(QStringList{"--dry-run"} + args);
    const Command real = Run(args);
    EXPECT_EQ(dry.status, 1) << dry.err.toStdString();
    EXPECT_EQ(real.status, 1) << real.err.toStdString();
    const QStringList planned = LineReports(dry.out);
    const QStringList done = LineReports(real.out);
    EXPECT_EQ(AsDone(planned), done);
    // Reports come in the order of the list, one for each line, so index i below pairs a case with
    // its own report.
    ASSERT_EQ(done.size(), std::size(cases)) << real.out.toStdString();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QString reason = cases[i].reason;
        if (reason.isEmpty())
            EXPECT_TRUE(done[qsizetype(i)].contains(" SIM preços "))
                << done[qsizetype(i)].toStdString();
        else
            EXPECT_TRUE(done[qsizetype(i)].endsWith(" NÃO - " + reason + "; nada gravado"))
                << done[qsizetype(i)].toStdString();
    }
    EXPECT_TRUE(real.out.contains("\ngravadas 2, recusadas 8, com falha 0, de 10 linhas\n"))
        << real.out.toStdString();
    EXPECT_TRUE(dry.out.contains("\nseriam gravadas 2, recusadas 8, com falha 0, de 10 linhas\n"));

    // Nothing of a refused line was written; the good ones were saved.
    EXPECT_EQ(FamilyRows(refused), before);
    // Compared with the value kept in the case. Calling raised() again here would start from the
    // price just saved and add another 5 %.
    EXPECT_DOUBLE_EQ(price30(1000000), cases[0].line.at("NovoPreco2").toDouble());
    EXPECT_EQ(value("select flag1 from N_Promocao where Produto = 1000000", "flag1"), 2);
    BatchList outcomes;
    ReadListFile(path("listas/CalcTemp.xml"), outcomes);
    ASSERT_EQ(outcomes.rowCount(), std::size(cases));
    // Rows count from 0, so row 1 is the second line, the one with flag 'S', and row 9 is the last
    // one, which was saved after all the refusals.
    EXPECT_EQ(outcomes.asString(1, "Motivo"), "Flag 1 'S' não é um número inteiro; nada gravado");
    EXPECT_EQ(outcomes.asString(9, "Calculado"), "SIM");
}

TEST_F(BatchCommand, RightsThatCannotBeReadNameTheFileOrKeyAtFault) {
    QTemporaryDir config;
    const QString ini = QDir(config.path()).filePath("dbconfig.ini");
    // The file is closed when the lambda returns, so its bytes are on disk before the command
    // reads them.
    const auto write = [&](const QByteArray& bytes) {
        QFile file(ini);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    // Its own length: the bytes hold NULs.
    static const char png[] = "\x89PNG\r\n\x1a\n\0\0\xff\xfe garbage";
    struct Case {
        const char* name;
        std::optional<QByteArray> file;  // nullopt: no dbconfig.ini at all
        // 78 when the configuration is wrong, 69 when the database server does not answer, so a
        // caller can tell a setting to correct from a server to wait for.
        int status;
        QString says;
    } cases[] = {
        {"missing", std::nullopt, 78, "o arquivo " + ini + " não existe"},
        {"empty", QByteArray(), 78, ini + " não tem a chave SUPORTE na seção [DB]"},
        {"garbled", QByteArray(png, sizeof png - 1), 78,
         ini + " não tem a chave SUPORTE na seção [DB]"},
        {"empty key", QByteArray("[DB]\r\nSUPORTE=\r\n"), 78,
         "a chave SUPORTE de " + ini + " está vazia"},
        {"no such database", ("[DB]\r\nSUPORTE=" + path("nada.fdb") + "\r\n").toUtf8(), 78,
         "o banco de dados dos direitos SUPORTE=" + path("nada.fdb") + " (" + ini + ") falhou: "},
        // A server that is not there (stopped, or not started yet).
        {"no server", QByteArray("[DB]\r\nSUPORTE=127.0.0.1/1:/dados/suporte.fdb\r\n"), 69,
         "o servidor do banco de dados dos direitos SUPORTE=127.0.0.1/1:/dados/suporte.fdb (" +
             ini + ") não responde: "},
    };
    for (const Case& c : cases) {
        // Clears what the case before left, so a case without bytes really runs with no
        // dbconfig.ini, wherever it stands in the list.
        QFile::remove(ini);
        if (c.file) write(*c.file);
        const Command command = Run({"--config-dir", config.path(), databases->first(), "DEMO",
                                     path(demodata::kDemoWorkbookName)});
        EXPECT_EQ(command.status, c.status) << c.name;
        EXPECT_TRUE(
            command.err.startsWith("precifix-batch: os direitos do usuário não puderam ser "
                                   "lidos: " +
                                   c.says))
            << c.name << ": " << command.err.toStdString();
        EXPECT_EQ(command.err.count('\n'), 1) << c.name;
        // Rights that could not be read are not rights refused: the message must not tell the user
        // that permission is lacking.
        EXPECT_FALSE(command.err.contains("permissão")) << c.name;
    }
}

TEST_F(BatchCommand, AListOfAnotherStoreNamesTheStoresItsLinesAreFor) {
    // The first two lines name no store and get VALDOR from ListFile; the third replaces it with
    // CORVELO. That gives the counts 2 and 1 in the message, which names CORVELO first although
    // its line comes last.
    const QString list = ListFile("valdor.xml", {{{"Codigo", 1000001}, {"NovoPreco2", 50}},
                                                 {{"Codigo", 1000002}, {"NovoPreco2", 50}},
                                                 {{"Codigo", 1000003}, {"Empresa", "CORVELO"}}});
    const auto before = Contents();
    const Command command =
        Run({"--config-dir", folder->path(), "--store", "RUVEX", databases->first(), "DEMO", list});
    EXPECT_EQ(command.status, 2);
    EXPECT_EQ(command.err, "precifix-batch: a lista " + list +
                               " não tem linhas da loja RUVEX: tem 1 da loja CORVELO e 2 da loja "
                               "VALDOR\n");
    EXPECT_FALSE(command.out.contains("linha 1 de"));
    EXPECT_TRUE(before == Contents()) << "a table changed";
}

// The configuration folder is the one the command line names, else the one
// PRECIFIX_CONFIG_DIR names; a broken dbconfig.ini there is a configuration
// fault that names the file, and the box that told it prints on one line.
TEST_F(BatchCommand, TheConfigurationFolderIsTheCommandLinesElseTheEnvironments) {
    QTemporaryDir broken;
    const QString ini = QDir(broken.path()).filePath("dbconfig.ini");
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the text holds a NUL, at which a plain write would stop; 16 is
    // the 15 bytes written out plus the literal's closing NUL. The section name lacks its bracket,
    // so no [DB] section is found.
    file.write("n\xc3\xa3o \xc3\xa9 [DB\r\n\0\xff", 16);
    file.close();
    const QStringList run = {databases->first(), "DEMO", path(demodata::kDemoWorkbookName)};

    // Three runs settle the order: the variable alone names the broken folder; then the option
    // names the broken one against a good variable, and the option wins; then the variable alone
    // names the good one, and the run goes through.
    const Command fromVariable = Run(run, broken.path());
    EXPECT_EQ(fromVariable.status, 78) << fromVariable.err.toStdString();
    EXPECT_TRUE(fromVariable.err.contains(ini + " não tem a chave SUPORTE"))
        << fromVariable.err.toStdString();
    EXPECT_EQ(fromVariable.err.count('\n'), 1);
    EXPECT_TRUE(fromVariable.out.contains(QRegularExpression(
        "^box info \"Informação\" \"[^\\n]* Para mais informações fale com o Administrador "
        "do Sistema\"$",
        QRegularExpression::MultilineOption)))
        << fromVariable.out.toStdString();
    // Searches for a backslash followed by the letter r: a carriage return in the box's text must
    // not be printed as an escape.
    EXPECT_FALSE(fromVariable.out.contains("\\r")) << fromVariable.out.toStdString();

    const Command named = Run(QStringList{"--config-dir", broken.path()} + run, folder->path());
    EXPECT_EQ(named.status, 78);
    EXPECT_TRUE(named.err.contains(ini)) << named.err.toStdString();

    const Command good = Run(QStringList{"--dry-run"} + run, folder->path());
    EXPECT_TRUE(good.status == 0 || good.status == 1) << good.err.toStdString();
    EXPECT_TRUE(good.out.contains("\nseriam gravadas ")) << good.out.toStdString();
}

// SIGINT or SIGTERM during a run stops it at the line it was on, as a lost
// database does: the list is written with the later lines "NÃO", and the
// command ends with 128 and the signal's number.
TEST_F(BatchCommand, AnInterruptedRunStopsAtItsLineWritesTheListAndSaysSo) {
    std::vector<std::map<QString, QVariant>> lines;
    // Lines that save, so the run is on the database when the signal comes.
    for (int i = 0; i < 3000; ++i)
        lines.push_back({{"Codigo", 1000000 + i % 8}, {"NovoPreco2", 100 + i % 50}});
    const QString list = ListFile("longa.xml", lines);
    struct Case {
        int signal;
        int status;
        const char* name;
    } cases[] = {{SIGINT, 130, "SIGINT"}, {SIGTERM, 143, "SIGTERM"}};
    for (const Case& c : cases) {
        // Removes the list of an earlier run, so the one read below can only have been written by
        // the interrupted run.
        QFile::remove(path("listas/CalcTemp.xml"));
        // Run() waits for the end, but here the signal must arrive midway, so the process is
        // driven by hand. An inherited PRECIFIX_CONFIG_DIR does not matter, because --config-dir
        // goes before it.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PRECIFIX_PASSWORD", "segredo");
        p.setProcessEnvironment(env);
        p.start(PRECIFIX_BATCH, {"--config-dir", folder->path(), databases->first(), "DEMO", list});
        QByteArray out;
        // Output arrives in pieces that may cut a line in two, so the search is made in all the
        // text gathered so far. The loop also ends when nothing new comes for 60 seconds or the
        // process is gone.
        while (!out.contains("linha 20 de") && p.waitForReadyRead(60000))
            out += p.readAllStandardOutput();
        // Must stand before the kill: for a process that did not start, processId() is 0, and a
        // signal sent to 0 goes to the test's own process group.
        ASSERT_TRUE(out.contains("linha 20 de")) << out.toStdString();
        ::kill(pid_t(p.processId()), c.signal);
        ASSERT_TRUE(p.waitForFinished(60000));
        out += p.readAllStandardOutput();
        const QString err = QString::fromUtf8(p.readAllStandardError());
        // The command must catch the signal and exit by itself with 128 plus its number, 128 + 2 =
        // 130 or 128 + 15 = 143. Killed by the signal, it would count as a crash here and have no
        // meaningful exit code.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.name;
        EXPECT_EQ(p.exitCode(), c.status) << c.name;
        EXPECT_TRUE(err.endsWith(QString("precifix-batch: interrompido por ") + c.name + "\n"))
            << err.toStdString();
        // Decoded only once complete, because a piece could end in the middle of a character such
        // as the Ã of "NÃO".
        const QString printed = QString::fromUtf8(out);
        const auto stopped =
            QRegularExpression("\ninterrompido na linha (\\d+) de 3000 ").match(printed);
        ASSERT_TRUE(stopped.hasMatch()) << c.name << printed.right(2000).toStdString();
        EXPECT_LT(stopped.captured(1).toInt(), 3000);
        BatchList outcomes;
        ReadListFile(path("listas/CalcTemp.xml"), outcomes);
        // All 3000 rows are kept although the run stopped early. The last one, index 2999, was not
        // reached and must say so.
        ASSERT_EQ(outcomes.rowCount(), 3000);
        EXPECT_EQ(outcomes.asString(2999, "Calculado"), "NÃO");
    }
}
