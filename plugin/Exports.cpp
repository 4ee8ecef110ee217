// The plug-in's exports: the host's menu texts and CallProc, which opens the
// calculation window. The binding is described in include/precifix_plugin.h.

#include "precifix_plugin.h"

#include "Installation.h"
#include "PluginWindow.h"
#include "QtUi.h"

#include <QApplication>

#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace precifix;

namespace {

// The windows CallProc opened. A closed window is hidden, not destroyed, as
// the host expects; the next CallProc frees it, outside any handler of that
// window. The others stay until the library is unloaded.
std::vector<std::unique_ptr<PluginWindow>>& Windows() {
    static std::vector<std::unique_ptr<PluginWindow>> windows;
    return windows;
}

void FreeClosedWindows() {
    std::erase_if(Windows(), [](const std::unique_ptr<PluginWindow>& w) { return w->closed(); });
}

wchar_t* NewWideString(const QString& text) {
    const std::wstring wide = text.toStdWString();
    auto* result = static_cast<wchar_t*>(std::malloc((wide.size() + 1) * sizeof(wchar_t)));
    if (!result) return nullptr;
    wide.copy(result, wide.size());
    result[wide.size()] = L'\0';
    return result;
}

QString FromHost(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

void EnsureApplication() {
    if (!QCoreApplication::instance()) {
        // A host without Qt: the plug-in brings its own application object.
        static int argc = 1;
        static char name[] = "precifix";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);  // lives as long as the process
    } else if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        throw std::runtime_error("O programa hospedeiro não permite abrir janelas");
    }
}

// A widget of this process with the handle's address, if any; else the
// handle is taken to be a native window id.
QWidget* HostWidget(uintptr_t handle) {
    if (handle == 0) return nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (reinterpret_cast<uintptr_t>(w) == handle) return w;
    return nullptr;
}

// Tells the host that the plug-in is open; a host without SetLibOpen, or one
// that fails in it, is no concern of the plug-in.
void NotifyHost(qint32 hostValue) noexcept {
    void* program = dlopen(nullptr, RTLD_NOW);
    if (!program) return;
    if (auto setLibOpen = reinterpret_cast<PrecifixSetLibOpen>(dlsym(program, "SetLibOpen"))) {
        try {
            setLibOpen(hostValue);
        } catch (...) {
        }
    }
    dlclose(program);
}

// Over the host's window when there is one: a box of no window may open
// behind it, and the user would see an empty host.
void ShowFailure(const QString& message, QWidget* host) noexcept {
    try {
        QtUi ui;
        ui.setOwner(nullptr, host);
        ui.information(message, UiPort::kInformationTitle);
    } catch (...) {
    }
}

}  // namespace

extern "C" {

wchar_t* Description(void) { return NewWideString(QStringLiteral("Precifix")); }

wchar_t* Category(void) { return NewWideString(QStringLiteral("Cálculos")); }

int32_t SelectIcon(void) { return 1; }

int32_t CategoryIcon(void) { return 1; }

void CallProc(const char* Caption, uintptr_t ParentWindow, int32_t HostValue, int32_t,
              const char* DatabaseName, const char* UserName, const char* Password, const char*) {
    QWidget* host = nullptr;
    try {
        EnsureApplication();
        FreeClosedWindows();
        host = HostWidget(ParentWindow);
        const WId native = host ? 0 : static_cast<WId>(ParentWindow);
        auto& windows = Windows();
        windows.push_back(std::make_unique<PluginWindow>(host, native, HostConfigFolder()));
        NotifyHost(HostValue);
        windows.back()->open(FromHost(Caption), FromHost(DatabaseName), FromHost(UserName),
                             FromHost(Password));
    } catch (const std::exception& failure) {
        ShowFailure(QString::fromUtf8(failure.what()), host);
    } catch (...) {
        ShowFailure(QStringLiteral("Falha desconhecida ao abrir o Precifix"), host);
    }
}

}  // extern "C"
