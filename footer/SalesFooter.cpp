/*
 * Collects a product family's sales, last arrival and product data from the stores' databases and
 * shows them on the sheet. ShowStoreFooter is the centre: it resets the footer, moves the
 * connection to the chosen store, lets CollectFooter or collectAllStores run the queries, and
 * switches back to the earlier database, also after a failure. Button7Click repeats that for a
 * list of stores while panCompras is visible, which makes CollectFooter copy the result into the
 * store's block. The family comes from the caption of lblCodigo, so CollectFooter,
 * collectAllStores and Button7Click check productOnSheet first.
 */
#include "SalesFooter.h"

#include "CodeInfo.h"
#include "Database.h"
#include "DatabaseError.h"
#include "FooterGrid.h"
#include "FooterReset.h"
#include "FooterStores.h"
#include "Form.h"
#include "Keys.h"
#include "NumberText.h"
#include "PromotionalRows.h"
#include "SheetControls.h"
#include "SheetSession.h"
#include "ShowProgress.h"
#include "StoreBlocks.h"
#include "StoreSwitch.h"
#include "UiPort.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace precifix {

using enum SheetControl;

namespace {

// The reference code selects the whole family, while grouping keeps each member, day, order type
// and payment type apart, as SaleLine needs. The 366 days match the longest period of the grid.
const QString kSalesStatement = QStringLiteral(
    "select m.data, p.codigo, current_date - m.data as dias, m.tipo_pedido as tipo, "
    "p.tipo_pagamento as pag, sum(p.quantidade) as quant, sum(p.quantidade * p.valor_unitario) "
    "as vendas, sum(p.quantidade * (p.valor_unitario - p.custo)) as lucro from pedidos_mestre m "
    "inner join pedidos_produtos p on (p.cod_pedido = m.pedido) where (m.data >= current_date - "
    "366) and (p.codigo_referencia = :Codigo) group by 1,2,3,4,5");

const QString kArrivalStatement = QStringLiteral(
    "select er.data, er.quantidade as quant, e.obs, e.fornecedor, er.estoque_anterior from "
    "entradaresumo er inner join entradas e on (e.codpro = er.id) where (er.id = :codigo) and "
    "(e.data = er.data) and (e.quant = er.quantidade)");

const QString kCodeInfoStatement = QStringLiteral(
    "Select Codigo, Valdor1, Valdor2, Valdor3, Valdor4, Quant1, Quant2, Quant3, Quant4, "
    "Estoque_Atual From Produtos Where Codigo_Referencia = :Codigo");

// The code is bound as a parameter rather than written into the text.
const QString kPromotionTableStatement = QStringLiteral(
    "Select Codigo From Tabela Where (Promocao in ('50000','60000','70000','80000','90000')) "
    "and       (Codigo = :Codigo)");

// Stores of "Rodapé Geral": the five with a block first, then those without.
const QStringList& GeneralFooterStores() {
    static const QStringList stores =
        StoreBlocks::stores() + QStringList{"KX-SOLIMBA", "KX-PIRAVA", "KXM-1"};
    return stores;
}

// A column's place in the rows, found once for all of them; an unknown name
// fails as reading it by name would.
int ColumnOf(const db::Result& rows, const char* name) {
    const QString field = QString::fromLatin1(name);
    const int index = rows.columnIndex(field);
    if (index < 0) throw db::DatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(field));
    return index;
}

}  // namespace

SalesFooter::SalesFooter(const SheetSession& session, StorePathOf storePath)
    : form_(session.sheet),
      fields_(session.fields),
      db_(session.db),
      storePath_(std::move(storePath)) {}

