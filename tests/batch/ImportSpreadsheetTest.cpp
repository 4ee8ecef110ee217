#include "BatchWindowFixture.h"
#include "FixturePaths.h"
#include "ImportSpreadsheet.h"

#include <QFile>

using namespace precifix;
using precifix::test::BatchWindowFixture;
using precifix::test::Generated;
using precifix::test::RowTexts;

namespace {

// The layout of the import fixtures: normal prices 1 and 2 taken as they
// are, the 70000 slot-2 price with its marker and quantity, the 90000
// marker alone.
const char* const kColumns =
    "[LINHA]\r\nCabecalho=1\r\n[ABA]\r\nAba=%1\r\n"
    "[COLUNA]\r\nCodigo=A\r\nEmpresa=B\r\nFlag1=J\r\nFlag2=K\r\nFlag3=L\r\nABC=M\r\n"
    "[NORMAL]\r\nPreco1=C\r\nPreco2=D\r\nRegraPrecoCalculo=0\r\n"
    "[70000]\r\nPreco2=E\r\nQuantidade=G\r\nEntraSaiTabela=F\r\nRegraPrecoCalculo=1\r\n"
    "[90000]\r\nEntraSaiTabela=H\r\nRegraPrecoCalculo=1\r\n";

class Import : public BatchWindowFixture {
protected:
    void SetUp() override {
        BatchWindowFixture::SetUp();
        writeColumns(QString(kColumns).arg(1));
        open();  // the window reads the columns as it is created
        // The column dialog is confirmed as it opens, unless a test says otherwise.
        ui.onModal = [this](Form& dialog) {
            modals << dialog.name();
            dialog.click(dialog[confirm ? "btOk" : "btCancelar"]);
        };
    }

    void writeColumns(const QString& text) {
        QFile ini(path(ColumnConfig::kFileName));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(text.toUtf8());
    }

    // Clicks "Importar Excel" and picks `workbook` in the file dialog.
    void importWorkbook(const QString& workbook) {
        ui.queueAnswer(workbook);
        form().click((*this)["Button1"]);
    }

    bool confirm = true;
    QStringList modals;
};

}  // namespace

TEST_F(Import, EveryWritersWorkbookGivesTheStoresFamiliesAsTheColumnsSay) {
    const QString prices =
        "Perc=0 NovoPreco1=%1 NovoPreco2=%2 NovoPreco3=0 NovoPreco4=0 "
        "NovoPreco5=0 NovoPreco6=0 Empresa=VALDOR";
    const QString current = "Preco1=%1 Preco2=%2 Preco3=%3 Preco4=%4 Preco5=%5 Preco6=%6";
    const auto currentFrom = [&](int p) {
        return current.arg(p).arg(p + 1).arg(p + 2).arg(p + 3).arg(p + 4).arg(p + 5);
    };
    const QStringList expected{
        // The reference product: its normal prices and flags, ABC "-" for a blank cell.
        "Codigo=1000010 CodRef=1000010 Produto=PNEU 90/90-18 PECA PRETO " +
            prices.arg("99.9", "109.9") + ' ' + currentFrom(10) +
            " Flag1=S ABC=- RegraPrecoCalculo=False",
        // Prices for its table put the 70000 member into it, whatever "Tabela S/N" says.
        "Codigo=7000010 CodRef=1000010 Produto=PNEU 90/90-18 PECA PRETO " +
            prices.arg("0", "89.9") + ' ' + currentFrom(12) +
            " ABC=- Tabela=S RegraPrecoCalculo=True Quantidade=5",
        // A price cell of 0 is blank; the 90000 member brings only its marker.
        "Codigo=1000020 CodRef=1000020 Produto=CAMARA ARO 18 PECA PRETO " +
            prices.arg("45.5", "0") + ' ' + currentFrom(20) + " ABC=B RegraPrecoCalculo=False",
        "Codigo=9000020 CodRef=1000020 Produto=CAMARA ARO 18 PECA PRETO " + prices.arg("0", "0") +
            ' ' + currentFrom(21) + " ABC=- Tabela=N RegraPrecoCalculo=True",
        // A text price with the decimal comma.
        "Codigo=1000030 CodRef=1000030 Produto=SELIM PECA PRETO " + prices.arg("0", "75.25") + ' ' +
            currentFrom(30) + " ABC=- RegraPrecoCalculo=False",
    };
    for (const char* workbook :
         {"import-openpyxl.xlsx", "import-xlsxwriter.xlsx", "import-odfpy.ods", "import-comma.csv",
          "import-point.csv", "import-xlwt.xls"}) {
        SCOPED_TRACE(workbook);
        open();
        (*this)["btCalcular"].setEnabled(false);
        importWorkbook(Generated(workbook));
        EXPECT_EQ(RowTexts(list()), expected);
        EXPECT_EQ(window->model().rowCount(), 5);  // every row posted is in the grid
        // The other store's row is skipped without a query; the walk goes on
        // after an unknown family and ends after the first row whose code
        // cell is empty, which is still looked up when it names the store.
        EXPECT_EQ(takeBoxes(), (std::vector<QString>{"open: " + settings.listFolder,
                                                     "error: Código 1234567 não encontrado",
                                                     "error: Código 0 não encontrado"}));
        EXPECT_TRUE(reports.empty());
        EXPECT_TRUE(window->CalculatePrices);
        EXPECT_TRUE((*this)["eNaoCalcular"].enabled());
        EXPECT_TRUE((*this)["btCalcular"].enabled());
        EXPECT_EQ((*this)["eQtd"].text(), "Qtd.: 5");
        EXPECT_EQ((*this)["lblLinha"].text(), "");
        EXPECT_EQ(lastWorkbook, Generated(workbook));
    }
    // The next import offers the workbook chosen last.
    importWorkbook("cancel");
    EXPECT_EQ(ui.fileDialogs().back().fileName, Generated("import-xlwt.xls"));
    EXPECT_EQ(ui.fileDialogs().back().filters, (QStringList{"*.xlsx", "*.xls", "*.ods", "*.csv"}));
    EXPECT_EQ(list().rowCount(), 5);
}

