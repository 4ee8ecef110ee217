#include "ImportSpreadsheet.h"

#include "Database.h"
#include "ListFolder.h"
#include "NumberText.h"
#include "PlainNumber.h"
#include "UConfig.h"
#include "ULote.h"
#include "UiPort.h"
#include "Workbook.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace precifix {
namespace {

// A cell of the row by column letters, as the spreadsheet's Range reads
// them with the row's number: letters that name no column are an error.
CellValue Cell(const SheetRow& row, const QString& letters) {
    return row.cell(Worksheet::Reference(letters + QString::number(row.number())).column);
}

constexpr qint64 kShowRowsEveryMs = 250;

bool IsSet(const QString& letters) { return !letters.trimmed().isEmpty(); }

[[noreturn]] void NotA(const char* what, const CellValue& cell) {
    throw std::invalid_argument(
        QString("'%1' não é um valor %2 válido").arg(cell.toText(), what).toStdString());
}

// The code cell as an integer: a number to the nearest integer (halves to
// the even neighbour), an empty cell 0, a text a whole number. A blank text
// is an empty cell: the walk ends on it.
qint64 CodeOf(const CellValue& cell) {
    constexpr double lowest = std::numeric_limits<qint32>::min();
    constexpr double highest = std::numeric_limits<qint32>::max();
    if (cell.isNumber()) {
        const double n = std::nearbyint(cell.number);
        if (!(n >= lowest && n <= highest)) NotA("inteiro", cell);
        return qint64(n);
    }
    if (cell.isEmpty() || cell.text.trimmed().isEmpty()) return 0;
    const std::optional<qint64> n = ParseInteger(cell.text);
    if (!n || *n < lowest || *n > highest) NotA("inteiro", cell);
    return *n;
}

// A price cell read as text and converted with the decimal comma: a number
// keeps the 15 digits its text has.
double PriceOf(const CellValue& cell) {
    if (cell.isNumber())
        return ReadPlainNumber(QString::number(cell.number, 'g', 15)).value_or(cell.number);
    if (const std::optional<double> v = ParseDecimalComma(cell.text)) return *v;
    NotA("numérico", cell);
}

QString ConfigPath(const BatchContext& context) {
    return QDir(context.configFolder).filePath(ColumnConfig::kFileName);
}

}  // namespace

QString FamilyStatement(const ColumnConfig& config) {
    QStringList lines{"Select p.Codigo, p.Nome, p.Tipo, p.Cor, p.Fabricante,",
                      "p.valdor1, p.valdor2, p.valdor3, p.valdor4, p.valdor5, p.valdor6",
                      "From Produtos p Where p.codigo_referencia = :Codigo  and ( p.tabela = 'NR'"};
    for (const PriceTable t : kPriceTables) {
        const TableColumns& table = config.table(t);
        if (t != PriceTable::Normal && (table.hasPriceColumns || IsSet(table.entraSaiTabela)))
            lines << QString("or p.tabela = '%1'").arg(SectionName(t).left(2));
    }
    lines << ") order by 1";
    return lines.join('\n');
}

ImportSpreadsheet::ImportSpreadsheet(TFrmLote& window)
    : window_(window), config_(window.columnConfig()) {}

void ImportSpreadsheet::run() {
    if (!ConfirmColumns()) return;
    const BatchContext& context = window_.context();
    window_.CalculatePrices = config_.anyPriceColumns();
    window_.form()["eNaoCalcular"].setEnabled(window_.CalculatePrices);
    window_.ShowPercColumn();

    const std::optional<QString> file =
        context.ui.openFile({"Abrir",
                             ListFolderPath(context.settings),
                             context.lastWorkbook,
                             "xlsx",
                             {"*.xlsx", "*.xls", "*.ods", "*.csv"}});
    if (!file) return;
    context.lastWorkbook = *file;

    context.ui.setBusy(true);
    BatchListModel& model = window_.model();
    const auto done = [&] {
        model.holdAppends(false);
        window_.ShowProgress(QString());
        context.ui.setBusy(false);
    };
    try {
        Walk(WorksheetReader(*file, config_.aba));
    } catch (const std::exception& failure) {
        done();
        throw std::runtime_error(std::string("Erro: ") + failure.what());
    }
    done();
    window_.EnableRunForRows();
}

bool ImportSpreadsheet::ConfirmColumns() {
    const BatchContext& context = window_.context();
    TFormConfig dialog(context.ui, ConfigPath(context), context.report, context.dryRun);
    ReadColumnConfig(ConfigPath(context), window_.columnConfig());
    dialog.Fill(config_);
    context.ui.showModal(dialog.form());
    if (dialog.form().modalResult() != ModalResult::Ok) return false;
    // The layout as the file now holds it; a dry run's is in memory only.
    window_.columnConfig() = dialog.confirmedColumns();
    return true;
}

