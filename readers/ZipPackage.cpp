/*
 * Opens a zip archive from a path or from bytes in memory through libzip and streams single parts
 * of it to a callback. Both ways of opening go through one helper that settles who owns the libzip
 * source, and a failure there becomes a WorkbookError. A read looks the part up, checks its
 * declared size, then inflates it chunk by chunk under the size and ratio caps. Parts declared
 * above 1 MiB are inflated on a second thread, while the callback stays on the caller's thread.
 */
#include "ZipPackage.h"

#include "WorkbookError.h"

#include <zip.h>

#include <QFile>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace precifix {
namespace {

[[noreturn]] void ThrowNotWorkbook(zip_error_t* error) {
    // The message is copied into a QString first, because its text belongs to the error that the
    // next line releases.
    const QString why = QString::fromUtf8(zip_error_strerror(error));
    zip_error_fini(error);
    throw WorkbookError(
        QString("O arquivo não é uma pasta de trabalho .xlsx válida (%1).").arg(why).toStdString());
}

// Takes over both arguments: on success the archive owns the source, while on failure libzip
// leaves it with the caller, so it is freed here before the throw.
zip* OpenSource(zip_source_t* source, zip_error_t* error) {
    zip* archive = zip_open_from_source(source, ZIP_RDONLY, error);
    if (!archive) {
        zip_source_free(source);
        ThrowNotWorkbook(error);
    }
    zip_error_fini(error);
    return archive;
}

}  // namespace

// Discarding closes the archive without writing anything back.
void ZipPackage::Closer::operator()(zip* z) const { zip_discard(z); }

ZipPackage::ZipPackage(QByteArray bytes, zip* archive)
    : bytes_(std::move(bytes)), archive_(archive) {}

ZipPackage ZipPackage::Open(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_file_create(name.constData(), 0, -1, &error);
    if (!source) ThrowNotWorkbook(&error);
    return ZipPackage({}, OpenSource(source, &error));
}

ZipPackage ZipPackage::Open(QByteArray bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, so the archive reads straight from these bytes
    // and they must outlive it. Moving the QByteArray keeps its data in place, and bytes_ is
    // declared before archive_, so it is destroyed after it.
    zip_source_t* source =
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source) ThrowNotWorkbook(&error);
    zip* archive = OpenSource(source, &error);
    return ZipPackage(std::move(bytes), archive);
}

bool ZipPackage::contains(const std::string& name) const {
    return zip_name_locate(archive_.get(), name.c_str(), ZIP_FL_NOCASE) >= 0;
}

void ZipPackage::read(const std::string& name, std::size_t maxBytes,
                      const std::function<void(const char*, std::size_t)>& sink) const {
    const QString part = QString::fromStdString(name);
    const zip_int64_t index = zip_name_locate(archive_.get(), name.c_str(), ZIP_FL_NOCASE);
    if (index < 0)
        throw WorkbookError(
            QString("A pasta de trabalho não tem a parte %1.").arg(part).toStdString());
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive_.get(), zip_uint64_t(index), 0, &st) != 0)
        throw WorkbookError(QString("A parte %1 está danificada.").arg(part).toStdString());
    // An early refusal based on the declared size alone; the bytes really inflated are counted
    // again below.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > maxBytes)
        throw WorkbookError(QString("A parte %1 é grande demais.").arg(part).toStdString());
    // With no known compressed size this is 0, so the ratio test then refuses anything past
    // kRatioFloor.
    const zip_uint64_t compressed = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;

    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(
        zip_fopen_index(archive_.get(), zip_uint64_t(index), 0), zip_fclose);
    if (!file)
        throw WorkbookError(QString("A parte %1 não pode ser lida (%2).")
                                .arg(part, QString::fromUtf8(zip_strerror(archive_.get())))
                                .toStdString());
    std::size_t total = 0;
    // Inflates the next chunk; 0 at the end. Enforces the caps as it goes.
    const auto inflate = [&](char* buffer, std::size_t size) {
        const zip_int64_t n = zip_fread(file.get(), buffer, size);
        if (n < 0)
            throw WorkbookError(QString("A parte %1 está danificada (%2).")
                                    .arg(part, QString::fromUtf8(zip_file_strerror(file.get())))
                                    .toStdString());
        total += std::size_t(n);
        // With 50,000 compressed bytes, a total of 10,000,200 gives 50,001 and is refused, while
        // 10,000,000 still passes. Dividing the total avoids a product that could overflow.
        if (total > maxBytes || (total > kRatioFloor && total / kMaxRatio > compressed))
            throw WorkbookError(QString("A parte %1 é grande demais.").arg(part).toStdString());
        return std::size_t(n);
    };
    if ((st.valid & ZIP_STAT_SIZE) && st.size > 4 * kChunkSize) {
        InflateAlongside(inflate, sink);
        return;
    }
    // A small part needs little more room than itself: most parts of a
    // workbook are a few hundred bytes, read at every import.
    const std::size_t room =
        (st.valid & ZIP_STAT_SIZE)
            ? std::clamp<std::size_t>(std::size_t(st.size) + 1, 4096, kChunkSize)
            : kChunkSize;
    // A declared 300 bytes gets the 4096 minimum, 5,000 gets 5,001, and an unknown size gets a
    // full chunk. The size only sets the room: the loop runs until inflate returns 0.
    std::vector<char> buffer(room);
    while (const std::size_t n = inflate(buffer.data(), buffer.size())) sink(buffer.data(), n);
}

