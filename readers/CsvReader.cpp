#include "CsvReader.h"

#include "TextDecoding.h"
#include "Utf8Check.h"
#include "WorkbookError.h"
#include "Worksheet.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace precifix {
namespace {

constexpr std::size_t kChunk = 256u << 10;
constexpr std::size_t kMaxText = 1u << 20;  // one field, as one cell's text in a workbook
constexpr std::size_t kMaxHead = 1u << 20;  // where the first row is looked for
constexpr int kMaxDigits = 15;              // the digits a number cell keeps

[[noreturn]] void Fail(const QString& message) { throw WorkbookError(message.toStdString()); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Splits the bytes of a .csv file into fields and rows as they come: a
// field in quotes may hold separators, line breaks and doubled quotes;
// "\r\n", "\n" and a lone "\r" end a row.
class FieldSplitter {
public:
    // onField(column, bytes) for each field that is not empty; onRow() at each row's end.
    using OnField = std::function<void(int column, std::string_view bytes)>;
    using OnRow = std::function<void()>;

    FieldSplitter(char separator, OnField onField, OnRow onRow)
        : separator_(separator), onField_(std::move(onField)), onRow_(std::move(onRow)) {}

    void feed(const char* p, std::size_t size) {
        const char* const end = p + size;
        while (p < end) {
            const char c = *p;
            if (afterCr_) {
                afterCr_ = false;
                if (c == '\n') {
                    ++p;
                    continue;
                }
            }
            switch (state_) {
                case State::FieldStart:
                    if (c == '"') {
                        state_ = State::Quoted;
                        quoteLine_ = line_;
                        ++p;
                        continue;
                    }
                    state_ = State::Plain;
                    [[fallthrough]];
                case State::Plain: {
                    // The bytes up to the next separator or line end are the field's.
                    const char* stop = p;
                    while (stop < end && *stop != separator_ && *stop != '\n' && *stop != '\r')
                        ++stop;
                    append(p, stop);
                    p = stop;
                    if (p < end) delimiter(*p++);
                    continue;
                }
                case State::Quoted: {
                    const char* stop = p;
                    while (stop < end && *stop != '"' && *stop != '\r' && *stop != '\n') ++stop;
                    append(p, stop);
                    p = stop;
                    if (p == end) continue;
                    if (*p == '"') {
                        state_ = State::QuoteInQuoted;
                    } else {
                        // A line break in a field is "\n", however the file writes it.
                        append("\n");
                        ++line_;
                        afterCr_ = *p == '\r';
                    }
                    ++p;
                    continue;
                }
                case State::QuoteInQuoted:
                    if (c == '"') {  // a doubled quote is a quote
                        append("\"");
                        state_ = State::Quoted;
                        ++p;
                        continue;
                    }
                    // The quotes end; what may follow before the separator is kept.
                    state_ = State::Plain;
                    continue;
            }
        }
    }

    // The end of the file ends its last row.
    void finish() {
        if (state_ == State::Quoted)
            Fail(QString("O arquivo tem aspas abertas na linha %1 que não se fecham.")
                     .arg(quoteLine_));
        if (state_ != State::FieldStart || column_ > 1) delimiter('\n');
    }

private:
    enum class State { FieldStart, Plain, Quoted, QuoteInQuoted };

    void append(const char* begin, const char* end) {
        append(std::string_view(begin, std::size_t(end - begin)));
    }
    void append(std::string_view bytes) {
        if (field_.size() + bytes.size() > kMaxText)
            Fail(QString("A linha %1 do arquivo tem um texto longo demais.").arg(line_));
        field_.append(bytes);
    }

    void delimiter(char c) {
        if (!field_.empty()) onField_(column_, field_);
        field_.clear();
        state_ = State::FieldStart;
        if (c == separator_) {
            if (column_ <= Worksheet::kMaxColumn) ++column_;
            return;
        }
        ++line_;
        afterCr_ = c == '\r';
        column_ = 1;
        onRow_();
    }

    const char separator_;
    const OnField onField_;
    const OnRow onRow_;
    State state_ = State::FieldStart;
    std::string field_;
    int column_ = 1;
    qint64 line_ = 1, quoteLine_ = 0;
    bool afterCr_ = false;
};

// The shape of a field read as a number: which mark must be its decimal mark.
enum class Form {
    NotNumber,
    Whole,   // digits alone
    Comma,   // "12,5", "1.234,5", "1.234.567": a decimal comma
    Point,   // "12.5", "1,234.5", "1,234,567": a decimal point
    Either,  // "1.234" or "1,234": a decimal mark or a thousands mark
};

struct Number {
    Form form = Form::NotNumber;
    double value = 0;
};

// Digits in groups of three after a first group of one to three.
bool IsGrouped(std::string_view digits, char mark) {
    std::size_t group = 0, groups = 0;
    for (const char c : digits) {
        if (c == mark) {
            if (group == 0 || group > 3 || (groups > 0 && group != 3)) return false;
            ++groups;
            group = 0;
        } else if (IsDigit(c)) {
            ++group;
        } else {
            return false;
        }
    }
    return group == 3 || (groups == 0 && group > 0);
}

std::string_view Trimmed(std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    return v;
}

// A field as a number the way a spreadsheet writes one in a .csv: a sign, a
// currency mark, digits with or without thousands marks, a decimal mark, an
// exponent, a percent sign. `decimal` settles the fields of Form::Either.
Number ReadNumber(std::string_view s, char decimal) {
    s = Trimmed(s);
    bool negative = false, signedAlready = false;
    const auto sign = [&] {
        if (!signedAlready && !s.empty() && (s.front() == '-' || s.front() == '+')) {
            negative = s.front() == '-';
            signedAlready = true;
            s.remove_prefix(1);
        }
    };
    sign();
    if (s.starts_with("R$")) {
        s = Trimmed(s.substr(2));
        sign();
    }
    double scale = 1;
    if (s.ends_with('%')) {
        s = Trimmed(s.substr(0, s.size() - 1));
        scale = 0.01;
    }
    std::string_view exponent;
    if (const std::size_t e = s.find_first_of("eE"); e != std::string_view::npos) {
        exponent = s.substr(e + 1);
        s = s.substr(0, e);
        std::string_view digits = exponent;
        if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
            digits.remove_prefix(1);
        if (digits.empty() || digits.size() > 3 ||
            !std::all_of(digits.begin(), digits.end(), IsDigit))
            return {};
    }
    if (s.empty()) return {};
    if (!std::all_of(s.begin(), s.end(), [](char c) { return IsDigit(c) || c == '.' || c == ','; }))
        return {};

    const auto dots = std::count(s.begin(), s.end(), '.');
    const auto commas = std::count(s.begin(), s.end(), ',');
    Form form = Form::Whole;
    char mark = 0;  // the decimal mark of this field, none for a whole number
    if (dots > 0 && commas > 0) {
        const std::size_t last = s.find_last_of(".,");
        mark = s[last];
        if ((mark == '.' ? dots : commas) != 1 || last + 1 == s.size()) return {};
        if (!IsGrouped(s.substr(0, last), mark == '.' ? ',' : '.')) return {};
        form = mark == ',' ? Form::Comma : Form::Point;
    } else if (dots + commas > 1) {
        const char grouping = dots ? '.' : ',';
        if (!IsGrouped(s, grouping)) return {};
        form = grouping == '.' ? Form::Comma : Form::Point;
    } else if (dots + commas == 1) {
        const char only = dots ? '.' : ',';
        const std::size_t at = s.find(only);
        const std::size_t after = s.size() - at - 1;
        if (after == 0) return {};
        if (after == 3 && at >= 1 && at <= 3 && exponent.empty()) {
            form = Form::Either;
            mark = decimal == only ? only : 0;
        } else {
            form = only == ',' ? Form::Comma : Form::Point;
            mark = only;
        }
    }
    if (!exponent.empty() && form != Form::Whole && mark == 0) return {};  // "1.234.567E3"

    std::string plain;
    plain.reserve(s.size() + exponent.size() + 2);
    int significant = 0;
    for (const char c : s) {
        if (IsDigit(c)) {
            if (c != '0' || significant > 0) ++significant;
            plain += c;
        } else if (c == mark) {
            plain += '.';
        }
    }
    // A whole number longer than a number cell keeps is a code: it stays text.
    if (form == Form::Whole && significant > kMaxDigits) return {};
    if (!exponent.empty()) plain.append("e").append(exponent);
    double value = 0;
    const auto r = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (r.ec != std::errc() || r.ptr != plain.data() + plain.size() || !std::isfinite(value))
        return {};
    return {form, (negative ? -value : value) * scale};
}

// The separator the first row uses most, outside quotes; ';' breaks a tie,
// as the stores' spreadsheets write it, then the tab.
char SeparatorOf(std::string_view row) {
    std::size_t semicolons = 0, tabs = 0, commas = 0;
    bool quoted = false;
    for (const char c : row) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') break;
        semicolons += c == ';';
        tabs += c == '\t';
        commas += c == ',';
    }
    if (commas > semicolons && commas > tabs) return ',';
    if (tabs > semicolons) return '\t';
    return ';';
}

}  // namespace

