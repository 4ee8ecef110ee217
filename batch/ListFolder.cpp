/*
 * Resolves the configured list folder to an absolute path, a relative setting counting from the
 * current directory, and creates the folder before giving out the working list's path.
 */
#include "ListFolder.h"

#include <QDir>

#include <stdexcept>

namespace precifix {

QString ListFolderPath(const Settings& settings) {
    return QDir(settings.listFolder).absolutePath();
}

QString EnsureListFolder(const Settings& settings) {
    const QString folder = ListFolderPath(settings);
    // mkpath() also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw std::runtime_error(
            QString("Não foi possível criar a pasta %1").arg(folder).toStdString());
    return folder;
}

QString WorkingListPath(const Settings& settings) {
    return QDir(EnsureListFolder(settings)).filePath(kWorkingListName);
}

}  // namespace precifix
