/*
 * Streams one sheet out of an OpenDocument package and hands its rows to a callback.
 * OdsReader::read feeds the unpacked content part to an XmlScanner, which drives ContentHandler
 * with start tags, end tags and pieces of text. The handler counts tables up to the asked one,
 * gathers each cell between its tags, adds it to the one SheetRow it reuses, and passes that row
 * on at the row's end. The end of the sheet leaves the parser by throwing SheetEnded, so reaching
 * the end of the document means the sheet was not found.
 */
#include "OdsReader.h"

#include "DateSerial.h"
#include "WorkbookError.h"
#include "Worksheet.h"
#include "XmlScanner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace precifix {
namespace {

// The content part spells every cell out, about three times what an .xlsx
// sheet takes for the same cells.
constexpr std::size_t kMaxContent = std::size_t(4) << 30;
constexpr std::size_t kMaxText = 1u << 20;  // one cell's text, as in an .xlsx
const std::string kContentPart = "content.xml";

// Row and column counters stop here, far past the sheet's limits, so that
// no repeat count can make them wrap.
constexpr std::uint64_t kFar = std::uint64_t(1) << 62;

// With `at` and `by` both held to 2^62 the sum is at most 2^63, which fits 64 bits, and the result
// is capped again for the next call.
std::uint64_t Advance(std::uint64_t at, std::uint64_t by) {
    return std::min(at + std::min(by, kFar), kFar);
}

[[noreturn]] void Fail(const QString& message) { throw WorkbookError(message.toStdString()); }

// Ends the read once the asked sheet is over.
struct SheetEnded {};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trimmed(std::string_view v) {
    while (!v.empty() && IsSpace(v.front())) v.remove_prefix(1);
    while (!v.empty() && IsSpace(v.back())) v.remove_suffix(1);
    return v;
}

// A repeat count: a positive whole number; a huge one stays huge.
std::uint64_t RepeatOf(const char* text) {
    if (!text) return 1;
    const std::string_view v = Trimmed(text);
    std::uint64_t n = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    // Too many digits for 64 bits is not an error yet: blank filler may repeat that often, while a
    // cell or row with content fails its limit check later.
    if (r.ec == std::errc::result_out_of_range) return kFar;
    // from_chars takes no minus sign for an unsigned type and finds no digits in an empty text, so
    // "-1", "", "0" and "3x" all fail here.
    if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n == 0)
        Fail(QString("A planilha tem uma contagem de repetição inválida: \"%1\".").arg(text));
    return std::min(n, kFar);
}

// The whole text must be one finite number. On false `out` may still have changed, as "12x" stores
// 12 before the check of the end fails, so use it only on true.
bool ReadDouble(std::string_view v, double& out) {
    v = Trimmed(v);
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    const auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    return !v.empty() && r.ec == std::errc() && r.ptr == v.data() + v.size() && std::isfinite(out);
}

// An ISO 8601 duration as a time cell holds it ("PT12H30M00S", "P1DT2H"),
// as the fraction of a day a serial number gives it.
bool ReadDuration(std::string_view v, double& days) {
    v = Trimmed(v);
    const bool negative = !v.empty() && v.front() == '-';
    if (negative) v.remove_prefix(1);
    if (v.empty() || v.front() != 'P') return false;
    v.remove_prefix(1);
    // Parts add up in seconds and are divided once at the end: PT12H30M00S gives 43200 + 1800 + 0
    // = 45000, and 45000 / 86400 is about 0.5208.
    double seconds = 0;
    bool inTime = false, any = false;
    while (!v.empty()) {
        if (v.front() == 'T' && !inTime) {
            inTime = true;
            v.remove_prefix(1);
            continue;
        }
        double n = 0;
        const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
        // A number with nothing after it has no unit, so "PT5" is refused; so is a sign inside the
        // duration, as only the one before P counts.
        if (r.ec != std::errc() || r.ptr == v.data() + v.size() || !std::isfinite(n) || n < 0)
            return false;
        const char unit = *r.ptr;
        v.remove_prefix(std::size_t(r.ptr - v.data()) + 1);
        // T decides what a letter means: M is minutes after it, while P1M, a month of no fixed
        // length, returns false.
        if (!inTime && unit == 'D')
            seconds += n * 86400;
        else if (inTime && unit == 'H')
            seconds += n * 3600;
        else if (inTime && unit == 'M')
            seconds += n * 60;
        else if (inTime && unit == 'S')
            seconds += n;
        else
            return false;
        any = true;
    }
    if (!any || !std::isfinite(seconds)) return false;
    days = (negative ? -seconds : seconds) / 86400;
    return true;
}