CsvReader::CsvReader(const QString& path, int sheetNumber) : path_(path) {
    if (sheetNumber != 1)
        Fail(QString("A pasta de trabalho não tem a aba %1 (tem 1).").arg(sheetNumber));
    study();
}

CsvReader::CsvReader(QByteArray bytes) : bytes_(std::move(bytes)) { study(); }

void CsvReader::chunks(std::size_t limit,
                       const std::function<void(const char*, std::size_t)>& sink) const {
    if (path_.isEmpty()) {
        const auto size = std::min(std::size_t(bytes_.size()), limit);
        if (size > kMaxFile) Fail("O arquivo .csv é grande demais.");
        for (std::size_t at = 0; at < size; at += kChunk)
            sink(bytes_.constData() + at, std::min(kChunk, size - at));
        return;
    }
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QString("Não foi possível abrir o arquivo (%1)").arg(file.errorString()));
    std::vector<char> buffer(kChunk);
    std::size_t total = 0;
    while (total < limit) {
        const qint64 n = file.read(buffer.data(), qint64(std::min(kChunk, limit - total)));
        if (n < 0) Fail(QString("O arquivo não pode ser lido (%1)").arg(file.errorString()));
        if (n == 0) break;
        total += std::size_t(n);
        if (total > kMaxFile) Fail("O arquivo .csv é grande demais.");
        sink(buffer.data(), std::size_t(n));
    }
}

