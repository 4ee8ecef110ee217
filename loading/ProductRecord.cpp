/*
 * Loads one product by its code and spreads the row over the sheet's controls and the session's
 * ProductAttributes. A single query joins the product with the row its reference code points to,
 * its last calculation, its promotion flags and its siblings in the promotional code ranges. The
 * steps then run straight down: dollar group, flags, buttons and promotion lock, prices, captions,
 * kinds, exit taxes and finally the profit. Their order counts, because the lock, the kinds and
 * the profit work on values that earlier steps have stored.
 */
#include "ProductRecord.h"

#include "Database.h"
#include "Form.h"
#include "ItemsCaption.h"
#include "Margin.h"
#include "NumberText.h"
#include "ProductAttributes.h"
#include "SheetCatalogue.h"
#include "SheetControls.h"
#include "SheetSession.h"
#include "ShowProgress.h"

namespace precifix {
namespace {

// p is the product asked for and pNR the row its Codigo_Referencia names, the same row when a
// product is its own reference. pNR is an inner join, so a product whose reference row is missing
// loads as not found; the left joins only leave nulls, or 0 under Coalesce. In Firebird the "+ 0"
// keeps an index on codigo out of the plan, which leaves the sibling lookup to codigo_referencia.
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

}  // namespace

using enum NumberField;
using enum SheetControl;
using enum CheckBox;

bool ShowProductRecord(const SheetSession& session, qint64 code, bool maySave,
                       const std::function<void()>& applyPromotionLock) {
    const SheetControls& f = session.fields;
    ProductAttributes& product = session.product;
    if (code <= 0) return false;
    ShowProgress(session.sheet, "Obtendo informações do produto");
    const db::Result rows = session.db.query(kProductStatement, {{"Codigo", code}});
    if (rows.empty()) return false;
    // Only the first row is read. Two siblings in one range, say two codes from 5000000 to
    // 5999999, would return the product twice with a different cod50.
    const db::Row& r = rows[0];

    // This branch only switches things on and has no counterpart for other origins, so it counts
    // on a sheet that was reset before the load. The visibility of eDolar matters beyond display:
    // CalculationRecord::ReadSheet writes the quotes only while it is visible.
    if (r["Origem"].toInt() == 1) {
        f[eDolar].setVisible(true);
        f[eDolarEntrada].setEnabled(true);
        f[eDolarEntradaCalculado].setEnabled(true);
        for (const DollarQuoteField& q : kDollarQuoteFields)
            f[q.quote].setNumber(r[QString("dola_") + q.column].toDouble());
        // The stored dates are taken over only with a negotiated quote above 0; otherwise the date
        // pickers stay as they were.
        if (f[eDolarNegociado].number() > 0) {
            // A quote without its date keeps today's.
            for (const DollarQuoteField& q : kDollarQuoteFields) {
                const QDate date = r[QString("dola_dt_") + q.column].toDate();
                if (date.isValid()) f[q.datePicker].setDate(date);
            }
        }
        for (const NumberField field : {eIPI_Saida, ePIS_Saida, eCofins_Saida, eDespesas, eCusto}) {
            f[field].setColor(kGrey);
            f[field].setTabStop(false);
        }
    }
    if (r["Site"].toString() == "S") f[eECommerce].setChecked(true);

    product.flag1 = r["flag1"].toInt();
    product.flag2 = r["flag2"].toInt();
    product.flag3 = r["flag3"].toInt();
    product.flagAbc = r["flagAbc"].toString();
    product.ipiSaida = r["Ipi_Saida"].toDouble();
    product.custoFilial = r["Custo_Filial"].toDouble();
    f[eDespesas].setNumber(r["despesa"].toInt());
    f[ePromoNumerica].setNumber(product.flag2);
    f[ePromoComissao].setNumber(product.flag1);

    // The two save buttons also need a sheet already marked as calculated, while Button5 depends
    // on the right alone.
    if (maySave && f[chCalculado].checked()) {
        f[btGravar].setEnabled(true);
        f[btRepetir].setEnabled(true);
    }
    if (maySave) f[Button5].setEnabled(true);
    // The lock follows the loaded flags, so it has to come after they are stored in product.
    applyPromotionLock();

    for (int i = 0; i < 4; ++i)
        f[kOutOfStatePriceFields[i]].setNumber(r[QString("Quitara%1").arg(i + 1)].toDouble());
    f[eDolarEntrada].setNumber(r["Dolar_Entrada"].toDouble());
    f[eDolarEntradaCalculado].setNumber(r["Dolar_Entrada_Calculado"].toDouble());

    product.referenceCode = r["Codigo_Referencia"].toInt64();
    // Each stored price goes into two fields, so the slots start out equal to the current prices
    // until something recalculates them.
    for (int i = 0; i < 6; ++i) {
        const double price = r[QString("Valdor%1").arg(i + 1)].toDouble();
        f[kCurrentPriceFields[i]].setNumber(price);
        f[kSlotFields[i]].setNumber(price);
    }
    product.origin = r["Origem"].toInt();
    product.filo = r["Filo"].toString();
    product.cstIcms = r["CST_ICMS"].toString();
    product.cstPis = r["CST_PIS"].toString();
    product.classe = r["Classe"].toString();
    product.nome = r["Nome"].toString();

    // The caption holds the reference code, not the code typed: a 5000000-range product with
    // reference 1234567 shows "1234567 ". FamilyReference trims the trailing space before the text
    // goes to a statement.
    f[lblCodigo].setText(QString::number(product.referenceCode) + " ");
    const QString label = product.nome + " " + r["Fabricante"].toString();
    f[lblProduto].setText(label);
    f[lblItens].setText(ItemsCaption({r["Estoque"].toString(), r["Embalagem"].toString(),
                                      r["Cor"].toString(), product.filo, r["Tipo"].toString(),
                                      r["Origem"].toString(), product.cstIcms, product.cstPis}));
    // A null Calc_Auto arrives as SIM through the Coalesce, and a text missing from the list gives
    // index -1. The save reads this box again: only SIM makes it write the 70000 table row.
    Control& automatico = f[eAutomatico];
    automatico.setItemIndex(
        static_cast<int>(automatico.items().indexOf(r["Calc_Auto"].toString())));

    // This fills isUsedBike, which the next line tests, so the two cannot change places.
    product.deriveKinds(label, product.nome, r["classe_id"].toInt());
    if (product.isUsedBike) f[eBikeUsada].setText("- BICICLETA USADA -");
    f[Label15].setText(FormatMask(r["Estoque"].toDouble(), "#,###,###,###"));
    f[eQuantMaxima].setNumber(r["quant1"].toInt());

    // A missing sibling leaves an empty text here, which LinkPresent rejects because it wants 7
    // characters.
    product.cod50 = r["cod50"].toString();
    product.cod60 = r["cod60"].toString();
    product.cod70 = r["cod70"].toString();
    product.cod80 = r["cod80"].toString();
    product.cod90 = r["cod90"].toString();
    product.preco1NR = r["Preco1_NR"].toDouble();

    f[ePIS_Saida].setNumber(r["PIS_Saida"].toDouble());
    f[eCofins_Saida].setNumber(r["cofins_Saida"].toDouble());
    f[eCusto].setNumber(r["custo_Saida"].toDouble());
    // The profit is worked out from the sheet fields, not from the row, so eCusto must be filled
    // first.
    const long double price = f[VlCalculado2].number();
    const long double cost = f[eCusto].number();
    f[eLucro].setNumber(MarginOf(price, cost));
    return true;
}

}  // namespace precifix
