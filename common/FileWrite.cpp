#include "FileWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace precifix {
namespace {

QString Message(const QString& path, const QString& reason, bool leftAsItWas) {
    QString text = QString("Não foi possível gravar %1: %2").arg(path, reason);
    return text + (leftAsItWas ? "; o arquivo ficou como estava." : ".");
}

[[noreturn]] void Fail(const QString& path, QString reason, bool leftAsItWas = true) {
    if (reason.trimmed().isEmpty()) reason = QStringLiteral("erro desconhecido");
    const FileWriteError error(QFileInfo(path).absoluteFilePath(), reason, leftAsItWas);
    std::fprintf(stderr, "precifix: %s\n", error.what());
    std::fflush(stderr);
    throw error;
}

// Every byte, also when the system takes them in parts; the reason when it
// stops taking them, empty when all were written.
QString WriteAll(QFileDevice& file, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            const QString reason = file.errorString();
            return reason.isEmpty() || file.error() == QFileDevice::NoError
                       ? QString("a gravação parou em %1 de %2 bytes").arg(done).arg(bytes.size())
                       : reason;
        }
        done += n;
    }
    return {};
}

}  // namespace

FileWriteError::FileWriteError(QString path, QString reason, bool leftAsItWas)
    : std::runtime_error(Message(path, reason, leftAsItWas).toStdString()),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

void ReplaceFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Unbuffered, so a write the disk refuses fails at the write: a buffered
    // one fails only at the flush inside commit(), which still renames an
    // empty file over the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) Fail(path, file.errorString());
    QString reason = WriteAll(file, bytes);
    if (reason.isEmpty() && !file.flush()) reason = file.errorString();
    if (!reason.isEmpty()) {
        file.cancelWriting();
        Fail(path, reason);
    }
    // commit() syncs the new file to disk before it takes the old one's name.
    if (!file.commit()) Fail(path, file.errorString());
}

void AppendToFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    const bool existed = file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        Fail(path, file.errorString());
    const qint64 before = file.size();
    QString reason = WriteAll(file, bytes);
    if (reason.isEmpty() && !file.flush()) reason = file.errorString();
    // A disk that takes the bytes into its cache may still refuse them.
    if (reason.isEmpty() && ::fsync(file.handle()) != 0)
        reason = QString::fromLocal8Bit(std::strerror(errno));
    if (reason.isEmpty()) return;
    // Half a record would read as the start of the next one.
    const bool undone = existed ? file.resize(before) : file.remove();
    file.close();
    Fail(path, reason, undone);
}

}  // namespace precifix
