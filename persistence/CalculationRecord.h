#pragma once

#include "Database.h"
#include "PriceSet.h"

#include <QDateTime>
#include <QString>

#include <map>

namespace precifix {

class SheetControls;

// The calculation records of a store database: table Calculo keeps the
// latest calculation of each product, log_calculo one line (code, user, date
// and time) for every calculation, from which loading shows who calculated a
// product last.
class CalculationRecord {
public:
    // `userName` is the signed-in user's, set when the window opens.
    CalculationRecord(db::Database& db, const SheetControls& fields, const QString& userName);

    // Reads what the records of one save share: the time of the save and the
    // sheet's purchase data, rates and dollar quotes.
    void ReadSheet();
    // Upserts the record of `code` with the prices and cost of `prices` and
    // what ReadSheet read, and adds its history line, both in one
    // transaction (the caller's, when it runs in one). Code 0 writes nothing.
    void SaveCalculationRecord(qint64 code, const PriceSet& prices);

private:
    // Whether a trigger of the database itself writes log_calculo for every
    // Calculo row; the plug-in then leaves the line to it. Asked once per
    // database.
    bool historyKeptByDatabase();

    db::Database& db_;
    const SheetControls& fields_;
    const QString& userName_;
    QDateTime when_;
    db::Params sheetValues_;
    std::map<QString, bool> keptByDatabase_;  // by database name
};

}  // namespace precifix
