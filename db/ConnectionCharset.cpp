#include "ConnectionCharset.h"

#include "DatabaseError.h"
#include "TextDecoding.h"

namespace precifix::db {

namespace {

// cp1252 byte for each character of 0x80..0x9F that is not Latin-1. Kept by
// hand rather than QStringEncoder's: that writes 0x1A (SUB) for a character
// the code page lacks, and one byte for a surrogate pair, where the database
// has always been sent one '?' per UTF-16 unit.
char Cp1252Byte(QChar c) {
    static const QString table =
        DecodeCp1252(QByteArray("\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8d\x8e\x8f"
                                "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9a\x9b\x9c\x9d\x9e\x9f",
                                32));
    if (c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF)) {
        return static_cast<char>(c.unicode());
    }
    const qsizetype i = table.indexOf(c);
    return i < 0 ? '?' : static_cast<char>(0x80 + i);
}

}  // namespace

ConnectionCharset::ConnectionCharset(const QString& name) : name_(name.trimmed().toUpper()) {
    if (name_ == u"UTF8" || name_ == u"UTF-8") {
        name_ = QStringLiteral("UTF8");
        id_ = 4;
        coding_ = Coding::Utf8;
    } else if (name_ == u"WIN1252") {
        id_ = 53;
        coding_ = Coding::Cp1252;
    } else if (name_ == u"ISO8859_1") {
        id_ = 21;
        coding_ = Coding::Latin1;
    } else if (name_ == u"NONE") {
        id_ = 0;
        coding_ = Coding::Utf8;
    } else {
        throw DatabaseError(
            QStringLiteral("Conjunto de caracteres não suportado: \"%1\"").arg(name));
    }
}

QByteArray ConnectionCharset::encode(const QString& text) const {
    switch (coding_) {
        case Coding::Utf8:
            return text.toUtf8();
        case Coding::Latin1:
            return text.toLatin1();
        case Coding::Cp1252: {
            QByteArray out;
            out.reserve(text.size());
            for (QChar c : text) out += Cp1252Byte(c);
            return out;
        }
    }
    return {};
}

QString ConnectionCharset::decode(const char* bytes, qsizetype length) const {
    switch (coding_) {
        case Coding::Utf8:
            return QString::fromUtf8(bytes, length);
        case Coding::Latin1:
            return QString::fromLatin1(bytes, length);
        case Coding::Cp1252:
            return DecodeCp1252(QByteArrayView(bytes, length));
    }
    return {};
}

}  // namespace precifix::db