TEST_F(Import, TheFamilyStatementNamesOnlyTheTablesTheColumnsUse) {
    EXPECT_EQ(FamilyStatement(window->columnConfig()).toStdString(),
              "Select p.Codigo, p.Nome, p.Tipo, p.Cor, p.Fabricante,\n"
              "p.valdor1, p.valdor2, p.valdor3, p.valdor4, p.valdor5, p.valdor6\n"
              "From Produtos p Where p.codigo_referencia = :Codigo  and ( p.tabela = 'NR'\n"
              "or p.tabela = '70'\n"
              "or p.tabela = '90'\n"
              ") order by 1");
}

TEST_F(Import, ACellThatIsNoNumberEndsTheImportKeepingTheRowsBefore) {
    struct Case {
        int sheet;
        const char* report;
        int rowsKept;
    } cases[] = {{2, "Erro: '10A' não é um valor inteiro válido", 1},
                 {3, "Erro: '12.5' não é um valor numérico válido", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        open();
        reports.clear();
        writeColumns(QString(kColumns).arg(c.sheet));
        (*this)["btCalcular"].setEnabled(false);
        importWorkbook(Generated("import-xlsxwriter.xlsx"));
        EXPECT_EQ(reports, std::vector<std::string>{c.report});
        EXPECT_EQ(list().rowCount(), c.rowsKept);
        EXPECT_EQ(window->model().rowCount(), c.rowsKept);
        EXPECT_FALSE((*this)["btCalcular"].enabled());
        EXPECT_EQ((*this)["lblLinha"].text(), "");
        EXPECT_FALSE(ui.busy());
    }
}

TEST_F(Import, AWorkbookThatCannotBeReadLeavesTheListAndRowsOutOfOrderEndTheImport) {
    addByCode("1000050");
    // The .ods says it has no fourth sheet only once read through, before any row.
    writeColumns(QString(kColumns).arg(4));
    importWorkbook(Generated("import-odfpy.ods"));
    EXPECT_EQ(reports, std::vector<std::string>{
                           "Erro: Planilha import-odfpy.ods: A pasta de trabalho não tem a aba 4 "
                           "(tem 3)."});
    EXPECT_EQ(list().rowCount(), 1);

    // Row 2 again after row 3: the rows posted before it stay.
    reports.clear();
    writeColumns(QString(kColumns).arg(1));
    importWorkbook(Generated("backwards.xlsx"));
    EXPECT_EQ(reports, std::vector<std::string>{"Erro: a linha 2 da planilha vem depois da linha "
                                                "3; as linhas precisam estar em ordem"});
    EXPECT_EQ(list().rowCount(), 2);  // the families of 1000010 and 1000020
    EXPECT_FALSE(ui.busy());
}

TEST_F(Import, CancellingEitherDialogLeavesTheList) {
    addByCode("1000050");
    confirm = false;
    form().click((*this)["Button1"]);
    EXPECT_EQ(modals, QStringList{"TFormConfig"});
    EXPECT_TRUE(ui.fileDialogs().empty());
    EXPECT_EQ(list().rowCount(), 1);

    confirm = true;
    importWorkbook("cancel");
    EXPECT_EQ(ui.fileDialogs().size(), 1u);
    EXPECT_EQ(list().rowCount(), 1);
}

TEST_F(Import, WithoutPriceColumnsNoPricesAreToBeCalculated) {
    writeColumns(
        "[LINHA]\r\nCabecalho=1\r\n[COLUNA]\r\nCodigo=A\r\nEmpresa=B\r\nFlag1=J\r\n"
        "[90000]\r\nEntraSaiTabela=H\r\n");
    (*this)["eNaoCalcular"].setEnabled(true);
    importWorkbook(Generated("import-openpyxl.xlsx"));
    EXPECT_FALSE(window->CalculatePrices);
    EXPECT_FALSE((*this)["eNaoCalcular"].enabled());
    EXPECT_EQ(list().rowCount(), 2);  // the flag of 1000010, the marker of 9000020
}

TEST_F(Import, EachSheetRowShowsItsNumberAndASecondImportCannotStartMeanwhile) {
    form().type((*this)["eValor"], "5");
    QStringList progress;
    ui.onProcessEvents = [&] {
        progress << (*this)["lblLinha"].text();
        EXPECT_TRUE(ui.busy());
        form().click((*this)["Button1"]);  // an impatient second click
    };
    importWorkbook(Generated("import-xlsxwriter.xlsx"));
    EXPECT_EQ(modals, QStringList{"TFormConfig"});
    EXPECT_EQ(progress.size(), 7);
    EXPECT_EQ(progress.front(), "Lendo a linha 2 da planilha");
    EXPECT_EQ(progress.back(), "Lendo a linha 8 da planilha");
    EXPECT_EQ(list().asInteger(0, "Perc"), 5);
    EXPECT_FALSE(ui.busy());
    // The Perc column shows with the percentage.
    EXPECT_EQ(window->model().headerData(3, Qt::Horizontal, Qt::DisplayRole), "Perc");
}
