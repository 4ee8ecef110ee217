#pragma once

#include "BatchRunReport.h"
#include "ExitStatus.h"

#include <QString>
#include <QTextStream>

#include <optional>

namespace precifix {

class Form;
class ScriptedUi;
class TFormPrincipal;

// What an unattended batch run is asked to do.
struct BatchRequest {
    QString list;   // a list file (.xml), or a workbook imported by config_columns.ini
    QString store;  // the store to pick in eLojas; empty keeps the window's own
    bool dryRun = false;
    bool priceOnly = false;            // "Não calcular"
    bool allowNegativeProfit = false;  // "Permitir Lucro Negavito"
};

// "Automático" without anybody at the window: the clerk's steps in the
// calculation window and the batch window — the store, the list opened or
// imported, the check boxes, "Executar", Yes to the confirmation, the result
// window closed — with each line's outcome and the run's summary printed as
// the run goes. Every box shown is printed too.
class UnattendedBatch {
public:
    // Prints the boxes shown from now on.
    UnattendedBatch(ScriptedUi& ui, QTextStream& out, QTextStream& err);

    int run(TFormPrincipal& window, const BatchRequest& request);

private:
    void modal(Form& window);
    void executeList(Form& lote);
    void printLine(const BatchLineReport& line);
    int printEnd();

    ScriptedUi& ui_;
    QTextStream& out_;
    QTextStream& err_;
    const BatchRequest* request_ = nullptr;
    int batchWindows_ = 0;
    bool confirmRun_ = false;  // "Executar" clicked: Yes to the next question
    QString refusal_;          // why the request could not be run
    int refusalStatus_ = exit_status::kUsage;
    QString store_;           // the run's store, as the lists name it
    bool emptyList_ = false;  // the window held no line of the store
    std::optional<BatchRunReport> end_;
};

}  // namespace precifix
