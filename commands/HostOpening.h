#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <memory>

namespace precifix {

class TFormPrincipal;
class UiPort;

// What the host hands the plug-in when it opens the calculation window.
struct HostLogin {
    QString configFolder;  // stands for the host executable's folder
    QString caption;
    QString database;  // the main store's database
    QString user;
    QString password;
};

// Opens the calculation window without a display as the host's CallProc
// does: created, opened on the host's database and activated. `prepare` runs
// on the new window before it connects. Any failure while it opens is shown
// in an information box, as CallProc shows it, kept in `failure` when given,
// and gives nullptr.
std::unique_ptr<TFormPrincipal> OpenAsHost(
    UiPort& ui, const HostLogin& login,
    const std::function<void(TFormPrincipal&)>& prepare = nullptr,
    std::exception_ptr* failure = nullptr);

}  // namespace precifix
