/*
 * A small state machine over bytes: a lead byte sets how many continuation bytes must follow and
 * narrows the first one's range, and its state outlives each piece.
 */
#include "Utf8Check.h"

namespace precifix {

void Utf8Check::feed(const char* data, std::size_t size) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    const auto* const end = p + size;
    while (valid_ && p < end) {
        const unsigned char b = *p++;
        if (need_ > 0) {
            if (b < low_ || b > high_) valid_ = false;
            low_ = 0x80;
            high_ = 0xBF;
            --need_;
        } else if (b >= 0x80) {
            lead(b);
        }
    }
}

void Utf8Check::lead(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF) {
        need_ = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        need_ = 2;
        // E0 80 80 would be overlong, so A0 is the lowest; feed widens the range again afterwards.
        if (b == 0xE0) low_ = 0xA0;
        if (b == 0xED) high_ = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        need_ = 3;
        if (b == 0xF0) low_ = 0x90;
        if (b == 0xF4) high_ = 0x8F;
    } else {
        valid_ = false;
    }
}

}  // namespace precifix
