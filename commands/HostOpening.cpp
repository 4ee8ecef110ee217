/*
 * Builds, prepares and opens the window inside one try block, so a standard exception from any of
 * the three steps is reported the same way and the half-opened window is destroyed on return.
 */
#include "HostOpening.h"

#include "UPrecifix.h"
#include "UiPort.h"

namespace precifix {

std::unique_ptr<TFormPrincipal> OpenAsHost(UiPort& ui, const HostLogin& login,
                                           const std::function<void(TFormPrincipal&)>& prepare,
                                           std::exception_ptr* failure) {
    std::unique_ptr<TFormPrincipal> window;
    try {
        window = std::make_unique<TFormPrincipal>(ui, login.configFolder);
        if (prepare) prepare(*window);
        window->Open(login.caption, login.database, login.user, login.password);
    } catch (const std::exception& e) {
        if (failure) *failure = std::current_exception();
        ui.information(QString::fromUtf8(e.what()), UiPort::kInformationTitle);
        return nullptr;
    }
    // Outside the try block: a failure during activation reaches the caller instead of the
    // information box.
    window->form().activate();
    return window;
}

}  // namespace precifix
