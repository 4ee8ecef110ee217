#pragma once

#include "BatchList.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace precifix {

// List files: the list as an XML data packet (DATAPACKET Version "2.0",
// METADATA with the fields, ROWDATA with one ROW per record).
class ListFileError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a data packet: the fields come from the file, and a change log left by
// earlier versions is applied so that only the current rows remain. UTF-8, or
// cp1252 when the bytes are not valid UTF-8. Throws ListFileError, also for
// a packet past the caps, found while it is read: over 1000 fields, over 10
// million values (rows times fields), a tag of over 1 MB, and for
// ReadListFile a file of over 256 MB.
BatchList ParseListFile(const QByteArray& bytes);
// Replaces `list` (structure and rows) with the file's. When the file cannot be
// read as a data packet, the list is left empty and ListFileError is thrown.
void ReadListFile(const QString& path, BatchList& list);

// UTF-8, no change log.
QByteArray SerializeListFile(const BatchList& list);
// Replaces `path` whole or not at all (ReplaceFile): a save that fails leaves
// the old file as it was. Throws ListFileError, saying the file and why.
void WriteListFile(const BatchList& list, const QString& path);

}  // namespace precifix
