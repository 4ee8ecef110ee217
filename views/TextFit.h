#pragma once

#include <QFont>
#include <QString>

class QWidget;

namespace precifix {

// A text as a field or label too narrow for it shows it: in a font made a
// little smaller, and when even that is too wide cut at the end with "…",
// so that the leading digits and a minus sign always stay in sight. The
// whole text then goes into the tooltip.
struct FittedText {
    QString shown;
    QFont font;
    bool elided = false;
};

// The width a line edit's or a label's text can take.
int TextRoom(const QWidget& widget);

// `designFont` is the widget's own font; the smaller ones are tried only
// when the text does not fit in it.
FittedText FitText(const QWidget& widget, const QFont& designFont, const QString& text);

}  // namespace precifix
