#include "AutomaticRun.h"

#include "BatchContext.h"
#include "BatchList.h"
#include "FamilyTables.h"
#include "Form.h"
#include "LineWrites.h"
#include "ListFields.h"
#include "ListFile.h"
#include "ListFolder.h"
#include "ListLineCheck.h"
#include "ModuleFlags.h"
#include "NumberText.h"
#include "ProductCycle.h"
#include "SheetCatalogue.h"
#include "SheetControls.h"
#include "StoreRegistry.h"
#include "ULote.h"
#include "UiPort.h"

#include <QDir>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace precifix {

using enum NumberField;
using enum SheetControl;
using enum CheckBox;

namespace {

const QString kSim = QStringLiteral("SIM");
const QString kNao = QStringLiteral("NÃO");

// Why a line the save refused stays "NÃO".
QString RefusalWhy(SaveRefusal refusal) {
    switch (refusal) {
        case SaveRefusal::NoSaveRight:
            return QStringLiteral("o usuário não tem permissão para gravar cálculos");
        case SaveRefusal::SaveDisabled:
            return QStringLiteral("gravação desabilitada");
        case SaveRefusal::SaveRunning:
            return QStringLiteral("outra gravação em andamento");
        default:
            return QStringLiteral("gravação recusada: ") +
                   SaveRefusalMessage(refusal).replace(u'\r', u' ');
    }
}

// A line's code for its report; 0 when the line holds no whole code.
qint64 CodeOf(const BatchList& list, int row) {
    const QVariant code = list.value(row, "Codigo");
    bool ok = false;
    const double n = code.toDouble(&ok);
    return ok && n == std::trunc(n) && std::abs(n) < 1e15 ? qint64(n) : 0;
}

}  // namespace

QString BatchStoreCode(const QString& storeCode) {
    // The lists name a store by its dbconfig.ini key, spelt without accents.
    for (const StoreEntry& store : StoreRegistry::Stores())
        if (store.code == storeCode) return store.key;
    return storeCode;
}

void AutomaticRun::wire() {
    window_.fields[Button5].onClick = [this] { Button5Click(); };
}

BatchContext AutomaticRun::batchContext() {
    BatchContext context = window_.batch;
    context.dryRun = dryRun;
    return context;
}

