// A list file from anywhere: it reads, or fails with ListFileError; what reads
// must write and read back the same.
#include "ListFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace precifix;
    try {
        const BatchList list =
            ParseListFile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        if (!(ParseListFile(SerializeListFile(list)) == list)) std::abort();
    } catch (const ListFileError&) {
    }
    return 0;
}
