/*
 * Drives the batch window through one scripted session: a row added by code, a workbook import, a
 * save under a name and a calculation that is left unconfirmed. The fixture lays down the
 * configuration files and two products, then opens the window again for ANA. Printed values, grid
 * rows and message boxes land in one transcript, which is compared as a single string, so the
 * order of the boxes is checked along with their text. A separate test covers the store code
 * mapping and needs no window.
 */
#include "AutomaticRun.h"
#include "ColumnConfig.h"
#include "WindowFixture.h"

using namespace precifix;
using precifix::test::WindowFixture;

namespace {

// "Automático" as a clerk who may save uses it, with the list folder and the
// column layout of the import fixtures beside the databases.
class BatchSession : public WindowFixture {
protected:
    // The base SetUp creates valdor.fdb with its schema, so it has to run before the products can
    // be inserted here.
    void SetUp() override {
        WindowFixture::SetUp();
        writeFile("precifix.ini", "[Precifix]\r\nListFolder=" + path("listas") + "\r\n");
        // Preco2=D sends column D of the workbook to the new price 2. In the grid below that is
        // 109,90 for product 1000010 and 75,25 for 1000030, both under NovoPreco2.
        writeFile(ColumnConfig::kFileName,
                  "[LINHA]\r\nCabecalho=1\r\n[COLUNA]\r\nCodigo=A\r\nEmpresa=B\r\n"
                  "[NORMAL]\r\nPreco2=D\r\nRegraPrecoCalculo=1\r\n");
        db::Database store;
        store.setDatabaseName(path("valdor.fdb"));
        store.setCredentials("SYSDBA", "");
        store.connect();
        // Just these two codes are inserted, so other codes in the workbook, such as 1000020, come
        // back as not found. The price of 50 is what the grid shows as Preco2 50,00.
        for (const int code : {1000010, 1000030})
            store.execute(
                "INSERT INTO Produtos (Codigo, Codigo_Referencia, tabela, Nome, Tipo, Cor, Valdor2)"
                " VALUES (:c, :c, 'NR', 'PNEU', 'ARO 18', 'PRETO', 50)",
                {{"c", code}});
        // The base fixture has already opened a window for MARIA, who may not save. Opening again
        // here, after the files are written, gives the new window both the right and the
        // configuration.
        open("ANA");
    }
};

}  // namespace

// The last two cases guard against a mapping that is too broad: a prefixed code and a plain one
// must pass through unchanged.
TEST(AutomaticRun, HandsTheBatchWindowTheStoreAsTheListsSpellIt) {
    EXPECT_EQ(BatchStoreCode("TIBAÇUNA"), "TIBACUNA");
    EXPECT_EQ(BatchStoreCode("SOLIMBAG"), "SOLIMBA");
    EXPECT_EQ(BatchStoreCode("KX-SOLIMBA"), "KX-SOLIMBA");
    EXPECT_EQ(BatchStoreCode("VALDOR"), "VALDOR");
}

// Each answer is queued before the click that raises its dialog: the workbook path ahead of btOk,
// the list name ahead of Button3. Nothing is queued for btCalcular.
TEST_F(BatchSession, AScriptBuildsAListByCodeImportsAWorkbookSavesItAndExecutes) {
    const QString workbook = PRECIFIX_GENERATED_FIXTURES "/import-xlsxwriter.xlsx";
    const QString out =
        run("click Button5\n"
            "print eQtd\n"
            "state btCalcular\n"
            "click Button8\n"
            "type eCodigo 1000030\n"
            "key Enter\n"
            "rows DBGrid1\n"
            "answer " +
            workbook +
            "\n"
            "click Button1\n"
            "print eCodigo eCabecalho\n"
            "click btOk\n"
            "rows DBGrid1\n"
            "answer semana\n"
            "click Button3\n"
            "click btCalcular\n"
            "print focus\n");
    EXPECT_EQ(status, 0) << driver.error().toStdString();
    const QString header =
        "Código | Cod Ref | Produto | Custo | Lucro | Flag 1 | Flag 2 | Flag 3 | ABC | Gravado | "
        "Motivo | Tabela | ABC | Preco1 | Preco2 | Preco3 | Preco4 | Preco5 | Preco6 | "
        "Novo Preço 1 | NovoPreco2 | NovoPreco3 | NovoPreco4 | NovoPreco5 | NovoPreco6 | Qtd.\n";
    const QString imported =
        " | PNEU ARO 18 PRETO |  |  |  |  |  | - |  |  |  | - | 0,00 | 50,00 | "
        "0,00 | 0,00 | 0,00 | 0,00 | 0,00 | %1 | 0,00 | 0,00 | 0,00 | 0,00 | \n";
    EXPECT_EQ(out,
              "eQtd=Qtd.: 0\n"
              "btCalcular enabled=0 readonly=0 visible=1 tabstop=1 color=#FFFFFF "
              "fontcolor=#000000\n"
              "DBGrid1 rows=1 current=1\n" +
                  header +
                  // A row added by code carries the product's current prices.
                  "1000030 |  | PNEU ARO 18 PRETO |  |  |  |  |  |  |  |  |  |  | 0,00 | 50,00 | "
                  "0,00 | 0,00 | 0,00 | 0,00 |  |  |  |  |  |  | \n"
                  // The column dialog's names come first while it is open.
                  "eCodigo=A\neCabecalho=1\n"
                  "box open \"Abrir\" \"" +
                  path("listas") +
                  "\"\n"
                  "box error \"Erro\" \"Código 1000020 não encontrado\"\n"
                  "box error \"Erro\" \"Código 1234567 não encontrado\"\n"
                  "box error \"Erro\" \"Código 1000050 não encontrado\"\n"
                  "box error \"Erro\" \"Código 0 não encontrado\"\n"
                  // The row below the one that ends the walk is not read: the buyer is told.
                  "box error \"Erro\" \"Nem tudo da planilha import-xlsxwriter.xlsx entrou na "
                  "lista:\\na leitura parou na linha 8: código vazio; 1 linha abaixo não foi "
                  "lida\"\n"
                  "DBGrid1 rows=2 current=2\n" +
                  header + "1000010 | 1000010" + imported.arg("109,90") + "1000030 | 1000030" +
                  imported.arg("75,25") +
                  "box input \"Salvar Arquivo\" \"Digite o nome do arquivo a ser salvo\"\n"
                  "box info \"Informação\" \"Lista Salva\"\n"
                  // Unanswered, the confirmation takes its default: No.
                  "box question \"Confirmação\" \"Deseja calcular todos os 2 itens?\"\n"
                  "focus=eCodigo\n");
    EXPECT_TRUE(QFile::exists(path("listas/semana.xml")));
    // CalcTemp.xml is there even though the calculation was not confirmed.
    EXPECT_TRUE(QFile::exists(path("listas/CalcTemp.xml")));
    // Loading a product by hand afterwards takes every step again.
    EXPECT_FALSE(window->flags().batch);
}