void AutomaticRun::Button5Click() {
    // The button is hidden from a user who may not save; a click that
    // reaches it anyway writes nothing either.
    if (running_ || !window_.maySave()) return;
    running_ = true;
    Form& form = window_.sheet;
    const SheetControls& f = window_.fields;
    ModuleFlags& flags = window_.flags;
    UiPort& ui = window_.batch.ui;
    // However the click ends, a product loaded by hand afterwards takes every
    // step a batch run skips.
    const auto end = qScopeGuard([&] {
        flags.batch = false;
        running_ = false;
    });
    flags.batch = true;
    BatchList list;
    Options options;
    options.store = BatchStoreCode(f[eLojas].text());
    bool requested = false;
    BatchRunReport report;
    report.dryRun = dryRun;
    {
        TFrmLote lote(batchContext());
        lote.storeCode = options.store;
        lote.executar().setEnabled(false);
        lote.CalculatePrices = false;
        ui.showModal(lote.form());
        list = lote.list();
        requested = lote.RunRequested;
        options.priceOnly = lote.naoCalcular();
        options.allowNegativeProfit = lote.lucroNegativo();
        options.calculatePrices = lote.CalculatePrices;
        report.importNotices = int(lote.importNotices().size());
        report.otherStores = lote.importedOtherStores();
    }
    // A list file of an earlier structure runs too: what it lacks reads as
    // empty, and the outcomes get their fields.
    for (const FieldDef& field : ListFields())
        if (list.fieldIndex(field.name) < 0) list.addField(field);
    for (int row = 0; row < list.rowCount(); ++row)
        if (const QString store = list.asString(row, "Empresa"); store != options.store)
            ++report.otherStores[store];

    report.lines = list.rowCount();
    const auto notStarted = [&](const QString& why) {
        form.setFocus(f[eCodigo]);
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
    if (const QString first = list.asString(0, "Empresa"); first != options.store) {
        ui.information("Cálculo não realizado.");
        notStarted((first.isEmpty() ? QString("a primeira linha não diz de que loja é")
                                    : "a primeira linha é da loja " + first) +
                   ", e o cálculo é na loja " + options.store);
        return;
    }

    // From here the sheet works unattended; what the run changes on it comes
    // back however the run ends, after the result window.
    f[eRodape].setChecked(false);
    window_.setAutomaticRun(true);
    report.started = true;
    const auto restore = [&] {
        f[btGravar].setEnabled(false);
        window_.setAutomaticRun(false);
        f[eRodape].setChecked(true);
        window_.cycle.ClearSheet();
        form.placeCaret(f[eCodigo]);
    };
    try {
        const std::exception_ptr failure = runLines(list, options, report);
        f[Label8].setText(QString());
        flags.batch = false;
        // The lines a failure kept from running are in the list too: the
        // file is the record of what the run saved.
        if (!dryRun) {
            // Named before the folder is made: a folder that cannot be made
            // fails the write of this file.
            report.listFile =
                QDir(ListFolderPath(window_.batch.settings)).filePath(kWorkingListName);
            try {
                EnsureListFolder(window_.batch.settings);
                WriteListFile(list, report.listFile);
            } catch (const std::exception& e) {
                report.listFileFailure = QString::fromUtf8(e.what());
            }
        }
        if (failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                window_.batch.report(e);
            }
            ui.information(QString("Cálculo em lote interrompido na linha %1 de %2 (código %3). "
                                   "As linhas a partir dela ficaram como NÃO na lista.")
                               .arg(report.stoppedAt)
                               .arg(report.lines)
                               .arg(report.stoppedCode));
        }
        if (!report.listFileFailure.isEmpty()) {
            // What was saved stays saved; only its record is missing.
            window_.batch.report(std::runtime_error(
                (report.listFileFailure +
                 "\rOs resultados do cálculo em lote não ficaram gravados na lista; as linhas "
                 "gravadas continuam gravadas. A janela a seguir mostra os resultados.")
                    .toStdString()));
        }
        // However the result window ends, the run has ended: its report stands.
        if (!dryRun) {
            try {
                showResults(list, report.listFileFailure.isEmpty() ? report.listFile : QString());
            } catch (const std::exception& e) {
                window_.batch.report(e);
            }
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    if (onEnd) onEnd(report);
}

std::exception_ptr AutomaticRun::runLines(BatchList& list, const Options& options,
                                          BatchRunReport& report) {
    const std::unique_ptr<LineWrites> writes =
        dryRun ? DryRunWrites(window_) : StoreWrites(window_);
    const int lines = list.rowCount();
    const auto record = [&](int row, const BatchLineReport& line) {
        list.setValue(row, "Calculado", line.saved ? kSim : kNao);
        list.setValue(row, "Motivo", line.outcome(dryRun));
        if (onLine) onLine(line);
    };
    for (int row = 0; row < lines; ++row) {
        BatchLineReport line;
        line.line = row + 1;
        line.lines = lines;
        line.code = CodeOf(list, row);
        try {
            runLine(list, row, options, *writes, line);
        } catch (const std::exception& e) {
            // The run ends at this line; what the lines before it saved, and
            // what this one committed, stays.
            report.stoppedAt = row + 1;
            report.stoppedCode = line.code;
            report.failure = QString::fromUtf8(e.what());
            line.saved = false;
            line.why = "falha: " + QString(report.failure).replace(u'\n', u' ');
            record(row, line);
            ++report.failed;
            for (int r = row + 1; r < lines; ++r) {
                BatchLineReport skipped;
                skipped.line = r + 1;
                skipped.lines = lines;
                skipped.code = CodeOf(list, r);
                skipped.why = QStringLiteral("não executada");
                record(r, skipped);
                ++report.failed;
            }
            return std::current_exception();
        }
        record(row, line);
        ++(line.saved ? report.saved : report.refused);
    }
    return nullptr;
}

void AutomaticRun::runLine(BatchList& list, int row, const Options& options, LineWrites& writes,
                           BatchLineReport& report) {
    // Nothing of a line is written before all of it is known to fit.
    const CheckedLine checked =
        CheckListLine(list, row, {options.store, options.priceOnly, options.calculatePrices});
    if (!checked.problem.isEmpty()) {
        report.why = checked.problem;
        return;
    }
    const ListLine& line = checked.line;
    const bool pricing = options.calculatePrices;
    if (pricing) showProgress(options.priceOnly ? "Definindo preços para" : "Calculando", report);

    // A line is one transaction: its flags, table row, quantities and
    // prices, or the family its save writes, are committed together or not
    // at all, so what the report says was written is what was committed.
    BatchLineReport pending = report;
    bool done = false;
    writes.together([&] {
        if (line.writesFlags()) {
            writes.SetFlagsFromList(line.code, line.flags[0], line.flags[1], line.flags[2],
                                    line.abc);
            pending.wrote << QStringLiteral("flags");
            done = true;
        }
        if (line.tabela == u"N" && writes.DeleteTableRow(line.code) > 0)
            pending.wrote << QStringLiteral("tabela retirada");
        if (options.priceOnly && line.quantity &&
            writes.SetAllQuantities(line.code, *line.quantity) > 0)
            pending.wrote << "quantidade " + QString::number(*line.quantity);
        if (pricing && options.priceOnly)
            done = priceOnly(line, writes, pending);
        else if (pricing)
            done = calculate(list, row, line, options, writes, pending);
    });
    report = pending;
    if (!pricing && !done) report.why = QStringLiteral("sem flags nem preços a gravar");
    report.saved = done;
}

bool AutomaticRun::calculate(BatchList& list, int row, const ListLine& line, const Options& options,
                             LineWrites& writes, BatchLineReport& report) {
    const SheetControls& f = window_.fields;
    ProductCycle& cycle = window_.cycle;
    const double x = line.newPrices[1] > 0 ? line.newPrices[1] : line.currentPrices[1];

    // A code the store does not hold leaves a cleared sheet: nothing of it
    // may be saved under that code.
    if (!cycle.LoadProduct(line.code)) {
        report.why = QStringLiteral("código não encontrado");
        return false;
    }
    writes.productLoaded();
    // As the clerk goes on through the entry date and the two entry costs.
    cycle.EnterEntryDate();
    cycle.LeaveEntryCost();
    if (line.quantity) {
        for (const FamilyTable& table : kFamilyTables)
            if (table.link && table.holds(line.code))
                for (const std::optional<NumberField>& field : table.quantities)
                    if (field) f[*field].setText(QString::number(*line.quantity));
    }
    if (window_.promotionLocked(f[ePromoNumerica].text())) {
        report.why = QStringLiteral("preços bloqueados pela promoção do produto");
        return false;
    }
    cycle.LeaveEntryCost();

    // Leaving the 30-day price runs the engine and the rule check.
    PriceRequest request{x, {}};
    if (!line.byRule) request.prices = line.newPrices;
    if (!cycle.Price(request)) {
        report.why = QStringLiteral("o preço de 30 dias não aceita edição");
        return false;
    }

    const long double profit = f[eLucro].number();
    const long double cost = f[eCusto].number();
    report.profit = static_cast<double>(profit);
    report.cost = static_cast<double>(cost);
    list.setValue(row, "Lucro", *report.profit);
    list.setValue(row, "CustoSaida", *report.cost);
    if (!options.allowNegativeProfit && !(profit > 0)) {
        report.why = QStringLiteral("lucro não positivo");
        return false;
    }
    if (!(x > 0)) {
        report.why = QStringLiteral("sem preço de 30 dias");
        return false;
    }
    SixPrices prices;
    for (size_t i = 0; i < prices.size(); ++i)
        prices[i] = static_cast<double>(f[kSlotFields[i]].number());
    f[btGravar].setEnabled(true);
    // A save its own checks refuse wrote nothing: the line says so.
    if (const SaveRefusal refusal = writes.SaveCalculation(); refusal != SaveRefusal::None) {
        report.why = RefusalWhy(refusal);
        return false;
    }
    report.prices = prices;
    return true;
}

bool AutomaticRun::priceOnly(const ListLine& line, LineWrites& writes, BatchLineReport& report) {
    bool written = false;
    const double x = line.newPrices[1];
    if (line.byRule) {
        if (!(x > 0)) {
            report.why = QStringLiteral("sem novo preço de 30 dias");
        } else if (const std::optional<SixPrices> prices = writes.ApplyPriceRule(line.code, x)) {
            report.prices = prices;
            written = true;
        } else {
            // Every code the check lets through has the rule's prices.
            report.why = QStringLiteral("código não encontrado");
        }
    } else {
        SixPrices prices;
        for (size_t i = 0; i < prices.size(); ++i)
            prices[i] = line.newPrices[i] > 0 ? line.newPrices[i] : line.currentPrices[i];
        const auto missing =
            std::find_if(prices.begin(), prices.end(), [](double p) { return !(p > 0); });
        if (missing != prices.end()) {
            report.why = "sem o preço " + QString::number(missing - prices.begin() + 1);
        } else if (writes.UpdateSixPrices(line.code, prices) > 0) {
            for (double& p : prices)
                p = static_cast<double>(RoundDecimal(p, 2, Rounding::HalfEven));
            report.prices = prices;
            written = true;
        } else {
            report.why = QStringLiteral("código não encontrado");
        }
    }
    if (written && line.tabela == u"S") {
        writes.MarkBatchRow(line.code, line.referenceCode);
        report.wrote << QStringLiteral("tabela marcada");
    }
    return written;
}

void AutomaticRun::showProgress(const QString& doing, const BatchLineReport& line) {
    window_.fields[Label8].setText(QString("%1 o código %2 registro %3/%4")
                                       .arg(doing)
                                       .arg(line.code)
                                       .arg(line.line)
                                       .arg(line.lines));
    window_.batch.ui.processEvents();
}

void AutomaticRun::showResults(const BatchList& outcomes, const QString& listFile) {
    TFrmLote result(batchContext());
    result.CalculatePrices = true;
    result.model().replace([&](BatchList& shown) {
        if (listFile.isEmpty())
            shown = outcomes;
        else
            ReadListFile(listFile, shown);
    });
    if (!result.list().isEmpty()) result.RowPosted(0);
    result.ShowPercColumn();
    result.executar().setEnabled(false);
    window_.batch.ui.showModal(result.form());
}

}  // namespace precifix
