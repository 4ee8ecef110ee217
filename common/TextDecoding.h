#pragma once

#include <QByteArray>
#include <QString>

namespace precifix {

// Files written on Windows carry code-page 1252 bytes and no declaration; a
// text that is not valid UTF-8 is taken to be one of them.
bool IsValidUtf8(const QByteArray& bytes);
QString DecodeCp1252(const QByteArray& bytes);
QString DecodeText(const QByteArray& bytes);  // UTF-8 when valid, else cp1252

}  // namespace precifix
