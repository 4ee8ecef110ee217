#include "ProductLoader.h"

#include "Database.h"
#include "FamilyPrices.h"
#include "Form.h"
#include "ItemsCaption.h"
#include "Keys.h"
#include "Margin.h"
#include "ModuleFlags.h"
#include "NumberText.h"
#include "OriginNotes.h"
#include "PricingEngine.h"
#include "ProductAttributes.h"
#include "SalesFooter.h"
#include "SheetCatalogue.h"
#include "SheetFields.h"
#include "ShowProgress.h"
#include "StoreSwitch.h"
#include "UiPort.h"

namespace precifix {

namespace {

// The family members in the promotional ranges are found through the
// reference index alone ("codigo + 0" keeps the key index out of it): the
// range over the whole code space would read index entries in proportion to
// the catalogue, for every load.
const QString kProductStatement = QStringLiteral(
    "Select p.Codigo, p.Codigo_Referencia, pNR.Nome, pNR.Tipo, pNR.Cor, pNR.Classe, "
    "pNR.classe_id, pNR.Estoque_Atual as Estoque, pNR.Filo, pNR.Origem_Produto as Origem, "
    "pNR.Fabricante, p.Valdor1, p.Valdor2, p.Valdor3, p.Valdor4, p.Valdor5, p.Valdor6, "
    "pNR.Valdor1 as Preco1_NR, pNR.quant1, pNR.Embalagem, p.Estoque_Maximo, pNR.Obs, p.Quitara1, "
    "p.Quitara2, p.Quitara3, p.Quitara4, pNR.ultima_chegada, pNR.Dolar_Entrada, pNR.Novidades, "
    "p.Custo_Filial, p.despesa, pNR.despesa as Desp_Normal, pNR.ipi as Ipi_Saida, pNR.pis as "
    "PIS_Saida, pNR.cofins as cofins_Saida, p.custo_Saida, pNR.cst_icms, pNR.cst_pis, "
    "Coalesce(pNR.Calc_Auto, 'SIM') as Calc_Auto, pNR.Dolar_Entrada_Calculado, Coalesce(pNR.Site, "
    "'N') Site, Coalesce(n.flag1, 0) flag1, Coalesce(n.flag2, 0) flag2, Coalesce(n.flag3, 0) "
    "flag3, Coalesce(n.flag4, 0) flag4, n.flag_abc flagAbc, coalesce(c.dola_negociado, 0) as "
    "dola_negociado, coalesce(c.dola_calculado, 0) as dola_calculado, coalesce(c.dola_pago, 0) as "
    "dola_pago, coalesce(c.dola_recalculado, 0) as dola_recalculado, c.dola_dt_negociado, "
    "c.dola_dt_calculado, c.dola_dt_pago, c.dola_dt_recalculado, p50.codigo cod50, p60.codigo "
    "cod60, p70.codigo cod70, p80.codigo cod80, p90.codigo cod90 From Produtos p Left Join Calculo "
    "c on (c.codigo = p.codigo) Left Join N_Promocao n on (n.produto = p.codigo_referencia) inner "
    "join produtos pnr on (pnr.codigo = p.codigo_referencia) left join produtos p50 on "
    "(p50.codigo_referencia = pNR.codigo and p50.codigo + 0 between 5000000 and 5999999) left "
    "join produtos p60 on (p60.codigo_referencia = pNR.codigo and p60.codigo + 0 between 6000000 "
    "and 6999999) left join produtos p70 on (p70.codigo_referencia = pNR.codigo and p70.codigo + 0 "
    "between 7000000 and 7999999) left join produtos p80 on (p80.codigo_referencia = pNR.codigo "
    "and p80.codigo + 0 between 8000000 and 8999999) left join produtos p90 on "
    "(p90.codigo_referencia = pNR.codigo and p90.codigo + 0 between 9000000 and 9999999) Where "
    "(p.Codigo = :Codigo )");

const QString kHeadStoreStatement = QStringLiteral(
    "Select p.Valdor1, p.Valdor2, p.Valdor3, p.Valdor4, p.Valdor5, p.Valdor6, c.Lucro From "
    "Produtos p inner join Calculo c on (c.Codigo = p.Codigo) Where (p.Codigo = :Codigo)");

const QString kLastCalculationLineStatement = QStringLiteral(
    "Select First 1 usuario, data_hora From log_calculo Where (codigo = :Codigo) Order By "
    "data_hora Desc");

const QString kCalculationRecordStatement =
    QStringLiteral("Select * From Calculo Where (Codigo = :Codigo)");

const QString kFamilyPricesStatement = QStringLiteral(
    "Select Codigo, Codigo_Referencia as CodRef, %1 From Produtos Where (Codigo_Referencia = "
    ":Codigo)");

// Fields of the sheet and the Calculo columns they are read back from.
struct RecordField {
    const char* field;
    const char* column;
};
const RecordField kRecordFields[] = {
    {"eNF", "Nota_Fiscal"},
    {"ePedido", "Pedido"},
    {"eIPI_Entrada", "IPI"},
    {"eSubstituicao", "Substituicao"},
    {"ePIS_Entrada", "PIS"},
    {"eCofins_Entrada", "Cofins"},
    {"eFrete", "Frete"},
    {"eICMS_Entrada", "ICM_Entrada"},
    {"eValorFabrica", "Valor_Fabrica"},
    {"eICMS_Saida", "ICM_Saida"},
    {"vSubstituicao", "Vlr_Financeiro"},
    {"vPIS_Entrada", "Vlr_PIS"},
    {"vPIS_Saida", "Pis_Saida"},
    {"vCofins_Entrada", "Vlr_Cofins"},
    {"vCofins_Saida", "Cofins_Saida"},
    {"vIPI_Entrada", "Vlr_IPI"},
    {"vFrete", "Vlr_Frete"},
    {"vICMS_Entrada", "Vlr_ICME"},
    {"vICMS_Saida", "Vlr_ICMS"},
    {"vIPI_Saida", "Vlr_IPI_Saida"},
};

}  // namespace

ProductLoader::ProductLoader(Form& form, db::Database& db, ModuleFlags& flags,
                             ProductAttributes& product, PricingEngine& engine, SalesFooter& footer,
                             QString& workingPath, const WindowRoutines& routines)
    : form_(form),
      db_(db),
      flags_(flags),
      product_(product),
      engine_(engine),
      footer_(footer),
      workingPath_(workingPath),
      routines_(routines) {}

void ProductLoader::wire() {
    Control& codigo = form_["eCodigo"];
    codigo.onEnter = [this] { eCodigoEnter(); };
    codigo.onKeyPress = [this](QChar& key) { eCodigoKeyPress(key); };
    codigo.onExit = [this] { eCodigoExit(); };
    form_["eData"].onEnter = [this] { LoadSheet(); };
    form_["lblCodigo"].onClick = [this] { lblCodigoClick(); };
    form_["lblProduto"].onClick = [this] { lblCodigoClick(); };
    form_["chFora"].onClick = [this] { chForaClick(); };
}

qint64 ProductLoader::code() const { return SheetFields(form_).code(); }

qint64 ProductLoader::shownReferenceCode() const {
    return ParseInteger(form_["lblCodigo"].text()).value_or(0);
}

void ProductLoader::clearingSheet() {
    if (routines_.clearingSheet) routines_.clearingSheet();
    // The out-of-state mark belongs to the sheet it was set on.
    flags_.outOfState = false;
}

void ProductLoader::eCodigoEnter() {
    productFound_ = false;
    clearingSheet();
    form_.ui().setBusy(false);
    flags_.tableWrite = false;
    routines_.promotionalReset();
    for (const char* name : {"btGravar", "btRepetir", "Button7", "btCalcular", "btFlags"})
        form_[name].setEnabled(false);
    form_["Panel1"].setVisible(false);
    form_["panEmbalagem"].setVisible(false);
    if (form_["panCompras"].visible()) {
        form_["panCompras"].setVisible(false);
        form_.setFocus("eDataEntrada");
    }
    engine_.memory().clear();
    if (routines_.forgetPromotionValues) routines_.forgetPromotionValues();
    product_ = ProductAttributes{};
    routines_.footerReset();
    routines_.sheetReset();
    for (const char* name : {"eBikeUsada", "Label61", "Label57", "LabelLucroValdor", "Label1"})
        form_[name].setText(QString());
    form_["eAutomatico"].setItemIndex(-1);
    flags_.sheetChanged = false;
}

void ProductLoader::eCodigoKeyPress(QChar& key) {
    if (key == KeyChar::Escape) {
        form_["eCodigo"].selectAll();
        key = QChar();
        return;
    }
    if (key == KeyChar::Return) {
        key = QChar();
        flags_.promotionalCode = code() > 4999999;
        defaultIcmsEntrada_ = 0;
        form_["eData"].setDate(QDate::currentDate());
        form_.setFocus("eData");
        return;
    }
    if (!key.isDigit() && key != KeyChar::Back) key = QChar();
}

void ProductLoader::eCodigoExit() {
    if (code() > 0) routines_.footerReset();
}

void ProductLoader::lblCodigoClick() {
    Control& codigo = form_["eCodigo"];
    codigo.setText(DigitsOnly(form_["lblCodigo"].text()));
    form_.setFocus(codigo);
    codigo.selectAll();
}

void ProductLoader::LoadSheet() {
    productFound_ = false;
    if (code() <= 0) {
        form_.setFocus("eCodigo");
        return;
    }
    // The banner says what the load is doing; once it ends, failed or not,
    // there is nothing to say.
    ProgressBanner progress(form_);
    clearingSheet();
    form_["Button7"].setEnabled(true);
    form_["btCalcular"].setEnabled(true);
    flags_.tableWrite = false;
    routines_.promotionalReset();
    form_["Panel1"].setVisible(false);
    form_["eDolar"].setVisible(false);
    routines_.sheetReset();
    if (routines_.forgetPromotionValues) routines_.forgetPromotionValues();
    for (const DollarQuoteField& q : kDollarQuoteFields)
        form_[q.date].setDate(QDate::currentDate());
    form_["eECommerce"].setChecked(false);
    form_["btFlags"].setEnabled(true);
    form_["eDolarEntrada"].setEnabled(false);
    form_["eDolarEntradaCalculado"].setEnabled(false);
    product_.cod50.clear();
    product_.cod60.clear();
    product_.cod70.clear();
    product_.cod80.clear();
    product_.cod90.clear();

    UiPort& ui = form_.ui();
    if (form_["eLojas"].itemIndex() < 0) {
        ui.error("Escolha uma loja");
        form_.setFocus("eLojas");
        return;
    }
    if (!flags_.batch) {
        LastCalculationLine();
        HeadStorePrices();
        defaultIcmsEntrada_ = 6;
    }
    productFound_ = LoadProduct();
    if (!productFound_) {
        progress.end();
        ui.beep();
        ui.error("Código não encontrado");
        form_.setFocus("eCodigo");
        return;
    }
    if (!flags_.batch) ShowOriginNotes();
    LastCalculationRecord();
    if (form_["eRodape"].checked()) {
        footer_.SelectStore(form_["eLojas"].text());
        form_["Panel1"].setVisible(false);
        footer_.ShowStoreFooter();
    }
    if (form_["eAutomatico"].text() == "SIM") {
        routines_.promotionalEnable();
        flags_.tableWrite = false;
    }
    footer_.LoadCodeInfo();
    // The loaded rates count as entered, not yet left: the next run keeps
    // them unless the user types another one.
    EngineMemory& memory = engine_.memory();
    memory.icmsEntrada.enter(form_["eICMS_Entrada"].number());
    memory.substituicao.enter(form_["eSubstituicao"].number());
    engine_.BalcaoMargins();
    if (form_["chCalculado"].checked()) engine_.RunCalculation();
    flags_.tableWrite = true;
    form_.setFocus("eData");
    if (routines_.sheetLoaded) routines_.sheetLoaded();
}

void ProductLoader::HeadStorePrices() {
    workingPath_ = db_.databaseName();
    routines_.showProgress("Colhendo informações da Valdor");
    const QString valdor = routines_.storePath("VALDOR");
    auto onValdor = [&] { return db_.databaseName().toLower() == valdor.toLower(); };
    db::SwitchingBack(
        [&] {
            if (!onValdor()) db_.switchTo(valdor);
            const db::Result rows = db_.query(kHeadStoreStatement, {{"Codigo", code()}});
            if (rows.empty()) {
                for (const char* name : kHeadStorePrices) form_[name].setNumber(0);
                form_["LabelLucroValdor"].setText("Produtos não calculado na Valdor");
            } else {
                for (int i = 0; i < 6; ++i)
                    form_[kHeadStorePrices[i]].setNumber(
                        rows[0][QString("Valdor%1").arg(i + 1)].toDouble());
                form_["LabelLucroValdor"].setText(
                    "Lucro Valdor: " + FormatMask(rows[0]["Lucro"].toDouble(), "#,##0.00"));
            }
        },
        // Back to the store also when the head store fails, so that the load
        // goes on reading the chosen store.
        [&] {
            if (form_["eLojas"].text() != "VALDOR" && onValdor()) db_.switchTo(workingPath_);
        });
}

bool ProductLoader::LoadProduct() {
    const qint64 typed = code();
    if (typed <= 0) return false;
    routines_.showProgress("Obtendo informações do produto");
    const db::Result rows = db_.query(kProductStatement, {{"Codigo", typed}});
    if (rows.empty()) return false;
    const db::Row& r = rows[0];

    if (r["Origem"].toInt() == 1) {
        form_["eDolar"].setVisible(true);
        form_["eDolarEntrada"].setEnabled(true);
        form_["eDolarEntradaCalculado"].setEnabled(true);
        for (const DollarQuoteField& q : kDollarQuoteFields)
            form_[q.field].setNumber(r[QString("dola_") + q.column].toDouble());
        if (form_["eDolarNegociado"].number() > 0) {
            // A quote without its date keeps today's.
            for (const DollarQuoteField& q : kDollarQuoteFields) {
                const QDate date = r[QString("dola_dt_") + q.column].toDate();
                if (date.isValid()) form_[q.date].setDate(date);
            }
        }
        for (const char* name :
             {"eIPI_Saida", "ePIS_Saida", "eCofins_Saida", "eDespesas", "eCusto"}) {
            form_[name].setColor(kGrey);
            form_[name].setTabStop(false);
        }
    }
    if (r["Site"].toString() == "S") form_["eECommerce"].setChecked(true);

    product_.flag1 = r["flag1"].toInt();
    product_.flag2 = r["flag2"].toInt();
    product_.flag3 = r["flag3"].toInt();
    product_.flagAbc = r["flagAbc"].toString();
    product_.ipiSaida = r["Ipi_Saida"].toDouble();
    product_.custoFilial = r["Custo_Filial"].toDouble();
    form_["eDespesas"].setNumber(r["despesa"].toInt());
    form_["ePromoNumerica"].setNumber(product_.flag2);
    form_["ePromoComissao"].setNumber(product_.flag1);

    const bool maySave = routines_.maySave();
    if (maySave && form_["chCalculado"].checked()) {
        form_["btGravar"].setEnabled(true);
        form_["btRepetir"].setEnabled(true);
    }
    if (maySave) form_["Button5"].setEnabled(true);
    routines_.applyPromotionLock();

    for (int i = 0; i < 4; ++i)
        form_[kOutOfStatePrices[i]].setNumber(r[QString("Quitara%1").arg(i + 1)].toDouble());
    form_["eDolarEntrada"].setNumber(r["Dolar_Entrada"].toDouble());
    form_["eDolarEntradaCalculado"].setNumber(r["Dolar_Entrada_Calculado"].toDouble());

    product_.referenceCode = r["Codigo_Referencia"].toInt64();
    for (int i = 0; i < 6; ++i) {
        const double price = r[QString("Valdor%1").arg(i + 1)].toDouble();
        form_[kCurrentPrices[i]].setNumber(price);
        form_[kPriceSlots[i]].setNumber(price);
    }
    product_.origin = r["Origem"].toInt();
    product_.filo = r["Filo"].toString();
    product_.cstIcms = r["CST_ICMS"].toString();
    product_.cstPis = r["CST_PIS"].toString();
    product_.classe = r["Classe"].toString();
    product_.nome = r["Nome"].toString();

    form_["lblCodigo"].setText(QString::number(product_.referenceCode) + " ");
    const QString label = product_.nome + " " + r["Fabricante"].toString();
    form_["lblProduto"].setText(label);
    form_["lblItens"].setText(ItemsCaption(
        {r["Estoque"].toString(), r["Embalagem"].toString(), r["Cor"].toString(), product_.filo,
         r["Tipo"].toString(), r["Origem"].toString(), product_.cstIcms, product_.cstPis}));
    Control& automatico = form_["eAutomatico"];
    automatico.setItemIndex(
        static_cast<int>(automatico.items().indexOf(r["Calc_Auto"].toString())));

    product_.deriveKinds(label, product_.nome, r["classe_id"].toInt());
    if (product_.isUsedBike) form_["eBikeUsada"].setText("- BICICLETA USADA -");
    form_["Label15"].setText(FormatMask(r["Estoque"].toDouble(), "#,###,###,###"));
    form_["eQuantMaxima"].setNumber(r["quant1"].toInt());

    product_.cod50 = r["cod50"].toString();
    product_.cod60 = r["cod60"].toString();
    product_.cod70 = r["cod70"].toString();
    product_.cod80 = r["cod80"].toString();
    product_.cod90 = r["cod90"].toString();
    product_.preco1NR = r["Preco1_NR"].toDouble();

    form_["ePIS_Saida"].setNumber(r["PIS_Saida"].toDouble());
    form_["eCofins_Saida"].setNumber(r["cofins_Saida"].toDouble());
    form_["eCusto"].setNumber(r["custo_Saida"].toDouble());
    const long double price = form_["VlCalculado2"].number();
    const long double cost = form_["eCusto"].number();
    form_["eLucro"].setNumber(MarginOf(price, cost));
    return true;
}

void ProductLoader::LastCalculationLine() {
    routines_.showProgress("Verificando último cálculo do produto");
    const db::Result rows = db_.query(kLastCalculationLineStatement, {{"Codigo", code()}});
    form_["Label57"].setText("Último Cálculo: " + rows.value("usuario").toString() + " em " +
                             rows.value("data_hora").toString());
    flags_.sheetChanged = false;
}

void ProductLoader::LastCalculationRecord() {
    routines_.showProgress("Verificando último cálculo do produto");
    const db::Result rows =
        db_.query(kCalculationRecordStatement, {{"Codigo", shownReferenceCode()}});
    if (form_["eCAT"].integer() < 1) form_["eCAT"].setNumber(rows.value("CAT").toInt());
    if (rows.empty()) {
        form_["eICMS_Entrada"].setNumber(defaultIcmsEntrada_);
        form_["eDataEntrada"].setDate(QDate::currentDate());
        noPreviousCalculation_ = true;
        return;
    }
    noPreviousCalculation_ = false;
    const db::Row& r = rows[0];
    for (const RecordField& f : kRecordFields) form_[f.field].setNumber(r[f.column].toDouble());
    EngineMemory& memory = engine_.memory();
    memory.pisEntered = static_cast<double>(form_["ePIS_Entrada"].number());
    memory.cofinsEntered = static_cast<double>(form_["eCofins_Entrada"].number());
    const double filial = r["Vlr_Filial"].toDouble();
    if (filial == 0) {
        form_["eFilial"].setNumber(product_.custoFilial);
    } else {
        form_["eFilial"].setNumber(filial);
        product_.custoFilial = filial;
    }
    form_["vDespesas"].setNumber(0);
    const long double despesas = form_["eDespesas"].number();
    if (despesas > 0)
        form_["vDespesas"].setNumber(form_["VlCalculado2"].number() * (despesas / 100));
}

void ProductLoader::ShowOriginNotes() {
    const QStringList notes =
        OriginNotes(form_["eLojas"].text(), product_, form_["lblProduto"].text());
    // The product is read: no banner over the notes the clerk reads.
    if (!notes.isEmpty()) HideProgress(form_);
    for (const QString& note : notes) form_.ui().information(note);
}

void ProductLoader::chForaClick() {
    const bool outOfState = form_["chFora"].checked();
    const QString columns = outOfState ? QStringLiteral("Quitara1, Quitara2, Quitara3, Quitara4")
                                       : QStringLiteral("Valdor1, Valdor2, Valdor3, Valdor4");
    const QString prefix = outOfState ? QStringLiteral("Quitara") : QStringLiteral("Valdor");
    const db::Result rows =
        db_.query(kFamilyPricesStatement.arg(columns), {{"Codigo", shownReferenceCode()}});
    for (const db::Row& r : rows) {
        FamilyPriceLine line{r["Codigo"].toInt64(), {}};
        for (int i = 0; i < 4; ++i) line.prices[i] = r[prefix + QString::number(i + 1)].toDouble();
        ShowFamilyPrices(form_, line, outOfState);
    }
}

}  // namespace precifix
