/*
 * Builds five store blocks and later copies the footer's current figures into one of them. Lists
 * fixed at compile time name the footer's controls, and each block derives its own names from them
 * by adding its suffix in the same order, so position i means the same cell on both sides. addTo
 * has to run before copyFooter, which finds the block's controls by those names. What is copied is
 * text, so a block keeps its store's figures when the footer is filled for another one.
 */
#include "StoreBlocks.h"

#include "FooterGrid.h"
#include "Form.h"
#include "NumberText.h"
#include "PromotionalRows.h"
#include "SheetControls.h"

#include <QByteArray>

#include <array>
#include <span>
#include <vector>

namespace precifix {

namespace {

// Shown titles, in the same order as the codes in stores(). The two lists differ in spelling, as
// in "SOLIMBA GRANDE" for the code "SOLIMBAG", so a title can't be used to look up a block.
const char* const kHeadings[] = {"VALDOR", "TIBAÇUNA", "CORVELO", "SOLIMBA GRANDE", "ARUNDÁ"};

// The footer's cells a block copies: the arrival cells, the grid's three
// period rows and its two value columns.
constexpr auto kCopiedCells = [] {
    using C = GridCells;
    constexpr std::size_t perPeriod = C::quantity[0].size() + 2;  // and Valor I, Valor II
    // The size has to equal the number of cells the loops below write: one more would fail to
    // compile, one fewer would leave a default handle at the end.
    std::array<SheetControl, kArrivalCellControls.size() + C::kPeriods * perPeriod> cells{};
    std::size_t n = 0;
    for (SheetControl cell : kArrivalCellControls) cells[n++] = cell;
    for (int row = 0; row < C::kPeriods; ++row)
        for (SheetControl cell : C::quantity[row]) cells[n++] = cell;
    for (int row = 0; row < C::kPeriods; ++row) {
        cells[n++] = C::sales[row];
        cells[n++] = C::profit[row];
    }
    return cells;
}();

// The footer's code links, which a block copies with its cells and the
// sheet's promotional fields.
constexpr auto kFooterLinks = [] {
    std::array<SheetControl, kPromotionalTables.size()> links{};
    for (std::size_t i = 0; i < links.size(); ++i) links[i] = kPromotionalTables[i].codeLink;
    return links;
}();

// The names of a list of the sheet's controls with a block's suffix, kept
// for the program's life: the window finds the controls of each list once.
class BlockNames {
public:
    // Works for any list of handles that has size() and can be iterated; the names come out in the
    // list's order.
    template <class Handles>
    BlockNames(const Handles& footer, const QString& tail) {
        texts_.reserve(footer.size());
        for (const auto handle : footer)
            texts_.push_back(QByteArray(NameOf(handle)) + tail.toLatin1());
        // These pointers refer to the bytes held by texts_, so texts_ must stay unchanged once
        // they are taken.
        for (const QByteArray& text : texts_) names_.push_back(text.constData());
    }
    std::span<const char* const> names() const { return names_; }

private:
    std::vector<QByteArray> texts_;
    std::vector<const char*> names_;
};

// Sales and profit cells are also among the copied cells; they have lists of their own because the
// margins are worked out from them. The margin cells are not copied, only computed.
struct Block {
    explicit Block(int number)
        : cells(kCopiedCells, StoreBlocks::suffix(number)),
          links(kFooterLinks, StoreBlocks::suffix(number)),
          fields(kPromotionalFields, StoreBlocks::suffix(number)),
          sales(GridCells::sales, StoreBlocks::suffix(number)),
          profit(GridCells::profit, StoreBlocks::suffix(number)),
          margin(GridCells::margin, StoreBlocks::suffix(number)) {}
    BlockNames cells, links, fields, sales, profit, margin;
};

// The number must be 1 to 5, as it is not checked here. All five blocks' names are built on the
// first call and then reused.
const Block& BlockOf(int number) {
    static const std::array<Block, 5> blocks = {Block(1), Block(2), Block(3), Block(4), Block(5)};
    return blocks[static_cast<size_t>(number - 1)];
}

// Pairs controls by position; the target list must be at least as long as the source.
void CopyTexts(std::span<Control* const> from, std::span<Control* const> to) {
    for (size_t i = 0; i < from.size(); ++i) to[i]->setText(from[i]->text());
}

}  // namespace

const QStringList& StoreBlocks::stores() {
    static const QStringList codes = {"VALDOR", "TIBAÇUNA", "CORVELO", "SOLIMBAG", "ARUNDA"};
    return codes;
}

// indexOf gives -1 for an unknown code, which becomes 0. "CORVELO" is at index 2, so it gets block
// 3. The match is exact, including case and accents.
int StoreBlocks::blockOf(const QString& storeCode) {
    return static_cast<int>(stores().indexOf(storeCode)) + 1;
}

// The footer's own cells and the sheet's promotional fields must already be on the form, since
// their texts and formats are read here.
void StoreBlocks::addTo(Form& form) {
    Control& panel = ControlOf(form, SheetControl::panCompras);
    Control& scroll = form.add("ScrollBox1", ControlKind::ScrollBox, &panel);
    form.add(kTopAnchors[0], ControlKind::Edit, &scroll);
    form.add(kTopAnchors[1], ControlKind::Edit, &scroll);
    for (int number = 1; number <= 5; ++number) {
        const Block& block = BlockOf(number);
        Control& box = form.add("panBloco" + QString::number(number), ControlKind::Panel, &scroll);
        Control& heading = form.add("lblBloco" + QString::number(number), ControlKind::Label, &box);
        heading.setText(QString::fromUtf8(kHeadings[number - 1]));
        heading.setFontColor(kRed);
        const std::span<Control* const> cells = ControlsOf<kCopiedCells>(form);
        // A new block starts with the texts the footer's cells have at this moment, captions and
        // values alike.
        for (size_t i = 0; i < cells.size(); ++i)
            form.add(QString::fromLatin1(block.cells.names()[i]), ControlKind::Label, &box)
                .setText(cells[i]->text());
        for (const char* name : block.margin.names())
            form.add(QString::fromLatin1(name), ControlKind::Label, &box).setText("0,0");
        for (const char* name : block.links.names())
            form.add(QString::fromLatin1(name), ControlKind::Label, &box);
        // The block's fields only show the store's values; saving works on
        // the sheet's own fields.
        const std::span<Control* const> fields = ControlsOf<kPromotionalFields>(form);
        for (size_t i = 0; i < fields.size(); ++i) {
            Control& field = form.add(QString::fromLatin1(block.fields.names()[i]),
                                      ControlKind::NumberEdit, &box);
            field.setFormat(fields[i]->format());
            field.setReadOnly(true);
            field.setTabStop(false);
            field.setNumber(0);
        }
        // Added between blocks 3 and 4, so the anchor's place in the scroll box's child order
        // matches its place among the blocks.
        if (number == 3) form.add(kMiddleAnchor, ControlKind::Edit, &scroll);
    }
    form.add(kEndAnchor, ControlKind::Edit, &scroll);
}

// Does nothing for a number outside 1 to 5, so the 0 that blockOf gives a store without a block is
// harmless. The cells are copied before the margins are written, because the margins are computed
// from the block's copied sales and profit.
void StoreBlocks::copyFooter(Form& form, int number) {
    if (number < 1 || number > 5) return;
    const Block& block = BlockOf(number);
    CopyTexts(ControlsOf<kCopiedCells>(form), form.controls(block.cells.names()));
    const std::span<Control* const> links = ControlsOf<kFooterLinks>(form);
    const std::span<Control* const> copies = form.controls(block.links.names());
    for (size_t i = 0; i < links.size(); ++i) {
        copies[i]->setText(links[i]->text());
        // A link's enabled state goes along with its text, so the copy can be clicked only where
        // the footer's link could at the time of copying.
        copies[i]->setEnabled(links[i]->enabled());
    }
    CopyTexts(ControlsOf<kPromotionalFields>(form), form.controls(block.fields.names()));
    // The block's margins from the block's own cells.
    WriteMargins(form.controls(block.profit.names()), form.controls(block.sales.names()),
                 form.controls(block.margin.names()));
}

}  // namespace precifix
