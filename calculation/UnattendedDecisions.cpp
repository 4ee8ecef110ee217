/*
 * Each answer is fixed and returns at once; only an unknown store is passed on, if a window was
 * given.
 */
#include "UnattendedDecisions.h"

namespace precifix {

RuleCheckAnswer UnattendedDecisions::answerRuleCheck(bool) { return RuleCheckAnswer::KeepPrice; }

void UnattendedDecisions::unknownStore() {
    if (window_) window_->unknownStore();
}

void UnattendedDecisions::focusAfterRuleCheck(Control&) {}

}  // namespace precifix
