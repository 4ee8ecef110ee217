#include "ImportSpreadsheet.h"

#include "Database.h"
#include "ImportCell.h"
#include "ListFolder.h"
#include "UConfig.h"
#include "ULote.h"
#include "UiPort.h"
#include "Workbook.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace precifix {
namespace {

// A cell of the row by column letters, as the spreadsheet's Range reads
// them with the row's number: letters that name no column are an error.
CellValue Cell(const SheetRow& row, const QString& letters) {
    return row.cell(Worksheet::Reference(letters + QString::number(row.number())).column);
}

constexpr qint64 kShowRowsEveryMs = 250;
// The notices one box lists; the rest are counted.
constexpr std::size_t kNoticesShown = 20;
// Of a cell's text in a notice: the start is enough to find it.
constexpr qsizetype kTextShown = 40;

bool IsSet(const QString& letters) { return !letters.trimmed().isEmpty(); }

QString ConfigPath(const BatchContext& context) {
    return QDir(context.configFolder).filePath(ColumnConfig::kFileName);
}

// "1 linha abaixo não foi lida", "60 linhas abaixo não foram lidas".
QString RowsBelow(qint64 rows) {
    return rows == 1 ? QStringLiteral("1 linha abaixo não foi lida")
                     : QString("%1 linhas abaixo não foram lidas").arg(rows);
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

QString NoticeText(const ImportNotice& notice) {
    if (notice.row == 0) return notice.why;
    QString line = QString("Linha %1").arg(notice.row);
    if (!notice.column.isEmpty()) line += ", coluna " + notice.column;
    line += ": ";
    if (!notice.text.isEmpty()) {
        QString text = notice.text;
        text.replace('\n', ' ').replace('\r', ' ').replace('\t', ' ');
        if (text.size() > kTextShown) text = text.left(kTextShown) + "…";
        line += '\'' + text + "' ";
    }
    return line + notice.why;
}

ImportSpreadsheet::ImportSpreadsheet(TFrmLote& window)
    : window_(window), config_(window.columnConfig()) {}

void ImportSpreadsheet::run() {
    window_.importNotices().clear();
    window_.importedOtherStores().clear();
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
        // What was left out is told once, also when a failure ends the import.
        ShowNotices(*file);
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
    if (config_.cabecalho < 0)
        throw std::runtime_error(
            QString("\"Cabecalho\" em %1 é %2: a linha do cabeçalho não pode ser negativa")
                .arg(ColumnConfig::kFileName)
                .arg(config_.cabecalho)
                .toStdString());
    statement_ = FamilyStatement(config_);
    sinceShown_.start();
    // The list is replaced once the sheet is being read: a workbook that
    // cannot be opened, or whose sheet is missing, leaves it as it was.
    bool started = false;
    const auto start = [&] {
        if (started) return;
        window_.ClearList();
        window_.model().holdAppends(true);
        started = true;
    };
    // The walk goes from the row after the header to the first row whose
    // code cell is empty; a row the file does not hold is such a row, and
    // the sheet's last row ends it too. The rows after that one are only
    // counted, so the buyer learns that they were not read.
    qint64 next = qint64(config_.cabecalho) + 1;
    int stoppedAt = 0;
    qint64 rowsBelow = 0;
    int lastRow = 0;  // the sheet's last row that holds a cell
    const auto step = [&](const SheetRow& row) {
        start();
        if (!Step(row)) stoppedAt = row.number();
    };
    sheet.read([&](const SheetRow& row) {
        lastRow = std::max(lastRow, row.number());
        if (stoppedAt > 0) {
            if (row.number() > stoppedAt) ++rowsBelow;
            // A long sheet below the walk's end still says how far it got.
            if (sinceShown_.elapsed() >= kShowRowsEveryMs) {
                window_.ShowProgress(QString("Contando as linhas abaixo da linha %1: linha %2")
                                         .arg(stoppedAt)
                                         .arg(row.number()));
                window_.context().ui.processEvents();
                sinceShown_.restart();
            }
            return true;
        }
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
            ++rowsBelow;
            return true;
        }
        ++next;
        step(row);
        return true;
    });
    start();
    if (stoppedAt == 0 && next <= Worksheet::kMaxRow) step(SheetRow(int(next)));

    std::vector<ImportNotice>& notices = window_.importNotices();
    if (lastRow <= config_.cabecalho) {
        notices.push_back(
            {0,
             {},
             {},
             lastRow == 0
                 ? QString("a aba %1 da planilha não tem nenhuma célula: nenhuma linha foi lida")
                       .arg(config_.aba)
                 : QString("\"Cabecalho\" em %1 é %2, mas a última linha da planilha é a %3: "
                           "nenhuma linha foi lida")
                       .arg(ColumnConfig::kFileName)
                       .arg(config_.cabecalho)
                       .arg(lastRow)});
    } else if (rowsBelow > 0) {
        notices.push_back({0,
                           {},
                           {},
                           QString("a leitura parou na linha %1: código vazio; %2")
                               .arg(stoppedAt)
                               .arg(RowsBelow(rowsBelow))});
    }
}

// One row of the walk; false once it is the last.
bool ImportSpreadsheet::Step(const SheetRow& row) {
    window_.ShowProgress(QString("Lendo a linha %1 da planilha").arg(row.number()));
    const CellValue codeCell = Cell(row, config_.codigo);
    // A formula not computed is not an empty cell: its row is told of.
    const bool lastRow = !codeCell.uncomputed && codeCell.toText().trimmed().isEmpty();
    ImportRow(row, codeCell, lastRow);
    // The rows posted join the grid a few times a second, not one by one.
    if (sinceShown_.elapsed() >= kShowRowsEveryMs) {
        window_.model().showHeldRows();
        sinceShown_.restart();
    }
    window_.context().ui.processEvents();
    return !lastRow;
}

void ImportSpreadsheet::ImportRow(const SheetRow& row, const CellValue& codeCell, bool lastRow) {
    const BatchContext& context = window_.context();
    rowNotices_ = window_.importNotices().size();
    const CellValue storeCell = Cell(row, config_.empresa);
    const CellRead<QString> storeText = ReadText(storeCell);
    const QString store = storeText.value.trimmed().toUpper();
    if (store != window_.storeCode) {
        // The row that ends the walk is no product's: it goes unremarked.
        if (lastRow) return;
        if (!storeText.why.isEmpty())
            Refuse(row, config_.empresa, storeCell, storeText.why);
        else if (store.isEmpty())
            Refuse(row, config_.empresa, storeCell, "a empresa está vazia");
        else
            ++window_.importedOtherStores()[store];
        return;
    }
    const CellRead<qint64> code = ReadCode(codeCell);
    if (!code.why.isEmpty()) return Refuse(row, config_.codigo, codeCell, code.why);

    const db::Result members = context.database.query(statement_, {{"Codigo", code.value}});
    if (members.empty()) context.ui.error(QString("Código %1 não encontrado").arg(code.value));
    // The whole family or none of it: a family is never half priced.
    std::vector<Line> lines;
    for (const db::Row& member : members)
        if (std::optional<Line> line = MemberLine(row, code.value, member))
            lines.push_back(std::move(*line));
    if (window_.importNotices().size() > rowNotices_) return;
    for (const Line& line : lines) Post(line, code.value, store);
}

std::optional<ImportSpreadsheet::Line> ImportSpreadsheet::MemberLine(const SheetRow& row,
                                                                     qint64 code,
                                                                     const db::Row& member) {
    Line line;
    line.codigo = member["Codigo"].toInt64();
    const bool reference = line.codigo == code;
    const TableColumns* entry = config_.tableOfCode(line.codigo);
    // The text of a configured cell; empty for a blank one, or one refused.
    const auto text = [&](const QString& letters, const QString& field) {
        if (!IsSet(letters)) return QString();
        const CellValue cell = Cell(row, letters);
        const CellRead<QString> read = ReadText(cell, field);
        if (!read.why.isEmpty()) Refuse(row, letters, cell, read.why);
        return read.value;
    };

    if (entry && entry->hasPriceColumns)
        for (std::size_t i = 0; i < line.prices.size(); ++i)
            if (IsSet(entry->preco[i])) {
                const CellValue cell = Cell(row, entry->preco[i]);
                const CellRead<double> price = ReadPrice(cell);
                if (!price.why.isEmpty()) Refuse(row, entry->preco[i], cell, price.why);
                line.prices[i] = price.value;
            }
    // Prices for a promotional table put the product into it.
    if (entry && entry != &config_.table(PriceTable::Normal) && entry->hasPriceColumns)
        line.marker = "S";
    else if (entry && !reference)
        line.marker = text(entry->entraSaiTabela, {}).trimmed().toUpper();
    if (reference) {
        line.flags = {text(config_.flag1, "Flag1"), text(config_.flag2, "Flag2"),
                      text(config_.flag3, "Flag3")};
        line.abc = text(config_.abc, "ABC");
    }
    const bool nothingToChange =
        std::all_of(line.prices.begin(), line.prices.end(), [](double p) { return p == 0; }) &&
        std::all_of(line.flags.begin(), line.flags.end(),
                    [](const QString& f) { return f.isEmpty(); }) &&
        line.abc.isEmpty() && line.marker.isEmpty();
    if (nothingToChange) return std::nullopt;

    line.produto = member["Nome"].toString() + ' ' + member["Tipo"].toString() + ' ' +
                   member["Cor"].toString();
    for (int i = 0; i < 6; ++i)
        line.current[std::size_t(i)] = member[QString("valdor%1").arg(i + 1)].toDouble();
    line.regra = entry && entry->regraPrecoCalculo;
    line.quantity = entry && !reference;
    if (line.quantity) line.quantidade = text(entry->quantidade, "Quantidade");
    return line;
}

void ImportSpreadsheet::Post(const Line& line, qint64 code, const QString& store) {
    const int posted = window_.model().appendRow([&](BatchList& draft, int r) {
        draft.setValue(r, "Codigo", line.codigo);
        draft.setValue(r, "CodRef", code);
        draft.setValue(r, "Produto", line.produto);
        for (int i = 0; i < 6; ++i) {
            draft.setValue(r, QString("Preco%1").arg(i + 1), line.current[std::size_t(i)]);
            draft.setValue(r, QString("NovoPreco%1").arg(i + 1), line.prices[std::size_t(i)]);
        }
        draft.setValue(r, "Perc", window_.percentage());
        draft.setValue(r, "Empresa", store);
        for (int i = 0; i < 3; ++i)
            draft.setValue(r, QString("Flag%1").arg(i + 1), line.flags[std::size_t(i)]);
        draft.setValue(r, "ABC", line.abc.isEmpty() ? QString("-") : line.abc);
        draft.setValue(r, "Tabela", line.marker);
        draft.setValue(r, "RegraPrecoCalculo", line.regra);
        if (line.quantity) draft.setValue(r, "Quantidade", line.quantidade);
    });
    window_.RowPosted(posted);
}

void ImportSpreadsheet::Refuse(const SheetRow& row, const QString& letters, const CellValue& cell,
                               const QString& why) {
    const QString column = Worksheet::ColumnLetters(
        Worksheet::Reference(letters + QString::number(row.number())).column);
    std::vector<ImportNotice>& notices = window_.importNotices();
    const auto same = [&](const ImportNotice& n) { return n.column == column; };
    if (std::any_of(notices.begin() + std::ptrdiff_t(rowNotices_), notices.end(), same)) return;
    notices.push_back({row.number(), column, ShownText(cell), why});
}

void ImportSpreadsheet::ShowNotices(const QString& workbook) const {
    const std::vector<ImportNotice>& notices = window_.importNotices();
    if (notices.empty()) return;
    QString text =
        QString("Nem tudo da planilha %1 entrou na lista:").arg(QFileInfo(workbook).fileName());
    for (std::size_t i = 0; i < notices.size() && i < kNoticesShown; ++i)
        text += '\n' + NoticeText(notices[i]);
    if (notices.size() > kNoticesShown)
        text += QString("\n… e mais %1").arg(notices.size() - kNoticesShown);
    window_.context().ui.error(text);
}

}  // namespace precifix
