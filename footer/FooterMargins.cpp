#include "FooterMargins.h"

#include "FooterGrid.h"
#include "Form.h"
#include "NumberText.h"

namespace precifix {
namespace {

struct Margin {
    const char* cell;
    const char* value;
    const char* sales;
};
constexpr Margin kMargins[] = {
    {"Label55", "Label49", "Label45"},
    {"Label54", "Label50", "Label46"},
    {"Label52", "Label51", "Label47"},
};

}  // namespace

void AIBOrvekAfterConnect(Form& sheet) {
    QString texts[std::size(kMargins)];
    for (std::size_t i = 0; i < std::size(kMargins); ++i) {
        const long double sales = ParseMoneyText(sheet[kMargins[i].sales].text());
        if (sales == 0) {
            for (const Margin& m : kMargins) sheet[m.cell].setText("0,0");
            return;
        }
        texts[i] = MarginText(ParseMoneyText(sheet[kMargins[i].value].text()), sales);
    }
    for (std::size_t i = 0; i < std::size(kMargins); ++i) sheet[kMargins[i].cell].setText(texts[i]);
}

}  // namespace precifix
