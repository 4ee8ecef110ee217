// The calculation window as a clerk sees it, at the design size (and, in the
// suite's second run, at QT_SCALE_FACTOR=1.5): nothing drawn over anything
// else, every caption in its room, every figure readable.

#include "CalculationView.h"
#include "FooterGrid.h"
#include "Form.h"
#include "NumberText.h"
#include "SheetCatalogue.h"
#include "StoreBlocks.h"
#include "TextFit.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace precifix;

namespace {

constexpr QChar kEllipsis = u'…';

// The widest value of each format the sheet is laid out to show whole (in a
// smaller font at most): prices, costs and margins to ±999.999,99, amounts
// to ±9999,9999, other rates to ±99999,99, quantities to 9999.
QString DesignedWidest(const NumberFormat& f) {
    switch (f.kind) {
        case NumberKind::Money:
            return "-999.999,99";
        case NumberKind::Decimal:
            return f.decimals >= 4 ? "-9999," + QString(f.decimals, u'9')
                                   : "-99999," + QString(f.decimals, u'9');
        case NumberKind::Integer:
            break;
    }
    return "9999";
}

// The largest value a field of the format can hold: shown whole, or elided
// with the whole value in the tooltip.
QString Largest(const NumberFormat& f) {
    const int decimals = f.kind == NumberKind::Integer ? 0 : f.decimals;
    return FormatNumber(-999999999.9999L, decimals, f.kind == NumberKind::Money);
}

// The footer's figures: the widest each kind of cell is laid out for.
struct FooterFigure {
    QStringList cells;
    QString widest;
};

std::vector<FooterFigure> FooterFigures() {
    FooterFigure quantities{{}, "-99.999"};
    for (const auto& row : GridCells::quantity)
        for (SheetControl cell : row) quantities.cells << NameOf(cell);
    FooterFigure values{{}, "-9.999.999,99"};
    for (int row = 0; row < GridCells::kPeriods; ++row)
        values.cells << NameOf(GridCells::sales[row]) << NameOf(GridCells::profit[row]);
    FooterFigure margins{{}, "-999,9"};
    for (SheetControl cell : GridCells::margin) margins.cells << NameOf(cell);
    return {quantities,
            values,
            margins,
            {{"Label12"}, "28/12/2026"},
            {{"Label13", "Label17", "Label15"}, "999.999"}};
}

class SheetLayout : public test::CalculationView {
protected:
    void SetUp() override {
        CalculationView::SetUp();
        grupo = widget("Grupo");
        ASSERT_TRUE(grupo);
    }

    // Everything a clerk sees in the sheet, apart from the insides of
    // composite widgets.
    QList<QWidget*> shownOnTheSheet() const {
        QList<QWidget*> shown;
        for (QWidget* w : grupo->findChildren<QWidget*>()) {
            if (w->objectName().isEmpty() || w->objectName().startsWith("qt_") ||
                !w->isVisibleTo(grupo))
                continue;
            bool inner = false;
            for (QWidget* p = w->parentWidget(); p && p != grupo; p = p->parentWidget())
                inner = inner || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p);
            if (!inner) shown << w;
        }
        return shown;
    }

    QRect onTheSheet(const QWidget& w) const {
        return QRect(w.mapTo(grupo, QPoint(0, 0)), w.size());
    }

