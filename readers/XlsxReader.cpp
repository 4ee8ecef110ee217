/*
 * Finds one worksheet in an .xlsx package and streams its cells to a callback, row by row. Opening
 * follows relationships from the package root to the workbook part and from there to the sheet,
 * the shared strings and the styles. Each part goes through Parse, which feeds its bytes to an XML
 * parser that calls the part's handler. Shared strings and date flags must be loaded before a
 * sheet is read, because cells refer to both by index. Reading gathers one row at a time and hands
 * it to the callback once it is complete.
 */
#include "XlsxReader.h"

#include "DateFormat.h"
#include "DateSerial.h"
#include "WorkbookError.h"
#include "Worksheet.h"
#include "XmlParser.h"
#include "XmlScanner.h"

#include <QUrl>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace precifix {
namespace {

constexpr std::size_t kMaxSmallPart = 16u << 20;  // relationships, workbook.xml
constexpr std::size_t kMaxSharedStrings = 256u << 20;
constexpr std::size_t kMaxStyles = 64u << 20;  // workbooks with formats by the ten thousand
constexpr std::size_t kMaxSheet = 1u << 30;
// Compared with UTF-8 bytes, not characters, and before any _xHHHH_ is unescaped.
constexpr std::size_t kMaxText = 1u << 20;  // one cell's text, far above Excel's 32767

// Being noreturn lets callers go on as if the failed condition cannot hold, as store does when it
// dereferences the date serial after its check.
[[noreturn]] void Fail(const QString& message) { throw WorkbookError(message.toStdString()); }

// Parser needs a constructor taking the handler, plus feed and finish. Only XmlParser::Malformed
// is translated here, to add the part's name; a WorkbookError that a handler raises through Fail
// already has its final message.
template <class Parser = XmlParser>
void Parse(const ZipPackage& package, const std::string& part, std::size_t maxBytes,
           XmlParser::Handler& handler) {
    Parser parser(handler);
    try {
        package.read(part, maxBytes,
                     [&](const char* data, std::size_t size) { parser.feed(data, size); });
        // With XmlParser this call is what reports a document that stops before its root element
        // is closed; feed alone would accept it.
        parser.finish();
    } catch (const XmlParser::Malformed& e) {
        Fail(QString("A parte %1 não é XML válido: %2")
                 .arg(QString::fromStdString(part), QString::fromUtf8(e.what())));
    }
}

// Part names inside the package: a target is relative to the folder of the
// part that names it, or absolute from the package root when it starts with '/'.
std::string ResolveTarget(const std::string& sourcePart, const std::string& target) {
    // Decoding comes before the split, so an encoded slash or dot acts as a plain one;
    // "sheet%201.xml" becomes "sheet 1.xml".
    const std::string decoded =
        QUrl::fromPercentEncoding(QByteArray::fromStdString(target)).toStdString();
    // For a source without a folder find_last_of gives npos, and npos + 1 wraps to 0, so the base
    // is empty and the target counts from the root.
    const std::string base = decoded.starts_with('/')
                                 ? std::string()
                                 : sourcePart.substr(0, sourcePart.find_last_of('/') + 1);
    // From "xl/workbook.xml", the target "../custom/a.xml" is joined as "xl/../custom/a.xml": "xl"
    // is pushed, ".." pops it, and "custom/a.xml" remains.
    std::vector<std::string> segments;
    const std::string joined = base + decoded;
    std::size_t pos = 0;
    while (pos <= joined.size()) {
        std::size_t slash = joined.find('/', pos);
        if (slash == std::string::npos) slash = joined.size();
        const std::string seg = joined.substr(pos, slash - pos);
        if (seg == "..") {
            // A ".." with nothing left to pop is dropped, so a name cannot climb above the package
            // root.
            if (!segments.empty()) segments.pop_back();
        } else if (!seg.empty() && seg != ".") {
            segments.push_back(seg);
        }
        // After the last segment this is size + 1, which ends the loop.
        pos = slash + 1;
    }
    std::string out;
    for (const auto& s : segments) out += (out.empty() ? "" : "/") + s;
    return out;
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; the empty name stands for the package
// itself and gives "_rels/.rels".
std::string RelationshipsOf(const std::string& part) {
    const std::size_t slash = part.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? part : part.substr(slash + 1);
    return folder + "_rels/" + name + ".rels";
}

// Callers compare only the ending of type, so the URI in front of it does not matter.
struct Relationship {
    std::string type;
    std::string target;  // resolved part name
};

// Collects relationships by id. The map is sorted, so a caller that takes the first match of a
// type gets the lowest id in string order, not the first one in the document.
class RelationshipsHandler final : public XmlParser::Handler {
public:
    // The source is the part that owns the relationships, not the .rels part being parsed, since
    // targets are relative to the owner's folder.
    explicit RelationshipsHandler(std::string source) : source_(std::move(source)) {}
    void start(std::string_view name, const char** a) override {
        if (name != "Relationship") return;
        const char* id = XmlParser::Attribute(a, "Id");
        const char* type = XmlParser::Attribute(a, "Type");
        const char* target = XmlParser::Attribute(a, "Target");
        const char* mode = XmlParser::Attribute(a, "TargetMode");
        // An external target is not a part of the package, so resolving it as a part name would
        // make no sense. Entries lacking an attribute are skipped without an error.
        if (!id || !type || !target || (mode && std::strcmp(mode, "External") == 0)) return;
        // If an id appears twice, emplace keeps the first.
        byId.emplace(id, Relationship{type, ResolveTarget(source_, target)});
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}

    std::map<std::string, Relationship> byId;

private:
    std::string source_;
};

// A part without a .rels gives an empty map rather than an error, leaving it to the caller to
// decide whether a relationship was required.
std::map<std::string, Relationship> ReadRelationships(const ZipPackage& package,
                                                      const std::string& part) {
    RelationshipsHandler handler(part);
    const std::string rels = RelationshipsOf(part);
    if (package.contains(rels)) Parse(package, rels, kMaxSmallPart, handler);
    // A member is not moved implicitly on return; without std::move the whole map would be copied.
    return std::move(handler.byId);
}

// Gathers the relationship ids of all sheets in document order, which fixes the sheet numbering.
// Chart sheets are still among them; the XlsxReader constructor drops them by relationship type.
class WorkbookHandler final : public XmlParser::Handler {
public:
    void start(std::string_view name, const char** a) override {
        if (name != "sheet") return;
        // The relationship id is the one attribute of that name with a prefix (r:id).
        for (const char** p = a; p[0]; p += 2)
            if (XmlParser::LocalName(p[0]) == "id" && std::strchr(p[0], ':')) {
                sheetIds.emplace_back(p[1]);
                return;
            }
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}

    std::vector<std::string> sheetIds;
};

// Excel writes characters XML cannot hold as _xHHHH_ (and a literal "_x" as _x005F_x).
void UnescapeXmlChars(std::string& s) {
    // Texts without an escape return here, without building a copy.
    if (s.find("_x") == std::string::npos) return;
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned cp = 0;
        // An escape is exactly seven characters, and from_chars must consume all four digits;
        // anything else is copied as it stands. "_x005F_x000D_" becomes "_x000D_": the first seven
        // characters give "_", and the scan resumes at "x000D_", which no longer begins with "_x".
        if (s.compare(i, 2, "_x") == 0 && i + 7 <= s.size() && s[i + 6] == '_' &&
            std::from_chars(s.data() + i + 2, s.data() + i + 6, cp, 16).ptr == s.data() + i + 6) {
            const QByteArray utf8 = QString(QChar(char16_t(cp))).toUtf8();
            out.append(utf8.constData(), std::size_t(utf8.size()));
            i += 7;
        } else {
            out += s[i++];
        }
    }
    s = std::move(out);
}

// Rich text keeps its runs' <t>; the phonetic runs (<rPh>) are not part of the value.
class RichText {
public:
    void start(std::string_view name) {
        if (name == "rPh") ++phonetic_;
        // Only text inside <t> is taken, so white space between runs is ignored; runs "ab" and
        // "cd" join to "abcd".
        if (name == "t" && !phonetic_) inText_ = true;
    }
    void end(std::string_view name) {
        if (name == "rPh") --phonetic_;
        if (name == "t") inText_ = false;
    }
    void text(std::string_view chunk) {
        if (!inText_) return;
        // Checked before appending, so value never grows past the limit however the text is split
        // into chunks.
        if (value.size() + chunk.size() > kMaxText) Fail("A planilha tem um texto longo demais.");
        value.append(chunk);
    }
    void clear() {
        value.clear();
        inText_ = false;
        phonetic_ = 0;
    }
    std::string value;

private:
    bool inText_ = false;
    int phonetic_ = 0;
};

// A string's index is the number of <si> closed before it. Every item must therefore be added,
// even an empty one, or all later indexes would shift.
class SharedStringsHandler final : public XmlParser::Handler {
public:
    explicit SharedStringsHandler(SharedStrings& strings) : strings_(strings) {}
    void start(std::string_view name, const char** a) override {
        if (name == "si") {
            rich_.clear();
            inItem_ = true;
        } else if (inItem_) {
            rich_.start(name);
        } else if (name == "sst") {
            // The count the writer gives saves copying the index as it grows;
            // a false one only costs address space.
            const char* unique = XmlParser::Attribute(a, "uniqueCount");
            // from_chars leaves this at 0 when the attribute holds no usable number, and then
            // nothing is reserved ahead.
            std::size_t count = 0;
            if (unique) std::from_chars(unique, unique + std::strlen(unique), count);
            strings_.reserve(std::min<std::size_t>(count, kMaxReserved));
        }
    }
    void end(std::string_view name) override {
        if (name == "si" && inItem_) {
            UnescapeXmlChars(rich_.value);
            strings_.add(rich_.value);
            inItem_ = false;
        } else if (inItem_) {
            rich_.end(name);
        }
    }
    void text(std::string_view chunk) override {
        if (inItem_) rich_.text(chunk);
    }

private:
    // 4,194,304 entries; a list may grow beyond this, as it limits only the reservation.
    static constexpr std::size_t kMaxReserved = 4u << 20;
    SharedStrings& strings_;
    RichText rich_;
    bool inItem_ = false;
};

// The cell formats (cellXfs) in order, each told whether its number format
// shows a date or time; the workbook's own formats (numFmts) may also take
// the id of a built-in one. Formats of conditional formatting (dxfs) are not
// a cell's.
class StylesHandler final : public XmlParser::Handler {
public:
    void start(std::string_view name, const char** a) override {
        if (name == "numFmts") {
            inOwnFormats_ = true;
        } else if (name == "numFmt" && inOwnFormats_) {
            const char* id = XmlParser::Attribute(a, "numFmtId");
            const char* code = XmlParser::Attribute(a, "formatCode");
            if (id && code) codes_[Number(id)] = IsDateFormatCode(code);
        } else if (name == "cellXfs") {
            // <xf> also occurs under cellStyleXfs, which a cell's s attribute does not index, so
            // only those inside this element count.
            inCellFormats_ = true;
        } else if (name == "xf" && inCellFormats_) {
            const char* id = XmlParser::Attribute(a, "numFmtId");
            // An <xf> without a number format still takes its place, as format 0, to keep the
            // positions in step with the cells' s attributes.
            formats_.push_back(id ? Number(id) : 0);
        }
    }
    void end(std::string_view name) override {
        if (name == "numFmts") inOwnFormats_ = false;
        if (name == "cellXfs") inCellFormats_ = false;
    }
    void text(std::string_view) override {}

