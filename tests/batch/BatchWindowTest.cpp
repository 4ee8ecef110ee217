/*
 * Drives the batch list window through its form, as a user would, and checks the list, the grid
 * model, the files and the Tabela rows that result. Rows come in two ways: addByCode goes through
 * the code panel and the store database, while postRow writes straight into the model. An answer
 * has to be queued before the click that opens its box. Texts of boxes pile up until takeBoxes()
 * empties them, and failures the window hands to its callback gather in reports.
 */
#include "BatchWindowFixture.h"
#include "FixturePaths.h"
#include "ListFields.h"
#include "ListFile.h"

#include <QFile>

using namespace precifix;
using precifix::test::BatchWindowFixture;
using precifix::test::Generated;
using precifix::test::RowTexts;

namespace {

// Adds what these tests need beyond the shared fixture: rows with chosen prices that need no
// product behind them, and a look at Tabela and at the grid's columns.
class BatchWindow : public BatchWindowFixture {
protected:
    // Posts a row as an import would, with its current slot-2 price.
    void postRow(qint64 code, double preco2) {
        // list() gives a const reference only, so a row has to go in through the model, which
        // passes this callback the draft and the new row's index.
        window->model().appendRow([&](BatchList& draft, int r) {
            draft.setValue(r, "Codigo", code);
            draft.setValue(r, "Preco2", preco2);
            // These three are filled so that a test can tell a cleared field from an untouched
            // one: Button1111 must null CustoSaida and Lucro and leave the 7.
            draft.setValue(r, "NovoPreco1", 7.0);
            draft.setValue(r, "CustoSaida", 5.0);
            draft.setValue(r, "Lucro", 3.0);
        });
    }

    QStringList tableCodes() {
        QStringList codes;
        // Sorted, so that the result can be compared with a fixed list whatever the order of the
        // inserts.
        for (const db::Row& r : db.query("SELECT Codigo FROM Tabela ORDER BY Codigo"))
            codes << r["Codigo"].toString();
        return codes;
    }

    bool percShown() {
        // The column is looked for by its title, because it is left out of the model while not
        // shown and so has no index to ask about.
        const auto& model = window->model();
        for (int c = 0; c < model.columnCount(); ++c)
            if (model.headerData(c, Qt::Horizontal, Qt::DisplayRole) == "Perc") return true;
        return false;
    }
};

}  // namespace

