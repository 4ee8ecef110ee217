#pragma once

#include <stdexcept>
#include <string>

namespace precifix {

// A workbook that cannot be read: not a workbook, damaged, too large or
// missing the asked worksheet. The message is meant for the user.
class WorkbookError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace precifix
