// An .ods package from anywhere: it reads, or fails with WorkbookError, and
// every row it hands out is sound. Input that is not a zip is taken as the
// content part of an otherwise valid package, so the mutations reach the
// reader instead of dying at the zip's checksums.
#include "OdsReader.h"
#include "SoundRows.h"
#include "WorkbookError.h"
#include "ZipOf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace precifix;
    const bool isZip = size >= 2 && data[0] == 'P' && data[1] == 'K';
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const OdsReader reader(
            ZipPackage::Open(isZip ? QByteArray(bytes.data(), qsizetype(size))
                                   : ZipOf({{"mimetype",
                                             "application/vnd.oasis.opendocument."
                                             "spreadsheet"},
                                            {"content.xml", bytes}})),
            1);
        ExpectSoundRows(reader);
    } catch (const WorkbookError&) {
    }
    return 0;
}
