#pragma once

#include "Form.h"

namespace precifix {

inline void HideProgress(Form& sheet) { sheet["Panel1"].setVisible(false); }

// The status banner over a piece of work: hidden when the work ends, also
// when it fails, so that it never stays over the fields. Work that stops to
// ask the clerk something hides it first with end().
class ProgressScope {
public:
    explicit ProgressScope(Form& sheet) : sheet_(sheet) {}
    ~ProgressScope() { end(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    void end() { HideProgress(sheet_); }

private:
    Form& sheet_;
};

}  // namespace precifix
