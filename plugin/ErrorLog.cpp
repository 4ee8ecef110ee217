#include "ErrorLog.h"

#include "FileWrite.h"
#include "Installation.h"
#include "VisibleText.h"

#include <QDir>
#include <QFileInfo>

namespace precifix {
namespace {

// The log is read on Windows machines: every break, also those inside a
// database message (bare LF from Firebird, CR from the boxes), becomes CR LF.
QString WithCrLf(QString s) {
    // Existing pairs are reduced to LF first; otherwise the last step would turn "\r\n" into
    // "\r\r\n".
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return s;
}

QString Capped(const QString& message) {
    if (message.size() <= kMaxLoggedMessage) return message;
    qsizetype cut = kMaxLoggedMessage;
    if (message[cut - 1].isHighSurrogate()) --cut;  // not half a character
    return message.left(cut) +
           QStringLiteral(" [mensagem cortada: %1 caracteres ao todo]").arg(message.size());
}

}  // namespace

QString AppendErrorLog(const QString& configFolder, const QString& message,
                       const QString& className, const QString& focusedControl,
                       const QString& caption, const QDateTime& when) {
    const QString path = QDir(ErrorLogFolder(configFolder)).filePath(kErrorLogFileName);
    const bool exists = QFileInfo::exists(path);
    QString text;
    auto line = [&](const QString& s) { text += WithCrLf(s) + QStringLiteral("\r\n"); };
    if (exists) {
        line({});
        line(QString(62, u'-'));
    } else {
        line(QString(62, u'='));
    }
    line({});
    line(QStringLiteral("DATA/HORA............: %1")
             .arg(when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))));
    line(QStringLiteral("Tipo de Erro.........: %1").arg(className));
    line(QStringLiteral("Descrição............: %1").arg(Capped(WithVisibleControls(message))));
    line(QStringLiteral("Objeto com foco......: %1").arg(focusedControl));
    line(QStringLiteral("Módulo...............: %1").arg(caption));
    line({});

    try {
        AppendToFile(path, text.toUtf8());
    } catch (const FileWriteError& e) {
        return QString::fromUtf8(e.what());
    }
    // In a folder a group shares (the installation's log folder) every
    // member appends to the log, whoever created it.
    if (!exists && QFileInfo(QFileInfo(path).absolutePath()).permission(QFile::WriteGroup))
        QFile::setPermissions(path,
                              QFile::permissions(path) | QFile::ReadGroup | QFile::WriteGroup);
    return {};
}

}  // namespace precifix
