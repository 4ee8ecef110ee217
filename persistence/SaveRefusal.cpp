/*
 * Decides whether a calculation may be saved and supplies the text for a refusal. The checks run
 * in a fixed order and the first that fails is the answer, so a sheet with several problems
 * reports just one. The sheet is only read here, not changed.
 */
#include "SaveRefusal.h"

#include "FamilyTables.h"
#include "Form.h"
#include "SheetControls.h"

namespace precifix {

SaveRefusal SaveRefusalOf(Form& sheet, const SaveRights& rights) {
    // Hiding the save buttons is not enough: whatever reaches the save, a
    // user without the right writes nothing.
    if (!rights.maySave) return SaveRefusal::NoSaveRight;
    const qint64 code = ProductCodeOf(ControlOf(sheet, SheetControl::eCodigo));
    // Holding the right skips the table lookup; without it, a code of table 50000 is refused for
    // that reason even when btGravar is disabled too.
    if (!rights.mayCalculatePromotionalTables && FamilyTableOf("50000").holds(code))
        return SaveRefusal::PromotionalTablePermission;
    if (!ControlOf(sheet, SheetControl::btGravar).enabled()) return SaveRefusal::SaveDisabled;
    if (code == 7000000 || code == 9000000) return SaveRefusal::RetiredTable;
    // A profit of exactly 0 counts as negative.
    if (!(ControlOf(sheet, NumberField::eLucro).number() > 0) && !rights.maySaveNegativeProfit)
        return SaveRefusal::NegativeProfit;
    return SaveRefusal::None;
}

QString SaveRefusalMessage(SaveRefusal refusal) {
    switch (refusal) {
        case SaveRefusal::PromotionalTablePermission:
            return QStringLiteral("Usuário não tem permissão para calcular essa tabela");
        case SaveRefusal::RetiredTable:
            return QStringLiteral(
                "Código de tabela inexistentes....\rTabelas promocionais 70000 e 90000 não "
                "existem mais");
        case SaveRefusal::NegativeProfit:
            return QStringLiteral(
                "Usuário não tem permissão para gravar cálculo com lucro negativo.");
        // Listed one by one with no default, so a compiler that checks enum switches can point out
        // a new refusal that has no text yet.
        case SaveRefusal::None:
        case SaveRefusal::NoSaveRight:
        case SaveRefusal::SaveDisabled:
        case SaveRefusal::SaveRunning:
            break;
    }
    return QString();
}

}  // namespace precifix
