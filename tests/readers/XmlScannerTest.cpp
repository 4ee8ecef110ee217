/*
 * Holds XmlScanner to the behaviour of XmlParser, whose output serves as the reference. Read feeds
 * a document to either one in chunks of a given size, and a Recorder turns the handler calls into
 * one string, so equal strings mean equal calls. Malformed input has to throw from both, whether
 * during feed or at finish. Further tests cover limits on memory and nesting, and input that ends
 * in a short comment.
 */
#include "XmlParser.h"
#include "XmlScanner.h"

#include <gtest/gtest.h>

#include <string>

using namespace precifix;

namespace {

// Writes every call down, so two readers can be compared.
class Recorder final : public XmlParser::Handler {
public:
    void start(std::string_view name, const char** a) override {
        // Text gathered so far belongs before this tag, so it has to be written first.
        flushText();
        // Appended piece by piece: a literal put before a string trips a
        // false -Wrestrict of g++ 12 at -O3.
        log += '<';
        log += name;
        // Attributes come as name, value, name, value, with a null pointer where the next name
        // would be.
        for (; a[0]; a += 2) {
            log += ' ';
            log += a[0];
            log += "=[";
            log += a[1];
            log += ']';
        }
        log += '>';
    }
    void end(std::string_view name) override {
        flushText();
        log += "</";
        log += name;
        log += '>';
    }
    // Readers may split the same text at different places; joining the pieces until the next tag
    // keeps those splits out of the log.
    void text(std::string_view chunk) override { text_ += chunk; }
    std::string result() {
        flushText();
        return log;
    }

private:
    void flushText() {
        // An empty run leaves no braces, so a reader that reports an empty piece matches one that
        // reports nothing.
        if (!text_.empty()) {
            log += '{';
            log += text_;
            log += '}';
        }
        text_.clear();
    }
    std::string log;
    std::string text_;
};

template <class Parser>
std::string Read(const std::string& xml, std::size_t chunk) {
    Recorder r;
    Parser p(r);
    // The last chunk may be shorter. The chunk size must not be 0, or the loop would not advance;
    // for an empty document feed is not called at all, and finish alone must refuse it.
    for (std::size_t i = 0; i < xml.size(); i += chunk)
        p.feed(xml.data() + i, std::min(chunk, xml.size() - i));
    // Only here can a reader tell that the input ended too early, as with a root element that is
    // never closed.
    p.finish();
    return r.result();
}

}  // namespace

TEST(XmlScanner, ReadsAsExpatDoesInAnyChunking) {
    const std::string documents[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<x:a xmlns:x=\"u\"><x:b r='1' t=\"s\"/>"
        "<c>t&amp;&lt;&gt;&quot;&apos;&#65;&#x42;&#xE7;&#128512;</c></x:a>",
        "<a><!-- <b> --><?pi x?><![CDATA[<raw> & ]]><b v=\"a&gt;b&amp;c\" w='\"'/>tail</a>\n",
        "<a  r = \"x\" >  <b></b ></a>",
        "<a v=\"1\r\n2\t3\n4&#9;5&#13;\">x\r\ny\rz&#13;<![CDATA[p\r\nq]]>\r</a>",
        "<sst><si><t>Código</t></si><si><r><t>a</t></r><r><t xml:space=\"preserve\"> b </t></r>"
        "</si></sst>",
    };
    // In the fourth document, literal line breaks and tabs in the attribute become spaces while
    // &#9; and &#13; stay as they are, so v reads 1, 2, 3, 4 with spaces between, then a tab, 5
    // and a carriage return. In its text, literal CR LF and lone CR both become LF.
    for (const std::string& xml : documents) {
        const std::string expat = Read<XmlParser>(xml, xml.size());
        // Chunks of one byte split every tag, reference, CR LF pair and multi-byte character.
        for (std::size_t chunk : {xml.size(), std::size_t(1), std::size_t(2), std::size_t(7)})
            EXPECT_EQ(Read<XmlScanner>(xml, chunk), expat) << xml << " in chunks of " << chunk;
    }
}

TEST(XmlScanner, RefusesWhatIsNotWellFormed) {
    const char* documents[] = {
        "",
        "<a>",
        "<a></b>",
        "<a><b></a></b>",
        "<a/><b/>",
        "text<a/>",
        "<a>&bogus;</a>",
        "<a>&#0;</a>",
        "<a>&#xD800;</a>",
        "<a>&amp</a>",
        "<a b=\"1></a>",
        "<a b></a>",
        "<a b=1></a>",
        "<!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>",
        "<a><!ELEMENT b ANY></a>",
        "<a><</a>",
        "<a><![CDATA[open</a>",
    };
    // Chunks of 3 bytes make the errors turn up across chunk borders too.
    for (const char* xml : documents) {
        EXPECT_THROW(Read<XmlScanner>(xml, 3), XmlParser::Malformed) << xml;
        EXPECT_THROW(Read<XmlParser>(xml, 3), XmlParser::Malformed) << xml;
    }
}

TEST(XmlScanner, KeepsMemoryBoundedOnEndlessTokens) {
    Recorder r;
    XmlScanner scanner(r);
    scanner.feed("<a><!--", 7);
    const std::string filler(64 * 1024, 'x');
    // The comment is never closed and finish is not called, so feed itself must give up before it
    // has taken all 64 pieces of 64 KiB, 4 MiB in total.
    EXPECT_THROW(
        {
            for (int i = 0; i < 64; ++i) scanner.feed(filler.data(), filler.size());
        },
        XmlParser::Malformed);
}

TEST(XmlScanner, ReadsAShortCommentAfterTheRootElement) {
    // Shorter than the longest markup opening ("<![CDATA["), so it ends the input.
    for (const std::string xml : {"<a/><!---->", "<a>x</a>\n<!--x-->", "<a/><!-- -->\n"}) {
        // Comments leave nothing in the log, so what counts is that finish accepts the input and
        // the root element is logged as usual.
        const std::string expat = Read<XmlParser>(xml, xml.size());
        for (std::size_t chunk : {xml.size(), std::size_t(1), std::size_t(3)})
            EXPECT_EQ(Read<XmlScanner>(xml, chunk), expat) << xml << " in chunks of " << chunk;
    }
}

TEST(XmlScanner, BothReadersRefuseNestingDeeperThanTheCap) {
    const auto nested = [](std::size_t depth) {
        std::string xml;
        for (std::size_t i = 0; i < depth; ++i) xml += "<a>";
        // Every element is closed again, so depth is the only possible reason for a refusal.
        for (std::size_t i = 0; i < depth; ++i) xml += "</a>";
        return xml;
    };
    // The cap is inclusive: kMaxDepth open elements pass and one more throws.
    const std::string deepest = nested(XmlParser::kMaxDepth);
    EXPECT_EQ(Read<XmlScanner>(deepest, 64), Read<XmlParser>(deepest, 64));
    const std::string tooDeep = nested(XmlParser::kMaxDepth + 1);
    EXPECT_THROW(Read<XmlScanner>(tooDeep, 64), XmlParser::Malformed);
    EXPECT_THROW(Read<XmlParser>(tooDeep, 64), XmlParser::Malformed);
}