TEST_F(BatchWindow, StartsWithTheGridTheHiddenPanelsAndNaoCalcularDisabled) {
    EXPECT_EQ(form().caption(), "Calculo em Lote");
    EXPECT_FALSE((*this)["Panel2"].visible());
    EXPECT_FALSE((*this)["PopupMenu1"].visible());
    EXPECT_FALSE((*this)["eNaoCalcular"].enabled());
    EXPECT_TRUE((*this)["eCodigo"].rightToLeft());
    EXPECT_EQ((*this)["eQtd"].text(), "Qtd.: 0");
    EXPECT_EQ(form().focused()->name(), "DBGrid1");
    // The grid's columns, titles and marks; Perc only while eValor is not 0.
    const BatchListModel& model = window->model();
    QStringList titles;
    for (int c = 0; c < model.columnCount(); ++c)
        titles << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // The column numbers used in these tests count from 0 in this list: 5 is Flag 1, 9 is Gravado
    // (the field Calculado), 14 is Preco2 and 20 is NovoPreco2. A new column in the middle shifts
    // them all. ABC appears twice, at 8 and 12.
    EXPECT_EQ(
        titles.join(','),
        "Código,Cod Ref,Produto,Custo,Lucro,Flag 1,Flag 2,Flag 3,ABC,Gravado,Motivo,Tabela,ABC,"
        "Preco1,Preco2,Preco3,Preco4,Preco5,Preco6,Novo Preço 1,NovoPreco2,NovoPreco3,"
        "NovoPreco4,NovoPreco5,NovoPreco6,Qtd.");
    EXPECT_EQ(model.headerData(5, Qt::Horizontal, kColumnWidthRole), 45);
    EXPECT_EQ(model.headerData(9, Qt::Horizontal, kColumnWidthRole), 60);
    // A row has to exist first: in an empty model index(0, c) is invalid, and its flags and data
    // would say nothing about the column.
    postRow(1000010, 100);
    const auto editable = [&](int c) {
        return bool(model.flags(model.index(0, c)) & Qt::ItemIsEditable);
    };
    EXPECT_FALSE(editable(0));   // Codigo
    EXPECT_TRUE(editable(1));    // CodRef
    EXPECT_FALSE(editable(9));   // Calculado
    EXPECT_FALSE(editable(10));  // Motivo
    EXPECT_TRUE(editable(20));   // NovoPreco2
    EXPECT_EQ(model.data(model.index(0, 14), Qt::DisplayRole), "100,00");
    EXPECT_EQ(model.data(model.index(0, 5), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignHCenter | Qt::AlignVCenter);
}

TEST_F(BatchWindow, EnterAddsAProductByCodeForTheHandedOverStore) {
    // The percentage is typed before the code, because the new row takes its Perc from eValor.
    // Valor is the slot-2 price: the fixture gives this product Valdor1 = 20 and Valdor2 = 20 + 1
    // = 21. No NovoPreco shows in the row, since adding a product raises nothing yet.
    form().type((*this)["eValor"], "15");
    addByCode("1000020");
    EXPECT_TRUE(takeBoxes().empty());
    ASSERT_EQ(list().rowCount(), 1);
    // The product's current prices come along, as an import brings them.
    EXPECT_EQ(RowTexts(list()).front(),
              "Codigo=1000020 Produto=CAMARA ARO 18 PECA PRETO Valor=21 Perc=15 Empresa=VALDOR "
              "Preco1=20 Preco2=21 Preco3=22 Preco4=23 Preco5=24 Preco6=25");
    EXPECT_TRUE((*this)["btCalcular"].enabled());
    EXPECT_TRUE(window->CalculatePrices);
    EXPECT_EQ((*this)["eQtd"].text(), "Qtd.: 1");
    EXPECT_EQ((*this)["DBGrid1"].currentRow(), 0);
    // The code stays selected, so the next one is typed over it.
    EXPECT_EQ(form().focused()->name(), "eCodigo");
    EXPECT_TRUE((*this)["eCodigo"].selected());

    form().pressKey(Key::Escape, QChar(KeyChar::Escape));
    EXPECT_FALSE((*this)["Panel2"].visible());
}

TEST_F(BatchWindow, UnknownCodesEmptyCodesAndLettersAddNothing) {
    (*this)["btCalcular"].setEnabled(false);
    // The last code has 20 digits, more than a 64-bit integer holds, and must end as an unknown
    // code like the others. btCalcular is disabled beforehand, so that a failed entry that enabled
    // it would show.
    for (const char* code : {"4242424", "", "99999999999999999999"}) {
        addByCode(code);
        EXPECT_EQ(takeBoxes(), std::vector<QString>{"error: Código não encontrado"}) << code;
        EXPECT_TRUE(list().isEmpty());
        EXPECT_FALSE((*this)["btCalcular"].enabled()) << code;
        EXPECT_FALSE(window->CalculatePrices) << code;
        EXPECT_EQ(form().focused()->name(), "eCodigo");
    }
    // Letters never reach the box.
    form().type((*this)["eCodigo"], "1a0b0-0,0.3x0");
    // Signs and separators are dropped along with the letters, which leaves 1, 0, 0, 0, 0, 3, 0.
    EXPECT_EQ((*this)["eCodigo"].text(), "1000030");
}

TEST_F(BatchWindow, TodosRaisesTheSlot2PriceByThePercentage) {
    // The cases run one after the other on the same rows, and each starts again from Preco2 = 100,
    // not from the last result: after 110 a percentage of 0 gives 100, and -25 then gives 75, not
    // 82.5.
    struct Case {
        const char* percentage;
        double novoPreco2;
        bool percShown;
    } cases[] = {{"10", 110, true}, {"0", 100, false}, {"-25", 75, true}};
    postRow(1000010, 100);
    // A row without a current price: its NovoPreco2 has to stay 0 at every percentage.
    postRow(1000020, 0);
    (*this)["btCalcular"].setEnabled(false);
    for (const Case& c : cases) {
        form().type((*this)["eValor"], c.percentage);
        form().click((*this)["Button1111"]);
        EXPECT_DOUBLE_EQ(list().asFloat(0, "NovoPreco2"), c.novoPreco2) << c.percentage;
        EXPECT_EQ(list().asInteger(0, "Perc"), QString(c.percentage).toInt());
        EXPECT_TRUE(list().isNull(0, "CustoSaida"));
        EXPECT_TRUE(list().isNull(0, "Lucro"));
        EXPECT_DOUBLE_EQ(list().asFloat(0, "NovoPreco1"), 7);  // only slot 2 changes
        EXPECT_EQ(list().asFloat(1, "NovoPreco2"), 0);
        EXPECT_EQ(percShown(), c.percShown) << c.percentage;
        EXPECT_TRUE((*this)["btCalcular"].enabled());
        // The grid is back on the first row, although row 1 was the last one posted.
        EXPECT_EQ((*this)["DBGrid1"].currentRow(), 0);
    }
}

// A row added by code is raised from its current price, as an imported row.
TEST_F(BatchWindow, TodosRaisesARowAddedByCodeFromItsCurrentPrice) {
    // The code is entered before the percentage, so the 10 can only come from eValor at the moment
    // of the click. The base is the product's Valdor2, 21, which gives 23.1.
    addByCode("1000020");
    form().type((*this)["eValor"], "10");
    form().click((*this)["Button1111"]);
    EXPECT_DOUBLE_EQ(list().asFloat(0, "NovoPreco2"), 21 * 1.1);
    EXPECT_TRUE(list().isNull(0, "NovoPreco1"));
}

TEST_F(BatchWindow, LimparListaAsksAndDeletarItemRemovesTheCurrentRow) {
    for (qint64 code : {1000010, 1000020, 1000030}) postRow(code, 1);
    // The "no" must be queued before the click, which asks at once; all three rows then stay.
    ui.queueAnswer("no");
    form().click((*this)["Button2"]);
    EXPECT_EQ(takeBoxes(), std::vector<QString>{"question: Confirma limpar lista ativa?"});
    EXPECT_EQ(list().rowCount(), 3);

    form().selectRow((*this)["DBGrid1"], 1);
    form().click((*this)["Button6"]);
    ASSERT_EQ(list().rowCount(), 2);
    EXPECT_EQ(list().asInteger(1, "Codigo"), 1000030);
    EXPECT_EQ((*this)["DBGrid1"].currentRow(), 1);  // the row after the deleted one
    EXPECT_EQ((*this)["eQtd"].text(), "Qtd.: 2");

    ui.queueAnswer("yes");
    form().click((*this)["Button2"]);
    EXPECT_TRUE(list().isEmpty());
    EXPECT_FALSE((*this)["btCalcular"].enabled());
    EXPECT_EQ((*this)["eQtd"].text(), "Qtd.: 0");
    // BatchList::deleteRow throws on an empty list, so the click has to stop before calling it; an
    // exception passed on by the window would show in reports.
    form().click((*this)["Button6"]);  // nothing left to delete
    EXPECT_TRUE(reports.empty());
}

TEST_F(BatchWindow, EveryCloseWritesTheWorkingListAndExecutarRequestsTheRun) {
    const QString working = QDir(settings.listFolder).filePath("CalcTemp.xml");
    // An empty list still gives a file with the fields declared.
    form().click((*this)["btFechar"]);
    EXPECT_TRUE(form().closed());
    EXPECT_FALSE(window->RunRequested);
    QFile file(working);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is parsed directly here, so the field definitions compared are those the file
    // itself declares, not ones a list already had.
    const BatchList empty = ParseListFile(file.readAll());
    EXPECT_EQ(empty.fields(), ListFields());
    EXPECT_TRUE(empty.isEmpty());

    addByCode("1000010");
    form().click((*this)["btCalcular"]);
    EXPECT_TRUE(window->RunRequested);
    BatchList written;
    // btCalcular writes the working list too, so the file must now hold the row added after the
    // first close.
    ReadListFile(working, written);
    EXPECT_EQ(RowTexts(written), RowTexts(list()));
    // Closing by the frame keeps the last choice.
    form().reopen();
    // Neither reopen() nor a close by the frame resets RunRequested; the true left by btCalcular
    // is still there.
    form().close();
    EXPECT_TRUE(window->RunRequested);
}

TEST_F(BatchWindow, ASavedListOpensAgainWithTheSameRows) {
    // One row has new prices and a fraction, the other comes from the database without new prices,
    // so both kinds pass through the file.
    postRow(1000010, 12.5);
    addByCode("1000030");
    // The name is typed without an extension and may hold a space; the file opened below is
    // "Semana 12.xml".
    ui.queueAnswer("Semana 12");
    form().click((*this)["Button3"]);
    EXPECT_EQ(takeBoxes(), (std::vector<QString>{"input: Digite o nome do arquivo a ser salvo",
                                                 "info: Lista Salva"}));
    const QStringList saved = RowTexts(list());
    // The list is emptied first, so that equal rows afterwards can only have come from the file.
    ui.queueAnswer("yes");
    form().click((*this)["Button2"]);

    ui.queueAnswer(QDir(settings.listFolder).filePath("Semana 12.xml"));
    form().click((*this)["Button4"]);
    EXPECT_EQ(RowTexts(list()), saved);
    EXPECT_EQ(list().fields(), ListFields());
    EXPECT_EQ((*this)["eQtd"].text(), "Qtd.: 2");
    // List files come first in the dialog, the workbooks after them.
    const UiPort::FileDialog& dialog = ui.fileDialogs().back();
    EXPECT_EQ(dialog.filters, (QStringList{"*.xml", "*.xlsx", "*.xls"}));
    EXPECT_EQ(dialog.folder, settings.listFolder);

    // A file that is no list empties the list and is reported.
    ui.queueAnswer(Generated("xlsxwriter.xlsx"));
    form().click((*this)["Button4"]);
    EXPECT_TRUE(list().isEmpty());
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(BatchWindow, SalvarRefusesNamesThatAreNoPlainName) {
    postRow(1000010, 1);
    // Both kinds of slash are refused, as is ".." anywhere in the name, even inside "a..b", and a
    // name of blanks only.
    for (const char* name : {"../fora", "sub/lista", "sub\\lista", "..", "a..b", "  "}) {
        ui.queueAnswer(name);
        form().click((*this)["Button3"]);
        const auto boxes = takeBoxes();
        // Two boxes for each name: the input that asks for it, then the error.
        ASSERT_EQ(boxes.size(), 2u) << name;
        EXPECT_TRUE(boxes[1].startsWith("error: Nome de arquivo inválido")) << name;
    }
    // Giving up is no error: only the input box is shown.
    ui.queueAnswer("cancel");
    form().click((*this)["Button3"]);
    EXPECT_EQ(takeBoxes().size(), 1u);
    // "../fora" would land here, one level above the list folder. The list folder itself is
    // searched with QDir::Hidden, because a name that starts with a dot, such as "...xml" made
    // from "..", would otherwise not be listed.
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.xml"}).isEmpty());
    EXPECT_TRUE(
        QDir(settings.listFolder).entryList({"*.xml"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(BatchWindow, NaoCalcularLocksPermitirLucroNegativo) {
    (*this)["eNaoCalcular"].setEnabled(true);
    // The box starts disabled, and a disabled control ignores clicks, so it is enabled by hand
    // first. Each click then toggles it.
    form().click((*this)["eNaoCalcular"]);
    EXPECT_TRUE(window->naoCalcular());
    EXPECT_FALSE((*this)["eLucroNegativo"].enabled());
    form().click((*this)["eNaoCalcular"]);
    EXPECT_TRUE((*this)["eLucroNegativo"].enabled());
}

TEST_F(BatchWindow, TirarTabelaRemovesTheListedFamiliesPromotionalRows) {
    // Three rows belong to family 1000010, two to 1000020, and 5000030 to a family that is never
    // put in the list. Promocao is '50000' in every row, so it cannot be what picks the rows for
    // the other menu items.
    for (const auto& [codigo, codref] : std::vector<std::pair<int, int>>{{1000010, 1000010},
                                                                         {5000010, 1000010},
                                                                         {7000010, 1000010},
                                                                         {1000020, 1000020},
                                                                         {9000020, 1000020},
                                                                         {5000030, 1000030}})
        db.execute("INSERT INTO Tabela (Codigo, CodRef, Promocao) VALUES (:c, :r, '50000')",
                   {{"c", codigo}, {"r", codref}});
    addByCode("1000010");
    addByCode("1000020");
    addByCode("5000010");  // a member's code: no family of its own
    // Drops any boxes left from the entries, so that the question below is compared alone.
    takeBoxes();

    form().click((*this)["btnPromo"]);
    const QRect button = (*this)["btnPromo"].geometry();
    EXPECT_TRUE((*this)["PopupMenu1"].visible());
    EXPECT_EQ((*this)["PopupMenu1"].geometry().topLeft(),
              QPoint(button.left(), button.bottom() + 1));
    ui.queueAnswer("no");
    form().click((*this)["mi70000"]);
    EXPECT_FALSE((*this)["PopupMenu1"].visible());
    EXPECT_EQ(
        takeBoxes(),
        std::vector<QString>{"question: Deseja remover estes produtos da tabela 70.000 na empresa "
                             "VALDOR?"});
    // After the "no" all six rows are still there.
    EXPECT_EQ(tableCodes().size(), 6);

    // The count is of the rows removed, not of the list's rows. TODAS keeps
    // the row of the reference code itself, and other families'.
    struct Case {
        // The cases build on each other. The first removes 7000010, the only listed row of that
        // table; the second finds none left. The last then removes 5000010 and 9000020, hence 2:
        // 1000010 and 1000020 are reference codes, and 5000030 belongs to 1000030, which is not
        // listed.
        const char* item;
        const char* said;
        QStringList left;
    } const cases[] = {
        {"mi70000",
         "1 produtos foram removidos da tabela 70.000",
         {"1000010", "1000020", "5000010", "5000030", "9000020"}},
        {"mi70000",
         "Nenhum produto para ser removido da tabela 70.000",
         {"1000010", "1000020", "5000010", "5000030", "9000020"}},
        {"miTodas",
         "2 produtos foram removidos da tabela TODAS",
         {"1000010", "1000020", "5000030"}},
    };
    for (const Case& c : cases) {
        form().click((*this)["btnPromo"]);
        form().click((*this)[c.item]);
        EXPECT_EQ(takeBoxes().back(), QString("info: ") + c.said) << c.item;
        EXPECT_EQ(tableCodes(), c.left) << c.item;
    }

    // With the connection closed the removal fails. The window tells this in an error box of its
    // own, and reports stays empty to the end of the test.
    db.disconnect();
    form().click((*this)["btnPromo"]);
    form().click((*this)["mi50000"]);
    EXPECT_EQ(takeBoxes().back(),
              "error: Ocorreu algum erro ao tenter remover os produtos da tabela 50.000");
    db.connect();

    // An empty list names no family, and the window answers as it does when no row matches.
    ui.queueAnswer("yes");
    form().click((*this)["Button2"]);
    form().click((*this)["btnPromo"]);
    form().click((*this)["mi90000"]);
    EXPECT_EQ(takeBoxes().back(), "info: Nenhum produto para ser removido da tabela 90.000");
    EXPECT_TRUE(reports.empty());
}

TEST_F(BatchWindow, AGridEditIsReadAsTheFieldReadsIt) {
    postRow(1000010, 1);
    BatchListModel& model = window->model();
    EXPECT_TRUE(model.setData(model.index(0, 20), "12,5", Qt::EditRole));  // NovoPreco2
    EXPECT_DOUBLE_EQ(list().asFloat(0, "NovoPreco2"), 12.5);
    EXPECT_TRUE(model.setData(model.index(0, 5), "SIM", Qt::EditRole));  // Flag1
    EXPECT_EQ(list().asString(0, "Flag1"), "SIM");
    EXPECT_TRUE(reports.empty());
    // The point is not read as a decimal mark, nor skipped to give 125: the edit is refused and
    // the 12,5 entered before stays.
    EXPECT_FALSE(model.setData(model.index(0, 20), "12.5", Qt::EditRole));
    EXPECT_FALSE(model.setData(model.index(0, 1), "abc", Qt::EditRole));  // CodRef
    EXPECT_FALSE(model.setData(model.index(0, 0), "1", Qt::EditRole));    // read-only
    EXPECT_DOUBLE_EQ(list().asFloat(0, "NovoPreco2"), 12.5);
    // Three edits were refused but only two reported, "12.5" and "abc"; the read-only column turns
    // its edit down silently.
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(BatchWindow, RowsHeldBackJoinTheGridTogether) {
    BatchListModel& model = window->model();
    // Collects the first and last row of each insertion the model announces, which is all a view
    // learns of new rows.
    std::vector<std::pair<int, int>> inserted;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) {
                         inserted.push_back({first, last});
                     });
    postRow(1000010, 1);
    model.holdAppends(true);
    postRow(1000020, 2);
    postRow(1000030, 3);
    // While appends are held the list runs ahead of the model, 3 rows against 1, so an index valid
    // in the list may have no row in the grid yet.
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(list().rowCount(), 3);
    model.showHeldRows();
    postRow(1000050, 4);
    model.holdAppends(false);
    EXPECT_EQ(model.rowCount(), 4);
    // The two held rows are announced as one range, {1, 2}. showHeldRows() does not end the hold:
    // the fourth row waits as well, until holdAppends(false) shows it as {3, 3}.
    EXPECT_EQ(inserted, (std::vector<std::pair<int, int>>{{0, 0}, {1, 2}, {3, 3}}));
    EXPECT_EQ(model.data(model.index(3, 0), Qt::DisplayRole), "1000050");
}
