#pragma once

#include <QString>

namespace precifix {

// What the rule check of a table-70000 30-day price settles on.
enum class RuleCheckAnswer {
    NotAsked,    // a price inside the rule: the cash slot keeps its value
    KeepPrice,   // the typed price stays and the cash slot follows it
    BackToRule,  // the 30-day price goes back to the normal product's cash price
};

// Whoever the price core asks when a table-70000 price is checked against
// the rule; the core itself never shows a box.
class RuleCheckQuestion {
public:
    virtual ~RuleCheckQuestion() = default;

    // The core's own words, for whoever shows them.
    static inline const QString kOutOfRuleQuestion =
        QStringLiteral("Valor fora da regra, deseja continuar?");

    // A table-70000 30-day price checked against the rule; `insideRule` when
    // it rounds to the rule's price.
    virtual RuleCheckAnswer answerRuleCheck(bool insideRule) = 0;
};

}  // namespace precifix
