/*
 * Opens a compound file held in memory and hands out whole streams by name. The constructor parses
 * in an order that matters: header, FAT, directory, then mini FAT and mini stream, since each step
 * reads through what the earlier ones built. Afterwards stream() looks up the name with find() and
 * collects the bytes with read() or, for small streams, readMini(). Both get their sector numbers
 * from chain(), which also walks the directory and the mini FAT.
 */
#include "CompoundFile.h"

#include "WorkbookError.h"

#include <QtEndian>

#include <cstring>

namespace precifix {
namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
constexpr std::uint32_t kMaxSector = 0xFFFFFFFA;
constexpr std::uint32_t kMiniSectorSize = 64;
constexpr std::uint64_t kMiniStreamCutoff = 4096;  // smaller streams live in the mini stream
constexpr std::size_t kHeaderFatEntries = 109;

[[noreturn]] void Damaged(const char* what) {
    throw WorkbookError(QString("O arquivo não é uma pasta de trabalho .xls legível (%1).")
                            .arg(what)
                            .toStdString());
}

std::uint16_t U16(const char* p) { return qFromLittleEndian<std::uint16_t>(p); }
std::uint32_t U32(const char* p) { return qFromLittleEndian<std::uint32_t>(p); }
std::uint64_t U64(const char* p) { return qFromLittleEndian<std::uint64_t>(p); }

// Rounds up: 1000 bytes in sectors of 512 give (1000 + 511) / 512 = 2, and a size of 0 gives 0.
std::size_t SectorsFor(std::uint64_t size, std::uint32_t sectorSize) {
    return std::size_t((size + sectorSize - 1) / sectorSize);
}

}  // namespace

CompoundFile::CompoundFile(QByteArray bytes) : bytes_(std::move(bytes)) {
    // The 512 bytes cover every header field read below; the list of FAT sectors ends exactly
    // there, at 76 + 4 * 109.
    if (bytes_.size() < 512 || std::memcmp(bytes_.constData(), kSignature, 8) != 0)
        throw WorkbookError("O arquivo não é uma pasta de trabalho .xls legível.");
    const char* h = bytes_.constData();
    const std::uint16_t shift = U16(h + 30);
    // The byte order mark, a sector size of 512 or 4096 (shift 9 or 12) and mini sectors of 64
    // bytes (shift 6), which kMiniSectorSize relies on.
    if (U16(h + 28) != 0xFFFE || (shift != 9 && shift != 12) || U16(h + 32) != 6)
        Damaged("cabeçalho danificado");
    sectorSize_ = 1u << shift;
    // The header fills the first sector; a last sector cut short reads as zeros.
    if (std::size_t(bytes_.size()) < sectorSize_) Damaged("cabeçalho danificado");
    // The header's sector is not counted: 1300 bytes at 512 make 3 sectors, so 2 can be addressed
    // and 236 zeros are appended below.
    const std::uint64_t sectors = SectorsFor(std::uint64_t(bytes_.size()), sectorSize_) - 1;
    if (sectors > kMaxSector) Damaged("tamanho inválido");
    sectorCount_ = std::uint32_t(sectors);
    bytes_.append(QByteArray(qsizetype((sectors + 1) * sectorSize_) - bytes_.size(), '\0'));
    // Appending may have moved the buffer, so the pointer is taken anew.
    h = bytes_.constData();

    // The FAT's own sectors: 109 listed in the header, the rest in a chain of
    // DIFAT sectors whose last entry names the next one.
    const std::uint32_t fatSectors = U32(h + 44);
    if (fatSectors > sectorCount_) Damaged("tabela de setores danificada");
    std::vector<std::uint32_t> fatIds;
    for (std::size_t i = 0; i < kHeaderFatEntries && fatIds.size() < fatSectors; ++i)
        fatIds.push_back(U32(h + 76 + 4 * i));
    const std::size_t perDifat = sectorSize_ / 4 - 1;
    std::vector<bool> seen(sectorCount_);
    for (std::uint32_t d = U32(h + 68); fatIds.size() < fatSectors;) {
        // An end mark is larger than any sector number, so a DIFAT chain that stops before all FAT
        // sectors are listed fails here too.
        if (d >= sectorCount_ || seen[d]) Damaged("tabela de setores danificada");
        seen[d] = true;
        const char* s = sector(d);
        for (std::size_t i = 0; i < perDifat && fatIds.size() < fatSectors; ++i)
            fatIds.push_back(U32(s + 4 * i));
        d = U32(s + 4 * perDifat);
    }
    fat_.reserve(fatIds.size() * (sectorSize_ / 4));
    for (const std::uint32_t id : fatIds) {
        if (id >= sectorCount_) Damaged("tabela de setores danificada");
        const char* s = sector(id);
        for (std::size_t i = 0; i < sectorSize_ / 4; ++i) fat_.push_back(U32(s + 4 * i));
    }
    // Entries past the file's end name no sector that could be read.
    if (fat_.size() > sectorCount_) fat_.resize(sectorCount_);

    for (const std::uint32_t id : chain(U32(h + 48), fat_, SIZE_MAX)) {
        const char* s = sector(id);
        for (std::size_t at = 0; at + 128 <= sectorSize_; at += 128) {
            const char* e = s + at;
            Entry entry;
            // The name's length counts its terminating zero, in bytes.
            const std::size_t units = std::min<std::size_t>(U16(e + 64), 64) / 2;
            // A length of 10 bytes is 5 units, of which 4 are read as the name. The cap of 64
            // keeps the read inside the name's field.
            for (std::size_t i = 0; i + 1 < units; ++i) entry.name += QChar(U16(e + 2 * i));
            entry.type = std::uint8_t(e[66]);
            entry.left = U32(e + 68);
            entry.right = U32(e + 72);
            entry.child = U32(e + 76);
            entry.start = U32(e + 116);
            // Version 3 files may leave garbage in the size's upper half.
            entry.size = sectorSize_ == 512 ? U32(e + 120) : U64(e + 120);
            // Unused entries are kept as well, because left, right and child are positions in this
            // list.
            entries_.push_back(std::move(entry));
        }
    }
    if (entries_.empty() || entries_[0].type != 5) Damaged("diretório danificado");

    const std::uint32_t miniFatStart = U32(h + 60);
    if (miniFatStart != kEndOfChain && miniFatStart != kNoEntry)
        for (const std::uint32_t id : chain(miniFatStart, fat_, SIZE_MAX)) {
            const char* s = sector(id);
            for (std::size_t i = 0; i < sectorSize_ / 4; ++i) miniFat_.push_back(U32(s + 4 * i));
        }
    // The root entry's start and size describe the mini stream, which itself lies in ordinary
    // sectors.
    if (entries_[0].size > 0) miniStream_ = read(entries_[0].start, entries_[0].size);
    // Only whole mini sectors count: 1000 bytes give 15, so each number that chain() accepts has
    // its full 64 bytes.
    const std::size_t miniSectors = std::size_t(miniStream_.size()) / kMiniSectorSize;
    if (miniFat_.size() > miniSectors) miniFat_.resize(miniSectors);
}

