#pragma once

#include <QString>

namespace precifix {

// Where a program finds its configuration and writes its error log. A
// program is installed unless it runs from the build folder it was built in.
inline constexpr const char* kConfigFolderVariable = "PRECIFIX_CONFIG_DIR";
inline constexpr const char* kInstalledConfigFolder = "/etc/precifix";
inline constexpr const char* kInstalledLogFolder = "/var/log/precifix";

bool RunsInstalled();

// The folder of dbconfig.ini, precifix.ini and config_columns.ini for a
// command: `named` (its --config-dir) when given, else PRECIFIX_CONFIG_DIR,
// else /etc/precifix for an installed command, else the program's own folder.
QString ConfigFolder(const QString& named = {});

// The same folder for the plug-in inside a host: PRECIFIX_CONFIG_DIR, else
// the host executable's folder (the host ERP keeps dbconfig.ini beside it).
QString HostConfigFolder();

// The folder of OrvekError.log: for an installed program /var/log/precifix
// where the package made it, else $XDG_STATE_HOME/precifix (made when
// missing); else, and for a program run from its build folder, the
// configuration folder.
QString ErrorLogFolder(const QString& configFolder);

}  // namespace precifix
