#pragma once

#include <zip.h>

#include <QByteArray>

#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

// A zip package in memory holding `parts` (name, bytes), so that a fuzzer's
// input can be one part of an otherwise valid workbook.
inline QByteArray ZipOf(const std::vector<std::pair<const char*, std::string_view>>& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) std::abort();
    // Stored, not deflated: compressing every input would cost more than reading it.
    for (const auto& [name, bytes] : parts) {
        const zip_int64_t i = zip_file_add(
            archive, name, zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
        if (i < 0 || zip_set_file_compression(archive, zip_uint64_t(i), ZIP_CM_STORE, 0) != 0)
            std::abort();
    }
    if (zip_close(archive) != 0) std::abort();
    QByteArray zipped;
    zip_stat_t st;
    if (zip_source_stat(buffer, &st) != 0 || zip_source_open(buffer) != 0) std::abort();
    zipped.resize(qsizetype(st.size));
    zip_source_read(buffer, zipped.data(), st.size);
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return zipped;
}
