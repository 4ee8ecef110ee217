/*
 * Works through a list of products unattended, saving each line's flags, quantities and prices.
 * Button5Click takes the list and options from a modal window, runs the lines, writes the outcomes
 * to a list file and shows them. Each line goes either through the calculation sheet, as if typed
 * by hand, or straight to the store with prices alone. All store writes of a line pass through a
 * LineWrites object, which a dry run swaps for another. A refused line lets the run go on; an
 * exception ends it, and the remaining lines are marked "NÃO".
 */
#include "AutomaticRun.h"

#include "BatchContext.h"
#include "BatchList.h"
#include "FamilyTables.h"
#include "Keys.h"
#include "LineWrites.h"
#include "ListFile.h"
#include "ListFolder.h"
#include "NumberText.h"
#include "PriceFields.h"
#include "StoreRegistry.h"
#include "ULote.h"
#include "UPrecifix.h"
#include "UiPort.h"

#include <QScopeGuard>

#include <algorithm>
#include <stdexcept>

namespace precifix {
namespace {

const QString kSim = QStringLiteral("SIM");
const QString kNao = QStringLiteral("NÃO");

QString NovoPreco(int slot) { return QStringLiteral("NovoPreco%1").arg(slot); }
QString Preco(int slot) { return QStringLiteral("Preco%1").arg(slot); }

// Why a line the save refused stays "NÃO".
QString RefusalWhy(SaveRefusal refusal) {
    // The two refusals named here have no text in SaveRefusalMessage, so they get their own. In
    // the others the carriage return of the box text becomes a space, which keeps the reason on
    // one line.
    switch (refusal) {
        case SaveRefusal::SaveDisabled:
            return QStringLiteral("gravação desabilitada");
        case SaveRefusal::SaveRunning:
            return QStringLiteral("outra gravação em andamento");
        default:
            return QStringLiteral("gravação recusada: ") +
                   SaveRefusalMessage(refusal).replace(u'\r', u' ');
    }
}

// A line's code for its report, also when the line cannot be read.
qint64 CodeOf(const BatchList& list, int row) {
    try {
        return list.asInteger(row, "Codigo");
    } catch (const std::exception&) {
        // Runs while a failure is being reported, possibly one caused by this very code, so an
        // unreadable code becomes 0 instead of throwing again.
        return 0;
    }
}

}  // namespace

QString BatchStoreCode(const QString& storeCode) {
    // The lists name a store by its dbconfig.ini key, spelt without accents.
    for (const StoreEntry& store : StoreRegistry::Stores())
        if (store.code == storeCode) return store.key;
    return storeCode;
}

void AutomaticRun::wire() {
    window_.form()["Button5"].onClick = [this] { Button5Click(); };
}

BatchContext AutomaticRun::batchContext() {
    return {window_.ui(),
            window_.AIBOrvek(),
            window_.settings(),
            window_.configFolder(),
            [this] { return window_.currentStoreCode(); },
            [this](const std::exception& failure) { window_.ReportException(failure); },
            lastWorkbook_,
            dryRun};
}

void AutomaticRun::Button5Click() {
    // showProgress processes pending events during the run, so a second click can arrive here
    // before the first has ended.
    if (running_) return;
    running_ = true;
    Form& form = window_.form();
    ModuleFlags& flags = window_.flags();
    UiPort& ui = window_.ui();
    // However the click ends, a product loaded by hand afterwards takes every
    // step a batch run skips.
    const auto end = qScopeGuard([&] {
        flags.batch = false;
        running_ = false;
    });
    flags.batch = true;
    const QString store = BatchStoreCode(form["eLojas"].text());
    BatchList list;
    Options options;
    bool requested = false;
    {
        // The window lives only in this block: the list and the options are taken out of it before
        // it is destroyed, and the run works on those.
        TFrmLote lote(batchContext());
        lote.storeCode = store;
        lote.form()["btCalcular"].setEnabled(false);
        lote.CalculatePrices = false;
        ui.showModal(lote.form());
        list = lote.list();
        requested = lote.RunRequested;
        options = {lote.naoCalcular(), lote.lucroNegativo(), lote.CalculatePrices};
    }

    BatchRunReport report;
    report.dryRun = dryRun;
    report.lines = list.rowCount();
    // Every early exit below goes through here, so onEnd is told the reason and report.started
    // stays false.
    const auto notStarted = [&](const QString& why) {
        form.setFocus("eCodigo");
        report.notStarted = why;
        if (onEnd) onEnd(report);
    };
    if (list.isEmpty() || !requested) {
        notStarted(list.isEmpty() ? "a lista está vazia" : "a lista foi fechada sem executar");
        return;
    }
    const QString count = QString::number(list.rowCount());
    if (!ui.question(options.priceOnly
                         ? "Deseja apena atualizar os preços de todos os " + count + " itens?"
                         : "Deseja calcular todos os " + count + " itens?",
                     "Confirmação", false)) {
        notStarted("a execução não foi confirmada");
        return;
    }
    // store has already been through BatchStoreCode, so it is spelt as the lists spell it;
    // comparing the text of eLojas directly would reject a store whose list key differs from its
    // code.
    if (list.asString(0, "Empresa") != store) {
        ui.information("Cálculo não realizado.");
        notStarted("a primeira linha é de outra loja");
        return;
    }

    // From here the sheet works unattended; what the run changes on it comes
    // back however the run ends.
    form["eRodape"].setChecked(false);
    window_.setAutomaticRun(true);
    report.started = true;
    // Undoes what the run leaves on the sheet, including btGravar, which calculate enables for
    // each save.
    const auto restore = [&] {
        form["btGravar"].setEnabled(false);
        window_.setAutomaticRun(false);
        form["eRodape"].setChecked(true);
        form.setFocus("eCodigo");
    };
    std::exception_ptr failure;
    try {
        // A failing line comes back as a value and is not thrown, so the list file is still
        // written after it. Whatever is thrown inside this block, such as a failure to write that
        // file, restores the sheet and leaves the method.
        failure = runLines(list, options, report);
        form["Label8"].setText(QString());
        flags.batch = false;
        // The lines a failure kept from running are in the list too: the
        // file is the record of what the run saved.
        if (!dryRun) {
            report.listFile = WorkingListPath(window_.settings());
            WriteListFile(list, report.listFile);
        }
    } catch (...) {
        restore();
        throw;
    }
    // The sheet is put back before the message and the results window open, so it is already in
    // its normal state behind them.
    restore();

    if (failure) {
        try {
            // Rethrown only to get at the exception object, which ReportException needs.
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            window_.ReportException(e);
        }
        ui.information(QString("Cálculo em lote interrompido na linha %1 de %2 (código %3). As "
                               "linhas a partir dela ficaram como NÃO na lista.")
                           .arg(report.stoppedAt)
                           .arg(report.lines)
                           .arg(report.stoppedCode));
    }
    // Also reached after an interrupted run, so the user sees which lines were saved. A dry run
    // wrote no file and has nothing to show.
    if (!dryRun) showResults(report.listFile);
    if (onEnd) onEnd(report);
}

std::exception_ptr AutomaticRun::runLines(BatchList& list, const Options& options,
                                          BatchRunReport& report) {
    // Both kinds share one interface, so a dry run follows the same path through the lines as a
    // real one.
    const std::unique_ptr<LineWrites> writes =
        dryRun ? DryRunWrites(window_) : StoreWrites(window_);
    const int lines = list.rowCount();
    for (int row = 0; row < lines; ++row) {
        BatchLineReport line;
        try {
            line = runLine(list, row, options, *writes);
        } catch (const std::exception& e) {
            // The run ends at this line; what the lines before it saved stays.
            report.stoppedAt = row + 1;
            report.stoppedCode = CodeOf(list, row);
            report.failure = QString::fromUtf8(e.what());
            // The failing line and all after it count as failed. With 10 lines and a failure at
            // row 3, stoppedAt is 4 and failed is 7, and the 3 lines before it are in saved or
            // refused, so the three counts add up to lines.
            for (int r = row; r < lines; ++r) {
                list.setValue(r, "Calculado", kNao);
                ++report.failed;
                BatchLineReport failed;
                failed.line = r + 1;
                failed.lines = lines;
                failed.code = CodeOf(list, r);
                failed.why = r == row ? "falha: " + report.failure : "não executada";
                if (onLine) onLine(failed);
            }
            // Must be taken inside the handler; outside it there is no current exception and the
            // caller would see a run without failure.
            return std::current_exception();
        }
        ++(line.saved ? report.saved : report.refused);
        if (onLine) onLine(line);
    }
    return nullptr;
}

BatchLineReport AutomaticRun::runLine(BatchList& list, int row, const Options& options,
                                      LineWrites& writes) {
    BatchLineReport line;
    line.line = row + 1;
    line.lines = list.rowCount();
    // Read before the first write, so a line whose code cannot be read fails with nothing written.
    line.code = list.asInteger(row, "Codigo");
    bool done = false;

    const QString flag1 = list.asString(row, "Flag1");
    const QString flag2 = list.asString(row, "Flag2");
    const QString flag3 = list.asString(row, "Flag3");
    // A line typed in by code carries no class: the family keeps its own,
    // as with "-", rather than losing it to an empty one.
    QString abc = list.asString(row, "ABC");
    if (abc.isEmpty()) abc = QStringLiteral("-");
    // "-" means leave the class alone, so a line with no flags and "-" skips the write altogether.
    if (!flag1.isEmpty() || !flag2.isEmpty() || !flag3.isEmpty() || abc != u"-") {
        writes.SetFlagsFromList(line.code, flag1, flag2, flag3, abc);
        line.wrote << QStringLiteral("flags");
        done = true;
    }
    if (list.asString(row, "Tabela") == u"N") {
        writes.DeleteTableRow(line.code);
        line.wrote << QStringLiteral("tabela retirada");
    }
    const QString quantidade = list.asString(row, "Quantidade");
    // Only a price-only run writes quantities directly. Otherwise calculate types them into the
    // sheet and they go with its save. A text that is not a whole number throws and so ends the
    // run, not just this line.
    if (options.priceOnly && !quantidade.isEmpty()) {
        const std::optional<qint64> quantity = ParseInteger(quantidade);
        if (!quantity)
            throw std::invalid_argument(
                QString("Quantidade inválida na lista: \"%1\"").arg(quantidade).toStdString());
        writes.SetAllQuantities(line.code, *quantity);
        line.wrote << "quantidade " + QString::number(*quantity);
    }

    // When prices are asked for, their outcome replaces done: a line whose flags were written but
    // whose prices were refused is still "NÃO". Flags alone make a line "SIM" only when no prices
    // are asked for.
    if (options.calculatePrices && !options.priceOnly)
        done = calculate(list, row, options, writes, line);
    else if (options.calculatePrices)
        done = priceOnly(list, row, writes, line);
    else if (!done)
        line.why = QStringLiteral("nada a gravar");
    list.setValue(row, "Calculado", done ? kSim : kNao);
    line.saved = done;
    return line;
}

// Drives the sheet's controls in the order a user would, because loading the product and
// calculating hang on their key and focus events. Returns true only when the save wrote; otherwise
// line.why holds the reason.
bool AutomaticRun::calculate(BatchList& list, int row, const Options& options, LineWrites& writes,
                             BatchLineReport& line) {
    Form& form = window_.form();
    const QString code = QString::number(line.code);
    showProgress("Calculando", line);
    double x = list.asFloat(row, "NovoPreco2");
    // Without a new 30-day price the current one is recalculated: NovoPreco2 of 0 and Preco2 of
    // 12.50 give 12.50. A missing price in both is refused further down.
    if (!(x > 0)) x = list.asFloat(row, "Preco2");

    // The code typed and Enter, as the clerk loads a product, then on through
    // the entry fields (entering eDataEntrada ends an out-of-state save).
    Control& codigo = form["eCodigo"];
    form.setFocus(codigo);
    form.type(codigo, code);
    form.pressKey(Key::Return, QChar(KeyChar::Return));
    // A code the store does not hold leaves a reset sheet: nothing of it
    // may be saved under that code.
    if (window_.product().referenceCode == 0) {
        line.why = QStringLiteral("código não encontrado");
        return false;
    }
    for (const char* field : {"eData", "eDataEntrada", "eNF", "ePedido"}) form.setFocus(field);
    // Fills the quantity fields of each linked family table that holds this code, passing over the
    // slots for which a table names no field.
    if (const QString quantidade = list.asString(row, "Quantidade"); !quantidade.isEmpty()) {
        for (const FamilyTable& table : kFamilyTables)
            if (table.link && table.holds(line.code))
                for (const char* field : table.quantities)
                    if (field) form[field].setText(quantidade);
    }

    // Leaving the 30-day price runs the engine and the rule check.
    Control& price30 = form["VlCalculado2"];
    // A price field that does not take the focus is locked, and setting its number regardless
    // would get round the lock.
    if (!form.setFocus(price30)) {
        line.why = QStringLiteral("preços bloqueados pela promoção do produto");
        return false;
    }
    price30.setNumber(x);
    const bool byRule = list.asBoolean(row, "RegraPrecoCalculo");
    // Focusing slot 1 leaves the 30-day price, so the calculation has run before the list's own
    // prices are entered over its results. Slot 2 is absent because it was set above. Under the
    // price rule the fields are visited but keep the calculated values.
    for (const int slot : {1, 3, 4, 5, 6}) {
        Control& field = form[kPriceSlots[slot - 1]];
        form.setFocus(field);
        const double newPrice = list.asFloat(row, NovoPreco(slot));
        if (!byRule && newPrice > 0) field.setNumber(newPrice);
    }

    const long double profit = form["eLucro"].number();
    const long double cost = form["eCusto"].number();
    line.profit = static_cast<double>(profit);
    line.cost = static_cast<double>(cost);
    // Stored before the checks below, so a line refused for its profit still shows the figures
    // that caused it.
    list.setValue(row, "Lucro", *line.profit);
    list.setValue(row, "CustoSaida", *line.cost);
    // A profit of exactly 0 is refused too, matching the check in SaveRefusalOf.
    if (!options.allowNegativeProfit && !(profit > 0)) {
        line.why = QStringLiteral("lucro não positivo");
        return false;
    }
    if (!(x > 0)) {
        line.why = QStringLiteral("sem preço de 30 dias");
        return false;
    }
    // Read before the save, so the report holds the prices the sheet had when the save was asked
    // for.
    SixPrices prices;
    for (size_t i = 0; i < prices.size(); ++i)
        prices[i] = static_cast<double>(form[kPriceSlots[i]].number());
    // SaveRefusalOf turns down a sheet whose btGravar is disabled, so the button has to be enabled
    // first.
    form["btGravar"].setEnabled(true);
    // A save its own checks refuse wrote nothing: the line says so.
    if (const SaveRefusal refusal = writes.SaveCalculation(); refusal != SaveRefusal::None) {
        line.why = RefusalWhy(refusal);
        return false;
    }
    line.prices = prices;
    return true;
}

// Sets prices without loading the product into the sheet, so no profit or cost is reported. The
// six prices come either from the price rule applied to the new 30-day price or from the list
// itself.
bool AutomaticRun::priceOnly(BatchList& list, int row, LineWrites& writes, BatchLineReport& line) {
    showProgress("Definindo preços para", line);
    bool written = false;
    // The rule accepts a new price only; unlike calculate, it does not fall back on Preco2.
    const double x = list.asFloat(row, "NovoPreco2");
    if (list.asBoolean(row, "RegraPrecoCalculo")) {
        if (!(x > 0)) {
            line.why = QStringLiteral("sem novo preço de 30 dias");
        } else if (const std::optional<SixPrices> prices = writes.ApplyPriceRule(line.code, x)) {
            line.prices = prices;
            written = true;
        } else {
            line.why = QStringLiteral("código fora das tabelas de preço");
        }
    } else {
        SixPrices prices;
        for (int slot = 1; slot <= 6; ++slot) {
            const double newPrice = list.asFloat(row, NovoPreco(slot));
            // Each slot falls back by itself: NovoPreco3 of 0 with Preco3 of 45.90 keeps 45.90,
            // while the other slots may still take new prices.
            prices[slot - 1] = newPrice > 0 ? newPrice : list.asFloat(row, Preco(slot));
        }
        const auto missing =
            std::find_if(prices.begin(), prices.end(), [](double p) { return !(p > 0); });
        // All six prices are written or none. The reason names the first gap counted from 1, so a
        // missing prices[3] reads "sem o preço 4".
        if (missing == prices.end()) {
            writes.UpdateSixPrices(line.code, prices);
            // Rounds only the copy for the report, after the unrounded prices were passed to the
            // write. Half-even turns 10.125 into 10.12.
            for (double& p : prices)
                p = static_cast<double>(RoundDecimal(p, 2, Rounding::HalfEven));
            line.prices = prices;
            written = true;
        } else {
            line.why = "sem o preço " + QString::number(missing - prices.begin() + 1);
        }
    }
    // The mark follows the prices, so a line whose prices were not written is not marked either.
    if (written && list.asString(row, "Tabela") == u"S") {
        writes.MarkBatchRow(line.code, list.asInteger(row, "CodRef"));
        line.wrote << QStringLiteral("tabela marcada");
    }
    return written;
}

void AutomaticRun::showProgress(const QString& doing, const BatchLineReport& line) {
    window_.form()["Label8"].setText(QString("%1 o código %2 registro %3/%4")
                                         .arg(doing)
                                         .arg(line.code)
                                         .arg(line.line)
                                         .arg(line.lines));
    // Lets the label repaint while the run holds the thread; it also lets clicks through, which is
    // why Button5Click checks running_.
    window_.ui().processEvents();
}

void AutomaticRun::showResults(const QString& listFile) {
    TFrmLote result(batchContext());
    result.CalculatePrices = true;
    // Reads the outcomes back from the file, so the window shows what was recorded there.
    result.model().replace([&](BatchList& shown) { ReadListFile(listFile, shown); });
    if (!result.list().isEmpty()) result.RowPosted(0);
    result.ShowPercColumn();
    // This window only displays: with the button disabled and RunRequested not read afterwards, it
    // does not start another run.
    result.form()["btCalcular"].setEnabled(false);
    window_.ui().showModal(result.form());
}

}  // namespace precifix
