/*
 * Passes each default as the fallback of its own key, so the list folder under the user's home has
 * to be set before the ini file is read.
 */
#include "Settings.h"

#include "IniFile.h"

#include <QDir>

namespace precifix {

Settings Settings::Load(const QString& configFolder) {
    Settings s;
    s.listFolder = QDir::home().filePath("ListaCalculo");
    const IniFile ini = IniFile::Load(QDir(configFolder).filePath(kFileName));
    s.serverHost = ini.readString("Precifix", "ServerHost", s.serverHost);
    s.charset = ini.readString("Precifix", "Charset", s.charset);
    s.listFolder = ini.readString("Precifix", "ListFolder", s.listFolder);
    return s;
}

}  // namespace precifix
