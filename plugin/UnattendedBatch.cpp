#include "UnattendedBatch.h"

#include "AutomaticRun.h"
#include "Keys.h"
#include "NumberText.h"
#include "SessionDriver.h"
#include "UPrecifix.h"

#include <QAbstractItemModel>
#include <QFileInfo>

#include <algorithm>

namespace precifix {
namespace {

QString Amount(double v) { return FormatNumber(v, 2, false); }

int Rows(Form& lote) { return lote["DBGrid1"].model()->rowCount(); }

}  // namespace

UnattendedBatch::UnattendedBatch(ScriptedUi& ui, QTextStream& out, QTextStream& err)
    : ui_(ui), out_(out), err_(err) {
    PrintBoxes(ui_, out_);
    // The run's confirmation is answered when it is asked: a box shown before
    // it (a failure reported as the batch window closes) must not take its Yes.
    ui_.onBox = [this, print = std::move(ui_.onBox)](const ScriptedUi::Box& box) {
        print(box);
        if (confirmRun_ && box.kind == u"question") {
            confirmRun_ = false;
            ui_.queueAnswer("yes");
        }
    };
}

int UnattendedBatch::run(TFormPrincipal& window, const BatchRequest& request) {
    request_ = &request;
    Form& form = window.form();
    if (!request.store.isEmpty()) {
        Control& lojas = form["eLojas"];
        // The request may name the store by the full item text or by the code BatchStoreCode takes
        // from it; the first match in list order wins.
        const auto item =
            std::find_if(lojas.items().begin(), lojas.items().end(), [&](const QString& store) {
                return store == request.store || BatchStoreCode(store) == request.store;
            });
        if (item == lojas.items().end()) {
            err_ << "precifix-batch: loja desconhecida: " << request.store << '\n';
            return kUsage;
        }
        form.selectItem(lojas, *item);
        // A store whose database cannot be opened leaves the window on the
        // one before (the failure box is printed).
        if (window.currentStoreCode() != *item) return kNotOpened;
    }
    // Tested before dryRun is looked at, so a simulation needs the visible button too.
    if (!form["Button5"].visible()) {
        err_ << "precifix-batch: o usuário não tem permissão para gravar cálculos\n";
        return kNotAllSaved;
    }

    AutomaticRun& automatic = window.automaticRun();
    automatic.dryRun = request.dryRun;
    automatic.onLine = [this](const BatchLineReport& line) { printLine(line); };
    automatic.onEnd = [this](const BatchRunReport& end) { end_ = end; };
    // Must be in place before the click on "Button5", because the windows open while that click is
    // still being handled; it is taken off again right after.
    ui_.onModal = [this](Form& opened) { modal(opened); };
    if (request.dryRun) out_ << "simulação: nada é gravado em banco de dados\n";
    out_.flush();
    form.click(form["Button5"]);
    ui_.onModal = nullptr;
    return printEnd();
}

// Only the first TFrmLote runs the list. The counter moves only when that name matches, so a later
// window of the same name falls through to the "btFechar" test. Whatever is still open at the end
// is cancelled, which is also how a refused list leaves the batch window.
void UnattendedBatch::modal(Form& window) {
    if (window.name() == u"TFormConfig") {
        // The column layout as config_columns.ini has it.
        window.click(window["btOk"]);
    } else if (window.name() == u"TFrmLote" && batchWindows_++ == 0) {
        executeList(window);
    } else if (window.find("btFechar")) {
        window.click(window["btFechar"]);  // the result window: the outcomes are printed
    }
    if (!window.closed()) window.close(ModalResult::Cancel);
}

void UnattendedBatch::executeList(Form& lote) {
    const QString suffix = QFileInfo(request_->list).suffix().toLower();
    ui_.queueAnswer(request_->list);
    // Anything but a list file is a workbook for the import.
    if (suffix != u"xml") {
        lote.click(lote["Button1"]);  // "Importar Excel"
    } else {
        lote.click(lote["Button4"]);  // "Abrir"
        // An opened list leaves "Executar" disabled and no prices to
        // calculate; a key in the code box sets both, as the clerk does.
        lote.click(lote["Button8"]);
        lote.pressKey(Key::Escape, QChar(KeyChar::Escape));
    }
    // What the request asks that the window does not offer ends it here; the
    // window is closed without "Executar".
    if (Rows(lote) == 0) {
        refusal_ = "a lista " + request_->list + " não tem linhas";
        return;
    }
    if (request_->priceOnly) {
        if (!lote["eNaoCalcular"].enabled()) {
            refusal_ = "\"Não calcular\" só vale para uma planilha importada com colunas de preço";
            return;
        }
        lote.click(lote["eNaoCalcular"]);
    }
    if (request_->allowNegativeProfit) {
        if (!lote["eLucroNegativo"].enabled()) {
            refusal_ = "\"Permitir Lucro Negavito\" não vale com \"Não calcular\"";
            return;
        }
        lote.click(lote["eLucroNegativo"]);
    }
    confirmRun_ = true;
    lote.click(lote["btCalcular"]);
}

void UnattendedBatch::printLine(const BatchLineReport& line) {
    out_ << "linha " << line.line << " de " << line.lines << ": " << line.code << ' '
         << (line.saved ? "SIM" : "NÃO");
    if (line.prices) {
        out_ << " preços";
        for (const double p : *line.prices) out_ << ' ' << Amount(p);
    }
    if (line.profit) out_ << " lucro " << Amount(*line.profit);
    if (line.cost) out_ << " custo " << Amount(*line.cost);
    if (!line.wrote.isEmpty()) out_ << " [" << line.wrote.join(", ") << ']';
    if (!line.why.isEmpty()) out_ << " - " << line.why;
    out_ << '\n';
    out_.flush();
}

int UnattendedBatch::printEnd() {
    // The refusal goes first: a batch window closed without "Executar" may also leave no report or
    // one that never started, and those messages would hide the cause.
    if (!refusal_.isEmpty()) {
        err_ << "precifix-batch: " << refusal_ << '\n';
        return kUsage;
    }
    if (!end_) {
        err_ << "precifix-batch: o cálculo em lote não foi aberto\n";
        return kNotAllSaved;
    }
    if (!end_->started) {
        out_ << "não executado: " << end_->notStarted << '\n';
        return kNotAllSaved;
    }
    // A stop position of 0 means the run was not interrupted; after an interruption the totals are
    // still printed.
    if (end_->stoppedAt > 0)
        out_ << "interrompido na linha " << end_->stoppedAt << " de " << end_->lines << " (código "
             << end_->stoppedCode << "): " << end_->failure << '\n';
    out_ << (end_->dryRun ? "seriam gravadas " : "gravadas ") << end_->saved << ", recusadas "
         << end_->refused << ", com falha " << end_->failed << ", de " << end_->lines
         << " linhas\n";
    if (!end_->listFile.isEmpty()) out_ << "lista com os resultados: " << end_->listFile << '\n';
    out_.flush();
    // One refused or failed line is enough for kNotAllSaved: 4 saved of 5 gives 1. In a simulation
    // the count is of lines that would have been saved.
    return end_->saved == end_->lines ? kAllSaved : kNotAllSaved;
}

}  // namespace precifix
