#pragma once

#include "PriceRule.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace precifix {

// What one line of an automatic run came to, as the run leaves it.
struct BatchLineReport {
    int line = 0;  // from 1
    int lines = 0;
    qint64 code = 0;
    bool saved = false;  // marked "SIM"
    QString why;         // for a line marked "NÃO": why nothing was saved
    // The line's writes besides its prices: flags, table row removed,
    // quantities, batch mark.
    QStringList wrote;
    std::optional<SixPrices> prices;     // the prices saved
    std::optional<double> profit, cost;  // Lucro and CustoSaida of a calculated line
};

// The end of an automatic run.
struct BatchRunReport {
    bool dryRun = false;
    bool started = false;
    QString notStarted;  // why the run did not start
    int lines = 0;
    int saved = 0;
    int refused = 0;    // lines the run reached and marked "NÃO"
    int failed = 0;     // the line a failure stopped the run at, and the lines after it
    int stoppedAt = 0;  // that line, from 1; 0 when the run reached its end
    qint64 stoppedCode = 0;
    QString failure;   // the failure's message
    QString listFile;  // where the outcomes were written; empty when none was
};

}  // namespace precifix
