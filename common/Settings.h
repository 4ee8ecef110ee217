#pragma once

#include <QString>

namespace precifix {

// Installation settings, read from precifix.ini in the configuration folder
// (the folder that stands for the host executable's folder), section
// [Precifix]. Every key is optional; the defaults suit a single workstation.
//
//   ServerHost  host of the built-in store connection strings   (localhost)
//   Charset     connection character set of the store databases (UTF8)
//   ListFolder  folder of the batch list files       (~/ListaCalculo)
struct Settings {
    QString serverHost = QStringLiteral("localhost");
    QString charset = QStringLiteral("UTF8");
    QString listFolder;  // absolute; defaults to ListaCalculo in the user's home

    static constexpr const char* kFileName = "precifix.ini";
    // A missing file gives the defaults.
    static Settings Load(const QString& configFolder);
};

}  // namespace precifix
