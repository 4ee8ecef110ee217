/*
 * Reads the user's rights from `Propriedade` rows and turns the protected-promotion right into
 * enabled or disabled sheet fields. ReadAll runs the four checks one after another, each in its
 * own db::OnDatabase call, and returns a UserRights. PromotionLocked and ApplyPromotionLock work
 * from that snapshot without going back to the database.
 */
#include "UserRights.h"

#include "Database.h"
#include "Form.h"
#include "SheetControls.h"
#include "StoreSwitch.h"

namespace precifix {

namespace {

// Accented letters count as letters, so "JOÃO" stays one piece.
bool IsUserNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'.' || c == u'-' || c == u'@';
}

}  // namespace

bool ListsUser(const QString& valor, const QString& user) {
    // Two separators in a row give an empty piece, which an empty name would otherwise match.
    if (user.isEmpty()) return false;
    qsizetype start = 0;
    // Goes one step past the end so that a last name with no separator after it is compared too;
    // the size test comes first, so valor[i] is not read there.
    for (qsizetype i = 0; i <= valor.size(); ++i) {
        if (i == valor.size() || !IsUserNameChar(valor[i])) {
            if (QStringView(valor).mid(start, i - start) == user) return true;
            start = i + 1;
        }
    }
    return false;
}

bool ListsPromotionUser(const QString& valor, const QString& user) {
    static const QString keyword = QStringLiteral("USUARIOS:");
    const qsizetype at = valor.indexOf(keyword);
    return at >= 0 && ListsUser(valor.mid(at + keyword.size()), user);
}

QStringList ProtectedPromotionList(const QString& valor) {
    // 1-based positions, 0 when absent, as the list's layout is described.
    const qsizetype p = valor.indexOf(u':') + 1;
    const qsizetype q = valor.indexOf(u',') + 1;
    // For "P:=(101;102),USUARIOS:ANA", p is 2 and q is 13, so first is 5 and count is 7, which
    // cuts out "101;102".
    const qsizetype first = qMax<qsizetype>(1, p + 3);
    const qsizetype count = q - p - 4;
    // Without a ',' q is 0 and count is negative, so the list is empty.
    if (count <= 0 || first > valor.size()) return {};
    const QString list = valor.mid(first - 1, qMin(count, valor.size() - first + 1));
    return list.split(u';', Qt::SkipEmptyParts);
}

// The database is held by reference and must outlive this object.
RightsCheck::RightsCheck(db::Database& db, QString supportPath, QString workingPath,
                         QString userName)
    : db_(db),
      supportPath_(std::move(supportPath)),
      workingPath_(std::move(workingPath)),
      userName_(std::move(userName)) {}

bool RightsCheck::HasRight(const QString& propertyName) {
    return db::OnDatabase(db_, supportPath_, workingPath_, [&] {
        // The LIKE narrows the rows; the whole-name test decides, so that "ANA"
        // does not hold the rights of "MARIANA".
        const auto rows = db_.query(
            "SELECT ID, VALOR FROM Propriedade WHERE NOME = :Nome AND   VALOR LIKE :Valor",
            {{"Nome", propertyName}, {"Valor", u'%' + userName_ + u'%'}});
        // One row that lists the user is enough; no row means no right. An underscore in the user
        // name is a LIKE wildcard, which can only bring in more rows for the whole-name test.
        for (const auto& row : rows) {
            if (row["ID"].toInt64() > 0 && ListsUser(row["VALOR"].toString(), userName_)) {
                return true;
            }
        }
        return false;
    });
}

bool RightsCheck::ReadPromotionRight(QStringList& protectedPromotions) {
    return db::OnDatabase(db_, supportPath_, workingPath_, [&] {
        // Emptied first, so the early return for a missing row does not leave an earlier list
        // behind.
        protectedPromotions.clear();
        const auto rows = db_.query("SELECT ID, Valor FROM Propriedade WHERE NOME = :Nome",
                                    {{"Nome", QString::fromLatin1(kRightProtectedPromotions)}});
        if (rows.empty()) return true;
        const QString valor = rows[0]["Valor"].toString();
        protectedPromotions = ProtectedPromotionList(valor);
        return ListsPromotionUser(valor, userName_);
    });
}

// An exception from a check passes straight through, so the caller never gets a half-filled
// result.
UserRights RightsCheck::ReadAll() {
    UserRights r;
    r.mayCalculatePromotionalTables = HasRight(QString::fromLatin1(kRightPromotionalTables));
    r.maySave = HasRight(QString::fromLatin1(kRightSave));
    r.mayChangeProtectedPromotions = ReadPromotionRight(r.protectedPromotions);
    r.maySaveNegativeProfit = HasRight(QString::fromLatin1(kRightNegativeProfit));
    return r;
}

// Numbers are compared as text: a listed "101" does not lock "0101".
bool PromotionLocked(const QString& numericPromotion, const UserRights& rights) {
    return rights.protectedPromotions.contains(numericPromotion) &&
           !rights.mayChangeProtectedPromotions;
}

// The state is worked out once per call, so a new promotion text or new rights need another call.
// The number field is disabled as well; left enabled, it would let the user replace the protected
// number.
void ApplyPromotionLock(Form& form, const UserRights& rights) {
    const bool usable =
        !PromotionLocked(ControlOf(form, NumberField::ePromoNumerica).text(), rights);
    for (const NumberField slot : kSlotFields) ControlOf(form, slot).setEnabled(usable);
    ControlOf(form, NumberField::ePromoNumerica).setEnabled(usable);
    ControlOf(form, NumberField::ePromoComissao).setEnabled(usable);
    // "Flags" writes the same promotion marks as the two fields, so it is
    // locked with them; else the dialog would change a protected promotion.
    ControlOf(form, SheetControl::btFlags).setEnabled(usable);
}

}  // namespace precifix