// Large parts: a second thread inflates the next chunks while the caller
// parses this one. The chunks are few and fixed, so memory stays bounded.
void ZipPackage::InflateAlongside(const std::function<std::size_t(char*, std::size_t)>& inflate,
                                  const std::function<void(const char*, std::size_t)>& sink) {
    constexpr std::size_t kChunks = 4;
    std::vector<std::vector<char>> buffers(kChunks, std::vector<char>(kChunkSize));
    std::array<std::size_t, kChunks> sizes{};
    std::mutex mutex;
    std::condition_variable changed;
    // Running counts, never wrapped: chunk n lives in slot n % kChunks, and produced - consumed is
    // the number of chunks waiting. Only the inflater raises produced and only the caller raises
    // consumed, each under the mutex.
    std::size_t produced = 0, consumed = 0;
    bool done = false, cancelled = false;
    std::exception_ptr failure;

    std::thread inflater([&] {
        try {
            for (;;) {
                {
                    std::unique_lock lock(mutex);
                    // Waits for a free slot. With produced at 5, slot 1 is reused only once
                    // consumed is at least 2, so chunk 1 is no longer being read.
                    changed.wait(lock, [&] { return cancelled || produced - consumed < kChunks; });
                    if (cancelled) break;
                }
                const std::size_t slot = produced % kChunks;
                // Runs without the lock, so the caller can work on an earlier chunk meanwhile.
                const std::size_t n = inflate(buffers[slot].data(), kChunkSize);
                if (n == 0) break;
                std::lock_guard lock(mutex);
                sizes[slot] = n;
                ++produced;
                changed.notify_all();
            }
        } catch (...) {
            std::lock_guard lock(mutex);
            // An exception leaving a thread would end the program, so it is kept for the caller to
            // rethrow after the join.
            failure = std::current_exception();
        }
        std::lock_guard lock(mutex);
        done = true;
        changed.notify_all();
    });
    try {
        for (;;) {
            std::size_t slot = 0;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return consumed < produced || done; });
                // A failure wins over chunks still waiting, which are then dropped.
                if (failure) break;
                if (consumed == produced) break;
                slot = consumed % kChunks;
            }
            // The slot stays the caller's until consumed is raised, so the sink can read it
            // unlocked.
            sink(buffers[slot].data(), sizes[slot]);
            std::lock_guard lock(mutex);
            ++consumed;
            changed.notify_all();
        }
    } catch (...) {
        {
            std::lock_guard lock(mutex);
            // The sink threw: the inflater may be waiting for a free slot and has to be woken, or
            // the join would never return.
            cancelled = true;
            changed.notify_all();
        }
        inflater.join();
        throw;
    }
    {
        std::lock_guard lock(mutex);
        cancelled = true;
        changed.notify_all();
    }
    // The thread uses this function's locals and the caller's open part, so it must end before
    // they do; after the join, failure can be read without the lock.
    inflater.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace precifix