    // Called after parsing, when both lists are complete, so the order of numFmts and cellXfs in
    // the part has no effect. The workbook's own code wins over a built-in one with the same id.
    std::vector<bool> dateStyles() const {
        std::vector<bool> dates;
        dates.reserve(formats_.size());
        for (const int id : formats_) {
            const auto own = codes_.find(id);
            dates.push_back(own != codes_.end() ? own->second : IsBuiltInDateFormat(id));
        }
        return dates;
    }

private:
    // Gives -1 when the text does not start with a number that fits an int; characters after the
    // digits are ignored.
    static int Number(const char* text) {
        int n = -1;
        std::from_chars(text, text + std::strlen(text), n);
        return n;
    }

    // Keyed by numFmtId: whether the workbook's own format code shows a date or time.
    std::map<int, bool> codes_;
    // The numFmtId of each cell format, in document order.
    std::vector<int> formats_;
    bool inOwnFormats_ = false, inCellFormats_ = false;
};

// "C12" into column 3, row 12; false when it is not a cell reference.
bool ParseReference(const char* r, int& row, int& column) {
    // Letters are base 26 digits from A = 1 to Z = 26, with no zero: "AB" is 1 * 26 + 2 = 28. The
    // limit is tested at each letter, so a long run cannot overflow the int.
    int col = 0;
    const char* p = r;
    for (; *p >= 'A' && *p <= 'Z'; ++p) {
        col = col * 26 + (*p - 'A' + 1);
        if (col > Worksheet::kMaxColumn) return false;
    }
    if (p == r) return false;
    int n = 0;
    const char* digits = p;
    for (; *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + (*p - '0');
        if (n > Worksheet::kMaxRow) return false;
    }
    // Refuses letters without digits, row 0 and trailing characters, so "C", "C0" and "C1:D2" are
    // not references. Lower case and "$" fail as well.
    if (p == digits || *p != '\0' || n < 1) return false;
    // Written only after every check, so a false result leaves the caller's values untouched.
    row = n;
    column = col;
    return true;
}

// The cell's t attribute; anything unknown reads as a number, like "n".
enum class CellType { Number, SharedString, String, InlineString, Boolean, Error, Date };

CellType TypeOf(const char* t) {
    if (!t) return CellType::Number;
    const std::string_view v(t);
    if (v == "s") return CellType::SharedString;
    if (v == "str") return CellType::String;
    if (v == "inlineStr") return CellType::InlineString;
    if (v == "b") return CellType::Boolean;
    if (v == "e") return CellType::Error;
    if (v == "d") return CellType::Date;
    return CellType::Number;
}

// Follows the nesting sheetData, cell, then value or inline text with one flag for each level.
// Text collects in value_ or rich_, store turns it into a cell of row_ at </c>, and flush passes
// row_ to the sink. Rows and cells without a reference are placed after the previous one.
class SheetHandler final : public XmlParser::Handler {
public:
    SheetHandler(const SharedStrings& strings, const std::vector<bool>& dateStyles,
                 const std::function<void(const SheetRow&)>& sink)
        : strings_(strings), dateStyles_(dateStyles), sink_(sink) {}

