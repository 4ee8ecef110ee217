#include "UnattendedBatch.h"

#include "AutomaticRun.h"
#include "BatchListModel.h"
#include "DatabaseError.h"
#include "ExitStatus.h"
#include "FailureStatus.h"
#include "IniFile.h"
#include "Interruption.h"
#include "Keys.h"
#include "MessageLine.h"
#include "NumberText.h"
#include "ScriptedUi.h"
#include "StoreRegistry.h"
#include "UPrecifix.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace precifix {
namespace {

QString Amount(double v) { return FormatNumber(v, 2, false); }

// Whether the batch window's list has a line of `store`.
bool HasLinesOf(Form& lote, const QString& store) {
    const auto* model = qobject_cast<const BatchListModel*>(lote["DBGrid1"].model());
    if (!model) return false;
    const BatchList& list = model->list();
    if (list.fieldIndex("Empresa") < 0) return false;
    for (int row = 0; row < list.rowCount(); ++row)
        if (list.asString(row, "Empresa") == store) return true;
    return false;
}

// Keeps the failure a window reports while it lives; the report goes on as before.
class KeptFailure {
public:
    explicit KeptFailure(Form& form) : form_(form), report_(form.onException) {
        form_.onException = [this](const std::exception& e) {
            failure = std::current_exception();
            if (report_) report_(e);
        };
    }
    ~KeptFailure() { form_.onException = report_; }
    KeptFailure(const KeptFailure&) = delete;
    KeptFailure& operator=(const KeptFailure&) = delete;

    std::exception_ptr failure;

private:
    Form& form_;
    std::function<void(const std::exception&)> report_;
};

struct Refusal {
    int status;
    QString message;
};

// Why the rights could not be read, from what the window met and what
// dbconfig.ini holds: a configuration fault, or a server that is away.
Refusal RightsNotRead(const QString& configFolder, const std::exception_ptr& failure) {
    const QString file = QDir(configFolder).filePath(StoreRegistry::kFileName);
    const QString key = StoreRegistry::Support().key;
    QString why;
    bool unreachable = false;
    try {
        std::rethrow_exception(failure);
    } catch (const db::DatabaseError& e) {
        why = MessageLine(e.message());
        unreachable = e.connectionLost();
    } catch (const std::exception& e) {
        why = MessageLine(QString::fromUtf8(e.what()));
    }
    const QString notRead = QStringLiteral("os direitos do usuário não puderam ser lidos: ");
    if (!QFileInfo::exists(file))
        return {exit_status::kConfig, notRead + "o arquivo " + file + " não existe"};
    std::optional<QString> value;
    try {
        value = IniFile::Load(file).value(StoreRegistry::kSection, key);
    } catch (const std::exception& e) {
        return {exit_status::kConfig, notRead + "o arquivo " + file + " não pôde ser lido: " +
                                          MessageLine(QString::fromUtf8(e.what()))};
    }
    if (!value)
        return {exit_status::kConfig,
                notRead + file + " não tem a chave " + key + " na seção [" +
                    StoreRegistry::kSection +
                    "]; o banco de dados padrão dos direitos não abriu: " + why};
    if (value->trimmed().isEmpty())
        return {exit_status::kConfig, notRead + "a chave " + key + " de " + file + " está vazia"};
    const QString entry = key + "=" + *value + " (" + file + ")";
    if (unreachable)
        return {exit_status::kUnavailable, notRead + "o servidor do banco de dados dos direitos " +
                                               entry + " não responde: " + why};
    return {exit_status::kConfig,
            notRead + "o banco de dados dos direitos " + entry + " falhou: " + why};
}

// "65 da loja VALDOR e 2 sem loja".
QString StoresOf(const std::map<QString, int>& lines) {
    QStringList parts;
    for (const auto& [store, count] : lines)
        parts << QString::number(count) + (store.isEmpty() ? " sem loja" : " da loja " + store);
    const QString last = parts.takeLast();
    return parts.isEmpty() ? last : parts.join(", ") + " e " + last;
}

}  // namespace

UnattendedBatch::UnattendedBatch(ScriptedUi& ui, QTextStream& out, QTextStream& err)
    : ui_(ui), out_(out), err_(err) {
    // The run's confirmation is answered when it is asked: a box shown before
    // it (a failure reported as the batch window closes) must not take its Yes.
    ui_.onBox = [this](const ScriptedUi::Box& box) {
        // For whoever reads the run's output: each box on one line, as it reads.
        out_ << "box " << box.kind << " \"" << box.title << "\" \"" << MessageLine(box.text)
             << "\"\n";
        out_.flush();
        if (confirmRun_ && box.kind == u"question") {
            confirmRun_ = false;
            ui_.queueAnswer("yes");
        }
    };
}