    QStringList overlaps() const {
        const QList<QWidget*> shown = shownOnTheSheet();
        QStringList found;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            for (qsizetype j = i + 1; j < shown.size(); ++j) {
                QWidget* a = shown[i];
                QWidget* b = shown[j];
                if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
                // At least one free pixel between any two.
                if (onTheSheet(*a).adjusted(-1, -1, 1, 1).intersects(onTheSheet(*b)))
                    found << a->objectName() + "/" + b->objectName();
            }
        }
        return found;
    }

    // Fixed captions: in their room with two pixels to spare on each side.
    QStringList crampedCaptions(const QList<QWidget*>& widgets) const {
        QStringList found;
        for (QWidget* w : widgets) {
            if (!w->isVisibleTo(view.get())) continue;
            const QString name = w->objectName();
            if (auto* label = qobject_cast<QLabel*>(w)) {
                if (label->wordWrap() || label->text().isEmpty() || form.find(name)) continue;
                const int need = label->fontMetrics().horizontalAdvance(label->text()) + 4;
                if (need > TextRoom(*label))
                    found << QString("%1 (%2 > %3)").arg(name).arg(need).arg(TextRoom(*label));
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                const int spare = qobject_cast<QPushButton*>(w) ? 0 : 2;
                const int need = button->sizeHint().width() + spare;
                if (need > w->width())
                    found << QString("%1 (%2 > %3)").arg(name).arg(need).arg(w->width());
            }
        }
        return found;
    }

    // Shows `text` in every control named and tells which do not show it
    // whole; with `elidedAllowed`, those elided with the whole text in the
    // tooltip pass too.
    QStringList unreadable(const QStringList& names, const QString& text, bool elidedAllowed) {
        QStringList found;
        for (const QString& name : names) {
            form[name].setText(text);
            QWidget* w = view->findChild<QWidget*>(name);
            if (!w || !w->isVisibleTo(view.get())) continue;
            const QString shown = w->property("text").toString();
            if (shown == text) continue;
            // The whole text is the tooltip's first line after the hint.
            const int line = form[name].hint().isEmpty() ? 0 : 1;
            const bool elided = shown.endsWith(kEllipsis) && shown.startsWith(text.left(1)) &&
                                w->toolTip().section('\n', line, line) == text;
            if (!elidedAllowed || !elided)
                found << QString("%1 \"%2\" for \"%3\"").arg(name, shown, text);
        }
        return found;
    }

    // Every numeric field of the sheet, its panels and the general footer.
    void showEverything() {
        for (const char* name : {"eDolar", "btCalcular", "panEmbalagem", "panCompras"})
            form[name].setVisible(true);
    }

    QWidget* grupo = nullptr;
};

}  // namespace

TEST_F(SheetLayout, NoTwoVisibleControlsOfTheSheetOverlap) {
    EXPECT_EQ(overlaps().join(' ').toStdString(), "") << "design state";
    // Every control the sheet may show at once: the dollar quotes of an
    // imported product, "Calcular" without "Exibir calculado", every caption.
    form["eDolar"].setVisible(true);
    form["btCalcular"].setVisible(true);
    form["lblProduto"].setText("PNEU 80/100-14 KAIMA");
    form["LabelLucroValdor"].setText("Produtos não calculado na Valdor");
    for (const char* name : {"eBikeUsada", "Label57", "Label1", "Label8", "Label61"})
        form[name].setText(name);
    EXPECT_EQ(overlaps().join(' ').toStdString(), "") << "everything shown";
    // For a user who may not save, the notice stands in the save buttons' place.
    for (const char* name : {"btGravar", "btRepetir", "Button5"}) form[name].setVisible(false);
    form["lblSomenteConsulta"].setVisible(true);
    EXPECT_EQ(overlaps().join(' ').toStdString(), "") << "read-only";
}

TEST_F(SheetLayout, TheReadOnlyNoticeShowsWholeInItsPlace) {
    form["lblSomenteConsulta"].setVisible(true);
    auto* notice = widget<QLabel>("lblSomenteConsulta");
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), form["lblSomenteConsulta"].text());
    const QRect room = notice->contentsRect();
    const QRect needed = notice->fontMetrics().boundingRect(room, Qt::TextWordWrap, notice->text());
    EXPECT_LE(needed.height(), room.height()) << notice->text().toStdString();
    EXPECT_LE(needed.width(), room.width());
}

TEST_F(SheetLayout, EveryCaptionHasItsRoom) {
    showEverything();
    QList<QWidget*> all = view->findChildren<QWidget*>();
    EXPECT_EQ(crampedCaptions(all).join(", ").toStdString(), "");
    EXPECT_EQ(unreadable({"LabelLucroValdor"}, "Produtos não calculado na Valdor", false)
                  .join(", ")
                  .toStdString(),
              "");
}

