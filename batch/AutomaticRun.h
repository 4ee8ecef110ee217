#pragma once

#include "BatchRunReport.h"
#include "RunWindow.h"

#include <QString>

#include <exception>
#include <functional>

namespace precifix {

class BatchList;
class LineWrites;
struct ListLine;
struct BatchContext;

// "Automático" (Button5) of the calculation window: the batch list window,
// opened modally for the selected store; on "Executar" and a confirmation
// every line of its list priced and saved through the sheet as a clerk would
// (or, in price-only mode, its prices written directly), each line marked
// "SIM" or "NÃO" with what it wrote and why (Motivo), the list with the
// outcomes written to the working list file and shown again. Each line is
// read and checked before it writes anything: a line with a value no store
// may take, or of another store, writes nothing and the run goes on; a
// database failure ends the run at its line.
class AutomaticRun {
public:
    explicit AutomaticRun(RunWindow window) : window_(std::move(window)) {}

    void wire();
    void Button5Click();

    // A dry run takes every step of a run but its writes: lines are loaded,
    // calculated and checked as the save checks them, and marked as the run
    // would mark them; no database write is made, no outcome list written
    // and no result window shown. Whoever asks for one also points the
    // window's connection at the databases read-only.
    bool dryRun = false;

    // For a run nobody watches: each line as it ends, and the run's end.
    std::function<void(const BatchLineReport&)> onLine;
    std::function<void(const BatchRunReport&)> onEnd;

private:
    struct Options {
        QString store;           // the store the run prices in, as the lists name it
        bool priceOnly = false;  // "Não calcular"
        bool allowNegativeProfit = false;
        bool calculatePrices = false;
    };

    BatchContext batchContext();
    // Every line in list order; the failure that stopped the run, if one did.
    std::exception_ptr runLines(BatchList& list, const Options& options, BatchRunReport& report);
    // One line, its outcome in `report` as far as it got: a line that fails
    // leaves there what it committed before the failure.
    void runLine(BatchList& list, int row, const Options& options, LineWrites& writes,
                 BatchLineReport& report);
    // The two ways of pricing a line; true when the line counts as saved.
    bool calculate(BatchList& list, int row, const ListLine& line, const Options& options,
                   LineWrites& writes, BatchLineReport& report);
    bool priceOnly(const ListLine& line, LineWrites& writes, BatchLineReport& report);
    // "<doing> o código C registro N/M" under the sheet, painted at once.
    void showProgress(const QString& doing, const BatchLineReport& line);
    // The outcomes: from the working list when the run wrote it, else as the
    // run holds them.
    void showResults(const BatchList& outcomes, const QString& listFile);

    RunWindow window_;
    // The run lets the window repaint between lines: a click that gets
    // through meanwhile must not start a second run inside it.
    bool running_ = false;
};

// The store code as the batch lists write it, its key in the store table:
// "TIBAÇUNA" as "TIBACUNA" and "SOLIMBAG" as "SOLIMBA".
QString BatchStoreCode(const QString& storeCode);

}  // namespace precifix
