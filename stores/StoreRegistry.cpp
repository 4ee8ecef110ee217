/*
 * Maps store codes to database paths and moves a connection between them. ReadStorePaths fills
 * paths_, which runs parallel to Stores(), so a store's position in that list is also the index of
 * its path. PickStore is the entry that remembers the current store and skips needless switches;
 * it relies on SwitchToStore for the actual change.
 */
#include "StoreRegistry.h"

#include "Database.h"
#include "IniFile.h"

#include <QDir>

#include <optional>

namespace precifix {

namespace {

// The position of a store code (exact, case-sensitive) in Stores().
std::optional<size_t> IndexOf(const QString& code) {
    const auto& stores = StoreRegistry::Stores();
    for (size_t i = 0; i < stores.size(); ++i)
        if (stores[i].code == code) return i;
    return std::nullopt;
}

}  // namespace

// Code and key can differ: SOLIMBAG is looked up in the ini file as SOLIMBA, and TIBAÇUNA under a
// key without the cedilla. Compare user text with the code and ini entries with the key.
const std::vector<StoreEntry>& StoreRegistry::Stores() {
    static const std::vector<StoreEntry> stores = {
        {"VALDOR", "VALDOR", "d:\\orvek\\dados\\orvek.fdb"},
        {"RUVEX", "RUVEX", "d:\\orvek\\lojas\\braveloi\\dados\\orvek.fdb"},
        {QStringLiteral("TIBAÇUNA"), "TIBACUNA", "d:\\orvek\\lojas\\tibacuna\\dados\\orvek.fdb"},
        {"CORVELO", "CORVELO", "d:\\orvek\\lojas\\corvelo\\dados\\orvek.fdb"},
        {"SOLIMBAG", "SOLIMBA", "d:\\orvek\\lojas\\solimbag\\dados\\orvek.fdb"},
        {"ARUNDA", "ARUNDA", "d:\\orvek\\lojas\\arunda\\dados\\orvek.fdb"},
        {"PEDALUX", "PEDALUX", "d:\\orvek\\lojas\\pedalux\\dados\\orvek.fdb"},
        {"KX-SOLIMBA", "KX-SOLIMBA", "d:\\orvek\\lojas\\kx-solimba\\dados\\orvek.fdb"},
        {"KX-PIRAVA", "KX-PIRAVA", "d:\\orvek\\lojas\\kx-pirava\\dados\\orvek.fdb"},
        {"KXM-1", "KXM-1", "d:\\orvek\\lojas\\kxm-1\\dados\\orvek.fdb"},
        {"KXN-1", "KXN-1", "d:\\orvek\\lojas\\kxn-1\\dados\\orvek.fdb"},
        {"TRAVONA", "TRAVONA", "d:\\orvek\\lojas\\travona\\dados\\orvek.fdb"},
        {"MUTIRA", "MUTIRA", "d:\\orvek\\lojas\\mutira\\dados\\orvek.fdb"},
    };
    return stores;
}

QStringList StoreRegistry::StoreCodes() {
    QStringList codes;
    for (const StoreEntry& s : Stores()) codes << s.code;
    return codes;
}

// Kept outside Stores() with an empty code, so it never appears among the store codes.
const StoreEntry& StoreRegistry::Support() {
    static const StoreEntry support{QString(), "SUPORTE", "d:\\orvek\\dados\\orveksuporte.fdb"};
    return support;
}

// These are ini keys, not store codes. A store whose key is absent here would never have its path
// read.
const QStringList& StoreRegistry::ReadOrder() {
    static const QStringList order = {"SUPORTE",   "VALDOR",  "SOLIMBA", "TIBACUNA", "CORVELO",
                                      "ARUNDA",    "PEDALUX", "KXM-1",   "RUVEX",    "KX-SOLIMBA",
                                      "KX-PIRAVA", "KXN-1",   "TRAVONA", "MUTIRA"};
    return order;
}

StoreRegistry::StoreRegistry(QString serverHost)
    : serverHost_(std::move(serverHost)), paths_(Stores().size()) {}

void StoreRegistry::ReadStorePaths(const QString& configFolder) {
    const QString file = QDir(configFolder).filePath(kFileName);
    // Without the file every path stays empty, and the defaults are not applied either.
    if (!QFileInfo::exists(file)) return;
    const IniFile ini = IniFile::Load(file);
    const QString section = QString::fromLatin1(kSection);
    // The fallback joins host and default path with a colon: host "srv" gives VALDOR
    // "srv:d:\orvek\dados\orvek.fdb".
    auto read = [&](const StoreEntry& entry) {
        return ini.readString(section, entry.key, serverHost_ + u':' + entry.defaultPath);
    };
    const auto& stores = Stores();
    for (const QString& key : ReadOrder()) {
        if (key == Support().key) {
            supportPath_ = read(Support());
            continue;
        }
        // Reading follows ReadOrder(), but the result is stored at the position in Stores(), which
        // keeps paths_ aligned with it.
        for (size_t i = 0; i < stores.size(); ++i) {
            if (stores[i].key == key) paths_[i] = read(stores[i]);
        }
    }
}

// An unknown code and a store whose path was not read both give an empty string.
QString StoreRegistry::StorePath(const QString& code) const {
    const std::optional<size_t> i = IndexOf(code);
    return i ? paths_[*i] : QString();
}

void StoreRegistry::SwitchToStore(db::Database& db, int selectedIndex,
                                  const QString& storeText) const {
    // A negative index means nothing is selected in the combo, and the connection is left alone.
    if (selectedIndex < 0) return;
    // A text that names no store keeps the database the connection is on.
    const std::optional<size_t> i = IndexOf(storeText);
    const QString name = i ? paths_[*i] : db.databaseName();
    db.switchTo(name);
}

bool StoreRegistry::PickStore(db::Database& db, int selectedIndex, const QString& storeText,
                              QString& currentStoreCode) const {
    // A connection that is down is on no store, whatever was remembered; and a
    // failed switch forgets the remembered store, so the next pick, even of
    // the store it was on before, switches again.
    const bool switching = storeText != currentStoreCode || !db.connected();
    if (switching) {
        try {
            SwitchToStore(db, selectedIndex, storeText);
        } catch (...) {
            // Cleared before rethrowing, so the caller still sees the error.
            currentStoreCode.clear();
            throw;
        }
    }
    // Reached only when no switch threw; the result tells the caller whether the store differed or
    // the connection was down.
    currentStoreCode = storeText;
    return switching;
}

}  // namespace precifix