void ImportSpreadsheet::Walk(const WorksheetReader& sheet) {
    statement_ = FamilyStatement(config_);
    sinceShown_.start();
    // The list is replaced once the sheet is being read: a workbook that
    // cannot be opened, or whose sheet is missing, leaves it as it was.
    bool started = false;
    const auto step = [&](const SheetRow& row) {
        if (!started) {
            window_.ClearList();
            window_.model().holdAppends(true);
            started = true;
        }
        return Step(row);
    };
    // The walk goes from the row after the header to the first row whose
    // code cell is empty; a row the file does not hold is such a row.
    qint64 next = qint64(config_.cabecalho) + 1;
    bool ended = false;
    sheet.read([&](const SheetRow& row) {
        if (row.number() < next) {
            if (row.number() <= config_.cabecalho) return true;
            throw std::runtime_error(QString("a linha %1 da planilha vem depois da linha %2; as "
                                             "linhas precisam estar em ordem")
                                         .arg(row.number())
                                         .arg(next - 1)
                                         .toStdString());
        }
        if (row.number() > next) {  // the empty row before it is the last
            step(SheetRow(int(next)));
            ended = true;
            return false;
        }
        ++next;
        ended = !step(row);
        return !ended;
    });
    if (!ended) step(SheetRow(int(next)));
}

// One row of the walk; false once it is the last.
bool ImportSpreadsheet::Step(const SheetRow& row) {
    const BatchContext& context = window_.context();
    window_.ShowProgress(QString("Lendo a linha %1 da planilha").arg(row.number()));
    const CellValue codeCell = Cell(row, config_.codigo);
    const qint64 code = CodeOf(codeCell);
    const QString store = Cell(row, config_.empresa).toText().trimmed().toUpper();
    if (store == window_.storeCode) {
        const db::Result members = context.database.query(statement_, {{"Codigo", code}});
        if (members.empty()) context.ui.error(QString("Código %1 não encontrado").arg(code));
        for (const db::Row& member : members) AddMember(row, code, store, member);
    }
    // The rows posted join the grid a few times a second, not one by one.
    if (sinceShown_.elapsed() >= kShowRowsEveryMs) {
        window_.model().showHeldRows();
        sinceShown_.restart();
    }
    context.ui.processEvents();
    return !codeCell.toText().trimmed().isEmpty();
}

void ImportSpreadsheet::AddMember(const SheetRow& row, qint64 code, const QString& store,
                                  const db::Row& member) {
    const qint64 codigo = member["Codigo"].toInt64();
    const bool reference = codigo == code;
    const TableColumns* entry = config_.tableOfCode(codigo);
    // The text of a configured, non-blank cell; empty otherwise.
    const auto text = [&](const QString& letters) {
        if (!IsSet(letters)) return QString();
        const CellValue cell = Cell(row, letters);
        return IsBlankCell(cell) ? QString() : cell.toText();
    };

    std::array<double, 6> prices{};
    if (entry && entry->hasPriceColumns)
        for (std::size_t i = 0; i < prices.size(); ++i)
            if (IsSet(entry->preco[i]))
                if (const CellValue cell = Cell(row, entry->preco[i]); !IsBlankCell(cell))
                    prices[i] = PriceOf(cell);
    QString marker;
    if (entry && !reference) marker = text(entry->entraSaiTabela).trimmed().toUpper();
    // Prices for a promotional table put the product into it.
    if (entry && entry != &config_.table(PriceTable::Normal) && entry->hasPriceColumns)
        marker = "S";
    std::array<QString, 3> flags;
    QString abc;
    if (reference) {
        flags = {text(config_.flag1), text(config_.flag2), text(config_.flag3)};
        abc = text(config_.abc);
    }
    const bool nothingToChange =
        std::all_of(prices.begin(), prices.end(), [](double p) { return p == 0; }) &&
        std::all_of(flags.begin(), flags.end(), [](const QString& f) { return f.isEmpty(); }) &&
        abc.isEmpty() && marker.isEmpty();
    if (nothingToChange) return;

    const int posted = window_.model().appendRow([&](BatchList& draft, int r) {
        draft.setValue(r, "Codigo", codigo);
        draft.setValue(r, "CodRef", code);
        draft.setValue(r, "Produto",
                       member["Nome"].toString() + ' ' + member["Tipo"].toString() + ' ' +
                           member["Cor"].toString());
        for (int i = 0; i < 6; ++i) {
            draft.setValue(r, QString("Preco%1").arg(i + 1),
                           member[QString("valdor%1").arg(i + 1)].toDouble());
            draft.setValue(r, QString("NovoPreco%1").arg(i + 1), prices[std::size_t(i)]);
        }
        draft.setValue(r, "Perc", window_.percentage());
        draft.setValue(r, "Empresa", store);
        for (int i = 0; i < 3; ++i)
            draft.setValue(r, QString("Flag%1").arg(i + 1), flags[std::size_t(i)]);
        draft.setValue(r, "ABC", abc.isEmpty() ? QString("-") : abc);
        draft.setValue(r, "Tabela", marker);
        draft.setValue(r, "RegraPrecoCalculo", entry && entry->regraPrecoCalculo);
        if (entry && !reference) draft.setValue(r, "Quantidade", text(entry->quantidade));
    });
    window_.RowPosted(posted);
}

}  // namespace precifix
