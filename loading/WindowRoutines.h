#pragma once

#include <QString>

#include <functional>

namespace precifix {

// What the footer and the product loading call of the calculation window:
// the store registry, the sheet's resets and banner, the rights. The window
// hands them over when it wires the handlers; tests hand over their own.
struct WindowRoutines {
    std::function<QString(const QString& storeCode)> storePath;
    std::function<void()> sheetReset;
    std::function<void()> footerReset;
    std::function<void()> promotionalReset;
    std::function<void()> promotionalEnable;
    std::function<void(const QString& text)> showProgress;
    std::function<void()> applyPromotionLock;
    std::function<bool()> maySave;
    std::function<void()> forgetPromotionValues;
    // Around the clearing of the sheet and the end of a load: the note of a
    // changed calculation discarded unsaved.
    std::function<void()> clearingSheet;
    std::function<void()> sheetLoaded;
};

}  // namespace precifix
