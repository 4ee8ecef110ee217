#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

struct zip;

namespace precifix {

// The zip container of an .xlsx workbook, read-only. Parts are streamed in
// chunks with a cap on their uncompressed size and on their compression
// ratio, so a zip bomb ends with WorkbookError instead of filling memory.
class ZipPackage {
public:
    static ZipPackage Open(const QString& path);
    static ZipPackage Open(QByteArray bytes);

    bool contains(const std::string& name) const;
    // Hands the part's bytes to `sink` in chunks; throws WorkbookError when the
    // part is missing, damaged or larger than maxBytes once uncompressed.
    void read(const std::string& name, std::size_t maxBytes,
              const std::function<void(const char* data, std::size_t size)>& sink) const;

    // Above this many bytes, a part may not have grown more than kMaxRatio
    // times its compressed size; real workbooks stay far below.
    static constexpr std::size_t kRatioFloor = 8u << 20;
    static constexpr std::size_t kMaxRatio = 200;
    static constexpr std::size_t kChunkSize = 256u << 10;

private:
    struct Closer {
        void operator()(zip* z) const;
    };
    ZipPackage(QByteArray bytes, zip* archive);
    static void InflateAlongside(const std::function<std::size_t(char*, std::size_t)>& inflate,
                                 const std::function<void(const char*, std::size_t)>& sink);

    QByteArray bytes_;  // the archive when opened from memory
    std::unique_ptr<zip, Closer> archive_;
};

}  // namespace precifix
