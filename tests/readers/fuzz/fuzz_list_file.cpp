// A list file from anywhere: it reads, or fails with ListFileError; what reads
// must write and read back the same.
#include "ListFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace precifix;
    BatchList list;
    try {
        list = ParseListFile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const ListFileError&) {
        return 0;
    }
    if (!(ParseListFile(SerializeListFile(list)) == list)) std::abort();
    return 0;
}
