/*
 * Shows, fills and hides the window's one status banner; since every ProgressBanner shares Panel1,
 * an inner one that ends also hides the outer one's text.
 */
#include "ShowProgress.h"

#include "Form.h"
#include "SheetControls.h"
#include "UiPort.h"

namespace precifix {

void ShowProgress(Form& sheet, const QString& text) {
    Control& banner = ControlOf(sheet, SheetControl::Panel1);
    banner.setVisible(true);
    banner.setLeft(5);
    banner.setText(text);
    // Comes last so that the repaint has the new place and text; otherwise the banner would wait
    // for the event loop.
    sheet.ui().processEvents();
}

void HideProgress(Form& sheet) { ControlOf(sheet, SheetControl::Panel1).setVisible(false); }

ProgressBanner::ProgressBanner(Form& sheet, const QString& text) : sheet_(sheet) {
    ShowProgress(sheet, text);
}

}  // namespace precifix
