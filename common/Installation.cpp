#include "Installation.h"

#include <QDir>
#include <QFileInfo>

namespace precifix {
namespace {

// The running program's file, whether or not an application object exists yet.
QFileInfo Program() { return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))); }

QString FromEnvironment() {
    const QString folder = qEnvironmentVariable(kConfigFolderVariable);
    return folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

}  // namespace

bool RunsInstalled() {
    static const bool installed = [] {
        const QString tree = QDir(QStringLiteral(PRECIFIX_BUILD_TREE)).canonicalPath();
        const QString program = Program().canonicalFilePath();
        return tree.isEmpty() || !program.startsWith(tree + u'/');
    }();
    return installed;
}

QString ConfigFolder(const QString& named) {
    if (!named.isEmpty()) return QDir(named).absolutePath();
    if (const QString folder = FromEnvironment(); !folder.isEmpty()) return folder;
    return RunsInstalled() ? QString::fromLatin1(kInstalledConfigFolder) : Program().absolutePath();
}

QString HostConfigFolder() {
    const QString folder = FromEnvironment();
    return folder.isEmpty() ? Program().absolutePath() : folder;
}

QString ErrorLogFolder(const QString& configFolder) {
    if (!RunsInstalled()) return configFolder;
    if (QFileInfo(QString::fromLatin1(kInstalledLogFolder)).isDir())
        return QString::fromLatin1(kInstalledLogFolder);
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!state.isEmpty()) {
        const QString folder = QDir(state).filePath(QStringLiteral("precifix"));
        if (QDir().mkpath(folder)) return folder;
    }
    return configFolder;
}

}  // namespace precifix
