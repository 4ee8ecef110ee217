#pragma once

#include <array>
#include <span>

namespace precifix {

// One promotional table of the sheet: its check box, the code link that names
// the family's member in that range, and its value and quantity fields.
struct PromotionalTable {
    const char* table;  // "50000" ... "90000"
    const char* check;
    const char* link;
    std::span<const char* const> fields;
};

namespace detail {
inline constexpr const char* kFields50[] = {"eVlr50", "eQde501", "eQde502", "eQde503"};
inline constexpr const char* kFields60[] = {"eVlr60", "eVlr602", "eQde60"};
inline constexpr const char* kFields70[] = {"eVlr70", "eQde701", "eQde702", "eQde703", "eQde704"};
inline constexpr const char* kFields80[] = {"eVlr80", "eQde80"};
inline constexpr const char* kFields90[] = {"eVlr90"};
}  // namespace detail

inline constexpr std::array<PromotionalTable, 5> kPromotionalTables = {{
    {"50000", "cb50000", "Label84", detail::kFields50},
    {"60000", "cb60000", "Label90", detail::kFields60},
    {"70000", "cb70000", "Label106", detail::kFields70},
    {"80000", "cb80000", "Label118", detail::kFields80},
    {"90000", "cb90000", "Label121", detail::kFields90},
}};

}  // namespace precifix