TEST_F(SheetLayout, EveryNumberFieldShowsItsFiguresWholeOrElidedWithTheWholeValueAsTooltip) {
    showEverything();
    std::map<QString, QStringList> byFormat;
    for (const auto& c : form.controls())
        if (c->kind() == ControlKind::NumberEdit)
            byFormat[DesignedWidest(c->format()) + "|" + Largest(c->format())] << c->name();
    for (const auto& [texts, names] : byFormat) {
        const QString designed = texts.section('|', 0, 0);
        const QString largest = texts.section('|', 1, 1);
        EXPECT_EQ(unreadable(names, designed, false).join(", ").toStdString(), "");
        EXPECT_EQ(unreadable(names, largest, true).join(", ").toStdString(), "");
    }
    // The field being typed into shows all it holds.
    Control& lucro = form["eLucro"];
    lucro.setText(Largest(lucro.format()));
    form.setFocus(lucro);
    EXPECT_EQ(view->findChild<QLineEdit*>("eLucro")->text(), lucro.text());
}

// A control's hint opens its tooltip; what the tooltip explains, and a
// figure too long for its field, come below it.
TEST_F(SheetLayout, EveryHintIsTheFirstLineOfItsControlsTooltip) {
    std::map<QString, QString> hints;
    for (const auto& c : form.controls())
        if (!c->hint().isEmpty()) hints[c->name()] = c->hint();
    EXPECT_EQ(hints,
              (std::map<QString, QString>{
                  {"ePromoComissao", "Flag1"}, {"ePromoNumerica", "Flag2"}, {"btFlags", "Flags"}}));
    const auto lines = [this](const QString& name) {
        return view->findChild<QWidget*>(name)->toolTip().split('\n');
    };
    for (const auto& [name, hint] : hints) {
        const QStringList tip = lines(name);
        EXPECT_EQ(tip.front(), hint) << name.toStdString();
        EXPECT_GE(tip.size(), 2) << name.toStdString() << ": the explanation stays";
        Control& c = form[name];
        if (c.kind() != ControlKind::NumberEdit) continue;
        const QString whole = Largest(c.format());
        c.setText(whole);
        const QStringList elided = lines(name);
        EXPECT_EQ(elided.front(), hint) << name.toStdString();
        if (view->findChild<QLineEdit*>(name)->text() != whole) {
            EXPECT_EQ(elided.value(1), whole) << name.toStdString();
        }
    }
}

TEST_F(SheetLayout, FooterFiguresAndTheGeneralFootersBlocksAreReadableWhole) {
    showEverything();
    for (const FooterFigure& figure : FooterFigures()) {
        QStringList names = figure.cells;
        for (int block = 1; block <= 5; ++block)
            for (const QString& cell : figure.cells)
                if (form.find(cell + StoreBlocks::suffix(block)))
                    names << cell + StoreBlocks::suffix(block);
        EXPECT_EQ(unreadable(names, figure.widest, false).join(", ").toStdString(), "");
    }
}

TEST_F(SheetLayout, EveryFieldButtonAndFooterColumnExplainsItselfInATooltip) {
    QWidget* generalFooter = view->findChild<QWidget*>("panCompras");
    QStringList silent;
    auto check = [&silent](const QWidget* w) {
        if (w->toolTip().trimmed().isEmpty()) silent << w->objectName();
    };
    for (const auto& c : form.controls()) {
        switch (c->kind()) {
            case ControlKind::Edit:
            case ControlKind::NumberEdit:
            case ControlKind::DatePicker:
            case ControlKind::ComboBox:
            case ControlKind::CheckBox:
            case ControlKind::RadioButton:
            case ControlKind::Button:
                break;
            default:
                continue;
        }
        QWidget* w = view->findChild<QWidget*>(c->name());
        // The general footer's blocks repeat the footer; its anchors are no fields.
        if (w && !generalFooter->isAncestorOf(w)) check(w);
    }
    // The footer's cells and the headings of its columns.
    for (const SheetControl cell : kFooterGridCellControls)
        check(view->findChild<QWidget*>(NameOf(cell)));
    for (const SheetControl cell : kArrivalCellControls)
        check(view->findChild<QWidget*>(NameOf(cell)));
    const int footerTop = view->findChild<QWidget*>("heading13")->y();
    for (QLabel* label : grupo->findChildren<QLabel*>()) {
        if (label->property("decoration").toBool() && label->y() >= footerTop &&
            label->parentWidget() == grupo)
            check(label);
    }
    EXPECT_EQ(silent.join(' ').toStdString(), "");
}
