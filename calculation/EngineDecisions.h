#pragma once

#include "RuleCheck.h"

#include <QString>

namespace precifix {

class Control;

// Whoever the sheet's calculation turns to when it needs someone: the window
// answers with its boxes and focus, an automatic run answers unattended. The
// calculation itself never shows a box or moves the focus.
class EngineDecisions : public RuleCheckQuestion {
public:
    static inline const QString kUnknownStore = QStringLiteral(
        "Não foi definido cálculos para essa loja.... \rFavor entrar em contato com TI");

    // The store in eLojas has no rule: the calculation does not run.
    virtual void unknownStore() = 0;
    // The price slots of a table-70000 price are written; the cash slot is
    // where the clerk goes on.
    virtual void focusAfterRuleCheck(Control& cashSlot) = 0;
};

}  // namespace precifix
