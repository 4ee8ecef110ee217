#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace precifix {

// A file that could not be written: its path and the system's reason. The
// message says both, and whether the file was left as it was.
class FileWriteError final : public std::runtime_error {
public:
    FileWriteError(QString path, QString reason, bool leftAsItWas = true);
    const QString& path() const { return path_; }
    const QString& reason() const { return reason_; }

private:
    QString path_;
    QString reason_;
};

// Every file the program writes goes through these two: a full disk, a
// quota or a lost share must never leave half a file behind. A failure is
// also told on standard error, for whoever runs the program from a shell.

// Replaces the file at `path` with `bytes`, whole or not at all: the bytes go
// to a new file beside it, each write, the flush and the sync to disk are
// checked, and only then does the new file take the old one's name. Throws
// FileWriteError; the old file (or its absence) stays as it was.
void ReplaceFile(const QString& path, const QByteArray& bytes);

// Appends `bytes` to the file at `path` (creating it), whole or not at all: a
// failed append cuts the file back to its length before, and removes a file it
// created. Throws FileWriteError.
void AppendToFile(const QString& path, const QByteArray& bytes);

}  // namespace precifix
