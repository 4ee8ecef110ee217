/*
 * Builds a set of demo databases: one file per store in the registry, one support database, and an
 * ini file that maps their keys to the paths. A single random product list is made first, as
 * families of a normal product followed by its cheaper members, and each store then prices and
 * stores that same list with its own generator. FillStore depends on this order, because a
 * member's price comes from the normal product handled just before it. Prices and costs are read
 * back from a StoreCalculation, so the rows agree with its results. Dates count back from the
 * current day, so two runs with one seed on different days differ in them.
 */
#include "DemoData.h"

#include "Database.h"
#include "DemoProduct.h"
#include "IniFile.h"
#include "Schema.h"
#include "SheetCatalogue.h"
#include "StoreCalculation.h"
#include "StoreRegistry.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <stdexcept>

namespace precifix::demodata {

namespace {

using db::Database;
using db::Params;

// Each draw moves the engine on, so adding, removing or reordering a draw changes the values that
// follow it for the same seed.
class Random {
public:
    explicit Random(quint32 seed) : engine_(seed) {}
    // Both ends are included, and lo must not be greater than hi. The distribution is built anew
    // for each call, so the engine holds the only state.
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
    double real(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(engine_);
    }
    // Uses up one draw whatever p is. With p = 0.7, a draw of 0.69 gives true and 0.7 gives false.
    bool chance(double p) { return real(0, 1) < p; }
    // The container must not be empty, since the upper bound would become -1. The result refers
    // into the container, so when a temporary list is passed the value has to be copied within the
    // same expression, as the callers here do.
    template <class Items>
    const auto& pick(const Items& items) {
        return items[between(0, static_cast<int>(std::size(items)) - 1)];
    }

private:
    std::mt19937 engine_;
};

// Rounds to two decimals, with halves going away from zero: 10.126 becomes 1012.6, then 1013, then
// 10.13.
double Money(double v) { return std::round(v * 100.0) / 100.0; }

const std::vector<QString> kMakers = {"AUREA", "TRILHO",  "VELOZ",   "SERRANA",
                                      "KAIMA", "ORVALHO", "PRAIANA", "MONTEVIA"};
const std::vector<QString> kColours = {"PRETO", "VERMELHO", "AZUL", "BRANCO", "PRATA", "VERDE"};
const std::vector<QString> kParts = {"CORRENTE 428H", "PASTILHA DE FREIO",
                                     "RETROVISOR",    "MANETE DE FREIO",
                                     "PEDAL",         "SELIM",
                                     "GUIDAO",        "CUBO TRASEIRO",
                                     "RAIO INOX",     "ARO 18",
                                     "KIT RELACAO",   "CABO DE EMBREAGEM"};
const std::vector<QString> kTyreSizes = {"2.75-18", "90/90-18", "100/80-18", "80/100-14",
                                         "26X1.95", "29X2.10",  "700X35C"};

// The family's last purchase: the supplier's unit price on the invoice and
// the order, with the entry taxes its tax codes carry.
Purchase MakePurchase(const Product& p, Random& rnd) {
    Purchase buy;
    // The invoice price lies between 30 and 42 percent of the list price, so a list price of 100
    // gives 30 to 42. The list price must therefore be set before this runs.
    buy.notaFiscal = Money(p.listPrice * rnd.real(0.3, 0.42));
    // In about seven of ten purchases the order price equals the invoice price; in the others it
    // is 1 to 5 percent lower.
    buy.pedido = rnd.chance(0.7) ? buy.notaFiscal : Money(buy.notaFiscal * rnd.real(0.95, 0.99));
    if (p.kind == Kind::UsedBicycle) return buy;  // bought from a customer, without taxes
    buy.ipi = p.ipi;
    // Goods under tax substitution arrive with the ICMS of the whole chain paid.
    if (p.cstIcms == u"60") buy.substituicao = Money(rnd.real(12, 22));
    // The purchase carries these two taxes under code 01 only, although MakeFamily gives the
    // product itself the same two rates under its other codes too.
    if (p.cstPis == u"01") {
        buy.pis = 1.65;
        buy.cofins = 7.6;
    }
    buy.frete = Money(rnd.real(0, 4));
    // The dollar rate is set in this branch alone, and FillStore divides by it for products with
    // origem 1, so the two conditions must stay the same.
    if (p.origem == 1) {
        buy.icms = 4;
        buy.dollar = Money(rnd.real(4.8, 5.6));
    } else if (buy.substituicao == 0) {
        // The repeated 12 weights the draw: it comes up three times in five, 7 and 18 once each.
        // Goods with a substitution amount skip this and keep the value a new Purchase starts
        // with.
        buy.icms = rnd.pick(std::vector<double>{12, 12, 12, 7, 18});
    }
    return buy;
}

// Sets common defaults first, lets the switch replace what differs by kind, and derives the
// purchase at the end. The defaults are drawn even for kinds that overwrite them, so those draws
// are part of the sequence too.
Product MakeFamily(int index, Random& rnd) {
    Product p;
    // The index is below 999999, so normal codes run from 1000000 to at most 1999998 and stay
    // clear of the member ranges that begin at 5000000.
    p.codigo = 1000000 + index;
    // Members copy this reference and keep it while their own code changes. It is what ties a
    // family together in the tables.
    p.referencia = p.codigo;
    p.tabela = QStringLiteral("NR");
    // Kinds follow the index rather than chance, so any eight families in a row cover eight
    // different values: index 10 gets value 2.
    p.kind = static_cast<Kind>(index % 8);
    p.fabricante = rnd.pick(kMakers);
    p.cor = rnd.pick(kColours);
    p.embalagem = QStringLiteral("UN");
    p.filo = QStringLiteral("M");
    // A default for the kinds that set no code of their own. Tyres, tubes and lubricants replace
    // it with 60, the code MakePurchase tests for the substitution amount, and used bicycles with
    // 41.
    p.cstIcms = rnd.chance(0.7) ? QStringLiteral("00") : QStringLiteral("20");
    p.cstPis = rnd.chance(0.6) ? QStringLiteral("01") : QStringLiteral("06");
    p.ipi = 0;
    p.pis = 1.65;
    p.cofins = 7.6;
    // The window shows the name followed by the maker, so names leave the maker out.
    switch (p.kind) {
        case Kind::Part:
            p.nome = rnd.pick(kParts);
            p.tipo = QStringLiteral("PECA");
            p.classe = QStringLiteral("PECAS MOTO");
            p.classeId = 1001;
            p.filo = rnd.chance(0.5) ? QStringLiteral("M") : QStringLiteral("P");
            p.listPrice = rnd.real(8, 180);
            break;
        case Kind::Tyre:
            p.nome = QStringLiteral("PNEU ") + rnd.pick(kTyreSizes);
            p.tipo = QStringLiteral("PNEU");
            p.classe = QStringLiteral("PNEUS");
            p.classeId = 1005;
            p.cstIcms = QStringLiteral("60");
            // Half of the tyres get 01, so they have both the substitution amount and the two
            // percentage taxes on their purchase.
            p.cstPis = rnd.chance(0.5) ? QStringLiteral("04") : QStringLiteral("01");
            p.ipi = 15;
            p.listPrice = rnd.real(60, 420);
            break;
        case Kind::Tube:
            p.nome = QStringLiteral("CAMARA DE AR ") + rnd.pick(kTyreSizes);
            p.tipo = QStringLiteral("CAMARA");
            p.classe = QStringLiteral("CAMARAS");
            p.classeId = 1006;
            p.cstIcms = QStringLiteral("60");
            p.cstPis = QStringLiteral("04");
            p.ipi = 15;
            p.listPrice = rnd.real(15, 60);
            break;
        case Kind::Lubricant:
            p.nome = rnd.chance(0.6)
                         ? QStringLiteral("OLEO 2T %1ML").arg(rnd.chance(0.5) ? 500 : 1000)
                         : QStringLiteral("GRAXA LITIO %1G").arg(rnd.chance(0.5) ? 250 : 500);
            p.tipo = QStringLiteral("LUBRIFICANTE");
            p.classe = QStringLiteral("LUBRIFICANTES");
            p.classeId = 1008;
            p.filo = QStringLiteral("O");
            p.cstIcms = QStringLiteral("60");
            p.cstPis = QStringLiteral("04");
            p.embalagem = QStringLiteral("FR");
            p.listPrice = rnd.real(12, 70);
            break;
        case Kind::Bicycle:
            // The colour drawn above goes into the name, so the name and the Cor column agree.
            p.nome = QStringLiteral("BICICLETA ARO %1 %2")
                         .arg(rnd.pick(std::vector<QString>{"20", "24", "26", "29"}), p.cor);
            p.tipo = QStringLiteral("BICICLETA");
            p.classe = QStringLiteral("BICICLETAS");
            p.classeId = 1010;
            p.filo = QStringLiteral("B");
            p.ipi = 10;
            p.listPrice = rnd.real(600, 3500);
            break;
        case Kind::ElectricBicycle:
            p.nome = QStringLiteral("BICICLETA ELETRICA %1W").arg(rnd.chance(0.5) ? 350 : 800);
            p.tipo = QStringLiteral("BICICLETA ELETRICA");
            p.classe = QStringLiteral("BICICLETAS ELETRICAS");
            p.classeId = 1012;
            p.filo = QStringLiteral("B");
            p.ipi = 10;
            p.listPrice = rnd.real(4000, 12000);
            break;
        case Kind::UsedBicycle:
            p.nome = QStringLiteral("BICICLETA USADA ARO 26 %1").arg(p.cor);
            p.tipo = QStringLiteral("BICICLETA");
            p.classe = QStringLiteral("USADOS");
            p.classeId = 1016;
            p.filo = QStringLiteral("B");
            p.cstIcms = QStringLiteral("41");
            p.listPrice = rnd.real(250, 900);
            break;
        case Kind::Imported:
            p.nome = QStringLiteral("FAROL LED IMPORTADO");
            p.tipo = QStringLiteral("ACESSORIO");
            p.classe = QStringLiteral("ACESSORIOS");
            p.classeId = 1003;
            // This mark makes MakePurchase draw a dollar rate and makes FillStore write the dollar
            // columns and the rate dates.
            p.origem = 1;
            p.filo = QStringLiteral("O");
            p.ipi = 5;
            p.listPrice = rnd.real(40, 300);
            break;
    }
    // Rounded before the purchase is derived, so the invoice price is based on the amount that is
    // stored in the product.
    p.listPrice = Money(p.listPrice);
    p.quant = rnd.between(1, 10);
    // Has to stay after the switch and the rounding, because it reads the kind, list price,
    // origin, tax codes and ipi.
    p.purchase = MakePurchase(p, rnd);
    return p;
}

// The family's members in the promotional ranges, each a little cheaper.
std::vector<Product> MakeMembers(const Product& normal, int index, Random& rnd) {
    // The chance is the share of families that have a member in the range, and the discount is the
    // fraction taken off the normal product's 30-day price: 0.05 turns 100 into 95 before retail
    // rounding.
    static const struct {
        int base;
        const char* tabela;
        double chance;
        double discount;
    } ranges[] = {
        {5000000, "50", 0.5, 0.05},
        {6000000, "60", 0.3, 0.08},
        {7000000, "70", 0.25, 0.1},  // priced by the table's rule instead, about as much off
        {8000000, "80", 0.2, 0.1},
        {9000000, "90", 0.15, 0.12}};
    std::vector<Product> members;
    for (const auto& r : ranges) {
        // Drawn before the retired codes are checked, so skipping such a code does not shift the
        // random sequence.
        if (!rnd.chance(r.chance)) continue;
        // The codes 7000000 and 9000000 are retired tables the save refuses.
        if (r.base + index == 7000000 || r.base + index == 9000000) continue;
        // The copy keeps the reference, purchase, tax codes and quantity of the normal product;
        // just the code, table and discount differ.
        Product m = normal;
        // Family index 123 gives 5000123, 6000123 and so on. With the index below one million, no
        // range can run into the next.
        m.codigo = r.base + index;
        m.tabela = QString::fromLatin1(r.tabela);
        m.discount = r.discount;
        members.push_back(m);
    }
    return members;
}

// Turns the two-digit table mark into the promotion's name: "50" becomes "50000".
QString PromotionOf(const QString& tabela) { return tabela + QStringLiteral("000"); }

// A retailer's price: whole reais less ten centavos, or for cheap goods
// fifty centavos less one.
double RetailPrice(double price) {
    // For example 87.35 rounds to 87 and becomes 86.90.
    if (price >= 50) return std::round(price) - 0.1;
    // Doubling before rounding gives steps of fifty centavos: 12.30 becomes 24.6, then 25, then
    // 12.50, and ends as 12.49. A price of 0.10 would end at -0.01, so 0.49 is the floor.
    return std::max(0.49, std::round(price * 2) / 2 - 0.01);
}

// What a product sells for in one store: the six price slots and the exit cost.
struct StorePrices {
    // Filled in the order of kSlotFields. Slot 0 is the cash price, and a payment type from 1 to 4
    // reads the slot one below its number.
    std::array<double, 6> slot{};
    double cost = 0;
};

// Columns of the calculation record a save fills from the sheet's price set
// and result, besides the sheet's own fields it writes as they stand.
const CalculationRecordColumn kResultColumns[] = {
    {"Custo_Saida", NumberField::eCusto},         {"Lucro", NumberField::eLucro},
    {"Vlr_AVista", NumberField::VlCalculado1},    {"Vlr_30dd", NumberField::VlCalculado2},
    {"Vlr_3060dd", NumberField::VlCalculado3},    {"Vlr_306090dd", NumberField::VlCalculado4},
    {"Vlr_BALCAO1", NumberField::VlBalcao5},      {"Vlr_BALCAO2", NumberField::VlBalcao6},
    {"Cofins_Saida", NumberField::vCofins_Saida},
};

// Works in two transactions: the first calculates and writes the products, the second writes sales
// and arrivals from the prices the first one collected. The product list must not be empty, and
// each normal product must come directly before its members.
void FillStore(Database& db, const QString& storeCode, int storeIndex,
               const std::vector<Product>& products, const DemoOptions& o) {
    // Each store index gives another seed, so margins, stocks and sales differ between stores
    // while the products are the same. Seed 1 and store 2 give 7921; large seeds wrap around as
    // unsigned numbers.
    Random rnd(o.seed * 7919u + static_cast<quint32>(storeIndex));
    const QDate today = QDate::currentDate();
    const QStringList users = {o.user, QStringLiteral("GERENTE")};
    // One sheet serves all the products. Its numbers belong to the product calculated last, so
    // they have to be read before the next calculate call.
    StoreCalculation sheet(storeCode);
    // Runs parallel to products: entry k holds the prices of product k, which the sales below rely
    // on.
    std::vector<StorePrices> prices;
    prices.reserve(products.size());
    // These two keep the 30-day and cash prices of the latest normal product for the members that
    // follow it.
    double normalPrice = 0;
    double normalCash = 0;

    db.inTransaction([&] {
        for (const Product& p : products) {
            // Every product as the buyer last calculated it in this store: a
            // normal product at a margin a retailer takes, its members a
            // little cheaper, a 70000 member at the price that table's rule
            // asks for, so that leaving its 30-day price asks nothing.
            const bool normal = p.tabela == u"NR";
            double price30 = 0;
            // The margin is drawn between 22 and 40 percent for normal products alone. Members
            // draw none and are priced from the family's stored prices.
            if (normal)
                price30 = RetailPrice(sheet.priceForMargin(p, rnd.real(22, 40), 0));
            else if (p.tabela == u"70")
                price30 = std::nearbyint(normalCash - normalCash * 0.06);
            else
                price30 = RetailPrice(normalPrice * (1 - p.discount));
            // The last argument is the cash price of the family's normal product, or 0 when the
            // product is the normal one itself.
            sheet.calculate(p, price30, normal ? 0 : normalCash);
            StorePrices sold;
            for (size_t k = 0; k < sold.slot.size(); ++k)
                sold.slot[k] = sheet.number(kSlotFields[k]);
            sold.cost = sheet.number(NumberField::eCusto);
            // Updated after the calculation, since the cash price is a result of it. Members must
            // not change these values, or the next member's discount would be taken from a
            // member's price.
            if (normal) {
                normalPrice = price30;
                normalCash = sold.slot[0];
            }
            prices.push_back(sold);
            const auto& v = sold.slot;
            const double v2 = v[1];
            const Purchase& buy = p.purchase;
            const bool imported = p.origem == 1;
            // A first arrival date; the arrivals written further down replace it for families that
            // get at least one.
            const QDate arrival = today.addDays(-rnd.between(1, 200));
            // One named value can fill several columns: V1 to V4 are written as both the current
            // and the previous prices, and Quant goes into all four quantities. The braced list is
            // evaluated from left to right, so the order of its entries also fixes the order of
            // the random draws.
            db.execute(
                "INSERT INTO Produtos (Codigo, Codigo_Referencia, tabela, Nome, Tipo, Cor, Classe,"
                " Fabricante, Embalagem, Obs, classe_id, Filo, Origem_Produto, Estoque_Atual,"
                " Estoque_Maximo, Valdor1, Valdor2, Valdor3, Valdor4, Valdor5, Valdor6, ValdorAnt1,"
                " ValdorAnt2, ValdorAnt3, ValdorAnt4, Quitara1, Quitara2, Quitara3, Quitara4,"
                " Quant1, Quant2, Quant3, Quant4, Cat, Custo_Filial, Custo_Saida, Despesa,"
                " Preco_Fabrica, Desconto, Comissao, ipi, pis, cofins, cst_icms, cst_pis,"
                " Dolar_Entrada, Dolar_Entrada_Calculado, ultima_chegada, Novidades, Calc_Auto, "
                "Site)"
                " VALUES (:Codigo, :Ref, :Tabela, :Nome, :Tipo, :Cor, :Classe, :Fabricante,"
                " :Embalagem, :Obs, :ClasseId, :Filo, :Origem, :Estoque, :EstoqueMax, :V1, :V2, "
                ":V3,"
                " :V4, :V5, :V6, :V1, :V2, :V3, :V4, :Q1, :Q2, :Q3, :Q4, :Quant, :Quant, :Quant,"
                " :Quant, :Cat, :CustoFilial, :CustoSaida, :Despesa, :Fabrica, 0, :Comissao, :Ipi,"
                " :Pis, :Cofins, :CstIcms, :CstPis, :Dolar, :DolarCalc, :Chegada, 'N', :CalcAuto,"
                " :Site)",
                {{"Codigo", p.codigo},
                 {"Ref", p.referencia},
                 {"Tabela", p.tabela},
                 {"Nome", p.nome},
                 {"Tipo", p.tipo},
                 {"Cor", p.cor},
                 {"Classe", p.classe},
                 {"Fabricante", p.fabricante},
                 {"Embalagem", p.embalagem},
                 {"Obs", rnd.chance(0.2) ? QVariant(QStringLiteral("Conferir embalagem na chegada"))
                                         : QVariant()},
                 {"ClasseId", p.classeId},
                 {"Filo", p.filo},
                 {"Origem", p.origem},
                 {"Estoque", rnd.between(0, 40)},
                 {"EstoqueMax", rnd.between(40, 120)},
                 {"V1", v[0]},
                 {"V2", v[1]},
                 {"V3", v[2]},
                 {"V4", v[3]},
                 {"V5", v[4]},
                 {"V6", v[5]},
                 {"Q1", Money(v2 * 1.04)},
                 {"Q2", Money(v2 * 1.07)},
                 {"Q3", Money(v2 * 1.1)},
                 {"Q4", Money(v2 * 1.13)},
                 {"Quant", p.quant},
                 {"Cat", static_cast<int>(sheet.number(NumberField::eCAT))},
                 {"CustoFilial", sheet.number(NumberField::eFilial)},
                 {"CustoSaida", sold.cost},
                 {"Despesa", sheet.number(NumberField::eDespesas)},
                 {"Fabrica", sheet.number(NumberField::eValorFabrica)},
                 {"Comissao", rnd.pick(std::vector<double>{0, 1, 2, 3})},
                 {"Ipi", p.ipi},
                 {"Pis", p.pis},
                 {"Cofins", p.cofins},
                 {"CstIcms", p.cstIcms},
                 {"CstPis", p.cstPis},
                 // The invoice and order values in dollars.
                 {"Dolar", imported ? Money(buy.notaFiscal / buy.dollar) : 0.0},
                 {"DolarCalc", imported ? Money(buy.pedido / buy.dollar) : 0.0},
                 {"Chegada", arrival},
                 {"CalcAuto",
                  rnd.chance(0.1)
                      ? QVariant(QStringLiteral("NAO"))
                      : (rnd.chance(0.2) ? QVariant() : QVariant(QStringLiteral("SIM")))},
                 {"Site", rnd.chance(0.3)
                              ? QVariant(QStringLiteral("S"))
                              : (rnd.chance(0.3) ? QVariant() : QVariant(QStringLiteral("N")))}});

            // Members get a priced promotion row, with the first four slots and one quantity for
            // all four price levels.
            if (p.tabela != u"NR") {
                db.execute(
                    "INSERT INTO Tabela (Codigo, Promocao, Loja, CodRef, Valor1, Valor2, Valor3,"
                    " Valor4, Quant1, Quant2, Quant3, Quant4, Classe, Nome, Filo) VALUES (:Codigo,"
                    " :Promocao, :Loja, :Ref, :V1, :V2, :V3, :V4, :Q, :Q, :Q, :Q, :Classe, :Nome, "
                    ":Filo)",
                    {{"Codigo", p.codigo},
                     {"Promocao", PromotionOf(p.tabela)},
                     {"Loja", storeCode},
                     {"Ref", p.referencia},
                     {"V1", v[0]},
                     {"V2", v[1]},
                     {"V3", v[2]},
                     {"V4", v[3]},
                     {"Q", p.quant},
                     {"Classe", p.classe},
                     {"Nome", p.nome},
                     {"Filo", p.filo}});
            } else if (p.codigo % 25 ==
                       7) {  // a few families marked for a table or dropped from one
                // Codes leaving 7 when divided by 25 are families 7, 32, 57 and so on. The
                // quotient then alternates the mark: 1000007 / 25 is 40000, even, so NULO; 1000032
                // / 25 is 40001, odd, so INDICAR. These rows carry no prices.
                db.execute(
                    "INSERT INTO Tabela (Codigo, Promocao, Loja, CodRef, Titulo) VALUES"
                    " (:Codigo, :Promocao, :Loja, :Codigo, :Titulo)",
                    {{"Codigo", p.codigo},
                     {"Promocao", (p.codigo / 25) % 2 ? "INDICAR" : "NULO"},
                     {"Loja", storeCode},
                     {"Titulo", p.nome}});
            }

            if (p.tabela == u"NR" && rnd.chance(0.4)) {
                // About 15 percent of the F2 flags come from the protected promotions, so that
                // list must hold at least one entry. An entry that is not a whole number becomes
                // 0.
                db.execute(
                    "INSERT INTO N_Promocao (Produto, flag1, flag2, flag3, flag4, flag_abc)"
                    " VALUES (:Produto, :F1, :F2, :F3, :F4, :Abc)",
                    {{"Produto", p.codigo},
                     {"F1", rnd.between(0, 3)},
                     {"F2", rnd.chance(0.15) ? rnd.pick(o.protectedPromotions).toInt()
                                             : rnd.pick(std::vector<int>{0, 10, 20, 30})},
                     {"F3", rnd.between(0, 1)},
                     {"F4", rnd.between(0, 1)},
                     {"Abc", rnd.pick(std::vector<QString>{"A", "B", "C"})}});
            }

            // The date of the current calculation, from today back to 90 days ago. The history,
            // the entry date and the dollar rate date are counted back from it.
            const QDate when = today.addDays(-rnd.between(0, 90));
            const QTime time(rnd.between(8, 18), rnd.between(0, 59), rnd.between(0, 59));
            const QString user = rnd.pick(users);
            // Older calculations of the same product, as the history shows them.
            for (int k = rnd.between(0, 2); k > 0; --k) {
                // With k starting at 2 the lines lie 60 and then 30 days before the current
                // calculation. Being at least 30 days old, they stay behind the line the trigger
                // adds, which the update below finds as the latest one.
                db.execute(
                    "INSERT INTO log_calculo (codigo, usuario, data_hora) VALUES (:C, :U, :D)",
                    {{"C", p.codigo},
                     {"U", rnd.pick(users)},
                     {"D", QDateTime(when.addDays(-30 * k),
                                     QTime(rnd.between(8, 18), rnd.between(0, 59)))}});
            }
            // Goods bought in reais get a rate of 0 and no rate date; a null date is stored for
            // them.
            const QVariant rate = imported ? QVariant(buy.dollar) : QVariant(0.0);
            const QVariant rateDate = imported ? QVariant(when.addDays(-20)) : QVariant();
            // Holds the values that do not come straight from a sheet column. The names must match
            // the placeholders of the insert below.
            Params record = {{"Codigo", p.codigo},
                             {"Loja", storeCode},
                             {"Usuario", user},
                             {"Data", when},
                             {"Entrada", when.addDays(-rnd.between(1, 30))},
                             {"Hora", time},
                             {"CAT", static_cast<int>(sheet.number(NumberField::eCAT))},
                             {"Rate", rate},
                             {"RateDate", rateDate}};
            // Appends one parameter per column marked as written, named after the column itself,
            // with the sheet's current number. It has to run before the next product is
            // calculated. A new written column also needs its placeholder in the insert.
            const auto fill = [&](const auto& columns) {
                for (const CalculationRecordColumn& c : columns)
                    if (c.written)
                        record.emplace_back(QString::fromLatin1(c.column), sheet.number(c.field));
            };
            fill(kCalculationRecordColumns);
            fill(kResultColumns);
            // The single rate fills all four dollar amounts and the single rate date all four
            // dollar dates, so those stages show no difference.
            db.execute(
                "INSERT INTO Calculo (Codigo, Loja, Usuario, Lancado, Data, Dt_Entrada, Hora, CAT,"
                " Nota_Fiscal, IPI, Frete, Pedido, Vlr_Frete, ICM_Entrada, ICM_Saida, Despesa,"
                " Custo_Saida, Lucro, Vlr_AVista, Vlr_30dd, Vlr_3060dd, Vlr_306090dd, Vlr_BALCAO1,"
                " Vlr_BALCAO2, Vlr_IPI, Vlr_ICME, Substituicao, Pis, Cofins, Valor_Fabrica,"
                " Vlr_Filial, Vlr_ICMS, Vlr_PIS, Vlr_Cofins, Pis_Saida, Vlr_Financeiro,"
                " Cofins_Saida, IPI_Saida, Vlr_IPI_Saida, dola_negociado, dola_calculado,"
                " dola_pago, dola_recalculado, dola_dt_negociado, dola_dt_calculado, dola_dt_pago,"
                " dola_dt_recalculado) VALUES (:Codigo, :Loja, :Usuario, 'S', :Data, :Entrada,"
                " :Hora, :CAT, :Nota_Fiscal, :IPI, :Frete, :Pedido, :Vlr_Frete, :ICM_Entrada,"
                " :ICM_Saida, :Despesa, :Custo_Saida, :Lucro, :Vlr_AVista, :Vlr_30dd, :Vlr_3060dd,"
                " :Vlr_306090dd, :Vlr_BALCAO1, :Vlr_BALCAO2, :Vlr_IPI, :Vlr_ICME, :Substituicao,"
                " :Pis, :Cofins, :Valor_Fabrica, :Vlr_Filial, :Vlr_ICMS, :Vlr_PIS, :Vlr_Cofins,"
                " :Pis_Saida, :Vlr_Financeiro, :Cofins_Saida, :IPI_Saida, :Vlr_IPI_Saida, :Rate,"
                " :Rate, :Rate, :Rate, :RateDate, :RateDate, :RateDate, :RateDate)",
                record);
            // The host's trigger logs the record with the time it is written:
            // the line tells when the buyer calculated it instead.
            db.execute(
                "UPDATE log_calculo SET data_hora = :D WHERE codigo = :C AND data_hora ="
                " (SELECT MAX(data_hora) FROM log_calculo WHERE codigo = :C)",
                {{"C", p.codigo}, {"D", QDateTime(when, time)}});
        }
    });

    // A year of sales: orders with one to three lines, some of them transfers
    // between stores, paid at sight (1) or in instalments.
    db.inTransaction([&] {
        // Two orders per entry of the list, members included: 300 products give 600 orders,
        // numbered from 1.
        const int orders = static_cast<int>(products.size()) * 2;
        for (int n = 1; n <= orders; ++n) {
            const bool transfer = rnd.chance(0.08);
            db.execute("INSERT INTO pedidos_mestre (pedido, data, tipo_pedido) VALUES (:P, :D, :T)",
                       {{"P", n},
                        {"D", today.addDays(-rnd.between(0, 364))},
                        {"T", transfer ? "TRANSFERENCIA" : "VENDA"}});
            for (int line = rnd.between(1, 3); line > 0; --line) {
                // The one index reads both lists, which keeps a product with its own prices. Lines
                // are drawn independently, so an order may hold the same product twice.
                const auto k =
                    static_cast<size_t>(rnd.between(0, static_cast<int>(products.size()) - 1));
                const Product& p = products[k];
                const StorePrices& sold = prices[k];
                // Paid at sight at the cash price, in one to three instalments at the others.
                const int payment = transfer ? 1 : rnd.between(1, 4);
                // Payment 1 reads slot 0 and payment 4 reads slot 3. The two counter prices in
                // slots 4 and 5 are not used for sales.
                const double unit = sold.slot[static_cast<size_t>(payment - 1)];
                // A transfer line is valued at the exit cost instead of a price, so its value and
                // cost are equal and it shows no profit.
                db.execute(
                    "INSERT INTO pedidos_produtos (cod_pedido, codigo, codigo_referencia,"
                    " tipo_pagamento, quantidade, valor_unitario, custo) VALUES (:P, :C, :R,"
                    " :Pag, :Q, :V, :Custo)",
                    {{"P", n},
                     {"C", p.codigo},
                     {"R", p.referencia},
                     {"Pag", payment},
                     {"Q", rnd.between(1, 4)},
                     {"V", transfer ? sold.cost : unit},
                     {"Custo", sold.cost}});
            }
        }

        // Arrivals of the families, the last of them as the product's last arrival.
        for (const Product& p : products) {
            // Arrivals are recorded under the normal product's code; members have no rows of their
            // own here.
            if (p.tabela != u"NR") continue;
            // A running figure for the estoque_anterior column: starting at 4, an arrival of 10
            // makes the next row show 14. It is separate from the Estoque_Atual drawn for the
            // product.
            int stock = rnd.between(0, 10);
            QDate last;
            for (int k = rnd.between(0, 3); k > 0; --k) {
                const QDate d = today.addDays(-rnd.between(1, 360));
                const int quantity = rnd.between(2, 30);
                db.execute(
                    "INSERT INTO entradaresumo (id, data, quantidade, estoque_anterior)"
                    " VALUES (:Id, :D, :Q, :E)",
                    {{"Id", p.codigo}, {"D", d}, {"Q", quantity}, {"E", stock}});
                // The same arrival as the summary row above, with equal date and quantity, plus
                // the invoice note and the supplier.
                db.execute(
                    "INSERT INTO entradas (codpro, data, quant, obs, fornecedor) VALUES"
                    " (:Id, :D, :Q, :Obs, :F)",
                    {{"Id", p.codigo},
                     {"D", d},
                     {"Q", quantity},
                     {"Obs", QStringLiteral("NF %1").arg(rnd.between(10000, 999999))},
                     {"F", QStringLiteral("%1 DISTRIBUIDORA").arg(p.fabricante)}});
                stock += quantity;
                // The dates are drawn independently and may come out of order, so the latest is
                // kept instead of the one written last.
                if (!last.isValid() || d > last) last = d;
            }
            if (last.isValid()) {
                // Matching on the reference updates the normal product and its members together.
                // Families without arrivals keep the date from their insert.
                db.execute("UPDATE Produtos SET ultima_chegada = :D WHERE Codigo_Referencia = :R",
                           {{"D", last}, {"R", p.codigo}});
            }
        }
    });
}

// Writes the permission rows, each naming both the chosen user and GERENTE. The database must be
// new, as the row numbers are fixed.
void FillSupport(Database& db, const DemoOptions& o) {
    // Joined without blanks, so entries 10 and 20 become "10;20" inside the quotes of the third
    // row.
    const QString protectedList = o.protectedPromotions.join(u';');
    const struct {
        int id;
        const char* nome;
        QString valor;
    } rows[] = {
        {1, "PERMISSAO_CALCULO", o.user + QStringLiteral(";GERENTE")},
        {2, "PERMISSAO_CALCULO_50000", o.user + QStringLiteral(";GERENTE")},
        // The first ':' is followed by a blank and the quoted list, then a ','.
        {3, "PERMISSAO_CALCULO_PROMOCOES",
         QStringLiteral("PROMOCOES: \"%1\", USUARIOS: %2;GERENTE").arg(protectedList, o.user)},
        {4, "PERMISSAO_CALCULO_NEGATIVO", QStringLiteral("GERENTE;") + o.user},
    };
    db.inTransaction([&] {
        for (const auto& r : rows) {
            db.execute("INSERT INTO Propriedade (ID, Nome, Valor) VALUES (:ID, :Nome, :Valor)",
                       {{"ID", r.id}, {"Nome", QString::fromLatin1(r.nome)}, {"Valor", r.valor}});
        }
    });
}

// A file that does not exist is fine; one that cannot be removed stops the run with an exception.
void RemoveOld(const QString& path) {
    if (QFile::exists(path) && !QFile::remove(path)) {
        throw std::runtime_error(
            QStringLiteral("Não foi possível substituir %1").arg(path).toStdString());
    }
}

// The name must be set before create, and the schema needs the created database. The caller's db
// is used throughout and can be filled directly afterwards.
QString CreateDatabase(const QString& path, schema::DatabaseKind kind, Database& db) {
    RemoveOld(path);
    db.setDatabaseName(path);
    db.create();
    schema::CreateSchema(db, kind);
    return path;
}

// The thirteen stores start from copies of one empty store database: making
// the schema is most of the time of a small data set.
QString CopyDatabase(const QString& from, const QString& path, Database& db) {
    // QFile::copy does not overwrite an existing file, so the old one has to go first.
    RemoveOld(path);
    if (!QFile::copy(from, path)) {
        throw std::runtime_error(
            QStringLiteral("Não foi possível criar %1").arg(path).toStdString());
    }
    // The copy already contains the schema, so it is connected to rather than created.
    db.setDatabaseName(path);
    db.connect();
    return path;
}

}  // namespace

// A key such as "LOJA1" gives "loja1.fdb". Keys that differ only in case would share one file.
QString StoreFileName(const QString& storeKey) {
    return storeKey.toLower() + QStringLiteral(".fdb");
}

// Replaces existing databases of the same names in the folder. Returns the store paths in registry
// order, followed by the support path; failures to make the folder or to replace or copy a file
// are thrown.
QStringList CreateDemoDatabases(const DemoOptions& o) {
    // The upper limit keeps each code within its million-wide range, and the lower one ensures
    // that sales have a product to draw.
    if (o.products < 1 || o.products > 999999) {
        throw std::runtime_error("products must be between 1 and 999999");
    }
    if (!QDir().mkpath(o.folder)) {
        throw std::runtime_error(
            QStringLiteral("Não foi possível criar a pasta %1").arg(o.folder).toStdString());
    }
    // Made absolute so that the paths written to the ini file do not depend on the working
    // directory.
    const QDir folder(QFileInfo(o.folder).absoluteFilePath());

    // Used for the product list alone. The stores make their own generators, so a change in how
    // stores are filled leaves the products as they are.
    Random rnd(o.seed);
    std::vector<Product> products;
    for (int i = 0; i < o.products; ++i) {
        const Product normal = MakeFamily(i, rnd);
        // The normal product goes in before its members, the order FillStore needs for their
        // prices.
        products.push_back(normal);
        for (const Product& m : MakeMembers(normal, i, rnd)) products.push_back(m);
    }

    QStringList paths;
    IniFile ini;
    const auto& stores = StoreRegistry::Stores();
    const QString emptyStore = folder.filePath(QStringLiteral("loja-vazia.fdb.tmp"));
    {
        // The block ends this object's lifetime before the file is copied, so the copies are not
        // taken while it still exists.
        Database db;
        CreateDatabase(emptyStore, schema::DatabaseKind::Store, db);
    }
    for (size_t i = 0; i < stores.size(); ++i) {
        Database db;
        const QString path =
            CopyDatabase(emptyStore, folder.filePath(StoreFileName(stores[i].key)), db);
        // Filled while the loop's own Database object is alive; each store gets a fresh one.
        FillStore(db, stores[i].code, static_cast<int>(i), products, o);
        paths << path;
    }
    // The template is needed only for the copies. If a store fails earlier the file stays behind,
    // and the next run into this folder replaces it.
    QFile::remove(emptyStore);
    Database support;
    const QString supportPath =
        CreateDatabase(folder.filePath(kSupportFileName), schema::DatabaseKind::Support, support);
    FillSupport(support, o);

    const QString section = QString::fromLatin1(StoreRegistry::kSection);
    ini.setValue(section, StoreRegistry::Support().key, supportPath);
    // Paths were added in registry order, so index i belongs to the same store in both lists.
    for (size_t i = 0; i < stores.size(); ++i) {
        ini.setValue(section, stores[i].key, paths[static_cast<qsizetype>(i)]);
    }
    // Written after all the databases are filled, so a run that throws on the way does not point
    // the ini file at unfinished ones.
    ini.save(folder.filePath(StoreRegistry::kFileName));
    paths << supportPath;
    return paths;
}

}  // namespace precifix::demodata
