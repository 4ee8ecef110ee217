#include "XmlScanner.h"

#include <charconv>
#include <cstring>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace precifix {
namespace {

[[noreturn]] void Malformed(const char* why) { throw XmlParser::Malformed(why); }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The first of the characters Cs at or after p, or last: sixteen bytes at
// a time where the processor allows, since going through tags and values
// character by character is most of what a scan costs.
template <char... Cs>
const char* FindFirstOf(const char* p, const char* last) {
#ifdef __SSE2__
    while (last - p >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hits = _mm_setzero_si128();
        ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, _mm_set1_epi8(Cs)))), ...);
        if (const int mask = _mm_movemask_epi8(hits)) return p + __builtin_ctz(unsigned(mask));
        p += 16;
    }
#endif
    while (p < last && ((*p != Cs) && ...)) ++p;
    return p;
}

template <char... Cs>
char* FindFirstOf(char* p, char* last) {
    return const_cast<char*>(FindFirstOf<Cs...>(static_cast<const char*>(p), last));
}

// A name ends at white space, '=', '/' or '>'.
template <class Char>
Char* NameEnd(Char* p, Char* last) {
    return FindFirstOf<' ', '\t', '\r', '\n', '=', '/', '>'>(p, last);
}

void AppendUtf8(std::string& out, unsigned long cp) {
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        Malformed("referência de caractere inválida");
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// XML reads "\r\n" and a lone '\r' as '\n', before any reference is decoded.
char* NormalizeLineEnds(char* begin, char* end) {
    char* cr = static_cast<char*>(std::memchr(begin, '\r', std::size_t(end - begin)));
    if (!cr) return end;
    char* out = cr;
    for (char* p = cr; p < end; ++p) {
        if (*p != '\r') {
            *out++ = *p;
        } else {
            *out++ = '\n';
            if (p + 1 < end && p[1] == '\n') ++p;
        }
    }
    return out;
}

std::string_view Local(std::string_view name) {
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

}  // namespace

void XmlScanner::feed(const char* data, std::size_t size) {
    buffer_.erase(0, pos_);
    pos_ = 0;
    buffer_.append(data, size);
    scan(false);
}

void XmlScanner::finish() {
    scan(true);
    if (pos_ < buffer_.size()) Malformed("documento incompleto");
    if (!rootSeen_ || !openStarts_.empty()) Malformed("documento incompleto");
}

// Decodes entities and character references in place (a reference is never
// shorter than what it stands for); returns the new end.
char* XmlScanner::decode(char* begin, char* end) {
    char* amp = static_cast<char*>(std::memchr(begin, '&', std::size_t(end - begin)));
    if (!amp) return end;
    char* out = amp;
    for (char* p = amp; p < end;) {
        if (*p != '&') {
            *out++ = *p++;
            continue;
        }
        char* semi = static_cast<char*>(std::memchr(p, ';', std::size_t(end - p)));
        if (!semi || semi - p > 12) Malformed("entidade inválida");
        const std::string_view entity(p + 1, std::size_t(semi - p - 1));
        std::string utf8;
        if (entity == "lt") {
            utf8 = "<";
        } else if (entity == "gt") {
            utf8 = ">";
        } else if (entity == "amp") {
            utf8 = "&";
        } else if (entity == "quot") {
            utf8 = "\"";
        } else if (entity == "apos") {
            utf8 = "'";
        } else if (entity.size() >= 2 && entity[0] == '#') {
            const bool hex = entity[1] == 'x';
            const std::string digits(entity.substr(hex ? 2 : 1));
            if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF"
                                                               : "0123456789") != std::string::npos)
                Malformed("referência de caractere inválida");
            unsigned long code = 0;
            std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            AppendUtf8(utf8, code);
        } else {
            Malformed("entidade não declarada");
        }
        out = std::copy(utf8.begin(), utf8.end(), out);
        p = semi + 1;
    }
    return out;
}

void XmlScanner::text(char* begin, char* end) {
    if (begin == end) return;
    if (openStarts_.empty()) {
        for (const char* p = begin; p < end; ++p)
            if (!IsSpace(*p)) Malformed("texto fora do elemento raiz");
        return;
    }
    // Most texts hold no reference and no carriage return.
    if (FindFirstOf<'&', '\r'>(begin, end) != end)
        end = decode(begin, NormalizeLineEnds(begin, end));
    handler_.text(std::string_view(begin, std::size_t(end - begin)));
}

void XmlScanner::scan(bool final) {
    while (pos_ < buffer_.size()) {
        char* base = buffer_.data();
        char* p = base + pos_;
        char* end = base + buffer_.size();
        if (*p != '<') {
            char* lt = static_cast<char*>(std::memchr(p, '<', std::size_t(end - p)));
            char* stop = lt ? lt : end;
            if (!lt && !final) {
                // Keep an entity cut by the chunk's end for the next chunk.
                const std::string_view seg(p, std::size_t(stop - p));
                const std::size_t amp = seg.rfind('&');
                if (amp != std::string_view::npos && seg.size() - amp <= 16 &&
                    seg.find(';', amp) == std::string_view::npos)
                    stop = p + amp;
                if (stop > p && stop[-1] == '\r') --stop;  // its '\n' may come next
            }
            text(p, stop);
            pos_ = std::size_t(stop - base);
            if (!lt) return;
            continue;
        }
        if (!tag(pos_)) {
            if (buffer_.size() - pos_ > kMaxToken) Malformed("marcação longa demais");
            if (final) Malformed("documento incompleto");
            return;
        }
    }
}

