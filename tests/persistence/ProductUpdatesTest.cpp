/*
 * Switches automatic calculation and the web-shop mark on the loaded sheet and checks in the
 * database which products and table rows change. Both switches act on the whole family of the
 * product shown and have to leave other families alone, so two of the tests keep a second family
 * beside it. Whole columns are compared as one text, which also covers the products that must stay
 * as they were.
 */
#include "ModuleFlags.h"
#include "SheetCatalogue.h"
#include "SheetWritesFixture.h"

// Automatic calculation and the web shop, switched on the sheet.
namespace {

using namespace precifix;
using namespace precifix::test;

class ProductUpdatesTest : public SheetWritesFixture {
protected:
    void addRow(qint64 code, qint64 reference, const QString& promocao) {
        exec("valdor.fdb",
             "insert into Tabela (Codigo, Promocao, Loja, CodRef) values (:c, :p, 'BRAVELO', :r)",
             {{"c", code}, {"p", promocao}, {"r", reference}});
    }

    // A column of every product, by code: "1000001=SIM 5000001=SIM ...".
    QString column(const QString& name) {
        // The name is spliced into the SQL, so pass only a literal column name. A product without
        // a value prints nothing after the sign, as in "1000002=".
        QStringList values;
        for (const db::Row& r :
             query("select Codigo, " + name + " as v from Produtos order by Codigo"))
            values << r["Codigo"].toString() + "=" + r["v"].toString();
        return values.join(' ');
    }

    // How many of the tables' check boxes, links, value and quantity fields are enabled.
    int enabledTableControls() {
        // Goes through the table list rather than fixed names, so the 25 expected after SIM
        // changes when a table gains or loses a field.
        int n = 0;
        for (const PromotionalTable& t : kPromotionalTables) {
            QStringList names{NameOf(t.checkBox), NameOf(t.codeLink)};
            for (const NumberField v : t.valueFields) names << NameOf(v);
            for (const NumberField q : t.quantityFields) names << NameOf(q);
            for (const QString& name : names) n += form()[name].enabled() ? 1 : 0;
        }
        return n;
    }
};

TEST_F(ProductUpdatesTest, NaoReleasesTheFamilysTablesAndSimEnablesThemWritingNoRow) {
    addProduct(1000002);
    // Refers the product to itself, which puts it in a second family that the switch must not
    // touch.
    exec("valdor.fdb", "update Produtos set Codigo_Referencia = 1000002 where Codigo = 1000002");
    addRow(5000001, 1000001, "50000");
    addRow(7000001, 1000001, "70000");
    addRow(6000001, 1000001, "INDICAR");  // no box shows it; its handler runs all the same
    addRow(5000002, 1000002, "50000");    // another family's
    load(1000001);

    // Panel1 still carries its last progress text although the panel is hidden again, so that text
    // can be checked after the run.
    EXPECT_EQ(play("select eAutomatico NAO\nprint focus Panel1\n"),
              "focus=eDataEntrada\nPanel1=Gravando dados na loja VALDOR da tabela 90 000\n");
    EXPECT_FALSE(form()["Panel1"].visible());
    EXPECT_EQ(tableRows(), QStringList({"5000002:50000"}));
    EXPECT_EQ(column("Calc_Auto"),
              "1000001=NAO 1000002= 5000001=NAO 6000001=NAO 7000001=NAO 8000001=NAO");
    EXPECT_EQ(enabledTableControls(), 0);
    // With this flag set a box may write its table row without a mouse press; SIM clears it below.
    EXPECT_TRUE(window->flags().tableWrite);
    load(1000001);
    EXPECT_EQ(play("print eAutomatico cb50000\n"), "eAutomatico=NAO\ncb50000=unchecked\n");
    EXPECT_EQ(enabledTableControls(), 0);

    addRow(7000001, 1000001, "70000");  // as a save would
    // SIM only opens the controls: the row just added is the one found afterwards, and the
    // family's other rows do not come back.
    EXPECT_EQ(play("select eAutomatico SIM\nprint focus\n"), "focus=eDataEntrada\n");
    EXPECT_EQ(tableRows(), QStringList({"5000002:50000", "7000001:70000"}));
    EXPECT_EQ(column("Calc_Auto"),
              "1000001=SIM 1000002= 5000001=SIM 6000001=SIM 7000001=SIM 8000001=SIM");
    EXPECT_EQ(enabledTableControls(), 25);
    EXPECT_FALSE(window->flags().tableWrite);
    load(1000001);
    EXPECT_EQ(play("print eAutomatico cb70000\n"), "eAutomatico=SIM\ncb70000=checked\n");
    EXPECT_EQ(boxTexts(), QStringList());
}

TEST_F(ProductUpdatesTest, TheWebShopMarkIsWrittenForTheFamilyWhenTheClerkTogglesIt) {
    for (qint64 code : {1000002, 5000002}) {
        addProduct(code);
        exec("valdor.fdb", "update Produtos set Codigo_Referencia = 1000002 where Codigo = :c",
             {{"c", code}});
    }
    // The two families start with opposite marks, so moving between them makes the load change the
    // box.
    exec("valdor.fdb", "update Produtos set Site = iif(Codigo_Referencia = 1000002, 'S', 'N')");
    const QString before = column("Site");
    // The loads tick and untick the box while lblCodigo still names the
    // family before: neither family changes.
    load(1000001);
    load(1000002, 1000002);
    EXPECT_TRUE(form()["eECommerce"].checked());
    load(1000001);
    EXPECT_FALSE(form()["eECommerce"].checked());
    EXPECT_EQ(column("Site"), before);

    run("click eECommerce\n");
    EXPECT_EQ(column("Site"),
              "1000001=S 1000002=S 5000001=S 5000002=S 6000001=S 7000001=S 8000001=S");
    // The space bar must write for the whole family just as the click did.
    run("focus eECommerce\nkey \" \"\n");
    EXPECT_EQ(column("Site"),
              "1000001=N 1000002=S 5000001=N 5000002=S 6000001=N 7000001=N 8000001=N");
    run("click eECommerce\n");
    load(7000001);
    EXPECT_TRUE(form()["eECommerce"].checked());
    EXPECT_EQ(boxTexts(), QStringList());
}

TEST_F(ProductUpdatesTest, OnceTheFocusIsBackInTheCodeTheFamilyShownBeforeIsNotWritten) {
    exec("valdor.fdb", "insert into Tabela (Codigo, Promocao) values (5000001, '50000')");
    load(1000001);
    // Both columns are read before any switch is played, since the checks below expect no change
    // at all.
    const QString automatic = column("Calc_Auto"), site = column("Site");
    // The reset on entering the code clears the family from the screen too.
    EXPECT_EQ(play("focus eCodigo\nprint lblCodigo\nselect eAutomatico NAO\nclick eECommerce\n"
                   "type ePromoComissao 9\nfocus ePromoComissao\nfocus eQuantMaxima\n"),
              "lblCodigo=\n");
    EXPECT_EQ(column("Calc_Auto"), automatic);
    EXPECT_EQ(column("Site"), site);
    EXPECT_EQ(tableRows(), QStringList({"5000001:50000"}));
    // A commission typed and left on the cleared sheet must leave no row here.
    EXPECT_TRUE(query("select * from N_Promocao").empty());
}

}  // namespace
