#pragma once

#include "XmlParser.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace precifix {

// A fast streaming reader for the one large XML part of a workbook, the
// worksheet, where expat alone takes about a second per 70 MB. It gives the
// same calls as XmlParser (names without prefix, entities and character
// references decoded, CDATA as text) and refuses what XmlParser refuses: a
// document type declaration, mismatched or unclosed tags, unknown entities.
// It does not validate what it skips (comments, processing instructions).
// Every pending token is capped, so memory stays bounded whatever the input.
class XmlScanner {
public:
    explicit XmlScanner(XmlParser::Handler& handler) : handler_(handler) {}

    void feed(const char* data, std::size_t size);
    void finish();

    static constexpr std::size_t kMaxToken = 1u << 20;
    static constexpr std::size_t kMaxDepth = XmlParser::kMaxDepth;

private:
    // Handles what `buffer_` holds from `pos_`; stops at a token that is not
    // complete yet, unless `final`.
    void scan(bool final);
    bool tag(std::size_t lt);
    void startTag(std::size_t begin, std::size_t end);
    void endTag(std::size_t begin, std::size_t end);
    void open(std::string_view name);
    void text(char* begin, char* end);
    static char* decode(char* begin, char* end);
    std::string_view topName() const;

    XmlParser::Handler& handler_;
    std::string buffer_;
    std::size_t pos_ = 0;
    std::string openNames_;  // the open elements' names, one after another
    std::vector<std::size_t> openStarts_;
    bool rootSeen_ = false;
    std::vector<const char*> attributes_;
};

}  // namespace precifix
