/*
 * Opens an .xlsx package from a path or from bytes in memory and streams single parts out of it
 * through libzip. Both ways of opening build a libzip source and share the step that turns it into
 * a read-only archive, which the package object then owns. Reading finds a part by name, checks
 * its stated size, then passes blocks to the caller's sink while counting what really comes out.
 * Failures surface as WorkbookError with a Portuguese message.
 */
#include "ZipPackage.h"

#include "WorkbookError.h"

#include <zip.h>

#include <QFile>

namespace precifix {
namespace {

// The text is copied into a QString first, because zip_error_fini releases what zip_error_strerror
// returned.
[[noreturn]] void ThrowNotWorkbook(zip_error_t* error) {
    const QString why = QString::fromUtf8(zip_error_strerror(error));
    zip_error_fini(error);
    throw WorkbookError(
        QString("O arquivo não é uma pasta de trabalho .xlsx válida (%1).").arg(why).toStdString());
}

zip* OpenSource(zip_source_t* source, zip_error_t* error) {
    zip* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, error);
    if (!archive) {
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // and frees it.
        zip_source_free(source);
        ThrowNotWorkbook(error);
    }
    zip_error_fini(error);
    return archive;
}

}  // namespace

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
    zip_source_t* source =
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source) ThrowNotWorkbook(&error);
    zip* archive = OpenSource(source, &error);
    // The source was created with 0 for its free flag, so libzip reads this buffer in place and
    // never frees it. Moving the QByteArray hands over the same block, which keeps that pointer
    // valid.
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
    // Refuses before inflating anything. The stated size may be absent or untrue, so the loop
    // below checks the real count too.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > maxBytes)
        throw WorkbookError(QString("A parte %1 é grande demais.").arg(part).toStdString());
    const zip_uint64_t compressed = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;

    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(
        zip_fopen_index(archive_.get(), zip_uint64_t(index), 0), zip_fclose);
    if (!file)
        throw WorkbookError(QString("A parte %1 não pode ser lida (%2).")
                                .arg(part, QString::fromUtf8(zip_strerror(archive_.get())))
                                .toStdString());
    char buffer[64 * 1024];
    std::size_t total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
        if (n < 0)
            throw WorkbookError(QString("A parte %1 está danificada (%2).")
                                    .arg(part, QString::fromUtf8(zip_file_strerror(file.get())))
                                    .toStdString());
        if (n == 0) break;
        total += std::size_t(n);
        // Checked before the sink gets the block, though earlier blocks have already been
        // delivered when this throws. The division is whole-number, and an unknown compressed size
        // counts as 0, so such a part fails once it is past kRatioFloor and reaches kMaxRatio
        // bytes.
        if (total > maxBytes || (total > kRatioFloor && total / kMaxRatio > compressed))
            throw WorkbookError(QString("A parte %1 é grande demais.").arg(part).toStdString());
        sink(buffer, std::size_t(n));
    }
}

}  // namespace precifix
