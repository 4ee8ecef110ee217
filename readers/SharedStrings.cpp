/*
 * Appends texts to fixed-size blocks and notes each one's place as a 32-bit number, in the order
 * the texts are added.
 */
#include "SharedStrings.h"

#include "WorkbookError.h"

#include <cstring>

namespace precifix {

void SharedStrings::reserve(std::size_t count) { spans_.reserve(count); }

void SharedStrings::add(std::string_view utf8) {
    if (utf8.size() > kBlock) throw WorkbookError("A planilha tem um texto longo demais.");
    // A text never straddles two blocks: if the last one lacks room, its remaining bytes stay
    // unused.
    if (blocks_.empty() || kBlock - used_ < utf8.size()) {
        // Block numbers times kBlock must stay within the spans' 32 bits.
        if (blocks_.size() >= UINT32_MAX / kBlock)
            throw WorkbookError("A planilha tem textos demais.");
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlock));
        used_ = 0;
    }
    if (spans_.size() >= UINT32_MAX) throw WorkbookError("A planilha tem textos demais.");
    // An empty view's data may be null, which memcpy must not get.
    if (!utf8.empty()) std::memcpy(blocks_.back().get() + used_, utf8.data(), utf8.size());
    spans_.push_back(
        {std::uint32_t((blocks_.size() - 1) * kBlock + used_), std::uint32_t(utf8.size())});
    used_ += utf8.size();
}

}  // namespace precifix