const char* CompoundFile::sector(std::uint32_t n) const {
    // Sector 0 comes right after the header, hence the + 1. The caller must have checked that `n`
    // is below sectorCount_.
    return bytes_.constData() + (std::size_t(n) + 1) * sectorSize_;
}

// The sectors from `start` on, at most `limit` of them; a number outside the
// table, a sector seen twice (a ring) or a chain that ends too soon is damage.
std::vector<std::uint32_t> CompoundFile::chain(std::uint32_t start,
                                               const std::vector<std::uint32_t>& fat,
                                               std::size_t limit) const {
    std::vector<std::uint32_t> out;
    std::vector<bool> seen(fat.size());
    for (std::uint32_t n = start; n != kEndOfChain && out.size() < limit; n = fat[n]) {
        // Both tables were cut to the sectors that exist, so a number inside the table also names
        // one that can be read.
        if (n >= fat.size() || seen[n]) Damaged("cadeia de setores danificada");
        seen[n] = true;
        out.push_back(n);
    }
    // SIZE_MAX stands for a length not known beforehand; such a chain simply runs to its end mark.
    if (limit != SIZE_MAX && out.size() < limit) Damaged("cadeia de setores curta demais");
    return out;
}

QByteArray CompoundFile::read(std::uint32_t start, std::uint64_t size) const {
    // Checked before the reserve, so a damaged size cannot ask for more memory than the file's own
    // sectors fill.
    if (size > std::uint64_t(sectorCount_) * sectorSize_) Damaged("tamanho de fluxo inválido");
    QByteArray out;
    out.reserve(qsizetype(size));
    // The last sector gives only what is left: a size of 1000 takes 512 bytes, then 488.
    for (const std::uint32_t id : chain(start, fat_, SectorsFor(size, sectorSize_)))
        out.append(sector(id), qsizetype(std::min<std::uint64_t>(
                                   sectorSize_, size - std::uint64_t(out.size()))));
    return out;
}

// stream() calls this only for sizes below kMiniStreamCutoff, so the chain has at most 64 mini
// sectors.
QByteArray CompoundFile::readMini(std::uint32_t start, std::uint64_t size) const {
    QByteArray out;
    for (const std::uint32_t id : chain(start, miniFat_, SectorsFor(size, kMiniSectorSize)))
        out.append(
            miniStream_.constData() + std::size_t(id) * kMiniSectorSize,
            qsizetype(std::min<std::uint64_t>(kMiniSectorSize, size - std::uint64_t(out.size()))));
    return out;
}

// Entries of a storage hang in a binary tree under its `child`.
const CompoundFile::Entry* CompoundFile::find(QStringView name) const {
    std::vector<bool> seen(entries_.size());
    std::vector<std::uint32_t> pending{entries_[0].child};
    while (!pending.empty()) {
        const std::uint32_t id = pending.back();
        pending.pop_back();
        // The mark for no neighbour is out of range and is dropped here, as is an entry already
        // visited, so a ring in the tree ends.
        if (id >= entries_.size() || seen[id]) continue;
        seen[id] = true;
        const Entry& e = entries_[id];
        if (e.type == 2 && name.compare(e.name, Qt::CaseInsensitive) == 0) return &e;
        // Both sides are searched, so the result does not depend on the tree's sorting. An entry's
        // own child is not followed, which leaves out streams inside nested storages.
        pending.push_back(e.left);
        pending.push_back(e.right);
    }
    return nullptr;
}

// Looks only at the directory: stream() can still throw for a name found here if its chain is
// damaged.
bool CompoundFile::contains(QStringView name) const { return find(name) != nullptr; }

QByteArray CompoundFile::stream(QStringView name) const {
    const Entry* e = find(name);
    if (!e)
        throw WorkbookError(
            QString("O arquivo não tem o fluxo %1.").arg(name.toString()).toStdString());
    // Returns before `start` is used, so an empty stream needs no valid first sector.
    if (e->size == 0) return {};
    return e->size < kMiniStreamCutoff ? readMini(e->start, e->size) : read(e->start, e->size);
}

}  // namespace precifix
