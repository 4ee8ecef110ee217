#pragma once

#include "PluginLibrary.h"

#include <QMainWindow>
#include <QPointer>

#include <optional>

class QLabel;

namespace host {

// What the host hands the plug-in when it opens it.
struct Connection {
    QString caption;
    QString database;
    QString user;
    QString password;
};

// The demo host's main window: a menu listing the plug-in under its
// category, and the area its window opens in.
class HostWindow final : public QMainWindow {
public:
    HostWindow(const PluginLibrary& plugin, Connection connection);

    // Opens the plug-in in the window's area, as its menu entry does.
    void openPlugin();

    // Called back by the plug-in through the host's export SetLibOpen.
    void pluginOpened(int hostValue);

    // Whether the plug-in's window is up in the window's area.
    bool pluginShown() const;
    // Whether the last opening failed.
    bool pluginFailed() const { return failed_; }

private:
    void showFailure(const QStringList& messages);

    const PluginLibrary& plugin_;
    Connection connection_;
    QWidget* area_;
    QPointer<QLabel> failure_;  // where the plug-in's window should be
    int opened_ = 0;
    std::optional<int> notified_;  // what SetLibOpen was called with at the last opening
    bool failed_ = false;
};

}  // namespace host
