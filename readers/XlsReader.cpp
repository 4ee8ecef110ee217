/*
 * Loads one worksheet of an Excel 97 or later .xls into a Worksheet. The Workbook stream is taken
 * out of the compound file, ReadGlobals walks its opening records for sheet offsets, shared
 * strings and date formats, and ReadCells goes to the chosen sheet and adds its cells. The globals
 * must come first: shared strings have to be the Worksheet's first texts, so that a cell's index
 * into the shared table is also its string index there. Records cuts the stream into records, and
 * Continued joins data spread over several.
 */
#include "XlsReader.h"

#include "CompoundFile.h"
#include "DateFormat.h"
#include "WorkbookError.h"

#include <QFile>
#include <QStringView>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

namespace precifix {
namespace {

// Far above any price list; the file and its workbook stream are both held.
constexpr qint64 kMaxFileSize = 256 << 20;

// The records acted on here; others are passed over by their length.
enum RecordType : std::uint16_t {
    kFormula = 0x0006,
    kEof = 0x000A,
    kFilePass = 0x002F,
    kXf = 0x00E0,
    kFormat = 0x041E,
    kContinue = 0x003C,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kRString = 0x00D6,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRk = 0x027E,
    kBof = 0x0809,
};
constexpr std::uint16_t kBiff8 = 0x0600;

[[noreturn]] void Fail(const QString& message) { throw WorkbookError(message.toStdString()); }
[[noreturn]] void Damaged(const char* what) {
    Fail(QString("A pasta de trabalho .xls está danificada (%1).").arg(what));
}

// U16 and U32 check no length, so callers must know that two or four bytes are there. They read at
// any alignment, which matters as records can start at odd offsets.
std::uint16_t U16(const char* p) { return qFromLittleEndian<std::uint16_t>(p); }
std::uint32_t U32(const char* p) { return qFromLittleEndian<std::uint32_t>(p); }

// The data is a view into the stream, which has to outlive the record.
struct Record {
    std::uint16_t type = 0;
    std::string_view data;
};

// The records of a stream from an offset on: type, length, data.
class Records {
public:
    Records(const QByteArray& stream, std::size_t at)
        : data_(stream.constData(), std::size_t(stream.size())), at_(at) {
        // The offset can come from the file's own sheet list, so it is checked. One equal to the
        // stream's size passes and simply yields no record.
        if (at_ > data_.size()) Damaged("aba fora do arquivo");
    }
    bool next(Record& r) {
        // Fewer than four bytes left count as the end, but a header whose data runs past the
        // stream is damage. A record at 100 with 14 bytes of data puts the next one at 118.
        if (at_ + 4 > data_.size()) return false;
        const std::size_t size = U16(data_.data() + at_ + 2);
        if (at_ + 4 + size > data_.size()) Damaged("registro cortado");
        r = {U16(data_.data() + at_), data_.substr(at_ + 4, size)};
        at_ += 4 + size;
        return true;
    }
    // Peeks at the next type without moving on.
    bool nextIs(std::uint16_t type) const {
        return at_ + 4 <= data_.size() && U16(data_.data() + at_) == type;
    }

private:
    std::string_view data_;
    std::size_t at_;
};

// A record and the CONTINUE records after it, read as one run of bytes. Only
// characters of a string that go on in the next record start there again
// with a byte saying whether they are one byte (Latin-1) or two (UTF-16) wide.
class Continued {
public:
    // Takes the CONTINUE records off `records`, so the caller's next read starts after them.
    Continued(Records& records, std::string_view first) : parts_{first} {
        Record r;
        while (records.nextIs(kContinue) && records.next(r)) parts_.push_back(r.data);
    }
    explicit Continued(std::string_view only) : parts_{only} {}

