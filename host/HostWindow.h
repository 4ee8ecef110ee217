#pragma once

#include "PluginLibrary.h"

#include <QMainWindow>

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

private:
    const PluginLibrary& plugin_;
    Connection connection_;
    QWidget* area_;
    int opened_ = 0;
};

}  // namespace host
