#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace precifix {

class UiPort;
struct Settings;
namespace db {
class Database;
}

// What the batch windows use of the calculation window that opens them.
struct BatchContext {
    UiPort& ui;
    db::Database& database;    // the window's connection, on the selected store
    const Settings& settings;  // the list folder
    QString configFolder;      // holds config_columns.ini
    // The store the calculation window's connection is on, as eLojas names it.
    std::function<QString()> selectedStore;
    // The general exception report of the calculation window.
    std::function<void(const std::exception& failure)> report;
    // The workbook imported last, remembered while the plug-in is loaded.
    QString& lastWorkbook;
    // A dry run's windows write no file: no working list, no column layout.
    bool dryRun = false;
};

}  // namespace precifix
