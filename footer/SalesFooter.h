#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace precifix {

class Control;
class FooterGrid;
class Form;
class SheetControls;
struct SheetSession;
namespace db {
class Database;
}

// The footer under the sheet: a year of sales of the product's family in
// one store, its last arrival and stock, the promotional code links, and the
// general footer "Rodapé Geral" with one block per store. Every figure lives
// in the footer's captions; the connection is pointed at the footer's store
// for a refresh and back afterwards.
class SalesFooter {
public:
    // The database path of a store code: the window's store registry.
    using StorePathOf = std::function<QString(const QString& storeCode)>;

    SalesFooter(const SheetSession& session, StorePathOf storePath);

    // The store radio buttons' mouse-up, the links, Button7's click and key.
    void wire();

    // Selects a store's radio button without refreshing (a program's tick is
    // not the user's mouse-up).
    void SelectStore(const QString& storeCode);

    void ShowStoreFooter();
    // Fills the footer from whatever database the connection is on.
    void CollectFooter();
    void LoadCodeInfo();
    bool IsInPromotionTable(qint64 code);
    void Button7Click();
    void Button7KeyPress(QChar& key);
    // Any link of a table, in the footer or in a block: the footer's link
    // says which code.
    void LinkClick(const Control& footerLink);

private:
    struct Arrival {
        QDate data;
        qint64 estoqueAnterior = 0;
        QString note;  // the supplier, or the entry's note
        QString quant;
    };

    bool productOnSheet() const;
    qint64 referenceCode() const;
    // Adds the store's sales to the grid; the caller shows it.
    void collectSales(qint64 reference, FooterGrid& grid);
    std::optional<Arrival> readArrival(qint64 reference);
    void showArrival(const std::optional<Arrival>& arrival);
    void collectAllStores();
    void progress(const QString& text);
    QString selectedStore() const;

    Form& form_;
    const SheetControls& fields_;
    db::Database& db_;
    StorePathOf storePath_;
    bool selecting_ = false;
};

}  // namespace precifix
