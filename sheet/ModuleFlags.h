#pragma once

namespace precifix {

// The calculation window's module-wide switches.
struct ModuleFlags {
    bool sheetChanged = false;     // F5 saves only when set
    bool tableWrite = false;       // promotional check boxes write their rows
    bool outOfState = false;       // the save writes out-of-state prices
    bool batch = false;            // a batch run is loading products
    bool automaticRun = false;     // no questions: the run prices unattended
    bool promotionalCode = false;  // the code typed is above 4999999
};

}  // namespace precifix
