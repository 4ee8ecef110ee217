#pragma once

#include <QString>

#include <functional>

namespace precifix {

class Control;
class Form;
class SheetControls;
struct ProductAttributes;
struct SheetSession;
namespace db {
class Database;
}

// The family's promotion flags in the store's `n_promocao`: the commission
// and numeric flag fields of the sheet, which write themselves when left
// after the clerk confirms, and the dialog "Flags" for all four. The loaded
// product's flags are what the fields and the dialog compare with and show;
// a flag takes its new value only once its write has committed. Without a
// loaded family nothing asks and nothing is written; while `mayWrite` says
// no, the fields ask nothing and the dialog only shows the flags.
class PromotionFlags {
public:
    PromotionFlags(const SheetSession& session, std::function<bool()> mayWrite);
    PromotionFlags(const PromotionFlags&) = delete;
    PromotionFlags& operator=(const PromotionFlags&) = delete;

    // ePromoComissao and ePromoNumerica exits, btFlags click.
    void wire();

    void btFlagsClick();
    void ePromoComissaoExit();
    void ePromoNumericaExit();
    // The two flag fields take the user's typing, or are read-only.
    void showWritable(bool writable);

private:
    void leaveFlagField(Control& field, int& loaded, const QString& question,
                        const QString& statement);

    Form& sheet_;
    const SheetControls& fields_;
    db::Database& db_;
    ProductAttributes& product_;
    std::function<bool()> mayWrite_;
};

// The flags a batch list gives for a family (`code`, its normal product):
// each non-empty flag 1 to 3, and the letter unless it is "-", bound as
// texts; the others keep their values. Codes outside 1000000 to 9999999 and
// lines that change nothing write nothing.
void SetFlagsFromList(db::Database& db, qint64 code, const QString& flag1, const QString& flag2,
                      const QString& flag3, const QString& flagAbc);

}  // namespace precifix
