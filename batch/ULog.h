#pragma once

#include "Form.h"

namespace precifix {

class UiPort;

// The log window "Atualizações do Sistema de Cálculo": the dated notes on what
// changed in the calculation system, newest first. "Ok" and Escape close it.
class TFrmLog {
public:
    explicit TFrmLog(UiPort& ui);

    Form& form() { return form_; }

    void Button1Click();         // "Ok"
    void FormKeyDown(int& key);  // Escape closes as well

private:
    Form form_;
};

}  // namespace precifix
