/*
 * Builds the batch list window and carries out its buttons. The constructor creates the controls,
 * wires their handlers and reads the saved column layout. Rows come from a typed code, an import
 * or a list file and are written through model_, which works on list_; the handlers then bring the
 * grid's row and the count label into line with list_. "Executar" and "Fechar" record the choice
 * in RunRequested before closing, and the close handler writes the working list unless this is a
 * dry run.
 */
#include "ULote.h"

#include "Database.h"
#include "ImportSpreadsheet.h"
#include "Keys.h"
#include "ListFile.h"
#include "ListFolder.h"
#include "Settings.h"
#include "UiPort.h"

#include <QDir>

#include <limits>

namespace precifix {
namespace {

using Column = BatchListModel::Column;

// DBGrid1's columns, left to right.
std::vector<Column> GridColumns() {
    constexpr Qt::Alignment centred = Qt::AlignHCenter;
    std::vector<Column> columns{
        {"Codigo", "Código", 64, {}, true},      {"CodRef", "Cod Ref", 64, {}, false},
        {"Produto", "Produto", 280, {}, true},   {"Perc", "Perc", 40, {}, true},
        {"CustoSaida", "Custo", 64, {}, true},   {"Lucro", "Lucro", 64, {}, true},
        {"Flag1", "Flag 1", 45, centred, false}, {"Flag2", "Flag 2", 45, centred, false},
        {"Flag3", "Flag 3", 45, centred, false}, {"ABC", "ABC", 45, centred, false},
        {"Calculado", "Gravado", 60, {}, true},  {"Motivo", "Motivo", 280, {}, true},
        {"Tabela", "Tabela", 45, {}, false},     {"ABC", "ABC", 40, {}, false},
    };
    // Field and title are both "Preco1" to "Preco6" here; in the next loop only the first new
    // price gets a title of its own, "Novo Preço 1".
    for (int i = 1; i <= 6; ++i) {
        const QString field = QString("Preco%1").arg(i);
        columns.push_back({field, field, 72, {}, false});
    }
    for (int i = 1; i <= 6; ++i) {
        const QString field = QString("NovoPreco%1").arg(i);
        columns.push_back({field, i == 1 ? QString("Novo Preço 1") : field, 80, {}, false});
    }
    columns.push_back({"Quantidade", "Qtd.", 45, Qt::AlignRight, false});
    return columns;
}
// The zero-based place of "Perc" in GridColumns: Codigo is 0, CodRef 1, Produto 2, Perc 3.
// Inserting or moving a column before it means changing this number, or ShowPercColumn hides the
// wrong column.
constexpr int kPercColumn = 3;

// The six prices come along: a row added by code carries the product's
// current prices, as an imported row does.
const QString kProductByCode = QStringLiteral(
    "Select Codigo, Nome, Tipo, Cor, Fabricante, Valdor1, Valdor2, Valdor3, Valdor4, Valdor5, "
    "Valdor6 From Produtos Where Codigo = :Codigo");

// One entry of the "Tirar Tabela" menu: the control's name, the word shown on the item and in the
// messages, and the SQL that narrows the DELETE. The condition starts with AND because
// RemoveFromTable appends it to a WHERE clause.
struct MenuItem {
    const char* name;
    const char* word;
    const char* condition;
};
// The first entry takes the focus when the menu opens. "TODAS" spares rows whose CODIGO equals
// their CODREF; the others pick an inclusive range of CODIGO, so 5999999 falls under "50.000" and
// 6000000 under "60.000".
const MenuItem kMenuItems[] = {
    {"miTodas", "TODAS", "AND CODIGO <> CODREF"},
    {"mi50000", "50.000", "AND CODIGO BETWEEN 5000000 AND 5999999"},
    {"mi60000", "60.000", "AND CODIGO BETWEEN 6000000 AND 6999999"},
    {"mi70000", "70.000", "AND CODIGO BETWEEN 7000000 AND 7999999"},
    {"mi80000", "80.000", "AND CODIGO BETWEEN 8000000 AND 8999999"},
    {"mi90000", "90.000", "AND CODIGO BETWEEN 9000000 AND 9999999"},
};

// Return and Escape pass along with the digits because the code box acts on them: one adds the
// product, the other hides the panel. A minus sign does not pass.
bool IsCodeKey(QChar key) {
    return (key >= u'0' && key <= u'9') || key == KeyChar::Back || key == KeyChar::Return ||
           key == KeyChar::Escape;
}

// The user types a list's name, never a path: a separator or ".." would
// put the file outside the list folder.
bool IsPlainListName(const QString& name) {
    // A name of blanks alone is refused too. The ".." test looks anywhere in the name, so "a..b"
    // is refused although it holds no separator.
    return !name.trimmed().isEmpty() && !name.contains('/') && !name.contains('\\') &&
           !name.contains("..");
}

}  // namespace

// Members are initialised in the order the class declares them: context_ before form_, which uses
// its ui, and list_ before model_, which works on it. Reordering the declarations would break
// this.
TFrmLote::TFrmLote(BatchContext context)
    : context_(std::move(context)), form_("TFrmLote", context_.ui), model_(list_, GridColumns()) {
    FormCreate();
}

// Creates each control before anything that refers to it and keeps pointers to those the handlers
// need later. The handlers capture this, which is why the window must stay where it was
// constructed.
void TFrmLote::FormCreate() {
    form_.setCaption("Calculo em Lote");
    form_.setClientSize(QSize(1000, 560));
    form_.onException = context_.report;
    form_.onClose = [this] { FormClose(); };
    model_.onEditFailure = context_.report;

    Control& top = form_.add("Panel1", ControlKind::Panel);
    Control& importar = form_.add("Button1", ControlKind::Button, &top);
    importar.setText("Importar Excel");
    importar.onClick = [this] { Button1Click(); };
    Control& promo = form_.add("btnPromo", ControlKind::Button, &top);
    promo.setText("Tirar Tabela");
    promo.onClick = [this] { btnPromoClick(); };
    Control& naoCalcular = form_.add("eNaoCalcular", ControlKind::CheckBox, &top);
    naoCalcular.setText("Não calcular");
    naoCalcular.setEnabled(false);
    naoCalcular.onClick = [this] { eNaoCalcularClick(); };
    naoCalcular_ = &naoCalcular;
    lucroNegativo_ = &form_.add("eLucroNegativo", ControlKind::CheckBox, &top);
    lucroNegativo_->setText("Permitir Lucro Negavito");
    linha_ = &form_.add("lblLinha", ControlKind::Label, &top);
    promo_ = &promo;

    Control& grid = form_.add("DBGrid1", ControlKind::Grid);
    grid_ = &grid;
    grid.setModel(&model_);
    grid.onEnter = [this] { HideCodeEntry(); };
    // Carries the clicked row from the grid to the list, the opposite direction of SyncGridRow.
    // The range check leaves the list's current row alone when the grid has none, as with an empty
    // list.
    grid.onClick = [this] {
        const int row = grid_->currentRow();
        if (row >= 0 && row < list_.rowCount()) list_.setCurrentRow(row);
    };

    Control& bottom = form_.add("Panel3", ControlKind::Panel);
    form_.add("Label1", ControlKind::Label, &bottom).setText("Aumentar");
    Control& valor = form_.add("eValor", ControlKind::SpinBox, &bottom);
    valor_ = &valor;
    valor.setText("0");
    // Lets through digits, the minus sign for a reduction, and backspace; any other key is
    // replaced by a null character.
    valor.onKeyPress = [](QChar& key) {
        if (!((key >= u'0' && key <= u'9') || key == u'-' || key == KeyChar::Back)) key = QChar();
    };
    form_.add("Label2", ControlKind::Label, &bottom).setText("%");
    // Takes the handler as a member pointer, so each button of the bottom bar is one line. It
    // returns the control for callers that go on to disable it or keep its address.
    const auto addButton = [&](const char* name, const char* text,
                               void (TFrmLote::*click)()) -> Control& {
        Control& button = form_.add(name, ControlKind::Button, &bottom);
        button.setText(text);
        button.onClick = [this, click] { (this->*click)(); };
        return button;
    };
    addButton("Button1111", "Todos", &TFrmLote::Button1111Click);
    quantidade_ = &form_.add("eQtd", ControlKind::Label, &bottom);
    quantidade_->setText("Qtd.: 0");
    addButton("Button8", "Inserir Item", &TFrmLote::Button8Click);
    addButton("Button2", "Limpar Lista", &TFrmLote::Button2Click);
    addButton("Button6", "Deletar Item", &TFrmLote::Button6Click);
    // Disabled in a dry run; Button3Click tests the same flag again, so a call by another route
    // writes nothing either.
    addButton("Button3", "Salvar", &TFrmLote::Button3Click).setEnabled(!context_.dryRun);
    addButton("Button4", "Abrir", &TFrmLote::Button4Click);
    executar_ = &addButton("btCalcular", "Executar", &TFrmLote::btCalcularClick);
    addButton("btFechar", "Fechar", &TFrmLote::btFecharClick);

    Control& entry = form_.add("Panel2", ControlKind::Panel);
    codeEntry_ = &entry;
    entry.setText("Digite o código e tecle ENTER   ");
    entry.setVisible(false);
    Control& codigo = form_.add("eCodigo", ControlKind::Edit, &entry);
    codigo_ = &codigo;
    codigo.setLabel("Código ");
    codigo.setRightToLeft(true);
    codigo.onKeyPress = [this](QChar& key) { eCodigoKeyPress(key); };
    codigo.onKeyDown = [this](int& key) { eCodigoKeyDown(key); };
    Control& close = form_.add("Button9", ControlKind::Button, &entry);
    close.setText("Fechar (esc)");
    close.onClick = [this] { HideCodeEntry(); };

    Control& menu = form_.add("PopupMenu1", ControlKind::Panel);
    menu_ = &menu;
    menu.setVisible(false);
    for (const MenuItem& m : kMenuItems) {
        Control& item = form_.add(m.name, ControlKind::Button, &menu);
        item.setText(m.word);
        // The entry is captured by copy, as m is only the loop's reference; its pointers lead to
        // string literals, which live as long as the program.
        item.onClick = [this, m] { RemoveFromTable(m.word, m.condition); };
        item.onKeyDown = [this](int& key) {
            if (key == Key::Escape) menu_->setVisible(false);
        };
    }

    // Needs valor_, which is set by now. The box starts at "0", so the Perc column starts hidden.
    ShowPercColumn();
    ReadColumnConfig(QDir(context_.configFolder).filePath(ColumnConfig::kFileName), columnConfig_);
    // Stays after the code panel is created: entering the grid runs HideCodeEntry, which uses
    // codeEntry_.
    form_.setFocus(grid);
}

// Text that does not parse as an integer counts as 0, so callers need no error path.
qint64 TFrmLote::percentage() const { return ParseInteger(valor_->text()).value_or(0); }

void TFrmLote::ShowPercColumn() { model_.setColumnShown(kPercColumn, percentage() != 0); }

void TFrmLote::EnableRunForRows() { executar_->setEnabled(!list_.isEmpty()); }

// The order matters: the grid's row and the count are both read from the list, so the list is
// emptied first.
void TFrmLote::ClearList() {
    model_.clear();
    SyncGridRow();
    ShowCount();
}

void TFrmLote::ShowCount() { quantidade_->setText(QString("Qtd.: %1").arg(list_.rowCount())); }

void TFrmLote::SyncGridRow() { grid_->setCurrentRow(list_.currentRow()); }

// Sets the list's current row first, since SyncGridRow copies that row to the grid.
void TFrmLote::RowPosted(int row) {
    list_.setCurrentRow(row);
    SyncGridRow();
    ShowCount();
}

void TFrmLote::ShowProgress(const QString& text) { linha_->setText(text); }

void TFrmLote::Button1Click() {
    // The import lets the window repaint between rows; a click that gets
    // through meanwhile must not start a second one inside it.
    if (importing_) return;
    importing_ = true;
    // The flag is reset on the failure path as well before the exception goes on; left set, it
    // would make every later click on the import button return at once.
    try {
        ImportSpreadsheet(*this).run();
    } catch (...) {
        importing_ = false;
        throw;
    }
    importing_ = false;
}

void TFrmLote::Button8Click() {
    codeEntry_->setVisible(true);
    form_.setFocus(*codigo_);
}

void TFrmLote::HideCodeEntry() { codeEntry_->setVisible(false); }

void TFrmLote::eCodigoKeyPress(QChar& key) {
    if (!IsCodeKey(key)) key = QChar();
}

void TFrmLote::eCodigoKeyDown(int& key) {
    bool found = true;
    if (key == Key::Escape)
        HideCodeEntry();
    else if (key == Key::Return)
        found = AddByCode();
    if (!found) return;
    EnableRunForRows();
    CalculatePrices = true;
}

// Looks up the typed code and appends the product as a row with the current percentage and store.
// Found or not, the focus returns to the box with its text selected, so the next code typed
// replaces the last one.
bool TFrmLote::AddByCode() {
    Control& codigo = *codigo_;
    // A code no integer field can hold names no product either.
    const std::optional<qint64> code = ParseInteger(codigo.text());
    db::Result product;
    // The range test comes before the query. A code such as 3000000000 parses as 64 bits but
    // exceeds 2147483647, so product stays empty and the user gets the same message as for an
    // unknown code.
    if (code && *code >= std::numeric_limits<qint32>::min() &&
        *code <= std::numeric_limits<qint32>::max())
        product = context_.database.query(kProductByCode, {{"Codigo", *code}});
    if (product.empty()) {
        context_.ui.error("Código não encontrado");
        form_.setFocus(codigo);
        codigo.selectAll();
        return false;
    }
    const db::Row& p = product[0];
    const int row = model_.appendRow([&](BatchList& draft, int r) {
        draft.setValue(r, "Codigo", p["Codigo"].toInt64());
        draft.setValue(
            r, "Produto",
            p["Nome"].toString() + ' ' + p["Tipo"].toString() + ' ' + p["Cor"].toString());
        // "Valor" takes the second price, Valdor2, which also goes into Preco2 below; that is the
        // price Button1111Click raises.
        draft.setValue(r, "Valor", p["Valdor2"].toDouble());
        for (int i = 1; i <= 6; ++i)
            draft.setValue(r, QString("Preco%1").arg(i), p[QString("Valdor%1").arg(i)].toDouble());
        draft.setValue(r, "Perc", percentage());
        draft.setValue(r, "Empresa", storeCode);
    });
    RowPosted(row);
    form_.setFocus(codigo);
    codigo.selectAll();
    return true;
}

// Applies the percentage box to the whole list. The percentage is read once, so every row gets the
// same one.
void TFrmLote::Button1111Click() {
    executar_->setEnabled(true);
    ShowPercColumn();
    const qint64 perc = percentage();
    model_.changeRows([perc](BatchList& list, int row) {
        list.setValue(row, "Perc", perc);
        const double preco2 = list.asFloat(row, "Preco2");
        // With Preco2 at 200 and 10 percent this gives 200 + 200 * 10 * 0.01 = 220; with -5 it
        // gives 190, and with 0 the price is unchanged.
        list.setValue(row, "NovoPreco2", preco2 + preco2 * double(perc) * 0.01);
        // Cost and profit are emptied because they would otherwise stand beside a new price they
        // were not worked out for.
        list.setValue(row, "CustoSaida", QVariant());
        list.setValue(row, "Lucro", QVariant());
    });
    if (!list_.isEmpty()) {
        list_.setCurrentRow(0);
        SyncGridRow();
    }
}

void TFrmLote::Button2Click() {
    if (context_.ui.question("Confirma limpar lista ativa?")) ClearList();
    EnableRunForRows();
}

void TFrmLote::Button6Click() {
    // Deletes the row the grid shows as current; the grid's row, the count and "Executar" are then
    // refreshed from what the list holds.
    model_.deleteRow(grid_->currentRow());
    SyncGridRow();
    ShowCount();
    EnableRunForRows();
}

void TFrmLote::Button3Click() {
    if (context_.dryRun) return;  // a dry run writes no file
    const QString folder = EnsureListFolder(context_.settings);
    const std::optional<QString> name =
        context_.ui.inputBox("Salvar Arquivo", "Digite o nome do arquivo a ser salvo");
    // No value means the input box was cancelled, which ends the save without a message; an empty
    // name is a value and gets the error below.
    if (!name) return;
    if (!IsPlainListName(*name)) {
        context_.ui.error(
            "Nome de arquivo inválido. Digite apenas o nome da lista, sem pastas nem \"..\".");
        return;
    }
    // The extension is added here: "lista1" becomes lista1.xml in the list folder.
    WriteListFile(list_, QDir(folder).filePath(*name + ".xml"));
    context_.ui.information("Lista Salva");
}

void TFrmLote::Button4Click() {
    // List files first: this is where saved lists are opened again.
    const std::optional<QString> file = context_.ui.openFile({"Abrir",
                                                              ListFolderPath(context_.settings),
                                                              QString(),
                                                              "xml",
                                                              {"*.xml", "*.xlsx", "*.xls"}});
    if (!file) return;
    // The file is read inside replace, so the model knows of the whole exchange of rows; the
    // current row, the grid and the count can be set only afterwards.
    model_.replace([&](BatchList& list) { ReadListFile(*file, list); });
    if (!list_.isEmpty()) list_.setCurrentRow(0);
    SyncGridRow();
    ShowCount();
}

void TFrmLote::btCalcularClick() {
    // Set before the close, so that it already holds when the caller regains control.
    RunRequested = true;
    form_.close(ModalResult::Ok);
}

void TFrmLote::btFecharClick() {
    RunRequested = false;
    form_.close(ModalResult::Cancel);
}

// Allowing a negative profit matters only when prices are calculated, so that box is locked while
// "Não calcular" is checked.
void TFrmLote::eNaoCalcularClick() { lucroNegativo_->setEnabled(!naoCalcular_->checked()); }

void TFrmLote::btnPromoClick() {
    // The menu opens under the button, at its left edge.
    const QRect button = promo_->geometry();
    Control& menu = *menu_;
    // QRect::bottom() is the last row inside the button, hence the + 1: a button at top 0 with
    // height 25 has bottom 24, and the menu starts at 25.
    menu.setGeometry(QRect(QPoint(button.left(), button.bottom() + 1), menu.geometry().size()));
    menu.setVisible(true);
    // With the focus on an item, Escape reaches the item's onKeyDown, which closes the menu.
    form_.setFocus(kMenuItems[0].name);
}

void TFrmLote::RemoveFromTable(const QString& word, const QString& condition) {
    menu_->setVisible(false);
    UiPort& ui = context_.ui;
    if (!ui.question(QString("Deseja remover estes produtos da tabela %1 na empresa %2?")
                         .arg(word, context_.selectedStore()),
                     "Confirmação"))
        return;
    // The condition becomes part of the SQL text, so it must be one of the constants in kMenuItems
    // and never typed input; the product code is bound as a parameter.
    const QString statement = "DELETE FROM TABELA WHERE CODREF = :CodRef\n" + condition;
    // What the statements removed, not the list rows handled: a member code
    // or a family without rows of that table removes nothing.
    qint64 count = 0;
    // Runs one DELETE per list row, with the row's code as CODREF. The first failure ends the
    // loop, and the error message replaces the count.
    try {
        for (int row = 0; row < list_.rowCount(); ++row)
            count +=
                context_.database.execute(statement, {{"CodRef", list_.asInteger(row, "Codigo")}});
    } catch (const std::exception&) {
        ui.error("Ocorreu algum erro ao tenter remover os produtos da tabela " + word);
        return;
    }
    if (count > 0)
        ui.information(QString("%1 produtos foram removidos da tabela %2").arg(count).arg(word));
    else
        ui.information("Nenhum produto para ser removido da tabela " + word);
}

void TFrmLote::FormClose() {
    // A dry run leaves the working list of the last real run as it was.
    if (context_.dryRun) return;
    // The window closes all the same: the caller has the list, and a window
    // that cannot close on a full disk could never be left.
    try {
        WriteListFile(list_, WorkingListPath(context_.settings));
    } catch (const std::exception& failure) {
        // Without a report function the exception goes on to the caller instead of being lost.
        if (!context_.report) throw;
        context_.report(failure);
    }
}

}  // namespace precifix
