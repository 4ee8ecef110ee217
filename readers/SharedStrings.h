#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace precifix {

// The texts a workbook keeps once and its cells name by number. They are
// stored in blocks that never move, so a row can point at them, and the
// store grows without copying what it holds.
class SharedStrings {
public:
    static constexpr std::size_t kBlock = 1u << 20;  // also the longest text

    void reserve(std::size_t count);
    void add(std::string_view utf8);  // throws WorkbookError when too long
    std::size_t size() const { return spans_.size(); }
    std::string_view operator[](std::size_t i) const {
        const Span s = spans_[i];
        return {blocks_[s.begin / kBlock].get() + s.begin % kBlock, s.size};
    }

private:
    struct Span {
        std::uint32_t begin;  // block number × kBlock + offset in the block
        std::uint32_t size;
    };
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t used_ = 0;  // of the last block
    std::vector<Span> spans_;
};

}  // namespace precifix
