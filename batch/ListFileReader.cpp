#include "ListFile.h"
#include "NumberText.h"
#include "TextDecoding.h"
#include "XmlParser.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <string>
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

// Bounds what a hostile file can make the list hold.
constexpr std::size_t kMaxFields = 1000;
constexpr std::size_t kMaxValues = 10'000'000;  // rows times fields
constexpr qint64 kMaxFileSize = 256 << 20;

struct Row {
    std::vector<std::pair<std::size_t, QVariant>> values;  // present fields only, converted
    int state = 0;
};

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
            list_.append();  // a scratch row that converts values through the field types
        } else if (depth == 3 && path_[1] == "ROWDATA" && name == "ROW") {
            addRow(a);
        }
    }
    void end(std::string_view) override { path_.pop_back(); }
    void text(std::string_view) override {}

    BatchList finish() {
        if (!packet_ || !fieldsSeen_) Fail("o arquivo não é um pacote de dados (DATAPACKET)");
        BatchList list(fields_);
        for (int i : currentRows()) {
            const int r = list.append();
            for (const auto& [f, v] : rows_[std::size_t(i)].values)
                list.setValue(r, fields_[f].name, v);
        }
        if (!list.isEmpty()) list.setCurrentRow(0);
        return list;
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

    void addRow(const char** a) {
        if ((rows_.size() + 1) * std::max<std::size_t>(fields_.size(), 1) > kMaxValues)
            Fail("a lista tem linhas demais");
        Row row;
        for (const char** p = a; p[0]; p += 2) {
            if (std::strcmp(p[0], "RowState") == 0) {
                row.state = ReadCount(p[1], "RowState");
                continue;
            }
            const int f = list_.fieldIndex(QString::fromUtf8(p[0]));
            if (f < 0) continue;  // a value of no declared field carries nothing
            const QString field = fields_[std::size_t(f)].name;
            try {
                list_.setValue(0, field, QString::fromUtf8(p[1]));
            } catch (const std::invalid_argument& e) {
                Fail(QString::fromUtf8(e.what()));
            }
            row.values.emplace_back(std::size_t(f), list_.value(0, field));
        }
        rows_.push_back(std::move(row));
    }

    // Rows are numbered from 1 in file order. A log entry (row, original, kind)
    // says `row` replaces `original` (0: none); kind and RowState carry the
    // flags 4 inserted, 8 modified, 2 deleted, 1 original. A chain of
    // replacements ends in the current version, which takes the place of the
    // first one, unless it was deleted.
    std::vector<int> currentRows() const {
        const int n = int(rows_.size());
        std::vector<int> replacedBy(std::size_t(n) + 1, 0);
        std::vector<bool> replacement(std::size_t(n) + 1, false), deleted(std::size_t(n) + 1);
        for (int i = 1; i <= n; ++i) deleted[std::size_t(i)] = rows_[std::size_t(i - 1)].state & 2;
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
    std::vector<Row> rows_;
    std::vector<LogEntry> log_;
    BatchList list_{std::vector<FieldDef>{}};
    bool packet_ = false;
    bool fieldsSeen_ = false;
    bool rowsStarted_ = false;
};

}  // namespace

BatchList ParseListFile(const QByteArray& bytes) {
    // Files written on Windows carry cp1252 and no declaration; expat is told
    // UTF-8 whatever the declaration says, so they are converted first.
    const QByteArray utf8 =
        QByteArrayView(bytes).isValidUtf8() ? bytes : DecodeCp1252(bytes).toUtf8();
    PacketHandler handler;
    try {
        XmlParser parser(handler);
        parser.feed(utf8.constData(), std::size_t(utf8.size()));
        parser.finish();
    } catch (const XmlParser::Malformed& e) {
        Fail(QString("o arquivo não é XML válido: %1").arg(QString::fromUtf8(e.what())));
    }
    return handler.finish();
}

void ReadListFile(const QString& path, BatchList& list) {
    list = BatchList();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QString("Não foi possível abrir a lista %1: %2").arg(path, file.errorString()));
    // Read one byte past the cap rather than trust the size: a pipe or a
    // device reports none.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize)
        Fail(QString("A lista %1 é grande demais.").arg(QFileInfo(path).fileName()));
    try {
        list = ParseListFile(bytes);
    } catch (const ListFileError& e) {
        Fail(QString("A lista %1 não pode ser lida: %2")
                 .arg(QFileInfo(path).fileName(), QString::fromUtf8(e.what())));
    }
}

}  // namespace precifix