void SalesFooter::wire() {
    // One handler serves every store button and the total; which one is on is read later from the
    // buttons themselves. It does nothing while SelectStore is changing the selection, or the
    // footer would be collected an extra time if setChecked runs the handler.
    auto mouseUp = [this] {
        if (!selecting_) ShowStoreFooter();
    };
    for (const FooterStore& s : kFooterStores) fields_[s.radio].onClick = mouseUp;
    fields_[kTotalRadio].onClick = mouseUp;
    for (const PromotionalTable& table : kPromotionalTables) {
        Control& link = fields_[table.codeLink];
        link.onClick = [this, &link] { LinkClick(link); };
        // The copies in the blocks are looked up by name, the link's own plus a block suffix; a
        // name not on the form is skipped. A click on a copy enters the code shown by the footer's
        // link.
        for (int block = 1; block <= 5; ++block)
            if (Control* copy = form_.find(link.name() + StoreBlocks::suffix(block)))
                copy->onClick = [this, &link] { LinkClick(link); };
    }
    fields_[Button7].onClick = [this] { Button7Click(); };
    fields_[Button7].onKeyPress = [this](QChar& key) { Button7KeyPress(key); };
}

void SalesFooter::SelectStore(const QString& storeCode) {
    const std::optional<SheetControl> radio = FooterRadioOf(storeCode);
    if (!radio) return;
    selecting_ = true;
    fields_[*radio].setChecked(true);
    selecting_ = false;
}

void SalesFooter::progress(const QString& text) { ShowProgress(form_, text); }

bool SalesFooter::productOnSheet() const {
    // A code typed but not loaded, or not found, has no family to show.
    return fields_.code() > 0 && !fields_[lblCodigo].text().trimmed().isEmpty();
}

// Callers check productOnSheet first, so an empty caption does not get this far; a caption that
// does not parse as a whole number throws instead of querying with a wrong code.
qint64 SalesFooter::referenceCode() const {
    const QString caption = fields_[lblCodigo].text().trimmed();
    const std::optional<qint64> code = ParseInteger(caption);
    if (!code)
        throw std::runtime_error(("'" + caption + "' não é um valor inteiro válido").toStdString());
    return *code;
}

// Empty when no store button is on; kTotalRadio is not in the list, so it gives no code either.
QString SalesFooter::selectedStore() const {
    for (const FooterStore& s : kFooterStores)
        if (fields_[s.radio].checked()) return QString::fromUtf8(s.storeCode);
    return {};
}

void SalesFooter::ShowStoreFooter() {
    const ProgressBanner progress(form_);
    UiPort& ui = form_.ui();
    ui.setBusy(true);
    // Read before the first switch, as the way back needs the name the connection has now.
    const QString previous = db_.databaseName();
    FooterReset(form_);

    db::SwitchingBack(
        [&] {
            // The total is summed only while panCompras is hidden; with the panel visible the
            // branch below reads one database.
            if (fields_[kTotalRadio].checked() && !fields_[panCompras].visible()) {
                collectAllStores();
            } else {
                const QString store = selectedStore();
                // Without a chosen store the footer is read from the database already connected.
                db_.switchTo(store.isEmpty() ? db_.databaseName() : storePath_(store));
                CollectFooter();
            }
        },
        // The cursor comes back even when the way back to the database fails.
        [&] {
            ui.setBusy(false);
            db_.switchTo(previous);
        });
}

// Expects the connection to be on the wanted store. The grid is shown before the arrival is read,
// so a failure there leaves the sales visible.
void SalesFooter::CollectFooter() {
    if (!productOnSheet()) return;
    progress("Rodapé.... Colhendo informações de Vendas");
    const qint64 reference = referenceCode();
    FooterGrid grid(form_);
    grid.showAfter([&] { collectSales(reference, grid); });
    showArrival(readArrival(reference));
    if (fields_[panCompras].visible()) {
        // A block number of 0 means the store has none: its figures stay in the footer only.
        if (const int block = StoreBlocks::blockOf(selectedStore())) {
            // A block shows the store's own stock, links and promotional
            // values, read while the connection is on the store.
            LoadCodeInfo();
            StoreBlocks::copyFooter(form_, block);
        }
    }
    fields_[Panel1].setVisible(false);
    grid.writeMargins();
}

