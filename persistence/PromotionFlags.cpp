/*
 * Stores promotion flags in n_promocao with update-or-insert statements, so a family without a row
 * gets one, and an existing row keeps the columns a statement does not name. The two exit handlers
 * share leaveFlagField, which asks before it writes, while the dialog writes its four flags
 * together. Both compare with or start from the flags in product_, which change only after execute
 * returns; if it throws, they stay as loaded. SetFlagsFromList works without a sheet and builds
 * its statement from the flags it is given.
 */
#include "PromotionFlags.h"

#include "Database.h"
#include "Form.h"
#include "LoadedFamily.h"
#include "ProductAttributes.h"
#include "SheetControls.h"
#include "SheetSession.h"
#include "UFlags.h"
#include "UiPort.h"

#include <utility>

namespace precifix {

using enum NumberField;

namespace {

const QString kCommissionStatement = QStringLiteral(
    "Update or Insert into n_promocao (produto, flag1) Values (:produto, :promocao ) Matching "
    "(Produto) ");

const QString kNumericStatement = QStringLiteral(
    "Update or Insert into n_promocao (produto, flag2) Values (:produto, :promocao ) Matching "
    "(Produto) ");

const QString kDialogStatement = QStringLiteral(
    "Update or Insert into n_promocao (produto, flag1, flag2, flag3, flag_Abc) Values (:produto, "
    ":flag1, :flag2, :flag3, :flagAbc) Matching (Produto) ");

}  // namespace

PromotionFlags::PromotionFlags(const SheetSession& session, std::function<bool()> mayWrite)
    : sheet_(session.sheet),
      fields_(session.fields),
      db_(session.db),
      product_(session.product),
      mayWrite_(std::move(mayWrite)) {}

void PromotionFlags::wire() {
    fields_[ePromoComissao].onExit = [this] { ePromoComissaoExit(); };
    fields_[ePromoNumerica].onExit = [this] { ePromoNumericaExit(); };
    fields_[SheetControl::btFlags].onClick = [this] { btFlagsClick(); };
}

void PromotionFlags::btFlagsClick() {
    const std::optional<QString> family = LoadedFamily(fields_, product_);
    if (!family) return;
    UiPort& ui = sheet_.ui();
    TFormFlags dialog(ui);
    dialog.setValues({product_.flag1, product_.flag2, product_.flag3, product_.flagAbc});
    dialog.setWritable(mayWrite_());
    ui.showModal(dialog.form());
    // The right to write is asked for again, because the answer may have changed while the dialog
    // was open.
    if (dialog.form().modalResult() != ModalResult::Ok || !mayWrite_()) return;
    const PromotionFlagValues v = dialog.values();
    db_.execute(kDialogStatement, {{"produto", *family},
                                   {"flag1", v.flag1},
                                   {"flag2", v.flag2},
                                   {"flag3", v.flag3},
                                   {"flagAbc", v.flagAbc}});
    // The loaded flags and the two fields get the same values, so leaving a field afterwards finds
    // no difference and asks no question.
    product_.flag1 = v.flag1;
    product_.flag2 = v.flag2;
    product_.flag3 = v.flag3;
    product_.flagAbc = v.flagAbc;
    // The fields show what was just saved.
    fields_[ePromoComissao].setNumber(v.flag1);
    fields_[ePromoNumerica].setNumber(v.flag2);
}

void PromotionFlags::ePromoComissaoExit() {
    leaveFlagField(fields_[ePromoComissao], product_.flag1,
                   QStringLiteral("Confirma a altaração da promoção de comissão?"),
                   kCommissionStatement);
}

void PromotionFlags::ePromoNumericaExit() {
    leaveFlagField(fields_[ePromoNumerica], product_.flag2,
                   QStringLiteral("Confirma a altaração da promoção numérica?"), kNumericStatement);
}

void PromotionFlags::showWritable(bool writable) {
    for (NumberField field : {ePromoComissao, ePromoNumerica})
        fields_[field].setReadOnly(!writable);
}

// The parameter loaded refers to the flag inside product_, so the last assignment changes what the
// next exit compares with. With 2 loaded, typing 3 and confirming writes 3, and leaving the field
// again asks nothing. After a refusal loaded is still 2 and the field still shows 3, so the next
// exit asks again.
void PromotionFlags::leaveFlagField(Control& field, int& loaded, const QString& question,
                                    const QString& statement) {
    if (!mayWrite_()) return;
    const std::optional<QString> family = LoadedFamily(fields_, product_);
    if (!family) return;
    const qint64 value = field.integer();
    if (value == loaded) return;
    if (!sheet_.ui().question(question, UiPort::kQuestionTitle)) return;
    db_.execute(statement, {{"produto", *family}, {"promocao", value}});
    loaded = static_cast<int>(value);
}

void SetFlagsFromList(db::Database& db, qint64 code, const QString& flag1, const QString& flag2,
                      const QString& flag3, const QString& flagAbc) {
    if (code < 1000000 || code > 9999999) return;
    // An empty letter differs from "-" and is therefore written as an empty text, whereas an empty
    // flag 1 to 3 is left out.
    const bool letter = flagAbc != QLatin1String("-");
    if (flag1.isEmpty() && flag2.isEmpty() && flag3.isEmpty() && !letter) return;

    QString columns = QStringLiteral("Update or Insert into n_promocao (produto ");
    QString values = QStringLiteral(") Values (:produto");
    db::Params params{{"produto", code}};
    // Adds a column, its placeholder and its value together, so the three cannot get out of step.
    // With only flag2 given and the letter "-", the columns end in "produto , flag2" and the
    // values in ":produto, :flag2", with two parameters bound.
    auto include = [&](const char* column, const QString& text) {
        columns += QStringLiteral(", ") + QLatin1String(column);
        values += QStringLiteral(", :") + QLatin1String(column);
        params.emplace_back(QLatin1String(column), text);
    };
    const std::pair<const char*, const QString&> flags[] = {
        {"flag1", flag1}, {"flag2", flag2}, {"flag3", flag3}};
    for (const auto& [column, text] : flags)
        if (!text.isEmpty()) include(column, text);
    if (letter) include("flag_abc", flagAbc);
    db.execute(columns + values + QStringLiteral(") Matching (Produto) "), params);
}

}  // namespace precifix