    // Steps over used-up parts, empty ones included. Between the characters of a string it must
    // not be called, as it would not read the width byte there; characters() crosses that border
    // itself.
    bool atEnd() {
        while (part_ < parts_.size() && pos_ == parts_[part_].size()) nextPart();
        return part_ >= parts_.size();
    }
    std::uint8_t u8() {
        char b[1];
        copy(b, 1);
        return std::uint8_t(b[0]);
    }
    std::uint16_t u16() {
        char b[2];
        copy(b, 2);
        return U16(b);
    }
    std::uint32_t u32() {
        char b[4];
        copy(b, 4);
        return U32(b);
    }
    void skip(std::size_t n) {
        while (n > 0) {
            if (atEnd()) Damaged("texto cortado");
            const std::size_t step = std::min(n, parts_[part_].size() - pos_);
            pos_ += step;
            n -= step;
        }
    }
    // A string with a 16-bit count and a flags byte; shared strings may carry
    // formatting runs and phonetic data, which are skipped.
    std::string unicodeString(bool extended) {
        const std::size_t count = u16();
        const std::uint8_t flags = u8();
        // The run count and the phonetic size stand before the characters, and what they measure
        // stands after them, so this order of reads is fixed. Each run takes four bytes.
        const std::size_t runs = extended && (flags & 0x08) ? u16() : 0;
        const std::size_t phonetic = extended && (flags & 0x04) ? u32() : 0;
        const std::string s = characters(count, flags & 0x01);
        skip(4 * runs);
        skip(phonetic);
        return s;
    }

private:
    void nextPart() {
        ++part_;
        pos_ = 0;
    }
    // Goes byte by byte, so a number may begin in one record and end in the next.
    void copy(char* out, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            if (atEnd()) Damaged("texto cortado");
            out[i] = parts_[part_][pos_++];
        }
    }
    std::string characters(std::size_t count, bool wide) {
        QString s;
        while (count > 0) {
            // Tested only while characters are still due. With 10 characters and 4 in this record,
            // the next one opens with a width byte and the other 6, perhaps in another width. A
            // string that ends exactly with its record reads no such byte.
            if (part_ < parts_.size() && pos_ == parts_[part_].size()) {
                nextPart();
                wide = u8() & 0x01;
            }
            if (part_ >= parts_.size()) Damaged("texto cortado");
            const std::string_view part = parts_[part_];
            const std::size_t width = wide ? 2 : 1;
            const std::size_t n = std::min(count, (part.size() - pos_) / width);
            if (n == 0) {  // a lone byte of a two-byte character
                pos_ = part.size();
                continue;
            }
            // A Latin-1 byte is its own code point; the unsigned cast keeps 0xE7 as ç rather than
            // a negative value.
            for (std::size_t i = 0; i < n; ++i, pos_ += width)
                s += wide ? QChar(U16(part.data() + pos_)) : QChar(std::uint8_t(part[pos_]));
            count -= n;
        }
        // Half a surrogate pair is no character: it reads as the replacement
        // character, as bytes that are no UTF-8 do in the other formats.
        if (!QStringView(s).isValidUtf16())
            for (qsizetype i = 0; i < s.size(); ++i) {
                // A proper pair is skipped as a whole, or its second half would be taken for a
                // lone one.
                const bool pair =
                    i + 1 < s.size() && s[i].isHighSurrogate() && s[i + 1].isLowSurrogate();
                if (pair)
                    ++i;
                else if (s[i].isSurrogate())
                    s[i] = QChar::ReplacementCharacter;
            }
        return s.toStdString();
    }