void SalesFooter::collectSales(qint64 reference, FooterGrid& grid) {
    progress("Rodapé.... Colhendo informações de Vendas nos últimos 366 dias");
    const db::Result rows = db_.query(kSalesStatement, {{"Codigo", reference}});
    progress("Rodapé.... Mostrando valores");
    const int codigo = ColumnOf(rows, "Codigo"), data = ColumnOf(rows, "Data"),
              quant = ColumnOf(rows, "Quant"), vendas = ColumnOf(rows, "Vendas"),
              lucro = ColumnOf(rows, "Lucro"), dias = ColumnOf(rows, "Dias"),
              tipo = ColumnOf(rows, "Tipo"), pag = ColumnOf(rows, "Pag");
    // Taken once, so that a run over midnight judges all rows of this query by the same day.
    const QDate today = QDate::currentDate();
    for (const db::Row& row : rows) {
        grid.add({row[codigo].toInt64(), row[data].toDate(), row[quant].toDouble(),
                  row[vendas].toDouble(), row[lucro].toDouble(), row[dias].toInt(),
                  row[tipo].toString(), row[pag].toInt()},
                 today);
    }
}

std::optional<SalesFooter::Arrival> SalesFooter::readArrival(qint64 reference) {
    progress("Rodapé... Última Chegada e estoque");
    const db::Result rows = db_.query(kArrivalStatement, {{"codigo", reference}});
    if (rows.empty()) return std::nullopt;
    const db::Row& row = rows[0];
    // A NULL supplier reads as an empty text, so the entry's Obs takes its place as the note.
    const QString fornecedor = row["Fornecedor"].toString();
    return Arrival{row["Data"].toDate(), row["Estoque_Anterior"].toInt64(),
                   fornecedor.isEmpty() ? row["Obs"].toString() : fornecedor,
                   row["Quant"].toString()};
}

void SalesFooter::showArrival(const std::optional<Arrival>& arrival) {
    if (!arrival) {
        fields_[Label12].setText(QString());
        fields_[Label13].setText(QString());
        fields_[LblUltimaChegada].setText("Não houve lançamentos desse código");
        return;
    }
    fields_[Label12].setText(arrival->data.toString("dd/MM/yyyy"));
    fields_[eDataEntrada].setDate(arrival->data);
    fields_[Label13].setText(QString::number(arrival->estoqueAnterior));
    fields_[LblUltimaChegada].setText(arrival->note);
    fields_[Label17].setText(arrival->quant);
}

void SalesFooter::collectAllStores() {
    // "TOTAL GERAL": every store's sales into the same cells, the newest
    // arrival of them all, and the margins once over the sums.
    if (!productOnSheet()) return;
    progress("Rodapé.... Colhendo informações de Vendas");
    const qint64 reference = referenceCode();
    std::optional<Arrival> newest;
    FooterGrid grid(form_);
    // One grid spans all stores, so their sums run on and the cells are written once at the end.
    // If a store fails, the sales added so far are still shown, but the arrival and the margins
    // are not reached.
    grid.showAfter([&] {
        for (const FooterStore& s : kFooterStores) {
            db_.switchTo(storePath_(QString::fromUtf8(s.storeCode)));
            collectSales(reference, grid);
            const std::optional<Arrival> arrival = readArrival(reference);
            // On equal dates the store earlier in kFooterStores is kept, as only a later date
            // replaces it.
            if (arrival && (!newest || arrival->data > newest->data)) newest = arrival;
        }
    });
    showArrival(newest);
    fields_[Panel1].setVisible(false);
    grid.writeMargins();
}

