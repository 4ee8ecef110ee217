#pragma once

#include <array>
#include <span>

namespace precifix {

// One promotional table of the sheet: its check box, the code link that names
// the family's member in that range, its value fields and its quantity fields.
struct PromotionalTable {
    const char* table;  // "50000" ... "90000"
    const char* check;
    const char* link;
    std::span<const char* const> values;
    std::span<const char* const> quantities;
};

namespace detail {
inline constexpr const char* kValues50[] = {"eVlr50"};
inline constexpr const char* kValues60[] = {"eVlr60", "eVlr602"};
inline constexpr const char* kValues70[] = {"eVlr70"};
inline constexpr const char* kValues80[] = {"eVlr80"};
inline constexpr const char* kValues90[] = {"eVlr90"};
inline constexpr const char* kQuantities50[] = {"eQde501", "eQde502", "eQde503"};
inline constexpr const char* kQuantities60[] = {"eQde60"};
inline constexpr const char* kQuantities70[] = {"eQde701", "eQde702", "eQde703", "eQde704"};
inline constexpr const char* kQuantities80[] = {"eQde80"};
}  // namespace detail

inline constexpr std::array<PromotionalTable, 5> kPromotionalTables = {{
    {"50000", "cb50000", "Label84", detail::kValues50, detail::kQuantities50},
    {"60000", "cb60000", "Label90", detail::kValues60, detail::kQuantities60},
    {"70000", "cb70000", "Label106", detail::kValues70, detail::kQuantities70},
    {"80000", "cb80000", "Label118", detail::kValues80, detail::kQuantities80},
    {"90000", "cb90000", "Label121", detail::kValues90, {}},
}};

}  // namespace precifix
