// A config_columns.ini from anywhere, read in memory: it reads; written and
// read again, it gives the same record.
#include "ColumnConfig.h"
#include "IniFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace precifix;
    IniFile ini = IniFile::Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    ColumnConfig read;
    ReadColumnConfig(ini, read);
    WriteColumnConfig(ini, read);
    ColumnConfig back;
    ReadColumnConfig(IniFile::Parse(ini.serialize()), back);
    if (!(back == read)) std::abort();
    return 0;
}