    void start(std::string_view name, const char** a) override {
        if (name == "sheetData") {
            inData_ = true;
        } else if (!inData_) {
            // Elements outside sheetData are ignored, whatever their names.
            return;
        } else if (inCell_) {
            if (name == "v") {
                inValue_ = true;
            } else if (name == "f") {
                // Only the presence of the formula is noted; its text is dropped because inValue_
                // stays false.
                hasFormula_ = true;
            } else if (name == "is") {
                inInline_ = hasInline_ = true;
                rich_.clear();
            } else if (inInline_) {
                rich_.start(name);
            }
        } else if (name == "row") {
            const char* r = XmlParser::Attribute(a, "r");
            // A row without r follows the previous one.
            int n = rowNumber_ + 1;
            const char* rEnd = r ? r + std::strlen(r) : nullptr;
            if (r && (std::from_chars(r, rEnd, n).ptr != rEnd || n < 1 || n > Worksheet::kMaxRow))
                Fail(QString("A planilha tem uma linha inválida: \"%1\".").arg(r));
            if (n > Worksheet::kMaxRow) Fail("A planilha tem linhas demais.");  // rows without r
            // row_ is left alone here: it changes only when a cell arrives, so a <row> without
            // cells produces nothing.
            rowNumber_ = n;
            column_ = 0;
        } else if (name == "c") {
            const char* r = nullptr;
            const char* t = nullptr;
            const char* style = nullptr;
            for (const char** p = a; p[0]; p += 2) {
                const std::string_view attribute = XmlParser::LocalName(p[0]);
                if (attribute == "r") r = p[1];
                if (attribute == "t") t = p[1];
                if (attribute == "s") style = p[1];
            }
            // The defaults for a cell without r: the current row, or row 1 before any <row>, and
            // the column after the last cell. After C5 comes D5.
            int row = rowNumber_ == 0 ? 1 : rowNumber_;
            int column = column_ + 1;
            // A cell's own reference overrides the enclosing row's number: "C12" inside row 11
            // lands in row 12.
            if (r && !ParseReference(r, row, column))
                Fail(QString("A planilha tem uma referência de célula inválida: \"%1\".").arg(r));
            if (column > Worksheet::kMaxColumn) Fail("A planilha tem colunas demais.");
            if (row != row_.number()) {
                flush();
                // Needed even when flush had nothing to hand on, because row_ must carry this
                // cell's row number.
                row_.clear(row);
            }
            // Carried back so that a following <row> without r counts from where this cell really
            // was.
            rowNumber_ = row;
            cellColumn_ = column_ = column;
            type_ = TypeOf(t);
            // The style is resolved now because the attributes belong to the parser and are not
            // kept until store runs at </c>.
            dateStyle_ = IsDateStyle(style);
            value_.clear();
            rich_.clear();
            hasValue_ = hasInline_ = hasFormula_ = false;
            inCell_ = true;
        }
    }

