#pragma once

#include <cstddef>

namespace precifix {

// Whether bytes fed a piece at a time are valid UTF-8, as
// QByteArrayView::isValidUtf8 decides for the whole: no overlong forms, no
// surrogates, nothing above U+10FFFF. A character cut by a piece's end goes
// on in the next piece; one left unfinished at the end makes the bytes invalid.
class Utf8Check {
public:
    void feed(const char* data, std::size_t size);
    bool valid() const { return valid_ && need_ == 0; }

private:
    void lead(unsigned char b);

    int need_ = 0;                            // continuation bytes still to come
    unsigned char low_ = 0x80, high_ = 0xBF;  // the range of the next one
    bool valid_ = true;
};

}  // namespace precifix
