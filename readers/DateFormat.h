#pragma once

#include <string_view>

namespace precifix {

// Whether a number format of a workbook shows its number as a date or time.
// The formats built into Excel are known by their id: 14 to 22 and 45 to 47,
// and the East Asian dates 27 to 36 and 50 to 58.
bool IsBuiltInDateFormat(int id);
// A format code of the workbook's own ("dd/mm/yyyy", "[h]:mm", "0.00"): a
// date or time when a day, month, year, hour or second part is left once
// quoted texts ("dias"), escaped and padding characters and bracketed
// conditions, colours and locales ([Red], [$-416]) are taken out.
bool IsDateFormatCode(std::string_view code);

}  // namespace precifix
