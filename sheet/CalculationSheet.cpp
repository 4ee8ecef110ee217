#include "CalculationSheet.h"

#include "DollarQuoteFields.h"
#include "FooterCells.h"
#include "Form.h"
#include "PromotionalTables.h"

namespace precifix {
namespace {

enum Flags : unsigned {
    None = 0,
    ReadOnly = 1,
    NoTab = 2,  // out of the tab order at design time
};

struct NumberField {
    const char* name;
    const char* label;
    NumberKind kind;
    int decimals;
    unsigned flags;
};

constexpr NumberKind M = NumberKind::Money;
constexpr NumberKind D = NumberKind::Decimal;
constexpr NumberKind I = NumberKind::Integer;

// In tab order: entry costs, exit taxes, price slots, then the rest.
const NumberField kNumberFields[] = {
    {"eNF", "&Nota Fiscal", M, 2, None},
    {"ePedido", "Pedido", M, 2, None},
    {"eIPI_Entrada", "IPI", M, 2, None},
    {"vIPI_Entrada", "", D, 4, ReadOnly | NoTab},
    {"eSubstituicao", "Subst. Tributária", M, 2, None},
    {"vSubstituicao", "", D, 4, ReadOnly | NoTab},
    {"ePIS_Entrada", "PIS", M, 2, None},
    {"vPIS_Entrada", "", D, 4, ReadOnly | NoTab},
    {"eCofins_Entrada", "Cofins", M, 2, None},
    {"vCofins_Entrada", "", D, 4, ReadOnly | NoTab},
    {"eFrete", "Frete", M, 2, None},
    {"vFrete", "", D, 4, ReadOnly | NoTab},
    {"eICMS_Entrada", "ICMS", M, 2, None},
    {"vICMS_Entrada", "", D, 4, ReadOnly | NoTab},
    {"eValorFabrica", "Valor de Fábrica", D, 3, ReadOnly},
    {"eFilial", "Valor Filial", M, 2, None},
    {"eCAT", "CAT", D, 2, None},

    {"eICMS_Saida", "ICMS", M, 2, None},
    {"vICMS_Saida", "", D, 4, ReadOnly | NoTab},
    {"eIPI_Saida", "IPI", M, 2, None},
    {"vIPI_Saida", "", D, 4, ReadOnly | NoTab},
    {"ePIS_Saida", "PIS", M, 2, None},
    {"vPIS_Saida", "", D, 4, ReadOnly | NoTab},
    {"eCofins_Saida", "Cofins", M, 2, None},
    {"vCofins_Saida", "", D, 4, ReadOnly | NoTab},
    {"eCSLL", "Cont. Social (CSLL)", M, 2, ReadOnly},
    {"vCSLL", "", D, 4, ReadOnly | NoTab},
    {"eIRPJ", "IRPJ", M, 2, ReadOnly},
    {"vIRPJ", "", D, 4, ReadOnly | NoTab},
    {"ePREVIDENCIA", "Previdência", M, 2, None},
    {"vPrevidencia", "", D, 4, ReadOnly | NoTab},
    {"eDespesas", "Despesas", M, 2, None},
    {"vDespesas", "", D, 4, ReadOnly | NoTab},
    {"eCartaoCredito", "Cartão Crédito", M, 2, ReadOnly},
    {"vCartaoCredito", "", D, 4, ReadOnly | NoTab},
    {"eCusto", "Custo de Saída", M, 2, ReadOnly},
    {"eLucro", "Lucro", M, 2, ReadOnly},

    {"VlCalculado1", "A Vista", M, 2, None},
    {"VlCalculado2", "30 dias", M, 2, None},
    {"VlCalculado3", "30 60 dias", M, 2, None},
    {"VlCalculado4", "30 60 90 dias", M, 2, None},
    {"VlBalcao5", "Balcão I", M, 2, None},
    {"VlBalcao6", "Balcão I I", M, 2, None},
    {"eDifBalcao1", "%. Lucro B1", M, 2, ReadOnly},
    {"eDifBalcao2", "% Lucro B2:", M, 2, ReadOnly},

    {"vlAtual1", "", M, 2, ReadOnly | NoTab},
    {"vlAtual2", "", M, 2, ReadOnly | NoTab},
    {"vlAtual3", "", M, 2, ReadOnly | NoTab},
    {"vlAtual4", "", M, 2, ReadOnly | NoTab},
    {"VlAtual5", "", M, 2, ReadOnly | NoTab},
    {"VlAtual6", "", M, 2, ReadOnly | NoTab},
    {"vlValdor1", "", M, 2, ReadOnly | NoTab},
    {"vlValdor2", "", M, 2, ReadOnly | NoTab},
    {"vlValdor3", "", M, 2, ReadOnly | NoTab},
    {"vlValdor4", "", M, 2, ReadOnly | NoTab},
    {"VlValdor5", "", M, 2, ReadOnly | NoTab},
    {"VlValdor6", "", M, 2, ReadOnly | NoTab},
    {"vlrFora1", "", M, 2, ReadOnly | NoTab},
    {"vlrFora2", "", M, 2, ReadOnly | NoTab},
    {"vlrFora3", "", M, 2, ReadOnly | NoTab},
    {"vlrFora4", "", M, 2, ReadOnly | NoTab},

    {"ePromoComissao", "Prom. Comiss.", I, 0, None},
    {"ePromoNumerica", "Prom. Numér.", I, 0, None},
    {"eQuantMaxima", "Qde. Máxima de Venda", I, 0, None},
};

struct Captioned {
    const char* name;
    const char* caption;
};

const Captioned kFooterStores[] = {
    {"cValdor", "Valdor"},   {"cQuelma", "Ruvex"},         {"cTibacuna", "Tibaçuna"},
    {"cCorvelo", "Corvelo"}, {"cSolimba", "Solim. Gde."},  {"cArunda", "Arundá"},
    {"cPedalux", "Pedalux"}, {"cKxSolimba", "KX-Solimba"}, {"cKxPirava", "KX-Pirava"},
    {"cKXM1", "KXM-1"},      {"cKxn1", "KXN-1"},           {"cTravona", "Travona"},
    {"cMutira", "Mutira"},   {"cTotal", "TOTAL GERAL"}};

const Captioned kButtons[] = {{"btCalcular", "Calcular"},    {"btGravar", "Gravar (F5)"},
                              {"btRepetir", "Repetir (F6)"}, {"Button5", "Automático"},
                              {"Button1", "Histórico de"},   {"Button2", "Historico"},
                              {"Button7", "Rodapé Geral"},   {"btFlags", "Flags"}};

// The controls' own hints.
const Captioned kHints[] = {
    {"ePromoComissao", "Flag1"}, {"ePromoNumerica", "Flag2"}, {"btFlags", "Flags"}};

const Captioned kToggles[] = {{"chCalculado", "Exibir calculado"},
                              {"eRodape", "Exibir rodapé"},
                              {"chFora", "Exibir valores para fora do Estado"},
                              {"eECommerce", "e-Commerce"}};

Control& AddNumber(Form& form, const NumberField& f, Control* parent) {
    Control& c = form.add(f.name, ControlKind::NumberEdit, parent);
    c.setLabel(QString::fromUtf8(f.label));
    c.setFormat({f.kind, f.decimals});
    c.setReadOnly(f.flags & ReadOnly);
    c.setTabStop(!(f.flags & NoTab));
    c.setNumber(0);
    return c;
}

Control& AddLabel(Form& form, const char* name, const QString& caption, Control* parent) {
    Control& c = form.add(name, ControlKind::Label, parent);
    c.setText(caption);
    return c;
}

}  // namespace

const QStringList& StoreCodes() {
    static const QStringList codes = {"VALDOR", "RUVEX",   "TIBAÇUNA",   "CORVELO",   "SOLIMBAG",
                                      "ARUNDA", "PEDALUX", "KX-SOLIMBA", "KX-PIRAVA", "KXM-1",
                                      "KXN-1",  "TRAVONA", "MUTIRA"};
    return codes;
}

void BuildCalculationSheet(Form& form) {
    form.setCaption("Formulário Padrão");
    form.setClientSize(QSize(970, 564));

    AddLabel(form, "FCaption", QString(), nullptr);
    AddLabel(form, "lblAviso", QString(), nullptr);  // the status line
    Control& grupo = form.add("Grupo", ControlKind::GroupBox);
    grupo.setGeometry(QRect(0, 24, 962, 540));

    // Header.
    Control& lojas = form.add("eLojas", ControlKind::ComboBox, &grupo);
    lojas.setItems(StoreCodes());
    Control& codigo = form.add("eCodigo", ControlKind::Edit, &grupo);
    codigo.setLabel("Código");
    codigo.setText("0");
    form.add("eData", ControlKind::DatePicker, &grupo).setDate(QDate::currentDate());
    form.add("eDataEntrada", ControlKind::DatePicker, &grupo).setDate(QDate::currentDate());
    AddLabel(form, "lblCodigo", QString(), &grupo);
    AddLabel(form, "lblProduto", QString(), &grupo);
    AddLabel(form, "lblItens", QString(), &grupo);
    AddLabel(form, "eBikeUsada", QString(), &grupo);
    AddLabel(form, "Label57", QString(), &grupo);
    AddLabel(form, "Label1", "Compra no Nordeste", &grupo);
    AddLabel(form, "Label8", "Registro 3/15", &grupo);
    AddLabel(form, "Label61", QString(), &grupo);
    AddLabel(form, "LabelLucroValdor", QString(), &grupo);

    for (const NumberField& f : kNumberFields) AddNumber(form, f, &grupo);

    // Promotional tables.
    for (const PromotionalTable& t : kPromotionalTables) {
        form.add(t.check, ControlKind::CheckBox, &grupo);
        AddLabel(form, t.link, "0000000", &grupo);
        for (const char* name : t.values) AddNumber(form, {name, "", D, 2, ReadOnly}, &grupo);
        for (const char* name : t.quantities) AddNumber(form, {name, "", I, 0, None}, &grupo);
    }

    // Dollar quotes of imported products.
    Control& dolar = form.add("eDolar", ControlKind::GroupBox, &grupo);
    dolar.setText(" Cotações ($) ");
    for (const DollarQuoteField& q : kDollarQuoteFields) {
        AddNumber(form, {q.field, q.caption, M, 2, None}, &dolar);
        form.add(q.date, ControlKind::DatePicker, &dolar).setDate(QDate::currentDate());
    }
    AddNumber(form, {"eDolarEntrada", "Dolar Entrada", M, 2, None}, &dolar);
    AddNumber(form, {"eDolarEntradaCalculado", "Dolar Entrada Calculado", M, 2, None}, &dolar);

    // Toggles and buttons.
    for (const Captioned& t : kToggles)
        form.add(t.name, ControlKind::CheckBox, &grupo).setText(QString::fromUtf8(t.caption));
    form["chCalculado"].setChecked(true);
    form["eRodape"].setChecked(true);
    form.add("eAutomatico", ControlKind::ComboBox, &grupo).setItems({"SIM", "NAO"});
    for (const Captioned& b : kButtons)
        form.add(b.name, ControlKind::Button, &grupo).setText(QString::fromUtf8(b.caption));
    // "Calcular" is offered only while "Exibir calculado" is unticked.
    form["btCalcular"].setVisible(false);
    for (const Captioned& h : kHints) form[h.name].setHint(QString::fromUtf8(h.caption));
    // In the save buttons' place for a user who may not save.
    AddLabel(form, "lblSomenteConsulta",
             "Somente consulta: este usuário não tem permissão para gravar", &grupo)
        .setVisible(false);

    // Footer.
    for (const char* name : kArrivalCells) AddLabel(form, name, QString(), &grupo);
    for (const char* name : kFooterGridCells) AddLabel(form, name, "0", &grupo);
    Control& stores = form.add("panLojasRodape", ControlKind::Panel, &grupo);
    for (const Captioned& s : kFooterStores)
        form.add(s.name, ControlKind::RadioButton, &stores).setText(QString::fromUtf8(s.caption));

    // Panels over the sheet.
    Control& banner = form.add("Panel1", ControlKind::Panel);
    banner.setVisible(false);
    Control& history = form.add("Panel2", ControlKind::Panel);
    history.setVisible(false);
    form.add("Button8", ControlKind::Button, &history).setText("&Fechar");
    Control& packaging = form.add("panEmbalagem", ControlKind::Panel);
    packaging.setVisible(false);
    AddNumber(form, {"eEmbalagem", "Embalagem", I, 0, None}, &packaging);
    AddNumber(form, {"eEstoqueMinimo", "Estoque Mínimo", I, 0, None}, &packaging);
    AddNumber(form, {"eEstoqueMaximo", "Estoque Máximo", I, 0, None}, &packaging);
    form.add("Button6", ControlKind::Button, &packaging).setText("Sair");
    Control& compras = form.add("panCompras", ControlKind::Panel);
    compras.setVisible(false);
    compras.setGeometry(QRect(0, 0, 951, 678));
}

}  // namespace precifix
