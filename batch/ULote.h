#pragma once

#include "BatchContext.h"
#include "BatchList.h"
#include "BatchListModel.h"
#include "ColumnConfig.h"
#include "Form.h"
#include "ImportNotice.h"

#include <QString>

#include <map>
#include <vector>

namespace precifix {

// The batch list window "Calculo em Lote": a list of products built by
// code, by spreadsheet import or from a list file, raised by a percentage,
// trimmed, saved, removed from the promotional tables of the current store
// and handed to the automatic run. Created for one modal use; the caller
// hands over the store code before showing it and reads the list, the
// results and the two check boxes after it has closed. Every close writes
// the working list CalcTemp.xml; the windows of a dry run write no file.
class TFrmLote {
public:
    explicit TFrmLote(BatchContext context);
    TFrmLote(const TFrmLote&) = delete;
    TFrmLote& operator=(const TFrmLote&) = delete;

    Form& form() { return form_; }
    const BatchContext& context() const { return context_; }
    const BatchList& list() const { return list_; }
    // The list and its grid: every change of the list goes through it.
    BatchListModel& model() { return model_; }
    ColumnConfig& columnConfig() { return columnConfig_; }

    // The store the list is for (the rows added by code get it; the import
    // keeps the rows of this store only), handed over by the caller.
    QString storeCode;
    // Set by "Executar", cleared by "Fechar"; a close by the frame keeps it.
    bool RunRequested = false;
    // The list holds prices to calculate: set by the code entry and the
    // import; the caller clears it before showing the window.
    bool CalculatePrices = false;
    bool naoCalcular() const { return naoCalcular_->checked(); }
    bool lucroNegativo() const { return lucroNegativo_->checked(); }
    // "Executar": the calculation window disables it while it shows the list.
    Control& executar() { return *executar_; }

    // The percentage box eValor.
    qint64 percentage() const;
    // The Perc column is shown exactly while the percentage box is not 0.
    void ShowPercColumn();
    // Empties the list (the fields stay).
    void ClearList();
    // "Executar" enabled exactly when the list has rows.
    void EnableRunForRows();
    // A row posted: eQtd counts the rows, and the grid's row follows.
    void RowPosted(int row);
    // The import's progress, in the top bar; empty when none runs.
    void ShowProgress(const QString& text);
    // What the last import left out and why; empty before any import.
    const std::vector<ImportNotice>& importNotices() const { return importNotices_; }
    std::vector<ImportNotice>& importNotices() { return importNotices_; }
    // The rows of the last import that belong to other stores, by store: a
    // list with no rows for this store can say whose rows it holds.
    const std::map<QString, int>& importedOtherStores() const { return importedOtherStores_; }
    std::map<QString, int>& importedOtherStores() { return importedOtherStores_; }

    void Button1Click();   // "Importar Excel"
    void Button8Click();   // "Inserir Item": the code-entry panel
    void HideCodeEntry();  // "Fechar (esc)", entering the grid
    void eCodigoKeyPress(QChar& key);
    void eCodigoKeyDown(int& key);
    void Button1111Click();  // "Todos"
    void Button2Click();     // "Limpar Lista"
    void Button6Click();     // "Deletar Item"
    void Button3Click();     // "Salvar"
    void Button4Click();     // "Abrir"
    void btCalcularClick();  // "Executar"
    void btFecharClick();    // "Fechar"
    void eNaoCalcularClick();
    void btnPromoClick();  // "Tirar Tabela": the menu of tables
    // A menu item: removes the listed products from the promotional table
    // named by `word` ("TODAS", "50.000" ...) in the current store.
    void RemoveFromTable(const QString& word, const QString& condition);
    void FormClose();

private:
    void FormCreate();
    bool AddByCode();  // false when the code is not found
    void ShowCount();
    void SyncGridRow();

    BatchContext context_;
    Form form_;
    // The controls the window's handlers reach, found as they are made.
    Control* naoCalcular_ = nullptr;
    Control* lucroNegativo_ = nullptr;
    Control* linha_ = nullptr;
    Control* promo_ = nullptr;
    Control* grid_ = nullptr;
    Control* valor_ = nullptr;
    Control* quantidade_ = nullptr;
    Control* executar_ = nullptr;
    Control* codeEntry_ = nullptr;
    Control* codigo_ = nullptr;
    Control* menu_ = nullptr;
    BatchList list_;
    BatchListModel model_;
    ColumnConfig columnConfig_;
    std::vector<ImportNotice> importNotices_;
    std::map<QString, int> importedOtherStores_;
    bool importing_ = false;
};

}  // namespace precifix
