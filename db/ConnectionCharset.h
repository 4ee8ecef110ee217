#pragma once

#include <QByteArray>
#include <QString>

namespace precifix::db {

// The connection character set: the name given to the server, its number in
// message descriptions, and the conversion of texts to and from its bytes.
class ConnectionCharset {
public:
    // Throws DatabaseError for a character set this layer cannot convert.
    explicit ConnectionCharset(const QString& name);

    const QString& name() const { return name_; }
    unsigned id() const { return id_; }
    QByteArray encode(const QString& text) const;
    QString decode(const char* bytes, qsizetype length) const;

private:
    enum class Coding { Utf8, Cp1252, Latin1 };
    QString name_;
    unsigned id_ = 4;
    Coding coding_ = Coding::Utf8;
};

}  // namespace precifix::db
