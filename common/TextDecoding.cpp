#include "TextDecoding.h"

#include <QStringDecoder>

namespace precifix {

QString DecodeCp1252(QByteArrayView bytes) {
    // Opening the converter costs several times what decoding one database
    // field does, so each thread keeps one; cp1252 leaves no state between
    // calls.
    thread_local QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QString DecodeText(const QByteArray& bytes) {
    return QByteArrayView(bytes).isValidUtf8() ? QString::fromUtf8(bytes) : DecodeCp1252(bytes);
}

}  // namespace precifix
