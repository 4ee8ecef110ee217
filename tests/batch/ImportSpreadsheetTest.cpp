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

    // The notices of the last import, one "row|column|text|why" each.
    QStringList notices() const {
        QStringList texts;
        for (const ImportNotice& n : window->importNotices())
            texts << QString("%1|%2|%3|%4").arg(n.row).arg(n.column, n.text, n.why);
        return texts;
    }

    // The product codes of the list, in order.
    std::vector<qint64> codes() {
        std::vector<qint64> c;
        for (int r = 0; r < list().rowCount(); ++r) c.push_back(list().asInteger(r, "Codigo"));
        return c;
    }

    bool confirm = true;
    QStringList modals;
};

// The box that ends an import that left something out.
QString NoticeBox(const char* workbook, const QStringList& lines) {
    return QString("error: Nem tudo da planilha %1 entrou na lista:\n").arg(workbook) +
           lines.join('\n');
}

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
        // The row below it is not read, and the buyer is told so.
        EXPECT_EQ(takeBoxes(),
                  (std::vector<QString>{
                      "open: " + settings.listFolder, "error: Código 1234567 não encontrado",
                      "error: Código 0 não encontrado",
                      NoticeBox(workbook, {"a leitura parou na linha 8: código vazio; 1 linha "
                                           "abaixo não foi lida"})}));
        EXPECT_EQ(window->importedOtherStores(), (std::map<QString, int>{{"TIBACUNA", 1}}));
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

