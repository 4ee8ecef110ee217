#pragma once

#include "ScriptedUi.h"

#include <QString>
#include <QTextStream>

#include <optional>
#include <vector>

namespace precifix {

class Control;
class Form;

// Replays a clerk's actions on a headless window, one command per line:
//
//   select CONTROL ITEM     pick a combo box item, or a grid's row (from 1)
//   focus CONTROL           move the focus
//   type CONTROL TEXT       replace a field's text as typing would (a date
//                           picker takes a date dd/mm/yyyy)
//   key KEY                 Enter, Esc, Backspace, Tab, F5, F6 or one character
//   click CONTROL           click a button, check box, radio button or label
//   answer yes|no|ok|cancel|TEXT   the answer of the next box or input box
//   print CONTROL ...       CONTROL=TEXT per control; "focus" names the focused one
//   state CONTROL ...       enabled, readonly, visible, tabstop and colours
//   rows GRID               a grid's row count and current row, its column
//                           titles, then one line per row (cells between " | ")
//   dump                    print every control of the active window
//
// Blank lines and lines starting with "#" are skipped. ITEM, TEXT and the
// answer are the rest of the line; in double quotes they may hold blanks or
// be empty (\" \\ \r \n inside). Every box shown is written as
// box info|error|question|input|open|save "TITLE" "TEXT", carriage returns as
// \r. A modal window opened by an action takes the following lines until it
// closes; names are looked up in it first, then in the windows below it,
// and the window below is activated again when it closes.
class SessionDriver {
public:
    SessionDriver(ScriptedUi& ui, QTextStream& out);

    // Runs the script on `window`. Returns 0 when the script ran to its end
    // and 2 after a script error (unknown verb or control, missing argument),
    // whose message is then in error().
    int run(Form& window, QTextStream& script);
    const QString& error() const { return error_; }

private:
    std::optional<QString> nextLine();
    void execute(const QString& line);
    void runModal(Form& window);
    Control& lookup(const QString& name) const;
    Form& active() const { return *windows_.back(); }
    void print(const QStringList& names);
    void state(const QStringList& names);
    void rows(const QString& name);
    void pressKey(const QString& key);

    ScriptedUi& ui_;
    QTextStream& out_;
    QTextStream* script_ = nullptr;
    std::vector<Form*> windows_;  // the calculation window, then open modal windows
    int lineNumber_ = 0;
    QString error_;
};

}  // namespace precifix