// One markup token starting at `lt`; false when it is not complete yet.
bool XmlScanner::tag(std::size_t lt) {
    const std::string_view rest(buffer_.data() + lt, buffer_.size() - lt);
    const auto skipTo = [&](std::string_view close, std::size_t from) {
        const std::size_t at = rest.find(close, from);
        if (at == std::string_view::npos) return false;
        pos_ = lt + at + close.size();
        return true;
    };
    if (rest.size() < 2) return false;
    if (rest[1] == '?') return skipTo("?>", 2);
    if (rest[1] == '!') {
        // A comment can be shorter than the other openings ("<!---->").
        if (rest.starts_with("<!--")) return skipTo("-->", 4);
        if (rest.size() < 9) return false;
        if (rest.substr(0, 9) == "<![CDATA[") {
            const std::size_t close = rest.find("]]>", 9);
            if (close == std::string_view::npos) return false;
            if (openStarts_.empty()) Malformed("texto fora do elemento raiz");
            char* const data = buffer_.data() + lt + 9;
            char* const dataEnd = NormalizeLineEnds(data, data + (close - 9));
            handler_.text(std::string_view(data, std::size_t(dataEnd - data)));
            pos_ = lt + close + 3;
            return true;
        }
        if (rest.substr(0, 9) == "<!DOCTYPE")
            Malformed("declaração de tipo de documento não aceita");
        Malformed("marcação inválida");
    }
    if (rest[1] == '/') {  // an end tag holds no quotes
        const std::size_t gt = rest.find('>', 2);
        if (gt == std::string_view::npos) return false;
        pos_ = lt + gt + 1;
        endTag(lt + 2, lt + gt);
        return true;
    }
    // A start tag ends at the first '>' outside a quoted attribute value;
    // a value is passed over whole, to its closing quote.
    const char* const first = rest.data();
    const char* const last = first + rest.size();
    const char* p = first + 1;
    for (;;) {
        p = FindFirstOf<'"', '\'', '>', '<'>(p, last);
        if (p == last) return false;
        if (*p == '>') break;
        if (*p == '<') Malformed("'<' dentro de uma marcação");
        const auto* close =
            static_cast<const char*>(std::memchr(p + 1, *p, std::size_t(last - p - 1)));
        if (!close) return false;
        p = close + 1;
    }
    const auto i = std::size_t(p - first);
    pos_ = lt + i + 1;
    startTag(lt + 1, lt + i);
    return true;
}

void XmlScanner::endTag(std::size_t begin, std::size_t end) {
    std::string_view name(buffer_.data() + begin, end - begin);
    while (!name.empty() && IsSpace(name.back())) name.remove_suffix(1);
    if (openStarts_.empty() || topName() != name)
        Malformed("marcação de fechamento não corresponde");
    openNames_.resize(openStarts_.back());
    openStarts_.pop_back();
    handler_.end(Local(name));
}

std::string_view XmlScanner::topName() const {
    return std::string_view(openNames_).substr(openStarts_.back());
}

void XmlScanner::open(std::string_view name) {
    openStarts_.push_back(openNames_.size());
    openNames_.append(name);
}

void XmlScanner::startTag(std::size_t begin, std::size_t end) {
    char* p = buffer_.data() + begin;
    char* const stop = buffer_.data() + end;
    const bool empty = stop > p && stop[-1] == '/';
    char* const last = empty ? stop - 1 : stop;
    char* const nameEnd = NameEnd(p, last);
    if (nameEnd == p) Malformed("marcação sem nome");
    if (openStarts_.empty() && rootSeen_) Malformed("mais de um elemento raiz");
    if (openStarts_.size() >= kMaxDepth) Malformed("elementos aninhados demais");
    const std::string_view name(p, std::size_t(nameEnd - p));
    if (!empty) open(name);  // copied before the tag's bytes are reused below

    // The tag has been consumed: attribute names and values are ended with a
    // zero and decoded where they stand, and the handler gets pointers to them.
    attributes_.clear();
    for (p = nameEnd; p < last;) {
        if (IsSpace(*p)) {
            ++p;
            continue;
        }
        char* an = p;
        p = NameEnd(p, last);
        if (p == an) Malformed("atributo inválido");
        char* anEnd = p;
        while (p < last && IsSpace(*p)) ++p;
        if (p == last || *p != '=') Malformed("atributo sem valor");
        ++p;
        while (p < last && IsSpace(*p)) ++p;
        if (p == last || (*p != '"' && *p != '\'')) Malformed("atributo sem aspas");
        const char q = *p++;
        char* vEnd = static_cast<char*>(std::memchr(p, q, std::size_t(last - p)));
        if (!vEnd) Malformed("atributo sem aspas de fechamento");
        *anEnd = '\0';
        // Most values hold no reference and no white space but blanks.
        if (FindFirstOf<'&', '\r', '\n', '\t'>(p, vEnd) == vEnd) {
            *vEnd = '\0';
        } else {
            // Line ends are normalised, then every white-space character is a blank.
            char* valueEnd = NormalizeLineEnds(p, vEnd);
            for (char* c = p; c < valueEnd; ++c)
                if (*c == '\t' || *c == '\n') *c = ' ';
            *decode(p, valueEnd) = '\0';
        }
        attributes_.push_back(an);
        attributes_.push_back(p);
        p = vEnd + 1;
    }
    attributes_.push_back(nullptr);

    rootSeen_ = true;
    const std::string_view local = empty ? Local(name) : Local(topName());
    handler_.start(local, attributes_.data());
    if (empty) handler_.end(local);
}

}  // namespace precifix
