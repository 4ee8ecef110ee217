#pragma once

#include <QString>
#include <QStringList>

namespace precifix::demodata {

struct DemoOptions {
    QString folder;      // receives the fourteen databases and dbconfig.ini
    int products = 200;  // normal products (families), 1 to 999999
    quint32 seed = 1;
    // The demo user holds every right; the viewer holds none (not even save).
    QString user = QStringLiteral("DEMO");
    QString viewer = QStringLiteral("CONSULTA");
    QStringList protectedPromotions = {QStringLiteral("101"), QStringLiteral("102")};
};

// Creates (replacing) the thirteen store databases and the support database
// in `folder`, embedded, fills them, and writes a dbconfig.ini with their
// plain paths. Returns the database paths, the support database last.
// Throws db::DatabaseError or std::runtime_error.
QStringList CreateDemoDatabases(const DemoOptions& options);

// File name of a store's database in the demo folder ("valdor.fdb"), and of the support database.
QString StoreFileName(const QString& storeKey);
inline constexpr const char* kSupportFileName = "suporte.fdb";

}  // namespace precifix::demodata
