#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace precifix {

// An INI file read and written the way Windows does it: section and key names
// are case-insensitive, values are taken as they stand (backslashes survive,
// only the blanks around them are dropped), lines that are neither a section
// nor a key are kept as they are when the file is written back.
class IniFile {
public:
    IniFile() = default;

    // Reads `path`; a missing file gives an empty IniFile. Throws
    // std::runtime_error when the file exists but cannot be read, or is larger
    // than kMaxFileSize (configuration files are tiny; a huge one is not one).
    static IniFile Load(const QString& path);
    static constexpr qint64 kMaxFileSize = 4 << 20;
    static IniFile Parse(const QByteArray& bytes);

    std::optional<QString> value(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key, const QString& fallback) const;
    // A value that is not an integer reads as the fallback, as Windows does.
    int readInteger(const QString& section, const QString& key, int fallback) const;

    // Replaces the key's value in place, or appends it to its section
    // (appending the section when it is missing).
    void setValue(const QString& section, const QString& key, const QString& value);

    QByteArray serialize() const;  // UTF-8, CRLF line ends
    // Whether setValue changed the contents since they were read: a file
    // that would be written with what it holds is left alone.
    bool changed() const { return serialize() != read_; }
    // Replaces `path` whole or not at all (ReplaceFile): a failed write leaves
    // the old file intact. Throws FileWriteError.
    void save(const QString& path) const;

private:
    struct Line {
        QString raw;      // the line as read, for lines that are not keys
        QString section;  // section the line belongs to (or names, for headers)
        QString key;      // empty for non-key lines
        QString value;
        bool isHeader = false;
    };
    const Line* find(const QString& section, const QString& key) const;

    std::vector<Line> lines_;
    QByteArray read_;  // serialize() as read
};

}  // namespace precifix
