#include "ListFile.h"
#include "NumberText.h"
#include "PlainNumber.h"
#include "TextDecoding.h"
#include "Utf8Check.h"
#include "XmlScanner.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace precifix {
namespace {

[[noreturn]] void Fail(const QString& why) { throw ListFileError(why.toStdString()); }

// Integer fields of every width read as integers, fixed-point ones as floats:
// packets from other versions may carry them.
std::optional<FieldType> TypeOf(std::string_view name) {
    if (name == "i4" || name == "i2" || name == "i1" || name == "i8" || name == "ui1" ||
        name == "ui2" || name == "ui4")
        return FieldType::Integer;
    if (name == "r8" || name == "fixed" || name == "fixedFMT") return FieldType::Float;
    if (name == "string" || name == "string.uni") return FieldType::String;
    if (name == "boolean") return FieldType::Boolean;
    return std::nullopt;
}

// Values are attributes named after their field, so a field name must be
// one; anything else could be read but never written back.
bool IsAttributeName(const QString& name) {
    if (name.isEmpty() || !(name[0].isLetter() || name[0] == '_')) return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == '_' || c == '-' || c == '.')) return false;
    return name != "RowState";
}

int ReadCount(const char* text, const QString& what) {
    const std::optional<qint64> n = ParseInteger(QString::fromUtf8(text));
    if (!n || *n < 0 || *n > 1'000'000'000) Fail(QString("%1 inválido: \"%2\"").arg(what, text));
    return int(*n);
}

// Bounds what a hostile file can make the list hold. Each is checked before
// the memory it guards is spent; the list itself holds only the values
// present, and a single tag is capped by the scanner.
constexpr std::size_t kMaxFields = 1000;
constexpr std::size_t kMaxValues = 10'000'000;  // rows times fields
constexpr qint64 kMaxFileSize = 256 << 20;
constexpr qint64 kChunk = 1 << 20;  // the file is read in pieces of this size
constexpr std::size_t kMaxRememberedNames = 4096;

// A value as the field reads it from its text. Numbers in plain ASCII are
// read from the bytes; anything else goes the way of a typed-in text, which
// also gives the field's own error. A text is decoded only as far as the
// field's width can reach: the first four bytes a unit hold every character
// that ends within the width.
QVariant ValueOf(const FieldDef& f, std::string_view text) {
    if (f.type == FieldType::Integer || f.type == FieldType::Float) {
        const bool ascii =
            std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
        if (ascii)
            if (const std::optional<double> d = ReadPlainNumberAscii(text)) return QVariant(*d);
    }
    if (f.type == FieldType::String && f.width > 0) text = text.substr(0, 4 * std::size_t(f.width));
    return QVariant(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

// Whether a value holds a character XML has no place for (controls other
// than tab and line breaks, U+FFFE, U+FFFF), raw or as a reference: no file
// written by this system holds one, and it could not be written back.
bool HasNonXmlCharacter(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = std::uint8_t(utf8[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return true;
        if (c == 0xEF && i + 2 < utf8.size() && std::uint8_t(utf8[i + 1]) == 0xBF &&
            (std::uint8_t(utf8[i + 2]) & 0xFE) == 0xBE)
            return true;
    }
    return false;
}

class PacketHandler final : public XmlParser::Handler {
public:
    void start(std::string_view name, const char** a) override {
        path_.emplace_back(name);
        const std::size_t depth = path_.size();
        if (depth == 1) {
            if (name != "DATAPACKET") Fail("o arquivo não é um pacote de dados (DATAPACKET)");
            packet_ = true;
        } else if (depth == 3 && path_[1] == "METADATA" && name == "FIELDS") {
            fieldsSeen_ = true;
        } else if (depth == 4 && path_[2] == "FIELDS" && name == "FIELD") {
            addField(a);
        } else if (depth == 3 && path_[1] == "METADATA" && name == "PARAMS") {
            if (const char* log = XmlParser::Attribute(a, "CHANGE_LOG")) readChangeLog(log);
        } else if (depth == 2 && name == "ROWDATA") {
            if (!fieldsSeen_) Fail("o pacote de dados não declara os campos (METADATA)");
            rowsStarted_ = true;
            list_ = BatchList(fields_);
            for (const FieldDef& f : fields_) names_.push_back(f.name.toStdString());
        } else if (depth == 3 && path_[1] == "ROWDATA" && name == "ROW") {
            addRow(a);
        }
    }
    void end(std::string_view) override { path_.pop_back(); }
    void text(std::string_view) override {}

    BatchList finish() {
        if (!packet_ || !fieldsSeen_) Fail("o arquivo não é um pacote de dados (DATAPACKET)");
        if (!rowsStarted_) list_ = BatchList(fields_);
        // Without a log or a deleted row, every row is current, as read.
        const bool asRead = log_.empty() && std::none_of(states_.begin(), states_.end(),
                                                         [](std::uint8_t s) { return s & 2; });
        if (!asRead) list_.keepRows(currentRows());
        if (!list_.isEmpty()) list_.setCurrentRow(0);
        return std::move(list_);
    }

private:
    void addField(const char** a) {
        const char* name = XmlParser::Attribute(a, "attrname");
        const char* type = XmlParser::Attribute(a, "fieldtype");
        if (!name || !IsAttributeName(QString::fromUtf8(name)))
            Fail(QString("nome de campo inválido: \"%1\"").arg(name ? name : ""));
        if (rowsStarted_) Fail("campos declarados depois das linhas");
        if (fields_.size() >= kMaxFields) Fail("campos demais");
        const QString fieldName = QString::fromUtf8(name);
        const auto t = TypeOf(type ? type : "");
        if (!t)
            Fail(QString("tipo de campo não suportado: %1 (%2)").arg(type ? type : "", fieldName));
        for (const FieldDef& f : fields_)
            if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
                Fail(QString("campo repetido: %1").arg(fieldName));
        const char* width = XmlParser::Attribute(a, "WIDTH");
        fields_.push_back({fieldName, *t,
                           width && *t == FieldType::String
                               ? ReadCount(width, "WIDTH do campo " + fieldName)
                               : 0});
    }

    void readChangeLog(const char* text) {
        const QStringList parts = QString::fromUtf8(text).split(' ', Qt::SkipEmptyParts);
        if (parts.size() % 3 != 0) Fail("CHANGE_LOG incompleto");
        for (qsizetype i = 0; i < parts.size(); i += 3)
            log_.push_back({ReadCount(parts[i].toUtf8(), "CHANGE_LOG"),
                            ReadCount(parts[i + 1].toUtf8(), "CHANGE_LOG"),
                            ReadCount(parts[i + 2].toUtf8(), "CHANGE_LOG")});
    }

    // The field an attribute names, case-insensitively. Rows carry their
    // attributes in the fields' order, so the one after the last is tried first.
    int fieldOf(const char* name, std::size_t expected) {
        if (expected < names_.size() && names_[expected] == name) return int(expected);
        if (const auto known = otherNames_.find(name); known != otherNames_.end())
            return known->second;
        const int f = list_.fieldIndex(QString::fromUtf8(name));
        if (otherNames_.size() < kMaxRememberedNames) otherNames_.emplace(name, f);
        return f;
    }

    void addRow(const char** a) {
        if ((std::size_t(list_.rowCount()) + 1) * std::max<std::size_t>(fields_.size(), 1) >
            kMaxValues)
            Fail("a lista tem linhas demais");
        const int r = list_.append();
        states_.push_back(0);
        values_.clear();
        std::size_t expected = 0;
        for (const char** p = a; p[0]; p += 2) {
            if (std::strcmp(p[0], "RowState") == 0) {
                states_.back() = std::uint8_t(ReadCount(p[1], "RowState"));
                continue;
            }
            const int f = fieldOf(p[0], expected);
            if (f < 0) continue;  // a value of no declared field carries nothing
            expected = std::size_t(f) + 1;
            if (HasNonXmlCharacter(p[1]))
                Fail(QString("o arquivo não é XML válido: caractere inválido no campo %1")
                         .arg(fields_[std::size_t(f)].name));
            values_.emplace_back(f, ValueOf(fields_[std::size_t(f)], p[1]));
        }
        // Set in the fields' order, each value lands at its row's end: in any
        // other order every value would move those after it. Of a field given
        // twice the last one stays.
        order_.clear();
        for (std::size_t i = 0; i < values_.size(); ++i) order_.emplace_back(values_[i].first, i);
        std::sort(order_.begin(), order_.end());
        try {
            for (const auto& [f, i] : order_) list_.setValueAt(r, f, values_[i].second);
        } catch (const std::invalid_argument& e) {
            Fail(QString::fromUtf8(e.what()));
        }
    }

    // Rows are numbered from 1 in file order. A log entry (row, original, kind)
    // says `row` replaces `original` (0: none); kind and RowState carry the
    // flags 4 inserted, 8 modified, 2 deleted, 1 original. A chain of
    // replacements ends in the current version, which takes the place of the
    // first one, unless it was deleted.
    std::vector<int> currentRows() const {
        const int n = list_.rowCount();
        std::vector<int> replacedBy(std::size_t(n) + 1, 0);
        std::vector<bool> replacement(std::size_t(n) + 1, false), deleted(std::size_t(n) + 1);
        for (int i = 1; i <= n; ++i) deleted[std::size_t(i)] = states_[std::size_t(i - 1)] & 2;
        for (const auto& [row, original, kind] : log_) {
            if (row < 1 || row > n || original > n || original == row)
                Fail("CHANGE_LOG cita uma linha que não existe");
            if (kind & 2) deleted[std::size_t(row)] = true;
            if (original > 0) {
                replacedBy[std::size_t(original)] = row;
                replacement[std::size_t(row)] = true;
            }
        }
        std::vector<int> current;
        std::vector<bool> reached(std::size_t(n) + 1, false);
        for (int i = 1; i <= n; ++i) {
            if (replacement[std::size_t(i)]) continue;
            int last = i;
            while (replacedBy[std::size_t(last)] != 0) {
                if (reached[std::size_t(last)]) Fail("CHANGE_LOG inconsistente");
                reached[std::size_t(last)] = true;
                last = replacedBy[std::size_t(last)];
            }
            // Two rows whose changes both end in one row.
            if (reached[std::size_t(last)]) Fail("CHANGE_LOG inconsistente");
            reached[std::size_t(last)] = true;
            if (!deleted[std::size_t(last)]) current.push_back(last - 1);
        }
        for (int i = 1; i <= n; ++i)  // a ring, or a second replacement of one row
            if (!reached[std::size_t(i)]) Fail("CHANGE_LOG inconsistente");
        return current;
    }

    struct LogEntry {
        int row, original, kind;
    };
    std::vector<std::string> path_;
    std::vector<FieldDef> fields_;
    std::vector<std::string> names_;  // the fields' names in UTF-8
    std::unordered_map<std::string, int> otherNames_;
    BatchList list_{std::vector<FieldDef>{}};
    std::vector<std::uint8_t> states_;                // RowState of each row
    std::vector<std::pair<int, QVariant>> values_;    // the row being read
    std::vector<std::pair<int, std::size_t>> order_;  // its values by field, then place
    std::vector<LogEntry> log_;
    bool packet_ = false;
    bool fieldsSeen_ = false;
    bool rowsStarted_ = false;
};

// Parses the pieces `next` hands out until it gives an empty one. Files
// written on Windows carry cp1252 and no declaration, so a file that is not
// UTF-8 is converted piece by piece (one byte is one character).
BatchList Parse(const std::function<QByteArray()>& next, bool utf8) {
    PacketHandler handler;
    try {
        XmlScanner scanner(handler);
        for (QByteArray piece = next(); !piece.isEmpty(); piece = next()) {
            if (!utf8) piece = DecodeCp1252(piece).toUtf8();
            scanner.feed(piece.constData(), std::size_t(piece.size()));
        }
        scanner.finish();
    } catch (const XmlParser::Malformed& e) {
        Fail(QString("o arquivo não é XML válido: %1").arg(QString::fromUtf8(e.what())));
    }
    return handler.finish();
}

}  // namespace

BatchList ParseListFile(const QByteArray& bytes) {
    qsizetype at = 0;
    return Parse(
        [&] {
            const QByteArray piece = bytes.mid(at, kChunk);
            at += piece.size();
            return piece;
        },
        QByteArrayView(bytes).isValidUtf8());
}

void ReadListFile(const QString& path, BatchList& list) {
    list = BatchList();
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QString("Não foi possível abrir a lista %1: %2").arg(path, file.errorString()));
    // The size is counted while reading rather than trusted: a pipe or a device
    // reports none. Whether the file is UTF-8 must be known before parsing,
    // so a first pass looks at it; only what cannot be read twice is kept.
    const bool once = file.isSequential();
    QByteArray kept;
    Utf8Check check;
    qint64 total = 0;
    const auto read = [&] {
        const QByteArray piece = file.read(kChunk);
        total += piece.size();
        if (total > kMaxFileSize) Fail(QString("A lista %1 é grande demais.").arg(name));
        return piece;
    };
    for (QByteArray piece = read(); !piece.isEmpty(); piece = read()) {
        check.feed(piece.constData(), std::size_t(piece.size()));
        if (once) kept += piece;
    }
    try {
        if (once) {
            list = ParseListFile(kept);
        } else {
            total = 0;
            if (!file.seek(0))
                Fail(QString("Não foi possível ler a lista %1: %2").arg(name, file.errorString()));
            list = Parse(read, check.valid());
        }
    } catch (const ListFileError& e) {
        list = BatchList();
        Fail(QString("A lista %1 não pode ser lida: %2").arg(name, QString::fromUtf8(e.what())));
    }
}

}  // namespace precifix
