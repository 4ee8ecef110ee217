#pragma once

#include <QString>
#include <QTimer>

class QWidget;

namespace host {

// A user at the keyboard of the plug-in's window, for the demo without one:
// the keys go to the widgets, which hand them to the window's controller, so
// the window cannot tell the difference.

// Clicks into the field named `field` under `root`, types `text` and presses
// Enter. False when there is no such field.
bool TypeAndEnter(QWidget& root, const QString& field, const QString& text);

// While it lives, every box that comes up is answered with Enter (its
// default button), as a user who has read it would.
class AnsweredBoxes {
public:
    AnsweredBoxes();

private:
    QTimer timer_;
};

}  // namespace host
