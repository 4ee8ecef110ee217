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

class ColumnDialog : public testing::Test {
protected:
    QString path() const { return QDir(dir.path()).filePath(ColumnConfig::kFileName); }
    Control& operator[](const QString& name) { return dialog.form()[name]; }
    Form& form() { return dialog.form(); }

    QTemporaryDir dir;
    ScriptedUi ui;
    std::vector<std::string> reports;
    TFormConfig dialog{ui, path(),
                       [this](const std::exception& e) { reports.push_back(e.what()); }};
};

// Every rule Cálculo keeps only its slot-2 letter, as the dialog does.
ColumnConfig Sample() {
    ColumnConfig c;
    c.cabecalho = 3;
    c.aba = 2;
    c.codigo = "A";
    c.empresa = "B";
    c.flag1 = "C";
    c.flag3 = "AB";
    c.abc = "XFD";
    TableColumns& normal = c.table(PriceTable::Normal);
    normal.preco = {"D", "E", "", "", "", "F"};
    TableColumns& t50 = c.table(PriceTable::T50000);
    t50.preco[1] = "G";
    t50.quantidade = "H";
    t50.regraPrecoCalculo = true;
    TableColumns& t70 = c.table(PriceTable::T70000);
    t70.entraSaiTabela = "I";
    t70.regraPrecoCalculo = true;
    TableColumns& t90 = c.table(PriceTable::T90000);
    t90.preco = {"J", "K", "L", "M", "N", "O"};
    t90.entraSaiTabela = "P";
    c.table(PriceTable::T60000).regraPrecoCalculo = true;
    c.table(PriceTable::T80000).regraPrecoCalculo = true;
    for (TableColumns& t : c.tables)
        for (const QString& letter : t.preco) t.hasPriceColumns |= !letter.isEmpty();
    return c;
}

}  // namespace

TEST_F(ColumnDialog, TheRuleListLocksThePricesOfItsTableOnly) {
    ColumnConfig config = Sample();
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

    form().selectItem((*this)["eRegra70"], "Individual");
    for (const char* box : {"e70Preco1", "e70Preco3", "e70Preco6"}) {
        EXPECT_EQ((*this)[box].text(), "") << box;
        EXPECT_TRUE((*this)[box].enabled()) << box;
    }
    form().selectItem((*this)["eRegraNr"], "Cálculo");
    EXPECT_EQ((*this)["eNrPreco1"].text(), "");
    EXPECT_FALSE((*this)["eNrPreco6"].enabled());
    EXPECT_EQ((*this)["eNrPreco2"].text(), "E");
    EXPECT_TRUE((*this)["e70Preco1"].enabled());
}

TEST_F(ColumnDialog, RedBoxesShowTablesWithPricesAndNoTabelaSN) {
    dialog.Fill(Sample());
    EXPECT_TRUE((*this)["eEntraTabela50"].checked());   // prices, no marker column
    EXPECT_FALSE((*this)["eEntraTabela70"].checked());  // marker, no prices
    EXPECT_FALSE((*this)["eEntraTabela90"].checked());  // prices and a marker column
    EXPECT_FALSE((*this)["eEntraTabela80"].checked());  // nothing
    EXPECT_EQ((*this)["eEntraTabela50"].fontColor(), kRed);
}

TEST_F(ColumnDialog, LimparEmptiesATablesBoxesButNotItsRule) {
    dialog.Fill(Sample());
    (*this)["eEntraTabela90"].setChecked(true);
    form().click((*this)["btLimpar90"]);
    for (int slot = 1; slot <= 6; ++slot)
        EXPECT_EQ((*this)[QString("e90Preco%1").arg(slot)].text(), "");
    EXPECT_EQ((*this)["eEntraSaiTabela90"].text(), "");
    EXPECT_FALSE((*this)["eEntraTabela90"].checked());
    EXPECT_EQ((*this)["eRegra90"].text(), "Individual");
    EXPECT_EQ((*this)["eNrPreco1"].text(), "D");

    form().click((*this)["btLimpar50"]);
    EXPECT_EQ((*this)["eQuantidade50"].text(), "");
    EXPECT_EQ((*this)["eRegra50"].text(), "Cálculo");
}

TEST_F(ColumnDialog, OkWritesWhatReadsBackTheSame) {
    dialog.Fill(Sample());
    form().click((*this)["btOk"]);
    EXPECT_TRUE(form().closed());
    EXPECT_EQ(form().modalResult(), ModalResult::Ok);
    ColumnConfig read;
    ReadColumnConfig(path(), read);
    EXPECT_EQ(read, Sample());

    // A rule list with nothing selected writes Individual.
    TFormConfig again(ui, path(), {});
    again.Fill(Sample());
    again.form()["eRegra60"].setItemIndex(-1);
    again.form().click(again.form()["btOk"]);
    ReadColumnConfig(path(), read);
    EXPECT_FALSE(read.table(PriceTable::T60000).regraPrecoCalculo);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ColumnDialog, BoxesTypeUpperCaseAndEnterWalksTheLeftColumn) {
    form().type((*this)["eFlag1"], "abcde");
    EXPECT_EQ((*this)["eFlag1"].text(), "ABCD");
    form().type((*this)["e70Preco2"], "xfd");
    EXPECT_EQ((*this)["e70Preco2"].text(), "XFD");
    form().type((*this)["eCabecalho"], "1a.2 ");
    EXPECT_EQ((*this)["eCabecalho"].text(), "1.2");

    form().setFocus("eCabecalho");
    for (const char* next :
         {"eAba", "eCodigo", "eEmpresa", "eFlag1", "eFlag2", "eFlag3", "eFlagAbc"}) {
        form().pressKey(Key::Return, QChar(KeyChar::Return));
        EXPECT_EQ(form().focused()->name(), next);
    }
    form().pressKey(Key::Escape, QChar(KeyChar::Escape));
    EXPECT_EQ(form().modalResult(), ModalResult::Cancel);
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(ColumnDialog, ANumberThatIsNoIntegerStopsTheWritingButStillConfirms) {
    dialog.Fill(Sample());
    form().type((*this)["eCabecalho"], "4");
    form().type((*this)["eAba"], "1.5");
    form().type((*this)["eCodigo"], "Z");
    form().click((*this)["btOk"]);
    EXPECT_EQ(reports, std::vector<std::string>{"'1.5' não é um valor inteiro válido"});
    EXPECT_EQ(form().modalResult(), ModalResult::Ok);
    // The header row was written before the bad number; nothing after it.
    ColumnConfig read;
    ReadColumnConfig(path(), read);
    EXPECT_EQ(read.cabecalho, 4);
    EXPECT_EQ(read.aba, 1);
    EXPECT_EQ(read.codigo, "");
}
