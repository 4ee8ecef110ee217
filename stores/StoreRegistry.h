#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace precifix {

namespace db {
class Database;
}

// One row of the store table: the code shown in `eLojas`, the dbconfig.ini
// key that holds its database, and the built-in path used without the key.
struct StoreEntry {
    QString code;
    QString key;
    QString defaultPath;  // after "<server host>:"
};

// The thirteen stores and the support database, and where their databases
// are: read from dbconfig.ini in the configuration folder (the host
// executable's folder in an installation).
class StoreRegistry {
public:
    static constexpr const char* kFileName = "dbconfig.ini";
    static constexpr const char* kSection = "DB";

    // The stores in the order of the items of `eLojas`; VALDOR, the head store, first.
    static const std::vector<StoreEntry>& Stores();
    static QStringList StoreCodes();
    static const StoreEntry& Support();
    // The keys in the order the file is read.
    static const QStringList& ReadOrder();

    // serverHost: host of the built-in default connection strings (a setting).
    explicit StoreRegistry(QString serverHost = QStringLiteral("localhost"));

    // Reads dbconfig.ini from `configFolder`. Without the file the paths keep
    // what they held (empty at first); a key the file lacks takes its built-in
    // default. Throws std::runtime_error when the file exists but cannot be read.
    void ReadStorePaths(const QString& configFolder);

    // The database path of a store code (exact, case-sensitive); empty for an
    // unknown code or before the file was read.
    QString StorePath(const QString& code) const;
    QString SupportPath() const { return supportPath_; }

    // Points `db` at the database of the store selected in `eLojas` (its
    // item index and text): nothing without a selection; a text that names no
    // store reconnects to the database it was on. Connection failures throw,
    // leaving `db` disconnected.
    void SwitchToStore(db::Database& db, int selectedIndex, const QString& storeText) const;

    // The store pick of `eLojas`: switches when the text differs from the
    // current store code or the connection is down, then makes it the current
    // one. A failed switch clears the current store code. Returns whether it
    // switched.
    bool PickStore(db::Database& db, int selectedIndex, const QString& storeText,
                   QString& currentStoreCode) const;

private:
    QString serverHost_;
    std::vector<QString> paths_;  // parallel to Stores()
    QString supportPath_;
};

}  // namespace precifix
