// An .xlsx package from anywhere: it reads, or fails with WorkbookError; every
// stored cell is found again by its reference. Input that is not a zip is
// taken as the worksheet XML of an otherwise valid package, so the mutations
// reach the XML readers instead of dying at the zip's checksums.
#include "CellsFoundAgain.h"
#include "Workbook.h"
#include "WorkbookError.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>

namespace {

const char* const kParts[][2] = {
    {"_rels/.rels",
     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
     "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
     "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
    {"xl/workbook.xml",
     "<workbook xmlns:r=\"r\"><sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
     "</workbook>"},
    {"xl/_rels/workbook.xml.rels",
     "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"sheet1.xml\"/>"
     "<Relationship Id=\"rId2\" Type=\"x/sharedStrings\" Target=\"strings.xml\"/>"
     "</Relationships>"},
    {"xl/strings.xml", "<sst><si><t>um</t></si><si><r><t>do</t></r><r><t>is</t></r></si></sst>"},
};

QByteArray Package(const uint8_t* data, size_t size) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) std::abort();
    // Stored, not deflated: compressing every input would cost more than reading it.
    const auto add = [&](const char* name, const void* bytes, size_t length) {
        const zip_int64_t i =
            zip_file_add(archive, name, zip_source_buffer(archive, bytes, length, 0), 0);
        if (i < 0 || zip_set_file_compression(archive, zip_uint64_t(i), ZIP_CM_STORE, 0) != 0)
            std::abort();
    };
    for (const auto& part : kParts) add(part[0], part[1], std::strlen(part[1]));
    add("xl/sheet1.xml", data, size);
    if (zip_close(archive) != 0) std::abort();
    QByteArray bytes;
    zip_stat_t st;
    if (zip_source_stat(buffer, &st) != 0 || zip_source_open(buffer) != 0) std::abort();
    bytes.resize(qsizetype(st.size));
    zip_source_read(buffer, bytes.data(), st.size);
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace precifix;
    const bool isZip = size >= 2 && data[0] == 'P' && data[1] == 'K';
    try {
        const Worksheet ws = ReadXlsxWorksheet(
            isZip ? QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))
                  : Package(data, size),
            1);
        ExpectCellsFoundAgain(ws);
    } catch (const WorkbookError&) {
    }
    return 0;
}