    void end(std::string_view name) override {
        if (name == "sheetData") {
            inData_ = false;
            // No later cell will push out the last row, so it is handed on here.
            flush();
        } else if (!inCell_) {
            return;
        } else if (name == "c") {
            store();
            inCell_ = inValue_ = inInline_ = false;
        } else if (name == "v") {
            inValue_ = false;
            // Set at the closing tag even if no text came, so store can tell an empty <v></v> from
            // a missing one.
            hasValue_ = true;
        } else if (name == "is") {
            inInline_ = false;
        } else if (inInline_) {
            rich_.end(name);
        }
    }

    void text(std::string_view chunk) override {
        if (inValue_) {
            if (value_.size() + chunk.size() > kMaxText)
                Fail("A planilha tem um texto longo demais.");
            // The parser may deliver one value in several chunks, hence append and not assign.
            value_.append(chunk);
        } else if (inInline_) {
            rich_.text(chunk);
        }
    }

private:
    // A row is handed on once a cell of another row starts or the sheet
    // ends, so the pieces of one row written apart stay one row.
    void flush() {
        if (row_.empty()) return;
        row_.finish();
        sink_(row_);
        // 0 is no valid row number, so the next cell finds a different row and starts row_ anew,
        // even if it has the same number as the row just handed on.
        row_.clear(0);
    }

