#include "ShowProgress.h"

#include "Form.h"
#include "UiPort.h"

namespace precifix {

void ShowProgress(Form& sheet, const QString& text) {
    Control& banner = sheet["Panel1"];
    banner.setVisible(true);
    banner.setLeft(5);
    banner.setText(text);
    sheet.ui().processEvents();
}

}  // namespace precifix
