#pragma once

#include "precifix_plugin.h"

#include <QString>

namespace host {

// The plug-in library as a host ERP loads it: by path, its five exports
// looked up by name. It stays loaded as long as the program runs, since the
// windows it opens live until it is unloaded.
class PluginLibrary {
public:
    explicit PluginLibrary(const QString& path);  // throws std::runtime_error

    QString description() const;
    QString category() const;
    int selectIcon() const { return selectIcon_(); }
    int categoryIcon() const { return categoryIcon_(); }
    decltype(&CallProc) callProc() const { return callProc_; }

private:
    decltype(&Description) description_ = nullptr;
    decltype(&Category) category_ = nullptr;
    decltype(&SelectIcon) selectIcon_ = nullptr;
    decltype(&CategoryIcon) categoryIcon_ = nullptr;
    decltype(&CallProc) callProc_ = nullptr;
};

}  // namespace host
