/*
 * Loads the plug-in and resolves its entry points in the constructor, which throws when loading or
 * any lookup fails, so a constructed object has all its pointers set. The text getters call into
 * the plug-in each time and convert what it returns.
 */
#include "PluginLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace host {
namespace {

template <class F>
F Export(void* library, const char* name) {
    auto* f = reinterpret_cast<F>(dlsym(library, name));
    if (!f) throw std::runtime_error(std::string("o plug-in não exporta ") + name);
    return f;
}

// The plug-in's texts are malloc'd wide strings the caller frees.
QString TakeWide(wchar_t* text) {
    // A null text becomes an empty string, and free accepts null as well.
    const QString result = text ? QString::fromWCharArray(text) : QString();
    std::free(text);
    return result;
}

}  // namespace

PluginLibrary::PluginLibrary(const QString& path) {
    void* library = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw std::runtime_error(std::string("não foi possível carregar o plug-in: ") + dlerror());
    // Each pointer type is taken from the plug-in header's declaration, so a changed signature
    // there carries through to the cast.
    description_ = Export<decltype(&Description)>(library, "Description");
    category_ = Export<decltype(&Category)>(library, "Category");
    selectIcon_ = Export<decltype(&SelectIcon)>(library, "SelectIcon");
    categoryIcon_ = Export<decltype(&CategoryIcon)>(library, "CategoryIcon");
    callProc_ = Export<decltype(&CallProc)>(library, "CallProc");
}

QString PluginLibrary::description() const { return TakeWide(description_()); }

QString PluginLibrary::category() const { return TakeWide(category_()); }

}  // namespace host
