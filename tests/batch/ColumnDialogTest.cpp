/*
 * Drives the column layout dialog over a configuration file in a temporary folder and checks both
 * what its boxes show and what the file reads back as. SetUp writes the sample file and reads it
 * into sample. A test hands a layout to Fill, types or clicks, and reads the file again with
 * ReadColumnConfig. Fill has to come before "Ok", which writes what the boxes hold at that moment.
 */
#include "ColumnConfig.h"
#include "Keys.h"
#include "ScriptedUi.h"
#include "UConfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace precifix;

namespace {

// A layout as the file holds it; a table whose rule is Cálculo has only its
// slot-2 letter, as the dialog leaves it. Missing rules read as Cálculo.
const char* const kSampleFile =
    "[LINHA]\r\nCabecalho=3\r\n[ABA]\r\nAba=2\r\n"
    "[COLUNA]\r\nCodigo=A\r\nEmpresa=B\r\nFlag1=C\r\nFlag3=AB\r\nABC=XFD\r\n"
    "[NORMAL]\r\nPreco1=D\r\nPreco2=E\r\nPreco6=F\r\nRegraPrecoCalculo=0\r\n"
    "[50000]\r\nPreco2=G\r\nQuantidade=H\r\n"
    "[70000]\r\nEntraSaiTabela=I\r\n"
    "[90000]\r\nPreco1=J\r\nPreco2=K\r\nPreco3=L\r\nPreco4=M\r\nPreco5=N\r\nPreco6=O\r\n"
    "EntraSaiTabela=P\r\nRegraPrecoCalculo=0\r\n";

// A dialog on a file of its own for each test, with the layout that file holds kept in sample for
// comparison.
class ColumnDialog : public testing::Test {
protected:
    void SetUp() override {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kSampleFile);
        // Closed before the read, so that the bytes have left the buffer when ReadColumnConfig
        // opens the file.
        file.close();
        ReadColumnConfig(path(), sample);
    }

    QString path() const { return QDir(dir.path()).filePath(ColumnConfig::kFileName); }
    Control& operator[](const QString& name) { return dialog.form()[name]; }
    Form& form() { return dialog.form(); }

    QTemporaryDir dir;
    ScriptedUi ui;
    std::vector<std::string> reports;
    ColumnConfig sample;
    // Declared last because it is built from the members above: dir gives its path, and ui must
    // outlive it. It exists before SetUp writes the file, so its boxes get the layout from Fill,
    // not from construction.
    TFormConfig dialog{ui, path(),
                       [this](const std::exception& e) { reports.push_back(e.what()); }};
};

}  // namespace

TEST_F(ColumnDialog, TheRuleListLocksThePricesOfItsTableOnly) {
    ColumnConfig config = sample;
    // Six letters in a table whose rule is Cálculo, which the dialog itself would not leave
    // behind; Fill has to reduce them to the R of slot 2.
    config.table(PriceTable::T70000).preco = {"Q", "R", "S", "T", "U", "V"};
    dialog.Fill(config);
    // Filling applies the rule: Cálculo keeps only Preço 2.
    EXPECT_EQ((*this)["eRegra70"].text(), "Cálculo");
    EXPECT_EQ((*this)["e70Preco2"].text(), "R");
    EXPECT_TRUE((*this)["e70Preco2"].enabled());
    for (const char* box : {"e70Preco1", "e70Preco3", "e70Preco6"}) {
        EXPECT_EQ((*this)[box].text(), "") << box;
        EXPECT_FALSE((*this)[box].enabled()) << box;
    }
    EXPECT_EQ((*this)["eRegraNr"].text(), "Individual");
    EXPECT_EQ((*this)["eNrPreco1"].text(), "D");

    // Going back to Individual unlocks the boxes, but the letters cleared by Cálculo do not
    // return.
    form().selectItem((*this)["eRegra70"], "Individual");
    for (const char* box : {"e70Preco1", "e70Preco3", "e70Preco6"}) {
        EXPECT_EQ((*this)[box].text(), "") << box;
        EXPECT_TRUE((*this)[box].enabled()) << box;
    }
    // The same rule on the other table takes D and F away and keeps E, while the boxes just
    // unlocked for 70000 stay open.
    form().selectItem((*this)["eRegraNr"], "Cálculo");
    EXPECT_EQ((*this)["eNrPreco1"].text(), "");
    EXPECT_FALSE((*this)["eNrPreco6"].enabled());
    EXPECT_EQ((*this)["eNrPreco2"].text(), "E");
    EXPECT_TRUE((*this)["e70Preco1"].enabled());
}

TEST_F(ColumnDialog, RedBoxesShowTablesWithPricesAndNoTabelaSN) {
    dialog.Fill(sample);
    // Quantidade does not count as a marker: this table has G for Preco2 and H for Quantidade and
    // is still checked.
    EXPECT_TRUE((*this)["eEntraTabela50"].checked());   // prices, no marker column
    EXPECT_FALSE((*this)["eEntraTabela70"].checked());  // marker, no prices
    EXPECT_FALSE((*this)["eEntraTabela90"].checked());  // prices and a marker column
    EXPECT_FALSE((*this)["eEntraTabela80"].checked());  // nothing
    EXPECT_EQ((*this)["eEntraTabela50"].fontColor(), kRed);
}

