#pragma once

#include "EngineDecisions.h"

namespace precifix {

// The answers of an automatic run: nobody is asked, and every table-70000
// price stays as the run typed it, also one inside the rule. A store without
// a rule goes to the window the run works in, as it would without the run
// (with no window, nowhere); the run moves no focus.
class UnattendedDecisions final : public EngineDecisions {
public:
    explicit UnattendedDecisions(EngineDecisions* window = nullptr) : window_(window) {}

    RuleCheckAnswer answerRuleCheck(bool insideRule) override;
    void unknownStore() override;
    void focusAfterRuleCheck(Control& cashSlot) override;

private:
    EngineDecisions* window_;
};

}  // namespace precifix
