#include "IniFile.h"

#include "FileWrite.h"
#include "TextDecoding.h"

#include <QFile>
#include <QStringList>

#include <stdexcept>

namespace precifix {

IniFile IniFile::Load(const QString& path) {
    QFile file(path);
    if (!file.exists()) return {};
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QString("Não foi possível ler %1: %2").arg(path, file.errorString()).toStdString());
    // Read one byte past the cap, so a device or pipe cannot fill memory either.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    // A file of exactly 4,194,304 bytes still passes; getting the extra byte proves there is more.
    if (bytes.size() > kMaxFileSize)
        throw std::runtime_error(
            QString("Não foi possível ler %1: o arquivo é grande demais").arg(path).toStdString());
    return Parse(bytes);
}

IniFile IniFile::Parse(const QByteArray& bytes) {
    IniFile ini;
    QString section;
    const QString text = DecodeText(bytes);
    for (QString raw : text.split('\n')) {
        if (raw.endsWith('\r')) raw.chop(1);
        Line line;
        line.raw = raw;
        const QString t = raw.trimmed();
        if (t.startsWith('[') && t.contains(']')) {
            section = t.mid(1, t.indexOf(']') - 1).trimmed();
            line.isHeader = true;
            line.section = section;
        } else if (!t.isEmpty() && !t.startsWith(';') && t.contains('=')) {
            const qsizetype eq = t.indexOf('=');
            line.section = section;
            line.key = t.left(eq).trimmed();
            line.value = t.mid(eq + 1).trimmed();
        } else {
            line.section = section;
        }
        ini.lines_.push_back(line);
    }
    // A trailing newline leaves one empty line behind; drop it so a round trip is stable.
    if (!ini.lines_.empty() && ini.lines_.back().raw.isEmpty() && ini.lines_.back().key.isEmpty() &&
        !ini.lines_.back().isHeader)
        ini.lines_.pop_back();
    ini.read_ = ini.serialize();
    return ini;
}

namespace {

// Names differing in length never match: the comparison folds each unit alone.
bool SameName(const QString& a, const QString& b) {
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

const IniFile::Line* IniFile::find(const QString& section, const QString& key) const {
    for (const Line& l : lines_) {
        // The first match in file order wins, and setValue changes that same line, so a later
        // duplicate stays hidden.
        if (!l.key.isEmpty() && SameName(l.key, key) && SameName(l.section, section)) return &l;
    }
    return nullptr;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    if (const Line* l = find(section, key)) return l->value;
    return std::nullopt;
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& fallback) const {
    return value(section, key).value_or(fallback);
}

int IniFile::readInteger(const QString& section, const QString& key, int fallback) const {
    const auto v = value(section, key);
    if (!v) return fallback;
    bool ok = false;
    // Conversion is all or nothing: "12abc", an empty value or a number outside int's range gives
    // the fallback.
    const int n = v->toInt(&ok);
    return ok ? n : fallback;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    // The key's line, or else the place after the last line of the section.
    qsizetype insertAt = -1;
    for (qsizetype i = 0; i < static_cast<qsizetype>(lines_.size()); ++i) {
        Line& l = lines_[std::size_t(i)];
        if ((!l.isHeader && l.key.isEmpty()) || !SameName(l.section, section)) continue;
        if (!l.key.isEmpty() && SameName(l.key, key)) {
            l.value = value;
            return;
        }
        // Headers and keys move this point, blank and comment lines do not. With "[A]", "x=1", "",
        // "[B]", a new key for A goes in at index 2, ahead of the blank line.
        insertAt = i + 1;
    }
    Line line;
    line.section = section;
    line.key = key;
    line.value = value;
    if (insertAt < 0) {
        Line header;
        header.isHeader = true;
        header.section = section;
        header.raw = "[" + section + "]";
        lines_.push_back(header);
        lines_.push_back(line);
    } else {
        lines_.insert(lines_.begin() + insertAt, line);
    }
}

QByteArray IniFile::serialize() const {
    QString out;
    for (const Line& l : lines_) {
        // Keys are rebuilt from their parts, so "a = b" is written as "a=b".
        if (l.isHeader)
            out += l.raw.isEmpty() ? "[" + l.section + "]" : l.raw;
        else if (!l.key.isEmpty())
            out += l.key + "=" + l.value;
        else
            out += l.raw;
        out += "\r\n";
    }
    return out.toUtf8();
}

void IniFile::save(const QString& path) const { ReplaceFile(path, serialize()); }

}  // namespace precifix
