/*
 * Runs the dialog where the user gives the spreadsheet column letters of the product fields and of
 * six price tables. The constructor creates the boxes and hooks up their handlers; Fill, called
 * after it, puts a layout in them and keeps it in confirmed_. Ok loads the ini file at path_, sets
 * the boxes' contents in it, saves it if something changed and reads confirmed_ back from the
 * result; in a dry run the save is left out. Cancel and Escape close the form without touching the
 * file or confirmed_.
 */
#include "UConfig.h"

#include "IniFile.h"
#include "Keys.h"

namespace precifix {
namespace {

// The order matters: index 0 is the calculated rule and 1 the individual one, and Fill,
// RegraChange and Columns work with the index, not the text.
const QStringList kRules{QStringLiteral("Cálculo"), QStringLiteral("Individual")};
constexpr int kColumnBoxLength = 4;

// Slots count from 0 in the code and from 1 in the control names: slot 1 of the normal table is
// "eNrPreco2".
QString Price(PriceTable t, int slot) {
    return QString("e%1Preco%2").arg(TFormConfig::NamePart(t)).arg(slot + 1);
}
QString Regra(PriceTable t) { return "eRegra" + TFormConfig::NamePart(t); }
QString Quantidade(PriceTable t) { return "eQuantidade" + TFormConfig::NamePart(t); }
QString EntraTabela(PriceTable t) { return "eEntraTabela" + TFormConfig::NamePart(t); }
QString EntraSaiTabela(PriceTable t) { return "eEntraSaiTabela" + TFormConfig::NamePart(t); }
QString Limpar(PriceTable t) { return "btLimpar" + TFormConfig::NamePart(t); }

// Column boxes type in upper case and hold a few letters.
void ColumnBox(Control& box) {
    box.onKeyPress = [&box](QChar& key) {
        // Control characters such as Backspace pass untouched, so a full box can still be edited.
        if (key < u' ') return;
        key = key.toUpper();
        // With four letters in the box a fifth is dropped, unless text is selected, since the key
        // then replaces it. This limits typing only: text set by Fill may be longer.
        if (!box.selected() && box.text().size() >= kColumnBoxLength) key = QChar();
    };
}

}  // namespace

const std::array<PriceTable, 6>& TFormConfig::DialogTables() {
    static const std::array<PriceTable, 6> tables{PriceTable::Normal, PriceTable::T70000,
                                                  PriceTable::T50000, PriceTable::T60000,
                                                  PriceTable::T80000, PriceTable::T90000};
    return tables;
}

QString TFormConfig::NamePart(PriceTable table) {
    return table == PriceTable::Normal ? QString("Nr") : SectionName(table).left(2);
}

TFormConfig::TFormConfig(UiPort& ui, QString path,
                         std::function<void(const std::exception&)> report, bool dryRun)
    : form_("TFormConfig", ui), path_(std::move(path)), dryRun_(dryRun) {
    form_.setCaption("Configuração das Colunas");
    form_.setClientSize(QSize(900, 420));
    form_.onException = std::move(report);
    form_.onKeyDown = [this](int& key) { FormKeyDown(key); };
    form_.add("lblTitulo", ControlKind::Label).setText("[  Informar as letras das colunas  ]");

    // Each entry holds the address of a member pointer, so the loop below creates the box and sets
    // the member in one step; the other methods use these pointers without a null test.
    struct Left {
        const char* name;
        const char* label;
        Control** box;
        bool number;  // a number, not column letters
    };
    const Left left[] = {{"eCabecalho", "Linha Cabeçalho", &cabecalho_, true},
                         {"eAba", "Número da Aba", &aba_, true},
                         {"eCodigo", "Código", &codigo_, false},
                         {"eEmpresa", "Empresa", &empresa_, false},
                         {"eFlag1", "Flag 1", &flag1_, false},
                         {"eFlag2", "Flag 2", &flag2_, false},
                         {"eFlag3", "Flag 3", &flag3_, false},
                         {"eFlagAbc", "ABC", &abc_, false}};
    for (const Left& l : left) {
        Control& box = form_.add(l.name, ControlKind::Edit);
        *l.box = &box;
        box.setLabel(QString::fromUtf8(l.label));
        if (l.number) {
            box.onKeyPress = [](QChar& key) {
                const bool allowed = (key >= u'0' && key <= u'9') || key == u'.' ||
                                     key == KeyChar::Back || key == KeyChar::Return ||
                                     key == KeyChar::Escape;
                if (!allowed) key = QChar();
            };
        } else {
            ColumnBox(box);
        }
        box.onKeyDown = [this](int& key) {
            if (key == Key::Return) form_.focusNext();
        };
    }

    for (const PriceTable t : DialogTables()) {
        TableBoxes& table = boxes(t);
        const auto columnBox = [this](const QString& name) {
            Control& box = form_.add(name, ControlKind::Edit);
            ColumnBox(box);
            return &box;
        };
        Control& regra = form_.add(Regra(t), ControlKind::ComboBox);
        table.regra = &regra;
        regra.setItems(kRules);
        regra.onChange = [this, t] { RegraChange(t); };
        for (int slot = 0; slot < 6; ++slot)
            table.preco[std::size_t(slot)] = columnBox(Price(t, slot));
        // A table without a quantity gets no such box, just as the normal table gets no entry
        // boxes, so the other methods test these pointers first.
        if (HasQuantity(t)) table.quantidade = columnBox(Quantidade(t));
        if (t != PriceTable::Normal) {
            table.entraTabela = &form_.add(EntraTabela(t), ControlKind::CheckBox);
            table.entraTabela->setFontColor(kRed);
            table.entraSaiTabela = columnBox(EntraSaiTabela(t));
        }
        Control& limpar = form_.add(Limpar(t), ControlKind::Button);
        limpar.setText("Limpar");
        limpar.onClick = [this, t] { LimparClick(t); };
    }

    Control& ok = form_.add("btOk", ControlKind::Button);
    ok.setText("Ok");
    ok.onClick = [this] { btOkClick(); };
    Control& cancel = form_.add("btCancelar", ControlKind::Button);
    cancel.setText("Cancelar");
    cancel.onClick = [this] { form_.close(ModalResult::Cancel); };
    form_.setFocus(*cabecalho_);
}

void TFormConfig::Fill(const ColumnConfig& config) {
    confirmed_ = config;
    // A file edited by hand may hold lower-case letters; the boxes show and
    // write them as they would have typed them.
    const auto letters = [](Control* box, const QString& text) { box->setText(text.toUpper()); };
    cabecalho_->setText(QString::number(config.cabecalho));
    aba_->setText(QString::number(config.aba));
    letters(codigo_, config.codigo);
    letters(empresa_, config.empresa);
    letters(flag1_, config.flag1);
    letters(flag2_, config.flag2);
    letters(flag3_, config.flag3);
    letters(abc_, config.abc);
    for (const PriceTable t : DialogTables()) {
        const TableColumns& table = config.table(t);
        const TableBoxes& shown = boxes(t);
        for (size_t slot = 0; slot < 6; ++slot) letters(shown.preco[slot], table.preco[slot]);
        if (shown.quantidade) letters(shown.quantidade, table.quantidade);
        if (shown.entraSaiTabela) {
            letters(shown.entraSaiTabela, table.entraSaiTabela);
            // Ticked when the table has price columns but no letter in entraSaiTabela; with "K"
            // there, or without price columns, it is unticked.
            shown.entraTabela->setChecked(table.hasPriceColumns &&
                                          table.entraSaiTabela.trimmed().isEmpty());
        }
        shown.regra->setItemIndex(table.regraPrecoCalculo ? 0 : 1);
        // Comes after the letters are in, because under the calculated rule it empties and
        // disables five of the price boxes just filled.
        RegraChange(t);
    }
}

void TFormConfig::RegraChange(PriceTable table) {
    const bool calculo = boxes(table).regra->itemIndex() == 0;
    // Slot 1, the box named Preco2, is left out and stays editable under both rules. Going back to
    // the individual rule enables the other five but does not bring their letters back.
    for (const size_t slot : {0, 2, 3, 4, 5}) {
        Control& box = *boxes(table).preco[slot];
        box.setEnabled(true);
        if (calculo) {
            box.setText(QString());
            box.setEnabled(false);
        }
    }
}

// Empties the table's boxes but leaves its rule, and so which price boxes are enabled, as it was.
void TFormConfig::LimparClick(PriceTable table) {
    TableBoxes& shown = boxes(table);
    for (Control* box : shown.preco) box->setText(QString());
    if (shown.quantidade) shown.quantidade->setText(QString());
    if (shown.entraSaiTabela) {
        shown.entraSaiTabela->setText(QString());
        shown.entraTabela->setChecked(false);
    }
}

void TFormConfig::FormKeyDown(int& key) {
    if (key != Key::Escape) return;
    key = 0;
    form_.close(ModalResult::Cancel);
}

// The header row and the tab number are not set in the result: btOkClick hands them to
// WriteColumnConfig as text, since they may not be valid numbers.
ColumnConfig TFormConfig::Columns() const {
    ColumnConfig c;
    c.codigo = codigo_->text();
    c.empresa = empresa_->text();
    c.flag1 = flag1_->text();
    c.flag2 = flag2_->text();
    c.flag3 = flag3_->text();
    c.abc = abc_->text();
    for (const PriceTable t : DialogTables()) {
        TableColumns& table = c.table(t);
        const TableBoxes& shown = boxes(t);
        for (size_t slot = 0; slot < 6; ++slot) table.preco[slot] = shown.preco[slot]->text();
        if (shown.quantidade) table.quantidade = shown.quantidade->text();
        if (shown.entraSaiTabela) table.entraSaiTabela = shown.entraSaiTabela->text();
        table.regraPrecoCalculo = shown.regra->itemIndex() == 0;
    }
    return c;
}

void TFormConfig::btOkClick() {
    // "Ok" confirms the dialog even when the writing stops at a number that
    // is not one; the import goes on with the file as it then stands.
    try {
        IniFile ini = IniFile::Load(path_);
        // Nothing set: the file still holds the layout filled in.
        const auto keep = [&] {
            if (!ini.changed()) return;
            if (!dryRun_) ini.save(path_);
            // A save that throws skips this and leaves confirmed_ as it was. A dry run still gets
            // here, so confirmed_ shows the layout that would have been stored.
            ReadColumnConfig(ini, confirmed_);
        };
        try {
            WriteColumnConfig(ini, cabecalho_->text(), aba_->text(), Columns());
        } catch (const ColumnConfigConversionError&) {
            keep();  // what was set before the bad number
            throw;
        }
        keep();
    } catch (...) {
        // Also reached when the load or the save fails: the form closes before the exception goes
        // on to the caller.
        form_.close(ModalResult::Ok);
        throw;
    }
    form_.close(ModalResult::Ok);
}

}  // namespace precifix