    // Runs at </c>, when value, formula and inline text are all known, whatever order they came
    // in. A cell with nothing to store adds nothing to the row.
    void store() {
        // Built on demand, since the cell's name appears only in error messages.
        const auto ref = [&] {
            return Worksheet::ColumnLetters(cellColumn_) + QString::number(row_.number());
        };
        if (type_ == CellType::InlineString) {
            if (!hasInline_) return;
            UnescapeXmlChars(rich_.value);
            row_.addText(cellColumn_, rich_.value);
            return;
        }
        // A formula's value is there only once a spreadsheet program computed
        // it; an empty value can be a text, never a number.
        const bool textValue = type_ == CellType::String || type_ == CellType::SharedString;
        // A numeric formula with no <v> or an empty one is recorded as uncomputed, while a t="str"
        // formula with an empty <v> goes on and is stored as empty text.
        if (hasFormula_ && (!hasValue_ || (value_.empty() && !textValue))) {
            row_.addUncomputed(cellColumn_);
            return;
        }
        if (!hasValue_) return;  // a styled empty cell
        if (type_ == CellType::SharedString) {
            std::size_t index = 0;
            const auto r = std::from_chars(value_.data(), value_.data() + value_.size(), index);
            // The whole value must be a number below the string count: with 7 strings, "6" is the
            // last one and "7" fails.
            if (r.ec != std::errc() || r.ptr != value_.data() + value_.size() ||
                index >= strings_.size())
                Fail(QString("A célula %1 cita um texto que não existe.").arg(ref()));
            row_.addKeptText(cellColumn_, strings_[index]);
        } else if (type_ == CellType::String || type_ == CellType::Error) {
            UnescapeXmlChars(value_);
            row_.addText(cellColumn_, value_);
        } else if (type_ == CellType::Boolean) {
            row_.addNumber(cellColumn_, value_ == "1" || value_ == "true" ? 1 : 0);
        } else if (type_ == CellType::Date) {
            // Here the value is the date written as text, not a serial; numeric cells become dates
            // through their style further down.
            const auto serial = DateSerial(QString::fromStdString(value_));
            if (!serial) Fail(QString("A célula %1 tem uma data inválida.").arg(ref()));
            row_.addDate(cellColumn_, *serial);
        } else {
            // from_chars accepts neither leading blanks nor a plus sign, so " +1.5 " is trimmed to
            // "1.5" first.
            std::string_view v(value_);
            while (!v.empty() && (v.front() == ' ' || v.front() == '+')) v.remove_prefix(1);
            while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
            // A value of blanks alone is treated as an empty cell, not as an error.
            if (v.empty()) return;
            double number = 0;
            const auto r = std::from_chars(v.data(), v.data() + v.size(), number);
            // from_chars also reads "inf" and "nan", so isfinite is needed to keep them out of the
            // row.
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(number))
                Fail(QString("A célula %1 tem um número inválido.").arg(ref()));
            if (dateStyle_)
                row_.addDate(cellColumn_, number);
            else
                row_.addNumber(cellColumn_, number);
        }
    }