void SalesFooter::LoadCodeInfo() {
    // Reads from whichever database is connected: a store's within CollectFooter, the sheet's own
    // at the end of Button7Click. A caption that is not a number looks up code 0 rather than
    // throwing.
    const db::Result rows = db_.query(
        kCodeInfoStatement, {{"Codigo", ParseInteger(fields_[lblCodigo].text()).value_or(0)}});
    static constexpr const char* kValdor[] = {"Valdor1", "Valdor2", "Valdor3", "Valdor4"};
    static constexpr const char* kQuant[] = {"Quant1", "Quant2", "Quant3", "Quant4"};
    const int codigo = ColumnOf(rows, "Codigo"), estoque = ColumnOf(rows, "Estoque_Atual");
    std::array<int, 4> valdor{}, quant{};
    for (size_t i = 0; i < 4; ++i) {
        valdor[i] = ColumnOf(rows, kValdor[i]);
        quant[i] = ColumnOf(rows, kQuant[i]);
    }
    for (const db::Row& row : rows) {
        const qint64 code = row[codigo].toInt64();
        progress("Rodapé... Informações do código " + QString::number(code));
        CodeInfoLine line;
        line.codigo = code;
        for (size_t i = 0; i < 4; ++i) {
            line.valdor[i] = row[valdor[i]].toDouble();
            line.quant[i] = row[quant[i]].toInt();
        }
        line.estoqueAtual = row[estoque].toDouble();
        const bool promotional = TableOfCode(code) != PriceTable::Normal;
        // The test on the left spares normal codes the extra query; they count as not listed.
        ShowCodeInfo(form_, line, promotional && IsInPromotionTable(code));
    }
    fields_[Panel1].setVisible(false);
}

bool SalesFooter::IsInPromotionTable(qint64 code) {
    return !db_.query(kPromotionTableStatement, {{"Codigo", code}}).empty();
}

void SalesFooter::LinkClick(const Control& footerLink) {
    fields_[eCodigo].setText(footerLink.text());
    form_.setFocus(fields_[eCodigo]);
}

void SalesFooter::Button7Click() {
    if (!productOnSheet()) return;
    UiPort& ui = form_.ui();
    ui.setBusy(true);
    // A store that fails ends the run, but not with the hourglass left on.
    const auto restore = [&] { ui.setBusy(false); };
    try {
        FooterReset(form_);
        // Under the sheet, which is centred in the window.
        Control& panel = fields_[panCompras];
        const Control& sheet = fields_[Grupo];
        // A sheet at 100 that is 800 wide puts a panel of 600 at 200; a panel of 1200 would land
        // at -100 and is held at 0.
        panel.setLeft(
            std::max(0, sheet.left() + (sheet.geometry().width() - panel.geometry().width()) / 2));
        panel.setTop(2);
        // Has to be visible before the loop: CollectFooter copies into the blocks only then, and
        // ShowStoreFooter tests it too.
        panel.setVisible(true);
        ui.processEvents();
        form_.setFocus(StoreBlocks::kEndAnchor);
        form_.setFocus(StoreBlocks::kTopAnchors[0]);
        for (const QString& store : GeneralFooterStores()) {
            // Each pass selects without collecting, then collects once. ShowStoreFooter returns to
            // the starting database after each store, so LoadCodeInfo below reads the sheet's own.
            SelectStore(store);
            ShowStoreFooter();
        }
        // The blocks took each store's promotional values through the sheet's
        // fields; give the sheet back those of its own store.
        LoadCodeInfo();
    } catch (...) {
        restore();
        throw;
    }
    restore();
    form_.setFocus(StoreBlocks::kMiddleAnchor);
    form_.setFocus(StoreBlocks::kTopAnchors[1]);
    ui.processEvents();
}

void SalesFooter::Button7KeyPress(QChar& key) {
    if (key != KeyChar::Return) return;
    // Clears the caller's character, so that the Return is used up by moving the focus.
    key = QChar();
    form_.setFocus(fields_[eData]);
}

}  // namespace precifix
