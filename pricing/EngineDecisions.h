#pragma once

#include <QString>

namespace precifix {

class Control;

// What the rule check of a table-70000 30-day price settles on.
enum class RuleCheckAnswer {
    NotAsked,    // a price inside the rule: the cash slot keeps its value
    KeepPrice,   // the typed price stays and the cash slot follows it
    BackToRule,  // the 30-day price goes back to the normal product's cash price
};

// Whoever the engine turns to when a calculation needs someone: the window
// answers with its boxes and focus, an automatic run answers unattended. The
// engine itself never shows a box or moves the focus.
class EngineDecisions {
public:
    virtual ~EngineDecisions() = default;

    // The engine's own words, for whoever shows them.
    static inline const QString kOutOfRuleQuestion =
        QStringLiteral("Valor fora da regra, deseja continuar?");
    static inline const QString kUnknownStore = QStringLiteral(
        "Não foi definido cálculos para essa loja.... \rFavor entrar em contato com TI");

    // A table-70000 30-day price checked against the rule; `insideRule` when
    // it rounds to the rule's price.
    virtual RuleCheckAnswer answerRuleCheck(bool insideRule) = 0;
    // The store in eLojas has no rule: the calculation does not run.
    virtual void unknownStore() = 0;
    // The price slots of a table-70000 price are written; the cash slot is
    // where the clerk goes on.
    virtual void focusAfterRuleCheck(Control& cashSlot) = 0;
};

}  // namespace precifix
