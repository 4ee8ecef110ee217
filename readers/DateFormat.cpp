#include "DateFormat.h"

namespace precifix {
namespace {

bool IsDatePart(char c) { return std::string_view("dDmMyYhHsS").find(c) != std::string_view::npos; }

// Elapsed time, "[h]", "[mm]" or "[ss]", is a time part in brackets.
bool IsElapsedTime(std::string_view inside) {
    return !inside.empty() &&
           std::string_view("hHmMsS").find(inside[0]) != std::string_view::npos &&
           inside.find_first_not_of(inside[0]) == std::string_view::npos;
}

}  // namespace

bool IsBuiltInDateFormat(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

bool IsDateFormatCode(std::string_view code) {
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"' || c == '[') {
            const std::size_t close = code.find(c == '"' ? '"' : ']', i + 1);
            if (close == std::string_view::npos) return false;
            if (c == '[' && IsElapsedTime(code.substr(i + 1, close - i - 1))) return true;
            i = close;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;  // the next character is shown as it is, or only makes room
        } else if (IsDatePart(c)) {
            return true;
        }
    }
    return false;
}

}  // namespace precifix
