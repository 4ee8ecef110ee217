#pragma once

#include <QString>

namespace precifix {

class Form;

// Why a save writes nothing: the checks the save makes before its first
// write, and a save asked for while one runs.
enum class SaveRefusal {
    None,                        // the save writes
    NoSaveRight,                 // the user may not save calculations
    PromotionalTablePermission,  // a 50000 product without the right to price that table
    SaveDisabled,                // btGravar disabled
    RetiredTable,                // code 7000000 or 9000000
    NegativeProfit,              // a profit not above 0 without the right to save it
    SaveRunning,                 // a save is already running
};

// The user's rights the save answers to.
struct SaveRights {
    bool maySave = false;
    bool mayCalculatePromotionalTables = false;
    bool maySaveNegativeProfit = false;
};

// The first check of the save that refuses the sheet as it stands, in the
// save's order; None when none does.
SaveRefusal SaveRefusalOf(Form& sheet, const SaveRights& rights);

// The text of the box the save shows for a refusal; empty for those it shows none.
QString SaveRefusalMessage(SaveRefusal refusal);

}  // namespace precifix
