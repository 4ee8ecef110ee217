#pragma once

#include "BatchList.h"

#include <QAbstractTableModel>

#include <exception>
#include <functional>
#include <vector>

namespace precifix {

// The batch list as its grid shows it: the grid's columns over the list's
// fields, each with its title, width, alignment and read-only mark, floats
// as "0.00". The window changes the list only through here, so a view
// follows it. A column whose field the list lacks (a list file of another
// structure) shows nothing.
class BatchListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
        int width = 64;           // pixels
        Qt::Alignment alignment;  // none: numbers to the right, texts to the left
        bool readOnly = false;
    };

    BatchListModel(BatchList& list, std::vector<Column> columns, QObject* parent = nullptr);

    const BatchList& list() const { return list_; }
    // Columns are numbered as designed; a hidden one leaves the grid.
    void setColumnShown(int designColumn, bool shown);
    bool columnShown(int designColumn) const;

    // Appends a row written by `fill` into a draft with the list's fields; it
    // joins the list, as its current row, only when fill returns, so a fill
    // that throws leaves the list as it was. Returns the new row.
    int appendRow(const std::function<void(BatchList& draft, int row)>& fill);
    // While held, appended rows are in the list but join the grid only at
    // showHeldRows or when the hold ends: a grid repaints once for many rows
    // instead of once a row.
    void holdAppends(bool hold);
    void showHeldRows();
    // Runs `change` on every row in order; the grid repaints the rows
    // changed, also those before a change that throws.
    void changeRows(const std::function<void(BatchList& list, int row)>& change);
    void deleteRow(int row);
    void clear();
    // Replaces rows and fields, as reading a list file does; the grid starts over.
    void replace(const std::function<void(BatchList& list)>& change);

    // A cell typed into the grid that does not fit its field.
    std::function<void(const std::exception& failure)> onEditFailure;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    const Column* shown(int column, int* field = nullptr) const;
    void resolveFields();

    BatchList& list_;
    BatchList draft_;
    std::vector<Column> columns_;
    std::vector<bool> shown_;      // by design column
    std::vector<int> order_;       // grid column -> design column
    std::vector<int> fieldIndex_;  // design column -> list field, -1 when absent
    int shownRows_ = 0;            // the list's first rows, those the grid knows of
    bool holding_ = false;
};

}  // namespace precifix