TEST_F(ColumnDialog, LimparEmptiesATablesBoxesButNotItsRule) {
    dialog.Fill(sample);
    (*this)["eEntraTabela90"].setChecked(true);
    // Fill left this box off, since 90000 has a marker column; it was ticked by hand so that its
    // clearing can be seen.
    form().click((*this)["btLimpar90"]);
    for (int slot = 1; slot <= 6; ++slot)
        EXPECT_EQ((*this)[QString("e90Preco%1").arg(slot)].text(), "");
    EXPECT_EQ((*this)["eEntraSaiTabela90"].text(), "");
    EXPECT_FALSE((*this)["eEntraTabela90"].checked());
    EXPECT_EQ((*this)["eRegra90"].text(), "Individual");
    EXPECT_EQ((*this)["eNrPreco1"].text(), "D");

    // A table under Cálculo is emptied in the same way, Quantidade included, and its rule stays
    // too.
    form().click((*this)["btLimpar50"]);
    EXPECT_EQ((*this)["eQuantidade50"].text(), "");
    EXPECT_EQ((*this)["eRegra50"].text(), "Cálculo");
}

TEST_F(ColumnDialog, OkWritesWhatReadsBackTheSame) {
    dialog.Fill(sample);
    form().click((*this)["btOk"]);
    EXPECT_TRUE(form().closed());
    EXPECT_EQ(form().modalResult(), ModalResult::Ok);
    ColumnConfig read;
    ReadColumnConfig(path(), read);
    // This holds because sample already keeps to the rule: its tables under Cálculo have no letter
    // outside slot 2, so Fill drops nothing.
    EXPECT_EQ(read, sample);

    // A rule list with nothing selected writes Individual.
    TFormConfig again(ui, path(), {});
    again.Fill(sample);
    again.form()["eRegra60"].setItemIndex(-1);
    again.form().click(again.form()["btOk"]);
    ReadColumnConfig(path(), read);
    // The sample has no section for 60000, so its rule read as Cálculo; the false can only come
    // from the list without a selection.
    EXPECT_FALSE(read.table(PriceTable::T60000).regraPrecoCalculo);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ColumnDialog, BoxesTypeUpperCaseAndEnterWalksTheLeftColumn) {
    form().type((*this)["eFlag1"], "abcde");
    // A column box holds four letters at most, so the "e" is cut off.
    EXPECT_EQ((*this)["eFlag1"].text(), "ABCD");
    form().type((*this)["e70Preco2"], "xfd");
    EXPECT_EQ((*this)["e70Preco2"].text(), "XFD");
    form().type((*this)["eCabecalho"], "1a.2 ");
    // A number box drops letters and blanks but lets the point through, so text that is no integer
    // can still reach "Ok".
    EXPECT_EQ((*this)["eCabecalho"].text(), "1.2");

    form().setFocus("eCabecalho");
    // Each Enter moves the focus one box on, so this order has to match the order of the boxes in
    // the dialog.
    for (const char* next :
         {"eAba", "eCodigo", "eEmpresa", "eFlag1", "eFlag2", "eFlag3", "eFlagAbc"}) {
        form().pressKey(Key::Return, QChar(KeyChar::Return));
        EXPECT_EQ(form().focused()->name(), next);
    }
    // Fill was never called here, so the boxes hold little more than what was typed; had Escape
    // written them, the file would differ from sample.
    form().pressKey(Key::Escape, QChar(KeyChar::Escape));
    EXPECT_EQ(form().modalResult(), ModalResult::Cancel);
    ColumnConfig read;
    ReadColumnConfig(path(), read);
    EXPECT_EQ(read, sample);  // only "Ok" writes
}

TEST_F(ColumnDialog, ANumberThatIsNoIntegerStopsTheWritingButStillConfirms) {
    dialog.Fill(sample);
    form().type((*this)["eCabecalho"], "4");
    form().type((*this)["eAba"], "1.5");
    // A good letter that comes after the bad number in the writing order: it shows that writing
    // stops there and does not just skip the number.
    form().type((*this)["eCodigo"], "Z");
    form().click((*this)["btOk"]);
    EXPECT_EQ(reports, std::vector<std::string>{"'1.5' não é um valor inteiro válido"});
    // The result is Ok although the writing failed, so modalResult alone does not tell a caller
    // that the file is up to date.
    EXPECT_EQ(form().modalResult(), ModalResult::Ok);
    // The header row was written before the bad number; the rest keeps its old values.
    ColumnConfig read;
    ReadColumnConfig(path(), read);
    EXPECT_EQ(read.cabecalho, 4);
    EXPECT_EQ(read.aba, 2);
    EXPECT_EQ(read.codigo, "A");
}

// The boxes turn their text to upper case however it comes: letters a hand
// edited file holds in lower case show and are written in upper case.
TEST_F(ColumnDialog, LettersReadInLowerCaseShowAndAreWrittenInUpperCase) {
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(kSampleFile).toLower());  // names too: they read as ever
    file.close();
    ColumnConfig lower;
    ReadColumnConfig(path(), lower);
    // The reader keeps the case it finds; the change to upper case happens in the dialog's boxes.
    ASSERT_EQ(lower.codigo, "a");
    dialog.Fill(lower);
    EXPECT_EQ((*this)["eCodigo"].text(), "A");
    EXPECT_EQ((*this)["eFlagAbc"].text(), "XFD");
    EXPECT_EQ((*this)["e90Preco6"].text(), "O");
    EXPECT_EQ((*this)["eEntraSaiTabela70"].text(), "I");
    EXPECT_EQ((*this)["eQuantidade50"].text(), "H");
    form().click((*this)["btOk"]);
    ColumnConfig read;
    ReadColumnConfig(path(), read);
    // Only the case had changed, so one pass through the dialog gives back the whole original
    // layout.
    EXPECT_EQ(read, sample);
}
