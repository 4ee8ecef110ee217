/*
 * Carries a save from its checks to the closing message. SaveCalculation keeps a second run out
 * and calls save, which turns a refusal into a message and a next step, or has writeFamily write
 * everything in one transaction. Inside it, writeMembers reads the sheet once and walks the tables
 * in the order of kFamilyTables, while writeTable and writeProduct put prices and a calculation
 * record under each code. The 30-day prices of 50000 and 70000 are carried on to the tables after
 * them, so that order affects the prices written.
 */
#include "CalculationSave.h"

#include "Database.h"
#include "DatabaseError.h"
#include "FamilyTables.h"
#include "Form.h"
#include "ModuleFlags.h"
#include "NumberText.h"
#include "ProductAttributes.h"
#include "SheetControls.h"
#include "SheetPriceSet.h"
#include "ShowProgress.h"
#include "StoreRegistry.h"
#include "TableCosts.h"
#include "UiPort.h"

#include <QScopeGuard>

namespace precifix {

// The hourglass from the moment the save starts writing until it ends, also
// when it ends by a failure.
class CalculationSave::BusyCursor {
public:
    explicit BusyCursor(UiPort& ui) : ui_(ui) {}
    ~BusyCursor() { release(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // on_ pairs the calls to the window: a repeated show or release does nothing, so the
    // destructor can follow an early release without ending the hourglass twice.
    void show() {
        if (on_) return;
        ui_.setBusy(true);
        on_ = true;
    }
    void release() {
        if (!on_) return;
        ui_.setBusy(false);
        on_ = false;
    }

private:
    UiPort& ui_;
    bool on_ = false;
};

using enum SheetControl;

namespace {

// The match is case-sensitive, so "Vipal" does not count.
bool IsVipal(const SheetControls& fields) { return fields.label().contains("VIPAL"); }

const QString kSavedByAnother = QStringLiteral(
    "Outro usuário acabou de gravar esta família nesta loja; nada deste cálculo foi gravado.\r"
    "Carregue o produto de novo para ver os preços que ele gravou.");

}  // namespace

CalculationSave::CalculationSave(SheetSession session, const StoreRegistry& stores,
                                 const QString& userName, Window window)
    : sheet_(session.sheet),
      fields_(session.fields),
      db_(session.db),
      flags_(session.flags),
      product_(session.product),
      stores_(stores),
      window_(std::move(window)),
      prices_(session),
      records_(session.db, session.fields, userName) {}

SaveResult CalculationSave::SaveCalculation() {
    // Nothing the save lets run (a box the clerk answers) may start another
    // save over the sheet this one is reading.
    if (running_) return {SaveRefusal::SaveRunning, AfterSave::Stay};
    running_ = true;
    // The guard clears the flag on every way out, exceptions included; otherwise one failed save
    // would turn away all later ones.
    const auto done = qScopeGuard([this] { running_ = false; });
    // A failure ends the save where it is; the cursor comes back as the
    // stack unwinds, before the failure is reported.
    BusyCursor busy(sheet_.ui());
    return save(busy);
}

SaveResult CalculationSave::save(BusyCursor& busy) {
    UiPort& ui = sheet_.ui();
    const qint64 code = fields_.code();
    // The refusal is worked out once but acted on in stages. The permission and right refusals
    // return before anything changes, a retired table only after the missing links are set to "0",
    // and a negative profit last.
    const SaveRefusal refusal = SaveRefusalOf(sheet_, window_.rights());

    if (refusal == SaveRefusal::PromotionalTablePermission) {
        ui.information(SaveRefusalMessage(refusal));
        return {refusal, AfterSave::Code};
    }
    if (refusal == SaveRefusal::NoSaveRight || refusal == SaveRefusal::SaveDisabled)
        return {refusal, AfterSave::Stay};
    // The lookup goes through a member pointer, so a table without a link, as NORMAL is, must not
    // be listed in kPromotionalTables.
    for (const PromotionalTable& t : kPromotionalTables)
        if (!LinkPresent(product_.*FamilyTableOf(t.table).link)) fields_[t.codeLink].setText("0");
    if (refusal == SaveRefusal::RetiredTable) {
        ui.error(SaveRefusalMessage(refusal), "Erro...... ");
        return {refusal, AfterSave::Code};
    }
    busy.show();
    if (refusal == SaveRefusal::NegativeProfit) {
        // No hourglass over a message that waits for the clerk.
        busy.release();
        ui.information(SaveRefusalMessage(refusal));
        return {refusal, AfterSave::Price30};
    }

    QString store = fields_.store();
    // Hidden when the save ends, also by a failure.
    const ProgressBanner banner(sheet_, "Aguarde.... Gravando Produtos na loja " + store);
    // Set for the sheet the out-of-state step brought on: this save writes
    // its records and rows but no prices.
    const bool outOfState = flags_.outOfState;
    // writeProduct reads flags_.outOfState, so the flag has to stay set until the family is
    // written. The local copy keeps its value for the SOLIMBAG test further down.
    writeFamily(code, store);
    // The mark covered this one save; a failed save keeps it for the next try.
    flags_.outOfState = false;
    // With no store selected, the family has already been written over the connection as it stood;
    // only then does it move to VALDOR.
    if (store.isEmpty()) {
        ShowProgress(sheet_, "Ajustando dados para loja Valdor");
        db_.switchTo(stores_.StorePath("VALDOR"));
        store = QStringLiteral("VALDOR");
    }
    // A first SOLIMBAG save with ICMS 60 and PIS 04 or 01 ends here, before the beep and the saved
    // notice. The second save comes with outOfState set, fails this test and runs through to the
    // end, so both happen once for the pair.
    if (store == u"SOLIMBAG" && !outOfState && product_.cstIcms == u"60" &&
        (product_.cstPis == u"04" || product_.cstPis == u"01")) {
        return {SaveRefusal::None, AfterSave::OutOfState};
    }

    ui.beep();
    busy.release();
    ShowProgress(sheet_, "Final de Gravação");
    fields_[Panel1].setVisible(false);
    // The callback is optional, and calling an empty std::function would throw.
    if (window_.saved) window_.saved();
    return {SaveRefusal::None, AfterSave::Code};
}

void CalculationSave::writeFamily(qint64 code, const QString& store) {
    try {
        // The rows are removed only together with the new prices. The inTransaction inside
        // SaveCalculationRecord runs within this one and commits nothing by itself.
        db_.inTransaction([&] {
            writeMembers(code);
            removeClearedTableRows(store);
        });
    } catch (const db::DatabaseError& e) {
        if (!e.concurrentUpdate()) throw;
        // The other clerk's save holds or has just changed the family's rows;
        // this one was undone whole.
        throw e.withMessage(kSavedByAnother);
    }
}

void CalculationSave::writeMembers(qint64 code) {
    const PriceSet own = SheetPriceSet(sheet_);
    // Both snapshots must be taken before the first writeProduct, which writes from them.
    prices_.ReadSheet();
    records_.ReadSheet();
    const FamilyTable& normal = FamilyTableOf("NORMAL");
    const bool normalProduct = normal.holds(code);
    if (normalProduct) writeProduct(code, QuantitiesOf(fields_, normal), own);

    const long double cash = fields_[NumberField::VlCalculado1].number();
    const auto tableCost = [this](const QString& tableCode, long double price30) {
        return TableCost(sheet_, product_, tableCode, price30);
    };
    CarriedPrices carried;
    // The loaded code decides who is written. 1234567 is a normal product: it was written above,
    // and each table whose link has 7 characters follows with derived prices. 5234567 writes only
    // the 50000 table, with the sheet's own prices.
    for (const FamilyTable& table : kFamilyTables) {
        // The normal product has no link to follow; dereferencing its null member pointer below
        // would be undefined.
        if (!table.link) continue;
        const bool ownTable = table.holds(code);
        if (!ownTable && !(normalProduct && LinkPresent(product_.*table.link))) continue;
        const PriceSet prices =
            ownTable ? own : DerivedPriceSet(table.table, cash, own, carried, tableCost);
        writeTable(table, code, prices, carried);
    }
}

void CalculationSave::writeTable(const FamilyTable& table, qint64 code, const PriceSet& prices,
                                 CarriedPrices& carried) {
    const QString tableCode = table.table;
    const qint64 linked = LinkedCode(product_.*table.link);
    const Quantities quantities = QuantitiesOf(fields_, table);
    const FamilyTable& table80 = FamilyTableOf("80000");
    const auto writeUnder80 = [&](const PriceSet& set) {
        writeProduct(LinkedCode(product_.cod80), QuantitiesOf(fields_, table80), set);
    };

    if (tableCode == u"50000") {
        carried.p50 = prices.price(2);
        writeProduct(linked, quantities, prices);
    } else if (tableCode == u"60000") {
        writeProduct(linked, quantities, prices);
        // Only when the loaded product is itself a 60000 code does its 80000 sibling take the same
        // prices here. In a normal product's save the 80000 table gets its own turn later in the
        // loop.
        if (table.holds(code) && !product_.cod60.isEmpty()) writeUnder80(prices);
    } else if (tableCode == u"70000") {
        // Set before the VIPAL branch, which uses it, and left in carried for the tables that
        // follow.
        carried.p70 = prices.price(2);
        if (!IsVipal(fields_)) {
            writeProduct(linked, quantities, prices);
        } else {
            // VIPAL's 70000 and 80000 siblings sell at the 70000 30-day price.
            PriceSet vipal = prices;
            // The first four prices become the 30-day one: 90, 100, 105, 110 turn into 100, 100,
            // 100, 100. The rest of the copy keeps its values, and the table row below still takes
            // the unchanged set.
            for (int i = 0; i < 4; ++i) vipal.prices[i] = carried.p70;
            writeProduct(linked, quantities, vipal);
            writeUnder80(vipal);
        }
        if (fields_[eAutomatico].text() == u"SIM")
            UpsertTableRow(db_, linked, quantities, tableCode, prices, product_,
                           ParseInteger(fields_[lblCodigo].text()).value_or(0));
    } else if (tableCode == u"80000") {
        // In a VIPAL family the 70000 step writes the 80000 code; a write here would put other
        // prices over it.
        if (!IsVipal(fields_)) writeProduct(linked, quantities, prices);
    } else {
        writeProduct(linked, quantities, prices);
    }
}

void CalculationSave::writeProduct(qint64 code, const Quantities& quantities,
                                   const PriceSet& prices) {
    // The out-of-state flag goes only to the price update; the calculation record is written
    // either way.
    prices_.UpdateProductPrices(flags_.outOfState, code, quantities, prices);
    records_.SaveCalculationRecord(code, prices);
}

void CalculationSave::removeClearedTableRows(const QString& store) {
    ShowProgress(sheet_, "Retirando as tabelas 90000 das Promoções");
    // The delete names no product, so it clears these rows for the whole store. KXM-1 keeps its
    // 90000 rows and loses only the NULO ones.
    db_.execute(store == u"KXM-1" ? QStringLiteral("Delete From Tabela \n"
                                                   "Where promocao in ('NULO') ")
                                  : QStringLiteral("Delete From Tabela \n"
                                                   "Where promocao in ('90000', 'NULO') "));
}

}  // namespace precifix
