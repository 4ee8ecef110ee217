/*
 * Wraps expat's C callbacks as calls to a Handler and its errors as C++ exceptions. Bytes come in
 * through feed in pieces of any size, and finish must follow the last one. An exception from a
 * handler is held in failure_ while expat's frames unwind, then thrown from parse.
 */
#include "XmlParser.h"

#include <expat.h>

#include <climits>
#include <new>

namespace precifix {

XmlParser::XmlParser(Handler& handler) : handler_(handler), parser_(XML_ParserCreate("UTF-8")) {
    if (!parser_) throw std::bad_alloc();
    // expat keeps this address for the callbacks, so the object must stay in place while it
    // parses.
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &OnStart, &OnEnd);
    XML_SetCharacterDataHandler(parser_, &OnText);
    XML_SetStartDoctypeDeclHandler(parser_, &OnDoctype);
}

XmlParser::~XmlParser() { XML_ParserFree(parser_); }

// Cuts at the last colon, so "r:id" gives "id"; the view points into name.
std::string_view XmlParser::LocalName(const char* name) {
    const char* local = name;
    for (const char* p = name; *p; ++p)
        if (*p == ':') local = p + 1;
    return local;
}

const char* XmlParser::Attribute(const char** attributes, std::string_view localName) {
    for (; attributes[0]; attributes += 2)
        if (LocalName(attributes[0]) == localName) return attributes[1];
    return nullptr;
}

// Exceptions must not unwind through expat's C frames: keep the first one,
// stop the parser and rethrow once expat has returned.
template <class F>
void XmlParser::guard(F&& f) {
    // expat may still make a few callbacks after being stopped; they must not reach the handler.
    if (failure_) return;
    try {
        f();
    } catch (...) {
        failure_ = std::current_exception();
        XML_StopParser(parser_, XML_FALSE);
    }
}

void XmlParser::OnStart(void* self, const char* name, const char** attributes) {
    auto* p = static_cast<XmlParser*>(self);
    p->guard([&] {
        if (++p->depth_ > kMaxDepth) throw Malformed("elementos aninhados demais");
        p->handler_.start(LocalName(name), attributes);
    });
}

void XmlParser::OnEnd(void* self, const char* name) {
    auto* p = static_cast<XmlParser*>(self);
    p->guard([&] {
        --p->depth_;
        p->handler_.end(LocalName(name));
    });
}

void XmlParser::OnText(void* self, const char* s, int len) {
    auto* p = static_cast<XmlParser*>(self);
    p->guard([&] { p->handler_.text(std::string_view(s, std::size_t(len))); });
}

void XmlParser::OnDoctype(void* self, const char*, const char*, const char*, int) {
    auto* p = static_cast<XmlParser*>(self);
    // Without a doctype, a document cannot declare entities of its own.
    p->guard([] { throw Malformed("declaração de tipo de documento não aceita"); });
}

void XmlParser::parse(const char* data, std::size_t size, bool final) {
    // The body runs once even for size 0, which is how finish delivers the final flag.
    do {
        const int chunk = size > INT_MAX ? INT_MAX : int(size);
        const bool last = final && std::size_t(chunk) == size;
        const XML_Status status = XML_Parse(parser_, data, chunk, last ? 1 : 0);
        // Must precede the status check: stopping also yields an error status, which would hide
        // the real exception.
        if (failure_) std::rethrow_exception(failure_);
        if (status != XML_STATUS_OK)
            throw Malformed(std::string(XML_ErrorString(XML_GetErrorCode(parser_))) + " (linha " +
                            std::to_string(XML_GetCurrentLineNumber(parser_)) + ")");
        data += chunk;
        size -= std::size_t(chunk);
    } while (size > 0);
}

void XmlParser::feed(const char* data, std::size_t size) { parse(data, size, false); }

void XmlParser::finish() { parse("", 0, true); }

}  // namespace precifix
