// A .csv file from anywhere: it reads, or fails with WorkbookError, and every
// row it hands out is sound.
#include "CsvReader.h"
#include "SoundRows.h"
#include "WorkbookError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace precifix;
    try {
        ExpectSoundRows(
            CsvReader(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))));
    } catch (const WorkbookError&) {
    }
    return 0;
}