    // The s attribute names a cell format; none, or one the workbook lacks, is
    // the general format.
    bool IsDateStyle(const char* style) const {
        if (!style) return false;
        std::size_t index = 0;
        const char* end = style + std::strlen(style);
        const auto r = std::from_chars(style, end, index);
        // The whole attribute must be a number, so "3x" selects no format.
        return r.ec == std::errc() && r.ptr == end && index < dateStyles_.size() &&
               dateStyles_[index];
    }

    // These three are references; what they refer to must outlive the parse.
    const SharedStrings& strings_;
    const std::vector<bool>& dateStyles_;
    const std::function<void(const SheetRow&)>& sink_;
    SheetRow row_;
    RichText rich_;
    std::string value_;
    CellType type_ = CellType::Number;
    // The position of the last row or cell seen, from which unnumbered ones count on. The row
    // being gathered has its own number in row_, which can lag behind until a cell arrives.
    int rowNumber_ = 0, column_ = 0;
    int cellColumn_ = 0;
    bool inData_ = false, inCell_ = false, inValue_ = false, inInline_ = false;
    bool hasValue_ = false, hasInline_ = false, hasFormula_ = false, dateStyle_ = false;
};

// The empty part name asks for the package's own relationships. The usual path serves as a
// fallback when none names the workbook.
std::string WorkbookPart(const ZipPackage& package) {
    for (const auto& [id, rel] : ReadRelationships(package, ""))
        if (rel.type.ends_with("/officeDocument")) return rel.target;
    return "xl/workbook.xml";
}

}  // namespace

XlsxReader::XlsxReader(ZipPackage package, int sheetNumber) : package_(std::move(package)) {
    const std::string workbook = WorkbookPart(package_);
    WorkbookHandler sheets;
    Parse(package_, workbook, kMaxSmallPart, sheets);
    const auto rels = ReadRelationships(package_, workbook);

    // Numbering counts worksheets only: with a worksheet, a chart sheet and another worksheet,
    // number 2 is the third entry of the workbook.
    std::vector<std::string> worksheets;
    for (const std::string& id : sheets.sheetIds) {
        const auto rel = rels.find(id);
        if (rel != rels.end() && rel->second.type.ends_with("/worksheet"))
            worksheets.push_back(rel->second.target);
    }
    // The test for values below 1 comes first, since a negative number cast to size_t would become
    // huge.
    if (sheetNumber < 1 || std::size_t(sheetNumber) > worksheets.size())
        Fail(QString("A pasta de trabalho não tem a aba %1 (tem %2).")
                 .arg(sheetNumber)
                 .arg(worksheets.size()));
    sheetPart_ = worksheets[std::size_t(sheetNumber) - 1];
    // Checked on opening, so a missing sheet is reported by the constructor and not at the first
    // read.
    if (!package_.contains(sheetPart_))
        Fail(QString("A pasta de trabalho não tem a parte %1.")
                 .arg(QString::fromStdString(sheetPart_)));

    // The part is optional: without it strings_ stays empty, and only a cell that cites a shared
    // string fails.
    for (const auto& [id, rel] : rels)
        if (rel.type.ends_with("/sharedStrings") && package_.contains(rel.target)) {
            SharedStringsHandler strings(strings_);
            Parse<XmlScanner>(package_, rel.target, kMaxSharedStrings, strings);
            break;
        }
    // Without styles dateStyles_ stays empty, and date serials come out as plain numbers.
    for (const auto& [id, rel] : rels)
        if (rel.type.ends_with("/styles") && package_.contains(rel.target)) {
            StylesHandler styles;
            Parse(package_, rel.target, kMaxStyles, styles);
            dateStyles_ = styles.dateStyles();
            break;
        }
}

void XlsxReader::read(const std::function<void(const SheetRow&)>& row) const {
    // A new handler for each call starts with clean state, so the sheet can be read again.
    SheetHandler cells(strings_, dateStyles_, row);
    Parse<XmlScanner>(package_, sheetPart_, kMaxSheet, cells);
}

}  // namespace precifix
