#pragma once

#include "Settings.h"

#include <QString>

namespace precifix {

// The folder of the list files, from the installation settings, as an
// absolute path; the file dialogs start there.
QString ListFolderPath(const Settings& settings);
// The same folder, created when missing. Throws std::runtime_error when it
// cannot be.
QString EnsureListFolder(const Settings& settings);

// The working list the batch window writes on every close and the automatic
// run reads back; the folder is created when missing.
inline constexpr const char* kWorkingListName = "CalcTemp.xml";
QString WorkingListPath(const Settings& settings);

}  // namespace precifix
