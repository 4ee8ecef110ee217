#pragma once

#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

struct XML_ParserStruct;

namespace precifix {

// A streaming XML parser (expat) for the files this system reads from
// outside. Names reach the handler without their namespace prefix. A
// document type declaration is refused: none of these formats has one, and
// it is where entity bombs live. So is nesting deeper than kMaxDepth, which
// none of them comes near and which would cost memory at every level.
class XmlParser {
public:
    static constexpr std::size_t kMaxDepth = 256;

    class Handler {
    public:
        virtual ~Handler() = default;
        // attributes: name, value, name, value, ..., nullptr
        virtual void start(std::string_view name, const char** attributes) = 0;
        virtual void end(std::string_view name) = 0;
        virtual void text(std::string_view chunk) = 0;
    };

    // Thrown for XML that is not well formed; the handler's own exceptions
    // pass through unchanged.
    class Malformed final : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    explicit XmlParser(Handler& handler);
    ~XmlParser();
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    void feed(const char* data, std::size_t size);
    void finish();  // the document must be complete

    static std::string_view LocalName(const char* name);
    // The value of the attribute with this local name, or nullptr.
    static const char* Attribute(const char** attributes, std::string_view localName);

private:
    void parse(const char* data, std::size_t size, bool final);
    static void OnStart(void* self, const char* name, const char** attributes);
    static void OnEnd(void* self, const char* name);
    static void OnText(void* self, const char* s, int len);
    static void OnDoctype(void* self, const char*, const char*, const char*, int);
    template <class F>
    void guard(F&& f);

    Handler& handler_;
    XML_ParserStruct* parser_;
    std::exception_ptr failure_;
    std::size_t depth_ = 0;
};

}  // namespace precifix
