// The worksheet scanner against expat: whatever expat reads, the scanner must
// read to the same calls.
#include "XmlParser.h"
#include "XmlScanner.h"

#include <cstdlib>
#include <string>

namespace {

class Recorder final : public precifix::XmlParser::Handler {
public:
    void start(std::string_view name, const char** a) override {
        flush();
        log += '<';
        log += name;
        for (; a[0]; a += 2) {
            log += ' ' + std::string(a[0]) + "=[" + a[1] + ']';
        }
        log += '>';
    }
    void end(std::string_view name) override {
        flush();
        log += "</";
        log += name;
        log += '>';
    }
    // Text may come in pieces of any size; only what they add up to counts.
    void text(std::string_view chunk) override { text_ += chunk; }
    void flush() {
        if (!text_.empty()) log += '{' + text_ + '}';
        text_.clear();
    }
    std::string log;

private:
    std::string text_;
};

template <class Parser>
bool Read(const std::string& xml, std::string& log) {
    Recorder r;
    try {
        Parser p(r);
        const std::size_t half = xml.size() / 2;
        p.feed(xml.data(), half);
        p.feed(xml.data() + half, xml.size() - half);
        p.finish();
    } catch (const precifix::XmlParser::Malformed&) {
        return false;
    }
    r.flush();
    log = r.log;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    std::string expat, scanner;
    if (!Read<precifix::XmlParser>(xml, expat)) return 0;
    if (!Read<precifix::XmlScanner>(xml, scanner) || scanner != expat) std::abort();
    return 0;
}
