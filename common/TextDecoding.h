#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace precifix {

// Files written on Windows carry code-page 1252 bytes and no declaration; a
// text that is not valid UTF-8 is taken to be one of them.
QString DecodeCp1252(QByteArrayView bytes);
QString DecodeText(const QByteArray& bytes);  // UTF-8 when valid, else cp1252

}  // namespace precifix
