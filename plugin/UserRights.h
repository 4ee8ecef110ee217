#pragma once

#include <QString>
#include <QStringList>

namespace precifix {

class Form;
namespace db {
class Database;
}

// Names of the rights in the support database's `Propriedade`.
inline constexpr const char* kRightPromotionalTables = "PERMISSAO_CALCULO_50000";
inline constexpr const char* kRightSave = "PERMISSAO_CALCULO";
inline constexpr const char* kRightProtectedPromotions = "PERMISSAO_CALCULO_PROMOCOES";
inline constexpr const char* kRightNegativeProfit = "PERMISSAO_CALCULO_NEGATIVO";

// What the window lets the user do, read at every activation.
struct UserRights {
    bool mayCalculatePromotionalTables = false;
    bool maySave = false;
    bool mayChangeProtectedPromotions = false;
    bool maySaveNegativeProfit = false;
    QStringList protectedPromotions;  // promotion numbers only some users may change
};

// Whether `valor` lists `user` as a whole name. `valor` is split at every
// character that cannot belong to a user name (anything but letters, digits
// and "_$.-@"); the pieces compare exactly, case-sensitively. An empty name
// is never listed.
bool ListsUser(const QString& valor, const QString& user);

// Whether the `Valor` of the protected-promotion right lists `user` (as
// ListsUser does) in its user part, the text after "USUARIOS:". The keywords
// and the promotion numbers before it are no names: a user called
// "PROMOCOES" or "101" holds nothing. Without "USUARIOS:" nobody is listed.
bool ListsPromotionUser(const QString& valor, const QString& user);

// The protected promotion numbers in the `Valor` of the protected-promotion
// right: the text from the third character after the first ':' to the one
// before the character preceding the first ',', split at ';' (empty pieces
// dropped). A missing ':' or ',' gives what the clipped range holds.
QStringList ProtectedPromotionList(const QString& valor);

// The checks against the support database. Each check points `db` at the
// support database and back at the working database path when it ends,
// normally or by failure; failures throw DatabaseError.
class RightsCheck {
public:
    RightsCheck(db::Database& db, QString supportPath, QString workingPath, QString userName);

    // A list right (promotional tables, save, negative profit).
    bool HasRight(const QString& propertyName);
    // The protected-promotion right; fills `protectedPromotions`. Held when the
    // row is missing, which protects nothing.
    bool ReadPromotionRight(QStringList& protectedPromotions);
    // The four rights, in the window's activation order.
    UserRights ReadAll();

private:
    db::Database& db_;
    QString supportPath_;
    QString workingPath_;
    QString userName_;
};

// Whether a product whose numeric promotion is `numericPromotion` has its
// prices locked for the user: a protected number the user may not change.
bool PromotionLocked(const QString& numericPromotion, const UserRights& rights);

// Enables or disables the price and promotion fields of the sheet and the
// Flags button: usable unless PromotionLocked by the text of `ePromoNumerica`.
void ApplyPromotionLock(Form& form, const UserRights& rights);

}  // namespace precifix
