#include "StoreBlocks.h"

#include "FooterGrid.h"
#include "Form.h"
#include "NumberText.h"
#include "PromotionalRows.h"

#include <QByteArray>

#include <array>
#include <span>
#include <vector>

namespace precifix {

namespace {

const char* const kHeadings[] = {"VALDOR", "TIBAÇUNA", "CORVELO", "SOLIMBA GRANDE", "ARUNDÁ"};

// The footer's code links, which a block copies with its cells and the
// sheet's promotional fields.
const std::vector<const char*>& FooterLinks() {
    static const std::vector<const char*> links = [] {
        std::vector<const char*> all;
        for (const PromotionalTable& table : kPromotionalTables) all.push_back(table.link);
        return all;
    }();
    return links;
}

// A list of the footer's names with a block's suffix, kept for the
// program's life: the window finds the controls of each list once.
class BlockNames {
public:
    BlockNames(std::span<const char* const> footer, const QString& tail) {
        texts_.reserve(footer.size());
        for (const char* name : footer) texts_.push_back(QByteArray(name) + tail.toLatin1());
        for (const QByteArray& text : texts_) names_.push_back(text.constData());
    }
    std::span<const char* const> names() const { return names_; }

private:
    std::vector<QByteArray> texts_;
    std::vector<const char*> names_;
};

struct Block {
    explicit Block(int number)
        : cells(GridCells::copied(), StoreBlocks::suffix(number)),
          links(FooterLinks(), StoreBlocks::suffix(number)),
          fields(PromotionalFields(), StoreBlocks::suffix(number)),
          sales(GridCells::sales, StoreBlocks::suffix(number)),
          profit(GridCells::profit, StoreBlocks::suffix(number)),
          margin(GridCells::margin, StoreBlocks::suffix(number)) {}
    BlockNames cells, links, fields, sales, profit, margin;
};

const Block& BlockOf(int number) {
    static const std::array<Block, 5> blocks = {Block(1), Block(2), Block(3), Block(4), Block(5)};
    return blocks[static_cast<size_t>(number - 1)];
}

void CopyTexts(std::span<Control* const> from, std::span<Control* const> to) {
    for (size_t i = 0; i < from.size(); ++i) to[i]->setText(from[i]->text());
}

}  // namespace

const QStringList& StoreBlocks::stores() {
    static const QStringList codes = {"VALDOR", "TIBAÇUNA", "CORVELO", "SOLIMBAG", "ARUNDA"};
    return codes;
}

int StoreBlocks::blockOf(const QString& storeCode) {
    return static_cast<int>(stores().indexOf(storeCode)) + 1;
}

void StoreBlocks::addTo(Form& form) {
    Control& panel = form["panCompras"];
    Control& scroll = form.add("ScrollBox1", ControlKind::ScrollBox, &panel);
    form.add("Edit1", ControlKind::Edit, &scroll);
    form.add("Edit4", ControlKind::Edit, &scroll);
    for (int number = 1; number <= 5; ++number) {
        const Block& block = BlockOf(number);
        Control& box = form.add("panBloco" + QString::number(number), ControlKind::Panel, &scroll);
        Control& heading = form.add("lblBloco" + QString::number(number), ControlKind::Label, &box);
        heading.setText(QString::fromUtf8(kHeadings[number - 1]));
        heading.setFontColor(kRed);
        const std::span<Control* const> cells = form.controls(GridCells::copied());
        for (size_t i = 0; i < cells.size(); ++i)
            form.add(QString::fromLatin1(block.cells.names()[i]), ControlKind::Label, &box)
                .setText(cells[i]->text());
        for (const char* name : block.margin.names())
            form.add(QString::fromLatin1(name), ControlKind::Label, &box).setText("0,0");
        for (const char* name : block.links.names())
            form.add(QString::fromLatin1(name), ControlKind::Label, &box);
        // The block's fields only show the store's values; saving works on
        // the sheet's own fields.
        const std::span<Control* const> fields = form.controls(PromotionalFields());
        for (size_t i = 0; i < fields.size(); ++i) {
            Control& field = form.add(QString::fromLatin1(block.fields.names()[i]),
                                      ControlKind::NumberEdit, &box);
            field.setFormat(fields[i]->format());
            field.setReadOnly(true);
            field.setTabStop(false);
            field.setNumber(0);
        }
        if (number == 3) form.add("Edit3", ControlKind::Edit, &scroll);
    }
    form.add("Edit2", ControlKind::Edit, &scroll);
}

void StoreBlocks::copyFooter(Form& form, int number) {
    if (number < 1 || number > 5) return;
    const Block& block = BlockOf(number);
    CopyTexts(form.controls(GridCells::copied()), form.controls(block.cells.names()));
    const std::span<Control* const> links = form.controls(FooterLinks());
    const std::span<Control* const> copies = form.controls(block.links.names());
    for (size_t i = 0; i < links.size(); ++i) {
        copies[i]->setText(links[i]->text());
        copies[i]->setEnabled(links[i]->enabled());
    }
    CopyTexts(form.controls(PromotionalFields()), form.controls(block.fields.names()));
    // The block's margins from the block's own cells.
    const std::span<Control* const> sales = form.controls(block.sales.names());
    const std::span<Control* const> profit = form.controls(block.profit.names());
    const std::span<Control* const> margin = form.controls(block.margin.names());
    for (size_t row = 0; row < margin.size(); ++row)
        margin[row]->setText(
            MarginText(ParseMoneyText(profit[row]->text()), ParseMoneyText(sales[row]->text())));
}

}  // namespace precifix
