#include "UConfig.h"

#include "IniFile.h"
#include "Keys.h"

namespace precifix {
namespace {

const QStringList kRules{QStringLiteral("Cálculo"), QStringLiteral("Individual")};
constexpr int kColumnBoxLength = 4;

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
        if (key < u' ') return;
        key = key.toUpper();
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

    struct Left {
        const char* name;
        const char* label;
    };
    const Left left[] = {{"eCabecalho", "Linha Cabeçalho"},
                         {"eAba", "Número da Aba"},
                         {"eCodigo", "Código"},
                         {"eEmpresa", "Empresa"},
                         {"eFlag1", "Flag 1"},
                         {"eFlag2", "Flag 2"},
                         {"eFlag3", "Flag 3"},
                         {"eFlagAbc", "ABC"}};
    for (const Left& l : left) {
        Control& box = form_.add(l.name, ControlKind::Edit);
        box.setLabel(QString::fromUtf8(l.label));
        if (box.name() == "eCabecalho" || box.name() == "eAba") {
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
        Control& regra = form_.add(Regra(t), ControlKind::ComboBox);
        regra.setItems(kRules);
        regra.onChange = [this, t] { RegraChange(t); };
        for (int slot = 0; slot < 6; ++slot)
            ColumnBox(form_.add(Price(t, slot), ControlKind::Edit));
        if (HasQuantity(t)) ColumnBox(form_.add(Quantidade(t), ControlKind::Edit));
        if (t != PriceTable::Normal) {
            form_.add(EntraTabela(t), ControlKind::CheckBox).setFontColor(kRed);
            ColumnBox(form_.add(EntraSaiTabela(t), ControlKind::Edit));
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
    form_.setFocus("eCabecalho");
}

void TFormConfig::Fill(const ColumnConfig& config) {
    confirmed_ = config;
    // A file edited by hand may hold lower-case letters; the boxes show and
    // write them as they would have typed them.
    const auto letters = [this](const QString& box, const QString& text) {
        form_[box].setText(text.toUpper());
    };
    form_["eCabecalho"].setText(QString::number(config.cabecalho));
    form_["eAba"].setText(QString::number(config.aba));
    letters("eCodigo", config.codigo);
    letters("eEmpresa", config.empresa);
    letters("eFlag1", config.flag1);
    letters("eFlag2", config.flag2);
    letters("eFlag3", config.flag3);
    letters("eFlagAbc", config.abc);
    for (const PriceTable t : DialogTables()) {
        const TableColumns& table = config.table(t);
        for (int slot = 0; slot < 6; ++slot)
            letters(Price(t, slot), table.preco[std::size_t(slot)]);
        if (HasQuantity(t)) letters(Quantidade(t), table.quantidade);
        if (t != PriceTable::Normal) {
            letters(EntraSaiTabela(t), table.entraSaiTabela);
            form_[EntraTabela(t)].setChecked(table.hasPriceColumns &&
                                             table.entraSaiTabela.trimmed().isEmpty());
        }
        form_[Regra(t)].setItemIndex(table.regraPrecoCalculo ? 0 : 1);
        RegraChange(t);
    }
}

void TFormConfig::RegraChange(PriceTable table) {
    const bool calculo = form_[Regra(table)].itemIndex() == 0;
    for (const int slot : {0, 2, 3, 4, 5}) {
        Control& box = form_[Price(table, slot)];
        box.setEnabled(true);
        if (calculo) {
            box.setText(QString());
            box.setEnabled(false);
        }
    }
}

void TFormConfig::LimparClick(PriceTable table) {
    for (int slot = 0; slot < 6; ++slot) form_[Price(table, slot)].setText(QString());
    if (HasQuantity(table)) form_[Quantidade(table)].setText(QString());
    if (table != PriceTable::Normal) {
        form_[EntraSaiTabela(table)].setText(QString());
        form_[EntraTabela(table)].setChecked(false);
    }
}

void TFormConfig::FormKeyDown(int& key) {
    if (key != Key::Escape) return;
    key = 0;
    form_.close(ModalResult::Cancel);
}

ColumnConfig TFormConfig::Columns() const {
    ColumnConfig c;
    c.codigo = form_["eCodigo"].text();
    c.empresa = form_["eEmpresa"].text();
    c.flag1 = form_["eFlag1"].text();
    c.flag2 = form_["eFlag2"].text();
    c.flag3 = form_["eFlag3"].text();
    c.abc = form_["eFlagAbc"].text();
    for (const PriceTable t : DialogTables()) {
        TableColumns& table = c.table(t);
        for (int slot = 0; slot < 6; ++slot)
            table.preco[std::size_t(slot)] = form_[Price(t, slot)].text();
        if (HasQuantity(t)) table.quantidade = form_[Quantidade(t)].text();
        if (t != PriceTable::Normal) table.entraSaiTabela = form_[EntraSaiTabela(t)].text();
        table.regraPrecoCalculo = form_[Regra(t)].itemIndex() == 0;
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
            ReadColumnConfig(ini, confirmed_);
        };
        try {
            WriteColumnConfig(ini, form_["eCabecalho"].text(), form_["eAba"].text(), Columns());
        } catch (const ColumnConfigConversionError&) {
            keep();  // what was set before the bad number
            throw;
        }
        keep();
    } catch (...) {
        form_.close(ModalResult::Ok);
        throw;
    }
    form_.close(ModalResult::Ok);
}

}  // namespace precifix
