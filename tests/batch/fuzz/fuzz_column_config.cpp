// A config_columns.ini from anywhere: it reads; written and read again, it
// gives the same record.
#include "ColumnConfig.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace precifix;
    static QTemporaryDir dir;
    const QString path = dir.filePath(ColumnConfig::kFileName);
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    ColumnConfig read;
    ReadColumnConfig(path, read);
    WriteColumnConfig(path, read);
    ColumnConfig back;
    ReadColumnConfig(path, back);
    if (!(back == read)) std::abort();
    return 0;
}