int UnattendedBatch::run(TFormPrincipal& window, const BatchRequest& request) {
    request_ = &request;
    Form& form = window.form();
    Control& lojas = window.fields()[SheetControl::eLojas];
    Control& automatico = window.fields()[SheetControl::Button5];
    const auto item =
        std::find_if(lojas.items().begin(), lojas.items().end(), [&](const QString& store) {
            return store == request.store || BatchStoreCode(store) == request.store;
        });
    if (!request.store.isEmpty() && item == lojas.items().end()) {
        err_ << "precifix-batch: loja desconhecida: " << request.store << '\n';
        return exit_status::kUsage;
    }
    // A list that cannot be read is not a list without lines.
    if (QFile list(request.list); !list.open(QIODevice::ReadOnly)) {
        err_ << "precifix-batch: não foi possível abrir a lista " << request.list << ": "
             << list.errorString() << '\n';
        return exit_status::kNoInput;
    }
    // Rights that could not be read are no answer about the user: the
    // configuration or the server is at fault.
    if (const std::exception_ptr failure = window.rightsFailure()) {
        const Refusal refusal = RightsNotRead(window.configFolder(), failure);
        err_ << "precifix-batch: " << refusal.message << '\n';
        return refusal.status;
    }
    if (!request.store.isEmpty()) {
        // A store whose database cannot be opened leaves the window on the
        // one before; the failure box is printed, its cause kept.
        const KeptFailure opening(form);
        form.selectItem(lojas, *item);
        if (window.currentStoreCode() != *item) {
            err_ << "precifix-batch: o banco de dados da loja " << *item << " ("
                 << BatchStoreCode(*item) << '=' << window.stores().StorePath(*item) << " em "
                 << QDir(window.configFolder()).filePath(StoreRegistry::kFileName)
                 << ") não abriu: " << FailureLine(opening.failure) << '\n';
            return db::FailureStatus(opening.failure, db::NamedBy::Configuration);
        }
    }
    store_ = BatchStoreCode(lojas.text());
    if (!automatico.visible()) {
        err_ << "precifix-batch: o usuário não tem permissão para gravar cálculos\n";
        return exit_status::kNoPermission;
    }

    AutomaticRun& automatic = window.automaticRun();
    automatic.dryRun = request.dryRun;
    automatic.onLine = [this](const BatchLineReport& line) { printLine(line); };
    automatic.onEnd = [this](const BatchRunReport& end) { end_ = end; };
    ui_.onModal = [this](Form& opened) { modal(opened); };
    // A signal stops the run where the window would let a clerk stop it: the
    // line it is on fails at its next step, as after a lost database, and the
    // list is written with the later lines not run.
    const auto repaint = ui_.onProcessEvents;
    ui_.onProcessEvents = [repaint] {
        if (repaint) repaint();
        if (const char* signal = db::Interruption::receivedName())
            throw std::runtime_error(std::string("interrompido por ") + signal);
    };
    if (request.dryRun) out_ << "simulação: nada é gravado em banco de dados\n";
    out_.flush();
    form.click(automatico);
    ui_.onModal = nullptr;
    ui_.onProcessEvents = repaint;
    return printEnd();
}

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
    const KeptFailure reading(lote);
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
    // A file that opens but holds no list the window can read.
    if (reading.failure) {
        refusal_ = FailureLine(reading.failure);
        refusalStatus_ = exit_status::kDataError;
        return;
    }
    // What the request asks that the window does not offer ends it here; the
    // window is closed without "Executar".
    // A workbook's lines of other stores stay out of the list; a list
    // file's are in it, but none would run.
    if (!HasLinesOf(lote, store_)) {
        refusal_ = "a lista " + request_->list + " não tem linhas";
        emptyList_ = true;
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
    out_ << " - " << line.outcome(request_->dryRun) << '\n';
    out_.flush();
}

int UnattendedBatch::printEnd() {
    if (!refusal_.isEmpty()) {
        // A list with no line of the store may hold other stores' lines.
        if (emptyList_ && end_ && !end_->otherStores.empty())
            refusal_ = "a lista " + request_->list + " não tem linhas da loja " + store_ +
                       ": tem " + StoresOf(end_->otherStores);
        err_ << "precifix-batch: " << refusal_ << '\n';
        return refusalStatus_;
    }
    if (!end_) {
        err_ << "precifix-batch: o cálculo em lote não foi aberto\n";
        return exit_status::kNotAllDone;
    }
    if (!end_->started) {
        err_ << "precifix-batch: não executado: " << end_->notStarted << '\n';
        return exit_status::kDataError;
    }
    if (end_->stoppedAt > 0)
        out_ << "interrompido na linha " << end_->stoppedAt << " de " << end_->lines << " (código "
             << end_->stoppedCode << "): " << MessageLine(end_->failure) << '\n';
    if (end_->importNotices > 0)
        out_ << "avisos da importação: " << end_->importNotices
             << " (linhas da planilha deixadas fora da lista ou lidas em parte)\n";
    out_ << (end_->dryRun ? "seriam gravadas " : "gravadas ") << end_->saved << ", recusadas "
         << end_->refused << ", com falha " << end_->failed << ", de " << end_->lines
         << " linhas\n";
    if (!end_->listFile.isEmpty() && end_->listFileFailure.isEmpty())
        out_ << "lista com os resultados: " << end_->listFile << '\n';
    out_.flush();
    if (!end_->listFileFailure.isEmpty()) {
        // What was saved is printed above; only the record of it is missing.
        QString failure = MessageLine(end_->listFileFailure);
        if (!failure.contains(end_->listFile)) failure = end_->listFile + ": " + failure;
        err_ << "precifix-batch: os resultados não foram gravados na lista: " << failure << '\n';
        return exit_status::kCantCreate;
    }
    const bool allSaved = end_->saved == end_->lines && end_->importNotices == 0;
    return allSaved ? exit_status::kDone : exit_status::kNotAllDone;
}

}  // namespace precifix
