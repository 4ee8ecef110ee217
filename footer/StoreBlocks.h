#pragma once

#include <QString>
#include <QStringList>

namespace precifix {

class Form;

// The general footer ("Rodapé Geral"): the panel panCompras with one block
// per store for five stores. A block's cells carry the names of the footer's
// cells and fields followed by "_" and the block's number, 1 to 5:
// "Label45_2" is Valor I of Período I in the TIBAÇUNA block.
class StoreBlocks {
public:
    // Stores with a block, in block order.
    static const QStringList& stores();
    // The block number (1 to 5) of a store code, 0 when it has none.
    static int blockOf(const QString& storeCode);
    static QString suffix(int block) { return "_" + QString::number(block); }

    // Edits in the scroll box that only take the focus, to scroll the blocks
    // into view: two at the top, one after the third block, one at the end.
    static constexpr const char* kTopAnchors[] = {"Edit1", "Edit4"};
    static constexpr const char* kMiddleAnchor = "Edit3";
    static constexpr const char* kEndAnchor = "Edit2";

    // Adds the scroll box, the blocks and the scroll anchors to panCompras.
    static void addTo(Form& form);

    // Copies the footer's cells, code links and the sheet's promotional
    // fields into the block, then works out the block's own margins.
    static void copyFooter(Form& form, int block);
};

}  // namespace precifix