    std::vector<std::string_view> parts_;
    std::size_t part_ = 0;
    std::size_t pos_ = 0;
};

// An RK number: 30 bits of an integer or of a double's upper half, maybe
// times 100.
double RkValue(std::uint32_t rk) {
    // Bit 1 marks an integer and bit 0 a division by 100. For 495, binary 111101111, both are set:
    // 495 >> 2 is 123, and the result is 1.23.
    double v = 0;
    if (rk & 0x02) {
        v = double(std::int32_t(rk) >> 2);
    } else {
        // The two flag bits are masked off and the lower 32 bits of the double are zero.
        const std::uint64_t bits = std::uint64_t(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return rk & 0x01 ? v / 100 : v;
}

// Needs eight bytes at p; callers check the record's size first.
double Float64(const char* p) {
    const std::uint64_t bits = qFromLittleEndian<std::uint64_t>(p);
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Error values read as the text the spreadsheet shows; unknown codes as none.
const char* ErrorText(std::uint8_t code) {
    switch (code) {
        case 0x00:
            return "#NULL!";
        case 0x07:
            return "#DIV/0!";
        case 0x0F:
            return "#VALUE!";
        case 0x17:
            return "#REF!";
        case 0x1D:
            return "#NAME?";
        case 0x24:
            return "#NUM!";
        case 0x2A:
            return "#N/A";
        default:
            return nullptr;
    }
}

// Where the worksheets start in the stream, in the workbook's order, with
// the shared strings added to `sheet` as its first texts, and which cell
// formats (XF records, by index) show a date or time.
struct Globals {
    std::vector<std::uint32_t> worksheets;
    // Texts of plain label cells are added to the same sheet later, so this count marks where the
    // shared ones end.
    std::size_t sharedStrings = 0;
    std::vector<bool> dateFormats;

    // A format index past the list counts as no date, leaving the cell a plain number.
    bool isDate(std::uint16_t xf) const { return xf < dateFormats.size() && dateFormats[xf]; }
};

bool IsBiff8Bof(const Record& r) {
    // The size is tested before the version is read from the first two bytes.
    return r.type == kBof && r.data.size() >= 4 && U16(r.data.data()) == kBiff8;
}

[[noreturn]] void OldFormat() {
    Fail(
        "A pasta de trabalho é de uma versão do Excel anterior à 97; salve-a como .xlsx para "
        "importá-la.");
}

Globals ReadGlobals(const QByteArray& stream, Worksheet& sheet) {
    Records records(stream, 0);
    Record r;
    if (!records.next(r) || r.type != kBof) Damaged("início");
    if (!IsBiff8Bof(r)) OldFormat();
    Globals g;
    bool sharedStringsRead = false;
    std::map<int, bool> ownFormats;  // FORMAT records: id, and whether it shows a date
    // Resolved only after the loop, so a FORMAT record may come before or after the XF records
    // that use it.
    std::vector<int> xfFormats;
    while (records.next(r) && r.type != kEof) {
        switch (r.type) {
            case kFilePass:
                Fail(
                    "A pasta de trabalho está protegida por senha; salve-a sem senha para "
                    "importá-la.");
            case kBoundSheet:
                if (r.data.size() < 6) Damaged("lista de abas");
                // The first four bytes are the sheet's offset, the sixth its type. Other types are
                // left out, so sheet numbers count worksheets alone: with a chart second, the
                // third tab is worksheet 2.
                if (r.data[5] == 0) g.worksheets.push_back(U32(r.data.data()));  // 2 = chart
                break;
            case kSst: {
                // Cells index the first table; strings of a second would only be added behind it.
                if (sharedStringsRead) break;
                sharedStringsRead = true;
                Continued sst(records, r.data);
                sst.skip(4);  // total count of references
                const std::uint32_t unique = sst.u32();
                // The count comes from the file, so the loop also stops when the data ends;
                // sharedStrings is then the number really read.
                for (std::uint32_t i = 0; i < unique && !sst.atEnd(); ++i)
                    sheet.addString(sst.unicodeString(true));
                g.sharedStrings = sheet.stringCount();
                break;
            }
            case kFormat: {
                if (r.data.size() < 2) Damaged("formato");
                Continued code(r.data.substr(2));
                ownFormats[U16(r.data.data())] = IsDateFormatCode(code.unicodeString(false));
                break;
            }
            case kXf:
                if (r.data.size() < 4) Damaged("formato de célula");
                // Each XF record is kept, in order, because cells name their format by its
                // position.
                xfFormats.push_back(U16(r.data.data() + 2));
                break;
            default:
                break;
        }
    }
    for (const int id : xfFormats) {
        const auto own = ownFormats.find(id);
        // A format the workbook defines itself wins over the built-in one with the same id.
        g.dateFormats.push_back(own != ownFormats.end() ? own->second : IsBuiltInDateFormat(id));
    }
    return g;
}

QString Ref(int row, int column) { return Worksheet::ColumnLetters(column) + QString::number(row); }

// A number, or a date's or time's serial when its cell format shows one.
void AddNumber(Worksheet& sheet, int row, int column, double v, bool date = false) {
    // A NaN or an infinity stops the import with the cell's name in the message.
    if (!std::isfinite(v))
        Fail(QString("A célula %1 tem um número inválido.").arg(Ref(row, column)));
    if (date)
        sheet.addDate(row, column, v);
    else
        sheet.addNumber(row, column, v);
}

void AddText(Worksheet& sheet, int row, int column, std::string_view utf8) {
    sheet.addText(row, column, sheet.addString(utf8));
}

// The cell records of one worksheet; charts embedded in it are substreams of
// their own, skipped whole.
void ReadCells(const QByteArray& stream, std::uint32_t offset, const Globals& g, Worksheet& sheet) {
    Records records(stream, offset);
    Record r;
    if (!records.next(r) || r.type != kBof) Damaged("início da aba");
    if (!IsBiff8Bof(r)) OldFormat();
    // Counts nested substreams: an embedded chart's BOF raises it to 2 and its EOF brings it back
    // to 1. The sheet's own EOF makes it 0 and ends the loop.
    int depth = 1;
    // A formula whose text comes in the next STRING record; row 0 for none.
    int stringRow = 0, stringColumn = 0;
    while (depth > 0 && records.next(r)) {
        if (r.type == kBof) ++depth;
        if (r.type == kEof) --depth;
        if (depth != 1) continue;
        const char* d = r.data.data();
        const std::size_t size = r.data.size();
        const bool cell = r.type == kNumber || r.type == kRk || r.type == kMulRk ||
                          r.type == kLabelSst || r.type == kLabel || r.type == kRString ||
                          r.type == kBoolErr || r.type == kFormula;
        // Other records may stand between a formula and its STRING record; the formula's place is
        // kept until the next cell record resets it.
        if (r.type == kString && stringRow > 0) {
            Continued text(records, r.data);
            AddText(sheet, stringRow, stringColumn, text.unicodeString(false));
            stringRow = 0;
        }
        if (!cell) continue;
        if (size < 6) Damaged("célula cortada");
        // The file counts from 0, the Worksheet from 1. Columns beyond its limit are refused when
        // the cell is added.
        const int row = U16(d) + 1, column = U16(d + 2) + 1;
        stringRow = 0;
        switch (r.type) {
            case kNumber:
                if (size < 14) Damaged("célula cortada");
                AddNumber(sheet, row, column, Float64(d + 6), g.isDate(U16(d + 4)));
                break;
            case kRk:
                if (size < 10) Damaged("célula cortada");
                AddNumber(sheet, row, column, RkValue(U32(d + 6)), g.isDate(U16(d + 4)));
                break;
            case kMulRk:  // row, first column, then (format, RK) per column, last column
                // Each pair takes six bytes and the last column two. Three cells make 4 + 18 + 2 =
                // 24 bytes, read at 4, 10 and 16; at 22 the test fails and the column number is
                // not taken for a pair.
                for (std::size_t at = 4, c = 0; at + 6 + 2 <= size; at += 6, ++c)
                    AddNumber(sheet, row, column + int(c), RkValue(U32(d + at + 2)),
                              g.isDate(U16(d + at)));
                break;
            case kLabelSst: {
                if (size < 10) Damaged("célula cortada");
                const std::uint32_t index = U32(d + 6);
                // Checked against the shared count, not left to addText: a too high index could
                // otherwise name the text of an earlier label cell.
                if (index >= g.sharedStrings)
                    Fail(
                        QString("A célula %1 cita um texto que não existe.").arg(Ref(row, column)));
                sheet.addText(row, column, index);
                break;
            }
            case kLabel:
            case kRString: {
                Continued text(r.data.substr(6));
                AddText(sheet, row, column, text.unicodeString(false));
                break;
            }
            case kBoolErr:
                if (size < 8) Damaged("célula cortada");
                // Byte 7 tells a boolean (0) from an error. Booleans become the numbers 1 and 0;
                // an error code without a known text adds no cell.
                if (d[7] == 0)
                    AddNumber(sheet, row, column, std::uint8_t(d[6]) ? 1 : 0);
                else if (const char* e = ErrorText(std::uint8_t(d[6])))
                    AddText(sheet, row, column, e);
                break;
            case kFormula:
                if (size < 20) Damaged("célula cortada");
                // These are the top two bytes of the result. As part of a double, 0xFFFF there
                // would be a NaN, so no real number is lost by using it as the mark for other
                // kinds, which byte 6 then tells apart.
                if (U16(d + 12) != 0xFFFF) {
                    AddNumber(sheet, row, column, Float64(d + 6), g.isDate(U16(d + 4)));
                } else if (d[6] == 0) {
                    // The text is not in this record, so the cell's place is remembered until it
                    // comes.
                    stringRow = row;
                    stringColumn = column;
                } else if (d[6] == 1) {
                    AddNumber(sheet, row, column, std::uint8_t(d[8]) ? 1 : 0);
                } else if (d[6] == 2) {
                    if (const char* e = ErrorText(std::uint8_t(d[8])))
                        AddText(sheet, row, column, e);
                } else if (d[6] == 3) {
                    // An empty text has no STRING record to wait for, so it is added at once.
                    AddText(sheet, row, column, {});
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace

Worksheet ReadXlsWorksheet(QByteArray bytes, int sheetNumber) {
    const CompoundFile file(std::move(bytes));
    if (!file.contains(u"Workbook")) {
        // Excel before 97 named its stream Book, so such a file gets the advice to save it anew
        // rather than the general error.
        if (file.contains(u"Book")) OldFormat();
        Fail("O arquivo não é uma pasta de trabalho .xls legível (não tem o fluxo Workbook).");
    }
    // Held until the end, since both passes read views into it.
    const QByteArray stream = file.stream(u"Workbook");
    Worksheet sheet;
    const Globals globals = ReadGlobals(stream, sheet);
    const auto count = qsizetype(globals.worksheets.size());
    if (sheetNumber < 1 || sheetNumber > count)
        Fail(QString("A pasta de trabalho não tem a aba %1 (tem %2).").arg(sheetNumber).arg(count));
    ReadCells(stream, globals.worksheets[std::size_t(sheetNumber) - 1], globals, sheet);
    sheet.finish();
    return sheet;
}

Worksheet ReadXlsWorksheet(const QString& path, int sheetNumber) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QString("Não foi possível abrir o arquivo (%1)").arg(file.errorString()));
    // One byte past the cap rather than trust the size: a pipe reports none.
    QByteArray bytes = file.read(kMaxFileSize + 1);
    // Exactly the cap is still accepted; the extra byte read shows that there is more.
    if (bytes.size() > kMaxFileSize)
        Fail("O arquivo é grande demais para uma pasta de trabalho .xls (mais de 256 MB).");
    return ReadXlsWorksheet(std::move(bytes), sheetNumber);
}

}  // namespace precifix
