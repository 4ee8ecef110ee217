#include "TextFit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace precifix {
namespace {

// A line edit keeps this much free on either side of its text, and a pixel
// for the cursor.
constexpr int kLineEditMargin = 2;
// Fonts shrink in half points down to this share of the design size.
constexpr qreal kSmallestFontShare = 0.85;

int LineEditRoom(const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins text = edit.textMargins();
    return contents.width() - text.left() - text.right() - 2 * kLineEditMargin - 1;
}

int LabelRoom(const QLabel& label) {
    int room = label.contentsRect().width() - 2 * label.margin();
    // A framed label indents its text by half an "x" unless told otherwise.
    if (label.frameWidth() > 0 && label.indent() < 0)
        room -= label.fontMetrics().horizontalAdvance(u'x') / 2;
    else if (label.indent() > 0)
        room -= label.indent();
    return room;
}

}  // namespace

int TextRoom(const QWidget& widget) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) return LineEditRoom(*edit);
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) return LabelRoom(*label);
    return widget.contentsRect().width();
}

FittedText FitText(const QWidget& widget, const QFont& designFont, const QString& text) {
    const int room = TextRoom(widget);
    const auto fits = [&](const QFont& f) {
        return QFontMetrics(f).horizontalAdvance(text) <= room;
    };
    QFont font = designFont;
    if (fits(font)) return {text, font, false};
    // A font set in pixels keeps its size.
    const qreal designSize = designFont.pointSizeF();
    for (qreal size = designSize - 0.5; designSize > 0 && size >= designSize * kSmallestFontShare;
         size -= 0.5) {
        font.setPointSizeF(size);
        if (fits(font)) return {text, font, false};
    }
    return {QFontMetrics(font).elidedText(text, Qt::ElideRight, room), font, true};
}

}  // namespace precifix
