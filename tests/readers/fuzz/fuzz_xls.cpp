// A binary .xls workbook from anywhere: it reads, or fails with WorkbookError;
// every stored cell is found again by its reference. Input that is not a
// compound file is taken as the workbook stream of an otherwise valid one, so
// the mutations reach the record reader instead of dying in the container.
#include "CellsFoundAgain.h"
#include "CompoundFile.h"
#include "WorkbookError.h"
#include "XlsReader.h"

#include <QtEndian>

#include <cstdlib>
#include <cstring>

namespace {

constexpr std::uint32_t kSector = 512;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSector = 0xFFFFFFFD;

void Put32(QByteArray& b, qsizetype at, std::uint32_t v) { qToLittleEndian(v, b.data() + at); }

// Stream sectors, one directory sector (root and "Workbook"), then the FAT.
// The stream is padded to the mini stream's cutoff so that it lives in
// ordinary sectors.
QByteArray Container(const uint8_t* data, size_t size) {
    const std::uint32_t streamSize = std::uint32_t(std::max<size_t>(size, 4096));
    const std::uint32_t streamSectors = (streamSize + kSector - 1) / kSector;
    std::uint32_t fatSectors = 1;
    while (streamSectors + 1 + fatSectors > fatSectors * (kSector / 4)) ++fatSectors;
    const std::uint32_t dir = streamSectors, total = streamSectors + 1 + fatSectors;
    if (fatSectors > 109) std::abort();  // beyond the header's list; inputs stay far smaller

    QByteArray file((qsizetype(total) + 1) * kSector, '\0');
    std::memcpy(file.data(), precifix::CompoundFile::kSignature, 8);
    const std::uint16_t header[] = {0x3E, 3, 0xFFFE, 9, 6};
    for (int i = 0; i < 5; ++i) qToLittleEndian(header[i], file.data() + 24 + 2 * i);
    Put32(file, 44, fatSectors);
    Put32(file, 48, dir);
    Put32(file, 56, 4096);
    Put32(file, 60, kEndOfChain);
    Put32(file, 68, kEndOfChain);
    for (std::uint32_t i = 0; i < 109; ++i)
        Put32(file, 76 + 4 * i, i < fatSectors ? dir + 1 + i : kFree);
    std::memcpy(file.data() + kSector, data, size);

    const auto entry = [&](std::uint32_t index, const char16_t* name, std::uint8_t type,
                           std::uint32_t child, std::uint32_t start, std::uint32_t length) {
        const qsizetype at = qsizetype(dir + 1) * kSector + 128 * index;
        std::uint16_t units = 0;
        for (; name[units]; ++units)
            qToLittleEndian(std::uint16_t(name[units]), file.data() + at + 2 * units);
        qToLittleEndian(std::uint16_t(2 * (units + 1)), file.data() + at + 64);
        file[at + 66] = char(type);
        Put32(file, at + 68, kFree);
        Put32(file, at + 72, kFree);
        Put32(file, at + 76, child);
        Put32(file, at + 116, start);
        Put32(file, at + 120, length);
    };
    entry(0, u"Root Entry", 5, 1, kEndOfChain, 0);
    entry(1, u"Workbook", 2, kFree, 0, streamSize);

    const qsizetype fat = qsizetype(dir + 2) * kSector;
    for (std::uint32_t i = 0; i < fatSectors * (kSector / 4); ++i) {
        std::uint32_t next = kFree;
        if (i + 1 < streamSectors)
            next = i + 1;
        else if (i + 1 == streamSectors || i == dir)
            next = kEndOfChain;
        else if (i > dir && i < total)
            next = kFatSector;
        Put32(file, fat + 4 * i, next);
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace precifix;
    const bool isContainer = size >= 8 && std::memcmp(data, CompoundFile::kSignature, 8) == 0;
    try {
        const Worksheet ws = ReadXlsWorksheet(
            isContainer ? QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))
                        : Container(data, size),
            1);
        ExpectCellsFoundAgain(ws);
    } catch (const WorkbookError&) {
    }
    return 0;
}
