#include "BatchWindowFixture.h"
#include "FailingFolder.h"
#include "FixturePaths.h"
#include "ListFile.h"
#include "UConfig.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

// The files the batch windows write: the working list on every close, a
// list saved under a name, the column layout on "Ok" — whole or not at all,
// and none of them in a dry run.
namespace {

using namespace precifix;
using precifix::test::BatchWindowFixture;
using precifix::test::FailingFolder;
using precifix::test::Generated;
using precifix::test::StandardErrorCapture;

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
}

// A file as it is on disk: a file written again with the same bytes is a
// new file (QSaveFile renames a new one over it), with another inode.
struct Stamp {
    QByteArray bytes;
    ino_t inode = 0;
    bool operator==(const Stamp&) const = default;
};
Stamp StampOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return {ReadAll(path), st.st_ino};
}

const char* const kLayout =
    "[LINHA]\r\nCabecalho=1\r\n[ABA]\r\nAba=1\r\n"
    "[COLUNA]\r\nCodigo=A\r\nEmpresa=B\r\nFlag1=J\r\nFlag2=K\r\nFlag3=L\r\nABC=M\r\n"
    "[NORMAL]\r\nPreco1=C\r\nPreco2=D\r\nRegraPrecoCalculo=0\r\n"
    "[70000]\r\nPreco2=E\r\nQuantidade=G\r\nEntraSaiTabela=F\r\nRegraPrecoCalculo=1\r\n"
    "[90000]\r\nEntraSaiTabela=H\r\nRegraPrecoCalculo=1\r\n";

class BatchFiles : public BatchWindowFixture {
protected:
    void writeLayout(const QString& path, const QByteArray& text = kLayout) {
        QFile ini(path);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(text);
    }
    std::vector<std::string> takeReports() { return std::exchange(reports, {}); }
};

}  // namespace

// Before, a close on a full disk left an empty CalcTemp.xml, and the next
// run read no list from it.
TEST_F(BatchFiles, ACloseOrSaveThatCannotWriteKeepsTheOldFileAndSaysWhichAndWhy) {
    FailingFolder disk(FailingFolder::Strongest());
    settings.listFolder = disk.path();
    addByCode("1000010");
    const QByteArray old = SerializeListFile(list());
    disk.put("CalcTemp.xml", old);
    disk.put("Semana.xml", old);
    addByCode("1000030");
    addByCode("1000050");
    takeBoxes();

    disk.fail();
    StandardErrorCapture err;
    ui.queueAnswer("Semana");
    form().click((*this)["Button3"]);
    // No "Lista Salva": the failure is reported instead.
    EXPECT_EQ(takeBoxes(), std::vector<QString>{"input: Digite o nome do arquivo a ser salvo"});
    form().click((*this)["btFechar"]);
    EXPECT_TRUE(form().closed());  // the close goes on: the caller has the list
    const QString told = err.take();
    disk.recover();

    const auto got = takeReports();
    ASSERT_EQ(got.size(), 2u);
    for (const auto& [report, file] :
         {std::pair{got[0], "Semana.xml"}, std::pair{got[1], "CalcTemp.xml"}}) {
        const QString text = QString::fromStdString(report);
        EXPECT_TRUE(text.startsWith("Não foi possível gravar " + disk.path(file) + ": ")) << report;
        EXPECT_TRUE(text.endsWith("; o arquivo ficou como estava.")) << report;
        EXPECT_TRUE(told.contains(text)) << told.toStdString();
        EXPECT_EQ(ReadAll(disk.path(file)), old) << file;
    }
    EXPECT_EQ(disk.files(), "CalcTemp.xml Semana.xml");
}

TEST_F(BatchFiles, TheWindowsOfADryRunWriteNoFile) {
    dryRun = true;
    open();
    addByCode("1000010");
    EXPECT_FALSE((*this)["Button3"].enabled());
    form().click((*this)["Button3"]);
    form().click((*this)["btCalcular"]);
    EXPECT_TRUE(window->RunRequested);
    form().reopen();
    form().close();  // by the frame
    form().reopen();
    form().click((*this)["btFechar"]);
    EXPECT_TRUE(form().closed());
    // Not even the list folder is made.
    EXPECT_FALSE(QFileInfo::exists(settings.listFolder));
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(takeBoxes(), std::vector<QString>{});
}

// The column layout "Ok" confirms: written whole or not at all, and in a dry
// run kept in memory only, so a dry run also works with a config_columns.ini
// it may not write.
TEST_F(BatchFiles, OkOfTheColumnDialogWritesTheLayoutWholeOrKeepsItInMemory) {
    ColumnConfig filled;
    const auto confirm = [&](const QString& path, bool dry) {
        TFormConfig dialog(
            ui, path, [this](const std::exception& e) { reports.push_back(e.what()); }, dry);
        ReadColumnConfig(path, filled);
        dialog.Fill(filled);
        dialog.form().type(dialog.form()["eCodigo"], "z");
        dialog.form().click(dialog.form()["btOk"]);
        EXPECT_EQ(dialog.form().modalResult(), ModalResult::Ok);
        return dialog.confirmedColumns();
    };

    const QString here = path(ColumnConfig::kFileName);
    writeLayout(here);
    ::chmod(QFile::encodeName(here).constData(), 0444);
    const Stamp before = StampOf(here);
    const ColumnConfig dry = confirm(here, true);
    EXPECT_EQ(StampOf(here), before);
    EXPECT_EQ(dry.codigo, "Z");
    ColumnConfig expected = filled;
    expected.codigo = "Z";
    EXPECT_EQ(dry, expected);
    EXPECT_TRUE(takeReports().empty());

    FailingFolder disk(FailingFolder::Strongest());
    disk.put(ColumnConfig::kFileName, kLayout);
    disk.fail();
    const ColumnConfig failed = confirm(disk.path(ColumnConfig::kFileName), false);
    disk.recover();
    EXPECT_EQ(ReadAll(disk.path(ColumnConfig::kFileName)), kLayout);
    EXPECT_EQ(failed, filled);  // the layout the file still holds
    const auto got = takeReports();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(got[0]).startsWith(
        "Não foi possível gravar " + disk.path(ColumnConfig::kFileName) + ": "))
        << got[0];
}

// The import of a dry run reads the workbook by the layout confirmed, which
// only the dialog holds.
TEST_F(BatchFiles, ADryRunImportUsesTheConfirmedLayoutAndLeavesTheFile) {
    const QString config = path(ColumnConfig::kFileName);
    writeLayout(config);
    dryRun = true;
    open();
    ui.onModal = [](Form& dialog) {
        dialog.type(dialog["eFlag2"], "n");
        dialog.click(dialog["btOk"]);
    };
    const Stamp before = StampOf(config);
    ui.queueAnswer(Generated("import-openpyxl.xlsx"));
    form().click((*this)["Button1"]);
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_EQ(window->columnConfig().flag2, "N");
    EXPECT_EQ(StampOf(config), before);
    EXPECT_FALSE(list().isEmpty());
}