TEST_F(Import, ACellThatIsNoNumberLeavesItsRowOutAndTheRestIsRead) {
    struct Case {
        int sheet;
        const char* notice;
        std::vector<qint64> codes;
    } cases[] = {{2, "3|A|10A|não é um valor inteiro válido", {1000030}},
                 {3, "2|D|12.5|não é um valor numérico válido", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        open();
        reports.clear();
        writeColumns(QString(kColumns).arg(c.sheet));
        importWorkbook(Generated("import-xlsxwriter.xlsx"));
        EXPECT_TRUE(reports.empty());
        EXPECT_EQ(notices(), QStringList{c.notice});
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(window->model().rowCount(), int(c.codes.size()));
        EXPECT_EQ((*this)["btCalcular"].enabled(), !c.codes.empty());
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

TEST_F(Import, AValueNoBuyerMeantLeavesItsWholeRowOutWithItsNotice) {
    const QString date = "é uma data ou hora, não um número";
    const QString uncomputed =
        "é uma fórmula sem valor calculado: abra a pasta de trabalho no programa de planilhas e "
        "salve-a, para que os valores sejam calculados";
    const struct {
        const char* workbook;
        QString notice;  // row|column|text|why
    } cases[] = {
        // A date or time in a number column, as each format marks it.
        {"bad-date-builtin.xlsx", "3|D|31/01/2026|" + date},
        {"bad-date-own.xlsx", "3|D|31/01/2026|" + date},
        {"bad-time-elapsed.xlsx", "3|D|12:30|" + date},
        {"bad-date.ods", "3|D|31/01/2026|" + date},
        {"bad-time.ods", "3|D|12:30|" + date},
        {"bad-date-own.xls", "3|D|31/01/2026|" + date},
        {"bad-date-builtin.xls", "3|D|31/01/2026|" + date},
        {"bad-date-code.xlsx", "3|A|31/01/2026|" + date},
        {"bad-date-flag.xlsx", "3|J|31/01/2026|" + date},
        {"bad-date-quantity.xlsx", "3|G|31/01/2026|" + date},
        // A .csv has no types: its date is a text that is no number.
        {"bad-date-text.csv", "3|D|31/01/2026|não é um valor numérico válido"},
        // Prices out of bounds; the 70000 member's keeps its reference product out too.
        {"bad-tiny.xlsx", "3|D|1e-300|não é um preço válido: é menor que 0,01"},
        {"bad-huge.xlsx", "3|D|1e+308|não é um preço válido: não é menor que 1.000.000,00"},
        {"bad-negative.xlsx", "3|E|-5|não é um preço válido: não é maior que 0"},
        {"bad-text-price.xlsx", "3|D|dez|não é um valor numérico válido"},
        // Codes that are no product code.
        {"bad-fraction-code.xlsx", "3|A|1000006,5|não é um valor inteiro válido"},
        {"bad-small-code.xlsx", "3|A|123|não é um código de produto (de 1.000.000 a 9.999.999)"},
        {"bad-text-code.csv", "3|A|10A|não é um valor inteiro válido"},
        // Texts the list would cut.
        {"bad-long-flag.xlsx", "3|J|ABCD|tem mais de 3 caracteres, o máximo de Flag1"},
        {"bad-long-abc.xlsx", "3|M|AB|tem mais de 1 caractere, o máximo de ABC"},
        {"bad-long-quantity.xlsx", "3|G|1234567|tem mais de 6 caracteres, o máximo de Quantidade"},
        // Cells with no value to read; a code formula does not end the walk.
        {"bad-formula.xlsx", "3|D||" + uncomputed},
        {"bad-formula-code.xlsx", "3|A||" + uncomputed},
        {"bad-formula.ods", "3|D||" + uncomputed},
        {"bad-utf8-store.xlsx",
         "3|B|VALDOR\uFFFD|não é um texto válido: tem bytes que não formam caracteres"},
        {"bad-empty-store.xlsx", "3|B||a empresa está vazia"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.workbook);
        open();
        importWorkbook(Generated(c.workbook));
        EXPECT_TRUE(reports.empty());
        EXPECT_EQ(notices(), QStringList{c.notice});
        EXPECT_EQ(codes(), (std::vector<qint64>{1000030, 1000020}));
        const QStringList n = c.notice.split('|');
        const QString text = n[2].isEmpty() ? QString() : "'" + n[2] + "' ";
        EXPECT_EQ(
            takeBoxes().back().toStdString(),
            NoticeBox(c.workbook, {"Linha 3, coluna " + n[1] + ": " + text + n[3]}).toStdString());
        EXPECT_TRUE(window->importedOtherStores().empty());
    }
    // The same shape with good values: the family of row 3 is listed.
    open();
    importWorkbook(Generated("good.xlsx"));
    EXPECT_TRUE(notices().empty());
    EXPECT_EQ(codes(), (std::vector<qint64>{1000030, 1000010, 7000010, 1000020}));
    EXPECT_EQ(takeBoxes(), std::vector<QString>{"open: " + settings.listFolder});
}

TEST_F(Import, RowsBelowTheEmptyCodeThatEndsTheWalkAreCounted) {
    importWorkbook(Generated("stop.csv"));
    EXPECT_EQ(list().rowCount(), 9);  // rows 2 to 10
    EXPECT_EQ(
        notices(),
        QStringList{
            "0|||a leitura parou na linha 11: código vazio; 60 linhas abaixo não foram lidas"});
    EXPECT_EQ(takeBoxes().back(),
              NoticeBox("stop.csv", {"a leitura parou na linha 11: código vazio; 60 linhas "
                                     "abaixo não foram lidas"}));
}

TEST_F(Import, TheWalkEndsAtTheSheetsLastRowAndAHeaderBeyondTheSheetIsTold) {
    // Rows 1 048 574 to 1 048 576, the last the sheet can have, are all read.
    writeColumns(QString(kColumns).arg(1).replace("Cabecalho=1", "Cabecalho=1048573"));
    importWorkbook(Generated("lastrow.xlsx"));
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(codes(), (std::vector<qint64>{1000030, 1000020, 1000050}));
    EXPECT_TRUE(notices().empty());

    for (const char* header : {"4", "50", "1048576", "2000000"}) {
        SCOPED_TRACE(header);
        open();
        writeColumns(
            QString(kColumns).arg(1).replace("Cabecalho=1", QString("Cabecalho=") + header));
        importWorkbook(Generated("good.xlsx"));
        EXPECT_TRUE(reports.empty());
        EXPECT_EQ(list().rowCount(), 0);
        EXPECT_EQ(notices(),
                  QStringList{QString("0|||\"Cabecalho\" em config_columns.ini é %1, mas a última "
                                      "linha da planilha é a 4: nenhuma linha foi lida")
                                  .arg(header)});
    }
    // A header row that cannot be says which key it is, and leaves the list.
    addByCode("1000050");
    writeColumns(QString(kColumns).arg(1).replace("Cabecalho=1", "Cabecalho=-1"));
    importWorkbook(Generated("good.xlsx"));
    EXPECT_EQ(reports, std::vector<std::string>{"Erro: \"Cabecalho\" em config_columns.ini é -1: a "
                                                "linha do cabeçalho não pode ser negativa"});
    EXPECT_EQ(codes(), std::vector<qint64>{1000050});
}

TEST_F(Import, ALongListOfNoticesShowsItsFirstTwentyAndCountsTheRest) {
    QFile csv(path("precos.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Código;Empresa;;Preço\r\n");
    for (int r = 2; r <= 26; ++r) csv.write("1000030;VALDOR;;dez\r\n");
    csv.write("1000050;VALDOR;;12,5\r\n");
    csv.close();
    importWorkbook(csv.fileName());
    EXPECT_EQ(window->importNotices().size(), 25u);
    EXPECT_EQ(codes(), std::vector<qint64>{1000050});
    QStringList lines;
    for (int r = 2; r <= 21; ++r)
        lines << QString("Linha %1, coluna D: 'dez' não é um valor numérico válido").arg(r);
    lines << "… e mais 5";
    EXPECT_EQ(takeBoxes().back(), NoticeBox("precos.csv", lines));

    // The next import starts with none.
    importWorkbook(Generated("good.xlsx"));
    EXPECT_TRUE(window->importNotices().empty());
}