void CsvReader::body(const std::function<void(const char*, std::size_t)>& sink) const {
    std::size_t skip = layout_.skip;
    chunks(kMaxFile + 1, [&](const char* data, std::size_t size) {
        const std::size_t skipped = std::min(skip, size);
        skip -= skipped;
        if (size > skipped) sink(data + skipped, size - skipped);
    });
}

void CsvReader::study() {
    // The first row, or what of it the first mebibyte holds.
    std::string head;
    chunks(kMaxHead, [&](const char* data, std::size_t size) { head.append(data, size); });
    std::string_view first(head);
    if (first.starts_with("\xFF\xFE") || first.starts_with("\xFE\xFF"))
        Fail("O arquivo .csv está em UTF-16; salve-o como CSV UTF-8.");
    if (first.starts_with("\xEF\xBB\xBF")) {
        layout_.skip = 3;
        first.remove_prefix(3);
    }
    // Excel may name the separator on a line of its own.
    if (first.starts_with("sep=") && first.size() >= 5 && !std::strchr("\r\n\"", first[4]) &&
        (first.size() == 5 || first[5] == '\n' || first[5] == '\r')) {
        layout_.separator = first[4];
        std::size_t line = 5;
        if (line < first.size() && first[line] == '\r') ++line;
        if (line < first.size() && first[line] == '\n') ++line;
        layout_.skip += line;
    } else {
        layout_.separator = SeparatorOf(first);
    }

    // The whole file once: its encoding, its decimal mark, its size.
    Utf8Check utf8;
    std::size_t commaNumbers = 0, pointNumbers = 0;
    qint64 row = 1;
    FieldSplitter fields(
        layout_.separator,
        [&](int column, std::string_view bytes) {
            if (row > Worksheet::kMaxRow) Fail("A planilha tem linhas demais.");
            if (column > Worksheet::kMaxColumn) Fail("A planilha tem colunas demais.");
            const Form form = ReadNumber(bytes, ',').form;
            commaNumbers += form == Form::Comma;
            pointNumbers += form == Form::Point;
        },
        [&] { ++row; });
    body([&](const char* data, std::size_t size) {
        if (std::memchr(data, '\0', size))
            Fail("O arquivo não é um texto: não pode ser lido como .csv.");
        utf8.feed(data, size);
        fields.feed(data, size);
    });
    fields.finish();
    layout_.cp1252 = !utf8.valid();
    if (commaNumbers != pointNumbers)
        layout_.decimal = commaNumbers > pointNumbers ? ',' : '.';
    else
        layout_.decimal = layout_.separator == ',' ? '.' : ',';
}

void CsvReader::read(const std::function<void(const SheetRow&)>& row) const {
    SheetRow current(1);
    FieldSplitter fields(
        layout_.separator,
        [&](int column, std::string_view bytes) {
            if (const Number n = ReadNumber(bytes, layout_.decimal); n.form != Form::NotNumber) {
                current.addNumber(column, n.value);
            } else if (layout_.cp1252 &&
                       std::any_of(bytes.begin(), bytes.end(), [](char c) { return c & 0x80; })) {
                const QByteArray utf8 =
                    DecodeCp1252(QByteArrayView(bytes.data(), qsizetype(bytes.size()))).toUtf8();
                current.addText(column,
                                std::string_view(utf8.constData(), std::size_t(utf8.size())));
            } else {
                current.addText(column, bytes);
            }
        },
        [&] {
            if (!current.empty()) row(current);
            current.clear(current.number() + 1);
        });
    body([&](const char* data, std::size_t size) { fields.feed(data, size); });
    fields.finish();
}

}  // namespace precifix
