// An INI file from anywhere (dbconfig.ini, precifix.ini): it reads; written
// and read again it writes the same bytes, and a value set in it reads back,
// also after a round trip.
#include "IniFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace precifix;
    IniFile ini = IniFile::Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QByteArray once = ini.serialize();
    if (IniFile::Parse(once).serialize() != once) std::abort();
    const QString path = "d:\\orvek\\loja.fdb";
    ini.setValue("DB", "VALDOR", path);
    if (ini.value("db", "valdor") != path) std::abort();
    if (IniFile::Parse(ini.serialize()).value("DB", "VALDOR") != path) std::abort();
    return 0;
}
