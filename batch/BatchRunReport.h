#pragma once

#include "PriceRule.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace precifix {

// What one line of an automatic run came to, as the run leaves it.
struct BatchLineReport {
    int line = 0;  // from 1
    int lines = 0;
    qint64 code = 0;
    bool saved = false;  // marked "SIM"
    QString why;         // for a line marked "NÃO": why its prices were not saved
    // What the line committed besides its prices: flags, table row removed,
    // quantities, table row marked.
    QStringList wrote;
    std::optional<SixPrices> prices;     // the prices saved
    std::optional<double> profit, cost;  // Lucro and CustoSaida of a calculated line

    // The line's outcome in words, as its Motivo and its printed line give it:
    // what was written and, for a line marked "NÃO", why the rest was not
    // ("lucro não positivo; gravado só: flags", "...; nada gravado"); a dry
    // run's line says what would be written.
    QString outcome(bool dryRun) const;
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
    QString failure;  // the failure's message
    // The working list the outcomes were written to (empty for a dry run,
    // which writes none), and why they could not be, when they were not.
    QString listFile;
    QString listFileFailure;
    // What the batch window left out of the list: the import's notices, and
    // the lines of other stores by store (the import's, and the list's own
    // lines whose Empresa is not the run's store).
    int importNotices = 0;
    std::map<QString, int> otherStores;
};

}  // namespace precifix
