/*
 * Holds immediate writes to Produtos: two family-wide choices made on the sheet, keyed by
 * Codigo_Referencia, and two free functions that update a single product by Codigo. The family
 * writes pass the same gates, first mayWrite_ and then LoadedFamily. Turning automatic calculation
 * off goes on to the promotional check boxes, whose own click handlers take the rows out of
 * Tabela.
 */
#include "ProductUpdates.h"

#include "Database.h"
#include "Form.h"
#include "LoadedFamily.h"
#include "ModuleFlags.h"
#include "NumberText.h"
#include "PromotionalControls.h"
#include "SheetControls.h"
#include "SheetSession.h"
#include "ShowProgress.h"

#include <utility>

namespace precifix {

namespace {

const QString kAutomaticStatement = QStringLiteral(
    "Update Produtos Set Calc_Auto = :Calc_Auto Where Codigo_Referencia = :Codigo_Referencia");

const QString kSiteStatement =
    QStringLiteral("Update Produtos Set Site = :Site Where Codigo_Referencia = :Codigo_Referencia");

const QString kSixPricesStatement = QStringLiteral(
    " Update Produtos Set Valdor1 = :Valdor1, Valdor2 = :Valdor2, Valdor3 = :Valdor3, Valdor4 = "
    ":Valdor4, Valdor5 = :Valdor5, Valdor6 = :Valdor6 Where Codigo = :Codigo ");

// Quantidade stands four times in the statement but is bound once, so the four columns cannot
// differ.
const QString kAllQuantitiesStatement = QStringLiteral(
    "Update Produtos Set Quant1 = :Quantidade, Quant2 = :Quantidade, Quant3 = :Quantidade, Quant4 "
    "= :Quantidade Where Codigo = :Codigo ");

}  // namespace

ProductUpdates::ProductUpdates(const SheetSession& session, std::function<bool()> mayWrite)
    : sheet_(session.sheet),
      fields_(session.fields),
      db_(session.db),
      flags_(session.flags),
      product_(session.product),
      mayWrite_(std::move(mayWrite)) {}

void ProductUpdates::wire() {
    fields_[SheetControl::eAutomatico].onClick = [this] { eAutomaticoClick(); };
    // The load and the resets tick and untick the box to show the stored
    // mark, while lblCodigo may still name the previous family: only a press
    // of the clerk's, with the mouse or Space, lets the click write.
    Control& site = fields_[CheckBox::eECommerce];
    site.onMouseDown = [this] { siteToggledByClerk_ = true; };
    site.onKeyPress = [this, &site](QChar& key) {
        // Space on a read-only box sets no mark: it would wait there and let a later tick by the
        // load write.
        if (key == u' ' && !site.readOnly()) siteToggledByClerk_ = true;
    };
    site.onClick = [this] { eECommerceClick(); };
}

void ProductUpdates::eAutomaticoClick() {
    if (!mayWrite_()) return;
    const std::optional<QString> family = LoadedFamily(fields_, product_);
    if (!family) return;
    const QString choice = fields_[SheetControl::eAutomatico].text();
    // The banner lives until the handler returns, so it also spans the release of the tables
    // below.
    const ProgressBanner banner(sheet_, "Gravando informação na loja " + fields_.store());
    db_.execute(kAutomaticStatement, {{"Calc_Auto", choice}, {"Codigo_Referencia", *family}});
    // Any text other than SIM, an empty one included, takes the releasing branch.
    if (choice != QLatin1String("SIM")) {
        // The boxes' click handlers return at once while this switch is clear, and the rows would
        // stay in Tabela.
        flags_.tableWrite = true;
        // Each table's click handler runs with its box unticked, also when
        // it was unticked already, and takes the table's row out.
        for (const PromotionalTable& table : kPromotionalTables) {
            Control& box = fields_[table.checkBox];
            if (box.checked())
                box.setChecked(false);
            else if (box.onClick)
                box.onClick();
        }
        PromotionalReset(sheet_);
    } else {
        PromotionalEnable(sheet_, flags_);
    }
    sheet_.setFocus(fields_[SheetControl::eDataEntrada]);
}

void ProductUpdates::eECommerceClick() {
    // The mark is read and cleared in one step, so one press allows one write; a following click
    // from code finds it false and writes nothing.
    if (std::exchange(siteToggledByClerk_, false)) SetSiteForFamily();
}

void ProductUpdates::SetSiteForFamily() {
    if (!mayWrite_()) return;
    const std::optional<QString> family = LoadedFamily(fields_, product_);
    if (!family) return;
    const bool onSite = fields_[CheckBox::eECommerce].checked();
    db_.execute(kSiteStatement, {{"Site", onSite ? QStringLiteral("S") : QStringLiteral("N")},
                                 {"Codigo_Referencia", *family}});
}

void ProductUpdates::showWritable(bool writable) {
    fields_[SheetControl::eAutomatico].setReadOnly(!writable);
    fields_[CheckBox::eECommerce].setReadOnly(!writable);
}

qint64 UpdateSixPrices(db::Database& db, qint64 code, const std::array<double, 6>& prices) {
    db::Params params;
    // Rounding happens before binding: 0.125 is stored as 0.12 and 0.375 as 0.38, both halves
    // going to the even cent. The parameter number is the index plus one, so prices[0] goes to
    // Valdor1.
    for (size_t i = 0; i < prices.size(); ++i)
        params.emplace_back(QString("Valdor%1").arg(i + 1),
                            static_cast<double>(RoundDecimal(prices[i], 2, Rounding::HalfEven)));
    params.emplace_back("Codigo", code);
    return db.execute(kSixPricesStatement, params);
}

qint64 SetAllQuantities(db::Database& db, qint64 code, qint64 quantity) {
    return db.execute(kAllQuantitiesStatement, {{"Quantidade", quantity}, {"Codigo", code}});
}

}  // namespace precifix
