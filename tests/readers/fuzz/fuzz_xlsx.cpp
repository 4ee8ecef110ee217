// An .xlsx package from anywhere: it reads, or fails with WorkbookError; every
// stored cell is found again by its reference. Input that is not a zip is
// taken as the worksheet XML of an otherwise valid package, so the mutations
// reach the XML readers instead of dying at the zip's checksums.
#include "CellsFoundAgain.h"
#include "Workbook.h"
#include "WorkbookError.h"
#include "ZipOf.h"

#include <cstdlib>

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
    std::vector<std::pair<const char*, std::string_view>> parts;
    for (const auto& part : kParts) parts.emplace_back(part[0], part[1]);
    parts.emplace_back("xl/sheet1.xml",
                       std::string_view(reinterpret_cast<const char*>(data), size));
    return ZipOf(parts);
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