// The value types of a cell, by its office:value-type.
enum class ValueType { None, Number, Date, Time, Boolean, String };

ValueType TypeOf(const char* t) {
    if (!t) return ValueType::None;
    const std::string_view v(t);
    if (v == "float" || v == "percentage" || v == "currency") return ValueType::Number;
    if (v == "date") return ValueType::Date;
    if (v == "time") return ValueType::Time;
    if (v == "boolean") return ValueType::Boolean;
    // An unknown type reads as text rather than failing.
    return ValueType::String;
}

// Elements whose text is not part of the cell's value: comments, notes,
// drawings, a table nested in the cell.
bool IsOutsideTheValue(std::string_view name) {
    static constexpr std::string_view names[] = {
        "annotation", "note",      "ruby-text", "table",  "frame",   "custom-shape",
        "g",          "rect",      "ellipse",   "line",   "path",    "polygon",
        "polyline",   "connector", "control",   "circle", "caption", "measure"};
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Keeps its place in the document with flags set from the outside in: inSpreadsheet_, inSheet_,
// inCell_. While skip_ is above zero nothing else is looked at. Element names are compared without
// a prefix, attribute names with the prefix the root element bound.
class ContentHandler final : public XmlParser::Handler {
public:
    ContentHandler(int sheetNumber, const std::function<void(const SheetRow&)>& sink)
        : sheetNumber_(sheetNumber), sink_(sink) {}

    int sheetsSeen() const { return sheets_; }

    void start(std::string_view name, const char** a) override {
        if (skip_) {
            // Counts nested elements so the skip ends with the element that began it: a frame
            // holding one paragraph goes 1, 2, 1, 0.
            ++skip_;
            return;
        }
        if (!rootSeen_) {
            rootSeen_ = true;
            bindPrefixes(a);
            return;
        }
        if (inCell_) {
            cellStart(name, a);
        } else if (!inSheet_) {
            if (name == "spreadsheet") {
                inSpreadsheet_ = true;
            } else if (name == "table" && inSpreadsheet_) {
                // Tables nested in a skipped sheet never get here, so they do not shift the
                // numbering, which starts at 1.
                if (++sheets_ == sheetNumber_)
                    inSheet_ = true;
                else
                    skip_ = 1;  // another sheet: nothing in it matters
            }
        } else if (name == "table-row") {
            // Elements that group rows match no branch, so the rows inside them are read like any
            // others.
            rowRepeat_ = RepeatOf(Attribute(a, names_.rowsRepeated));
            // nextRow_ can be as large as 2^62, so it is capped before the cast to int. closeRow
            // sets the real number for each row it hands out.
            row_.clear(int(std::min<std::uint64_t>(nextRow_, Worksheet::kMaxRow + 1)));
            column_ = 1;
        } else if (name == "table-cell") {
            openCell(a);
        } else if (name == "covered-table-cell") {
            // Covered cells take up their columns, so the next cell lands in the right place, but
            // they add nothing even if they hold text.
            column_ = Advance(column_, RepeatOf(Attribute(a, names_.columnsRepeated)));
            skip_ = 1;
        } else if (name == "table") {
            skip_ = 1;  // a table nested where cells go
        }
    }

    void end(std::string_view name) override {
        if (skip_) {
            --skip_;
            return;
        }
        if (inCell_) {
            if (name == "table-cell") {
                closeCell();
            } else if (name == "p" || name == "h") {
                --paragraphDepth_;
                pendingSpace_ = false;  // white space at a paragraph's end is not text
            }
        } else if (inSheet_) {
            if (name == "table-row") closeRow();
            // The exception passes out through the parser, so the rest of the content part is not
            // read.
            if (name == "table") throw SheetEnded{};
        } else if (name == "spreadsheet") {
            inSpreadsheet_ = false;
        }
    }

    // The parser may cut text anywhere, so the blank state lives in members between calls: "a "
    // followed by " b" appends a, keeps one pending blank, then appends that blank and b, giving
    // "a b".
    void text(std::string_view chunk) override {
        if (skip_ || !inCell_ || paragraphDepth_ == 0 || !wantsText_) return;
        // Inside a paragraph, runs of white space are one blank, and none
        // counts at its start or end; text:s, text:tab and text:line-break
        // stand for the white space that is meant.
        while (!chunk.empty()) {
            std::size_t run = 0;
            while (run < chunk.size() && !IsSpace(chunk[run])) ++run;
            if (run > 0) {
                if (pendingSpace_) append(" ");
                pendingSpace_ = false;
                paragraphHasText_ = true;
                append(chunk.substr(0, run));
            }
            std::size_t blanks = run;
            while (blanks < chunk.size() && IsSpace(chunk[blanks])) ++blanks;
            if (blanks > run) pendingSpace_ = paragraphHasText_;
            chunk.remove_prefix(blanks);
        }
    }

private:
    // The prefixes the document binds to the namespaces read here; the usual
    // ones when it binds none.
    void bindPrefixes(const char** a) {
        // Only the root element's bindings are read. Building the qualified names once keeps the
        // test for each attribute a plain comparison; a document that binds the table namespace to
        // t gets t:formula.
        std::string office = "office", table = "table", text = "text";
        for (const char** p = a; p[0]; p += 2) {
            const std::string_view attribute(p[0]);
            if (!attribute.starts_with("xmlns:")) continue;
            const std::string prefix(attribute.substr(6));
            const std::string_view uri(p[1]);
            if (uri == "urn:oasis:names:tc:opendocument:xmlns:office:1.0") office = prefix;
            if (uri == "urn:oasis:names:tc:opendocument:xmlns:table:1.0") table = prefix;
            if (uri == "urn:oasis:names:tc:opendocument:xmlns:text:1.0") text = prefix;
        }
        // The order must follow the fields of Names; all are strings, so a swap would still
        // compile.
        names_ = {office + ":value-type",
                  office + ":value",
                  office + ":date-value",
                  office + ":time-value",
                  office + ":boolean-value",
                  office + ":string-value",
                  table + ":number-rows-repeated",
                  table + ":number-columns-repeated",
                  table + ":formula",
                  text + ":c"};
    }

    // `a` holds name and value pointers in turn, ended by a null. The check for the closing zero
    // after the compared part keeps a longer attribute name from passing as this one.
    static const char* Attribute(const char** a, const std::string& qualified) {
        for (const char** p = a; p[0]; p += 2)
            if (std::strncmp(p[0], qualified.data(), qualified.size()) == 0 &&
                p[0][qualified.size()] == '\0')
                return p[1];
        return nullptr;
    }

    // Resets what the previous cell left. number_ keeps its old value, which counts for nothing
    // until hasNumber_ is set.
    void openCell(const char** a) {
        inCell_ = true;
        text_.clear();
        paragraphs_ = 0;
        paragraphDepth_ = 0;
        hasNumber_ = false;
        formula_ = false;
        stringValue_.clear();
        // A cell has few attributes: one pass finds those read here.
        const char *type = nullptr, *value = nullptr, *date = nullptr, *time = nullptr,
                   *boolean = nullptr, *string = nullptr, *repeat = nullptr;
        for (const char** p = a; p[0]; p += 2) {
            const std::string_view n(p[0]);
            if (n == names_.valueType)
                type = p[1];
            else if (n == names_.columnsRepeated)
                repeat = p[1];
            else if (n == names_.value)
                value = p[1];
            else if (n == names_.dateValue)
                date = p[1];
            else if (n == names_.timeValue)
                time = p[1];
            else if (n == names_.booleanValue)
                boolean = p[1];
            else if (n == names_.stringValue)
                string = p[1];
            else if (n == names_.formula)
                formula_ = true;
        }
        cellRepeat_ = RepeatOf(repeat);
        type_ = TypeOf(type);
        wantsText_ = type_ == ValueType::None || type_ == ValueType::String;
        const auto invalid = [&](const char* what) {
            Fail(QString("A célula %1 tem %2.").arg(cellRef(), what));
        };
        switch (type_) {
            case ValueType::Number:
                if (value) {
                    if (!ReadDouble(value, number_)) invalid("um número inválido");
                    hasNumber_ = true;
                } else {
                    wantsText_ = true;  // a writer that gives the number as text only
                }
                break;
            case ValueType::Date: {
                const auto serial = date ? DateSerial(QString::fromUtf8(date)) : std::nullopt;
                if (!serial) invalid("uma data inválida");
                number_ = *serial;
                hasNumber_ = true;
                break;
            }
            case ValueType::Time:
                if (!time || !ReadDuration(time, number_)) invalid("uma hora inválida");
                hasNumber_ = true;
                break;
            case ValueType::Boolean:
                // A missing or unknown value counts as false; the cell is then handed out as the
                // number 1 or 0.
                number_ = boolean &&
                          (std::strcmp(boolean, "true") == 0 || std::strcmp(boolean, "1") == 0);
                hasNumber_ = true;
                break;
            case ValueType::String:
                if (string) stringValue_ = string;
                break;
            case ValueType::None:
                break;
        }
    }

    QString cellRef() const {
        return Worksheet::ColumnLetters(
                   int(std::min<std::uint64_t>(column_, Worksheet::kMaxColumn))) +
               QString::number(nextRow_);
    }

    void cellStart(std::string_view name, const char** a) {
        if (!wantsText_) {
            skip_ = 1;  // a number's paragraph only shows it
        } else if (name == "p" || name == "h") {
            // Only an outermost paragraph starts a new line, and only after the first, so two
            // paragraphs are joined by a single line break.
            if (paragraphDepth_++ == 0) {
                if (paragraphs_++ > 0) append("\n");
                paragraphHasText_ = pendingSpace_ = false;
            }
        } else if (IsOutsideTheValue(name)) {
            skip_ = 1;
        } else if (paragraphDepth_ > 0) {
            if (name == "s") {
                const std::uint64_t count = RepeatOf(Attribute(a, names_.spaces));
                // Checked before the string is built, as a count can be as large as 2^62.
                if (count > kMaxText) Fail("A planilha tem um texto longo demais.");
                whiteSpace(std::string(std::size_t(count), ' '));
            } else if (name == "tab") {
                whiteSpace("\t");
            } else if (name == "line-break") {
                whiteSpace("\n");
            }
        }
    }

    // White space an element stands for: it is text, never collapsed.
    void whiteSpace(std::string_view s) {
        // A blank read before the element is real once something follows it: the text "a " and
        // then an s element yields two blanks after the a.
        if (pendingSpace_) append(" ");
        pendingSpace_ = false;
        paragraphHasText_ = true;
        append(s);
    }

    void append(std::string_view s) {
        if (text_.size() + s.size() > kMaxText) Fail("A planilha tem um texto longo demais.");
        text_.append(s);
    }

    void closeCell() {
        inCell_ = false;
        const std::uint64_t first = column_;
        column_ = Advance(column_, cellRepeat_);
        // Paragraphs win over the string-value attribute, even when they are empty.
        const std::string_view text = paragraphs_ > 0 ? text_ : stringValue_;
        // A number given as its text alone reads from that text, or as text.
        if (!hasNumber_ && type_ == ValueType::Number && ReadDouble(text, number_))
            hasNumber_ = true;
        // A formula with no value type has not been computed by its writer.
        const bool uncomputed = formula_ && type_ == ValueType::None && text.empty();
        // Blank cells leave before the limit checks, so filler repeated to the sheet's edge or
        // beyond is no error. column_ has moved past them already.
        if (!hasNumber_ && text.empty() && !uncomputed) return;
        // The last column covered: first 3 with a repeat of 4 reaches 3 + 4 - 1 = 6. Past this
        // check the casts to int below lose nothing.
        if (first + cellRepeat_ - 1 > std::uint64_t(Worksheet::kMaxColumn))
            Fail("A planilha tem colunas demais.");
        if (nextRow_ > std::uint64_t(Worksheet::kMaxRow)) Fail("A planilha tem linhas demais.");
        // Counted before the copies are made, so the limit stops the work and not just the result.
        countRepeated(cellRepeat_ - 1);
        if (uncomputed) {
            for (std::uint64_t i = 0; i < cellRepeat_; ++i) row_.addUncomputed(int(first + i));
            return;
        }
        // column_ only grows within a row, so cells arrive in order and the row needs no finish().
        if (hasNumber_ && (type_ == ValueType::Date || type_ == ValueType::Time))
            row_.addDate(int(first), number_);
        else if (hasNumber_)
            row_.addNumber(int(first), number_);
        else
            row_.addText(int(first), text);
        row_.repeatLast(int(cellRepeat_ - 1));
    }

    void closeRow() {
        const std::uint64_t first = nextRow_;
        // Blank rows move the numbering too: after a blank row 5 repeated 10 times the next is 15.
        nextRow_ = Advance(nextRow_, rowRepeat_);
        if (row_.empty()) return;
        if (first + rowRepeat_ - 1 > std::uint64_t(Worksheet::kMaxRow))
            Fail("A planilha tem linhas demais.");
        // Just the extra rows count: 10 cells in a row repeated 1000 times add 999 × 10 = 9990.
        // The row limit above keeps the product from wrapping.
        countRepeated((rowRepeat_ - 1) * row_.size());
        for (std::uint64_t i = 0; i < rowRepeat_; ++i) {
            row_.setNumber(int(first + i));
            sink_(row_);
        }
    }

    void countRepeated(std::uint64_t cells) {
        repeated_ += cells;
        if (repeated_ > OdsReader::kMaxRepeatedCells) Fail("A planilha repete células demais.");
    }

    const int sheetNumber_;
    // Held by reference, so the function must outlive the handler, as it does in OdsReader::read.
    const std::function<void(const SheetRow&)>& sink_;
    // The qualified names of the attributes read.
    struct Names {
        std::string valueType, value, dateValue, timeValue, booleanValue, stringValue;
        std::string rowsRepeated, columnsRepeated, formula, spaces;
    } names_;

    bool rootSeen_ = false, inSpreadsheet_ = false, inSheet_ = false, inCell_ = false;
    int sheets_ = 0;
    std::size_t skip_ = 0;  // depth inside an element whose content is skipped

    SheetRow row_;
    std::uint64_t nextRow_ = 1, rowRepeat_ = 1, column_ = 1;
    std::uint64_t repeated_ = 0;

    ValueType type_ = ValueType::None;
    std::uint64_t cellRepeat_ = 1;
    double number_ = 0;
    bool hasNumber_ = false, wantsText_ = false, formula_ = false;
    std::string text_, stringValue_;
    int paragraphs_ = 0, paragraphDepth_ = 0;
    // Blank handling in the open paragraph: whether text has been seen, and whether a blank waits
    // for text to follow.
    bool paragraphHasText_ = false, pendingSpace_ = false;
};

}  // namespace

OdsReader::OdsReader(ZipPackage package, int sheetNumber)
    : package_(std::move(package)), sheetNumber_(sheetNumber) {
    if (!package_.contains(kContentPart))
        Fail(QString("A pasta de trabalho não tem a parte %1.")
                 .arg(QString::fromStdString(kContentPart)));
}

void OdsReader::read(const std::function<void(const SheetRow&)>& row) const {
    // A new handler and scanner for each call, so read() can run again from the first row.
    ContentHandler content(sheetNumber_, row);
    XmlScanner scanner(content);
    try {
        package_.read(kContentPart, kMaxContent,
                      [&](const char* data, std::size_t size) { scanner.feed(data, size); });
        scanner.finish();
    } catch (const SheetEnded&) {
        return;
    } catch (const XmlParser::Malformed& e) {
        Fail(QString("A parte %1 não é XML válido: %2")
                 .arg(QString::fromStdString(kContentPart), QString::fromUtf8(e.what())));
    }
    Fail(QString("A pasta de trabalho não tem a aba %1 (tem %2).")
             .arg(sheetNumber_)
             .arg(content.sheetsSeen()));
}

}  // namespace precifix
