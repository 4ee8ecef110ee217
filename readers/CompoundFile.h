#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace precifix {

// The compound file container of binary Office files: a small FAT file
// system inside one file, whose streams are chains of sectors. Read-only and
// only as far as reading a stream of the root storage needs. Every sector
// number, chain and size is checked against the file, so a damaged container
// ends with WorkbookError instead of a read out of bounds or an endless chain.
class CompoundFile {
public:
    static constexpr char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

    explicit CompoundFile(QByteArray bytes);

    // Stream names compare without regard to case, as the format wants.
    bool contains(QStringView name) const;
    // The whole stream; throws WorkbookError when it is missing or damaged.
    QByteArray stream(QStringView name) const;

private:
    struct Entry {
        QString name;
        std::uint8_t type = 0;  // 2 stream, 5 root
        std::uint32_t left = 0, right = 0, child = 0;
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };

    const char* sector(std::uint32_t n) const;
    std::vector<std::uint32_t> chain(std::uint32_t start, const std::vector<std::uint32_t>& fat,
                                     std::size_t limit) const;
    QByteArray read(std::uint32_t start, std::uint64_t size) const;
    QByteArray readMini(std::uint32_t start, std::uint64_t size) const;
    const Entry* find(QStringView name) const;

    QByteArray bytes_;
    std::uint32_t sectorSize_ = 512;
    std::uint32_t sectorCount_ = 0;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> miniFat_;
    std::vector<Entry> entries_;  // the directory; the first is the root
    QByteArray miniStream_;
};

}  // namespace precifix
