/*
 * Runs a text script against the windows, one command per line, and prints what the script asks to
 * see. run feeds lines to execute until the script ends; when a command opens a dialog, the
 * ScriptedUi calls runModal, which goes on reading the same script until that dialog closes. The
 * stack windows_ tracks the open windows, the newest last, and name lookups search it from the
 * top. Script errors and an early end travel as exceptions through the window code back to run,
 * which turns them into a status.
 */
#include "SessionDriver.h"

#include "Form.h"
#include "Keys.h"

#include <QAbstractItemModel>
#include <QRegularExpression>

#include <functional>

namespace precifix {
namespace {

// Script errors and the end of the script unwind through the windows'
// handlers; they are no std::exception, so no exception report catches them.
struct ScriptError {
    QString message;
};
struct ScriptEnd {};

QString Escaped(QString text) {
    // The backslash goes first; later it would double the backslashes that the other two
    // replacements insert.
    return text.replace('\\', "\\\\").replace('\r', "\\r").replace('\n', "\\n");
}

// The quote is escaped after Escaped has run, so its backslash is not doubled.
QString Quoted(const QString& text) { return '"' + Escaped(text).replace('"', "\\\"") + '"'; }

// Undoes Quoted for an argument in double quotes; others are taken as they stand.
QString Unquoted(const QString& text) {
    // The size check keeps a lone quote as it is, so it can be typed or sent as a key.
    if (text.size() < 2 || !text.startsWith('"') || !text.endsWith('"')) return text;
    QString result;
    const QString inner = text.mid(1, text.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        QChar c = inner[i];
        // A backslash at the very end has nothing to escape and stays.
        if (c == '\\' && i + 1 < inner.size()) {
            const QChar e = inner[++i];
            // Any character other than r or n stands for itself, which covers the escaped quote
            // and backslash.
            c = e == 'r' ? QChar('\r') : e == 'n' ? QChar('\n') : e;
        }
        result += c;
    }
    return result;
}

QString DisplayText(const Control& c) {
    if (c.kind() == ControlKind::CheckBox || c.kind() == ControlKind::RadioButton)
        return c.checked() ? "checked" : "unchecked";
    return Escaped(c.text());
}

// Pads with zeros to six hexadecimal digits: 255 gives #0000FF.
QString Colour(Rgb rgb) { return QString("#%1").arg(rgb, 6, 16, QChar('0')).toUpper(); }

// The virtual key a character's key sends; F5 and F6 share their codes with
// "t" and "u", so letters send their upper-case code as a keyboard does.
int KeyCodeOf(QChar ch) {
    // Letters outside ASCII, such as "ç", fall through to the default code below.
    if (ch.isLetter() && ch.unicode() < 128) return ch.toUpper().unicode();
    if (ch.isDigit() || ch == ' ') return ch.unicode();
    switch (ch.unicode()) {
        case ',':
            return 0xBC;
        case '-':
            return 0xBD;
        case '.':
            return 0xBE;
        default:
            return 0xDF;  // some other character key
    }
}

// Runs `action` as a user action does: a failure goes to the window's
// exception report.
template <class F>
void ReportFailures(Form& window, F&& action) {
    try {
        action();
    } catch (const std::exception& failure) {
        // Without a report handler the failure goes on to the caller. Script errors and the
        // script's end are not caught here at all.
        if (!window.onException) throw;
        window.onException(failure);
    }
}

// Splits off the first blank-separated word; `rest` keeps the remainder.
QString FirstWord(const QString& text, QString& rest) {
    // Only the first blank splits, so later ones survive: from `type eCusto "1 2"` the first call
    // takes `type` and the next takes `eCusto`, leaving `"1 2"` whole.
    const QString t = text.trimmed();
    const qsizetype blank = t.indexOf(QRegularExpression("\\s"));
    if (blank < 0) {
        rest.clear();
        return t;
    }
    rest = t.mid(blank).trimmed();
    return t.left(blank);
}

// Prints every box `ui` shows from now on as a session does: box KIND "TITLE"
// "TEXT", with the escapes of the script's quoted arguments.
void PrintBoxes(ScriptedUi& ui, QTextStream& out) {
    // The callback keeps a reference to the stream, which must therefore live as long as boxes can
    // be shown.
    ui.onBox = [&out](const ScriptedUi::Box& box) {
        out << "box " << box.kind << ' ' << Quoted(box.title) << ' ' << Quoted(box.text) << '\n';
        out.flush();
    };
}

}  // namespace

SessionDriver::SessionDriver(ScriptedUi& ui, QTextStream& out) : ui_(ui), out_(out) {
    PrintBoxes(ui_, out_);
    // The callback holds this driver's address, so the driver must outlive any dialog the
    // ScriptedUi opens.
    ui_.onModal = [this](Form& window) { runModal(window); };
}

int SessionDriver::run(Form& window, QTextStream& script) {
    script_ = &script;
    // Starting afresh also drops dialogs left on the stack when an earlier script ended or failed
    // inside one, since the unwinding skips runModal's pop.
    windows_ = {&window};
    lineNumber_ = 0;
    error_.clear();
    try {
        while (const auto line = nextLine()) execute(*line);
    } catch (const ScriptEnd&) {
    } catch (const ScriptError& e) {
        error_ = QString("line %1: %2").arg(lineNumber_).arg(e.message);
        out_.flush();
        return 2;
    }
    out_.flush();
    return 0;
}

std::optional<QString> SessionDriver::nextLine() {
    while (!script_->atEnd()) {
        const QString line = script_->readLine().trimmed();
        // Blank and comment lines count too, so an error names the line as an editor shows it.
        ++lineNumber_;
        if (!line.isEmpty() && !line.startsWith('#')) return line;
    }
    return std::nullopt;
}

void SessionDriver::runModal(Form& window) {
    windows_.push_back(&window);
    while (!window.closed()) {
        const auto line = nextLine();
        // Returning would let the opener carry on as if the dialog had been closed; the throw
        // unwinds to run, which still reports success.
        if (!line) throw ScriptEnd{};
        execute(*line);
    }
    windows_.pop_back();
    // The window below becomes active again, as it does when a dialog closes.
    active().activate();
}

Control& SessionDriver::lookup(const QString& name) const {
    if (name.isEmpty()) throw ScriptError{"a control name is missing"};
    // The topmost window wins when a name occurs in several, yet controls of the windows below
    // stay reachable.
    for (auto w = windows_.rbegin(); w != windows_.rend(); ++w)
        if (Control* c = (*w)->find(name)) return *c;
    throw ScriptError{QString("unknown control '%1'").arg(name)};
}

void SessionDriver::execute(const QString& line) {
    QString rest;
    const QString verb = FirstWord(line, rest);
    if (verb == "answer") {
        // An empty text can still be queued by writing it as a pair of quotes, since the check is
        // made before unquoting.
        if (rest.isEmpty()) throw ScriptError{"answer needs yes, no, ok, cancel or a text"};
        ui_.queueAnswer(Unquoted(rest));
    } else if (verb == "key") {
        pressKey(Unquoted(rest));
    } else if (verb == "print") {
        print(rest.split(' ', Qt::SkipEmptyParts));
    } else if (verb == "state") {
        state(rest.split(' ', Qt::SkipEmptyParts));
    } else if (verb == "rows") {
        rows(rest);
    } else if (verb == "dump") {
        QStringList all;
        for (const auto& c : active().controls()) all << c->name();
        print(all);
    } else if (verb == "select" || verb == "focus" || verb == "type" || verb == "click") {
        QString argument;
        Control& c = lookup(FirstWord(rest, argument));
        argument = Unquoted(argument);
        if (verb == "select" && c.kind() == ControlKind::Grid) {
            bool ok = false;
            const int row = argument.toInt(&ok);
            // The model is tested before its row count is read. Scripts count rows from 1 and the
            // form from 0, so row 1 selects index 0 and row 0 is refused.
            if (!ok || !c.model() || row < 1 || row > c.model()->rowCount())
                throw ScriptError{QString("'%1' has no row '%2'").arg(c.name(), argument)};
            c.form().selectRow(c, row - 1);
        } else if (verb == "select") {
            if (!c.items().contains(argument))
                throw ScriptError{QString("'%1' has no item '%2'").arg(c.name(), argument)};
            // Sent to the control's own form, which may be a window below the active one.
            c.form().selectItem(c, argument);
        } else if (verb == "focus") {
            c.form().setFocus(c);
        } else if (verb == "type" && c.kind() == ControlKind::DatePicker) {
            // A date picker takes a whole date, dd/mm/yyyy.
            const QDate date = QDate::fromString(argument, "dd/MM/yyyy");
            if (!date.isValid())
                throw ScriptError{QString("'%1' is no date dd/mm/yyyy").arg(argument)};
            // A disabled or read-only picker ignores the line without an error. setDate is called
            // on the control directly, hence the wrapper that reports a failure to its window.
            if (c.enabled() && !c.readOnly()) ReportFailures(c.form(), [&] { c.setDate(date); });
        } else if (verb == "type") {
            c.form().type(c, argument);
        } else {
            c.form().click(c);
        }
    } else {
        throw ScriptError{QString("unknown verb '%1'").arg(verb)};
    }
}

void SessionDriver::pressKey(const QString& key) {
    struct Named {
        const char* name;
        int code;
        char16_t ch;
    };
    static const Named kKeys[] = {{"Enter", Key::Return, KeyChar::Return},
                                  {"Esc", Key::Escape, KeyChar::Escape},
                                  {"Backspace", Key::Back, KeyChar::Back},
                                  {"Tab", Key::Tab, 0},
                                  {"F5", Key::F5, 0},
                                  {"F6", Key::F6, 0}};
    // Names must match exactly, including case. Tab, F5 and F6 carry no character, only a key
    // code.
    for (const Named& k : kKeys)
        if (key == k.name) return active().pressKey(k.code, QChar(k.ch));
    if (key.size() != 1)
        throw ScriptError{QString("unknown key '%1': Enter, Esc, Backspace, Tab, F5, F6 or one "
                                  "character")
                              .arg(key)};
    // A blank must be quoted, as the line is trimmed: `key " "` arrives here as one character with
    // code 32. A "t" sends the code of "T" together with the character "t".
    active().pressKey(KeyCodeOf(key[0]), key[0]);
}

void SessionDriver::print(const QStringList& names) {
    if (names.isEmpty()) throw ScriptError{"print needs a control name"};
    for (const QString& name : names) {
        // "focus" is reserved here and never looked up as a control; with nothing focused the
        // value is empty.
        if (name == "focus") {
            const Control* f = active().focused();
            out_ << "focus=" << (f ? f->name() : QString()) << '\n';
        } else {
            out_ << name << '=' << DisplayText(lookup(name)) << '\n';
        }
    }
    out_.flush();
}

void SessionDriver::rows(const QString& name) {
    const Control& grid = lookup(name);
    const QAbstractItemModel* model = grid.model();
    if (!model) throw ScriptError{QString("'%1' is no grid").arg(name)};
    // Shared by the header and the data rows; escaping keeps each on one output line even if a
    // cell holds a line break.
    const auto line = [&](const std::function<QString(int column)>& cell) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c) cells << Escaped(cell(c));
        out_ << cells.join(" | ") << '\n';
    };
    // Printed from 1, so the number can be given back to `select`.
    out_ << name << " rows=" << model->rowCount() << " current=" << grid.currentRow() + 1 << '\n';
    line([&](int c) { return model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(); });
    for (int r = 0; r < model->rowCount(); ++r)
        line([&](int c) { return model->data(model->index(r, c), Qt::DisplayRole).toString(); });
    out_.flush();
}

void SessionDriver::state(const QStringList& names) {
    if (names.isEmpty()) throw ScriptError{"state needs a control name"};
    for (const QString& name : names) {
        // An unknown name stops the script here, but the lines of the names before it are already
        // written.
        const Control& c = lookup(name);
        out_ << name << " enabled=" << int(c.enabled()) << " readonly=" << int(c.readOnly())
             << " visible=" << int(c.visible()) << " tabstop=" << int(c.tabStop())
             << " color=" << Colour(c.color()) << " fontcolor=" << Colour(c.fontColor()) << '\n';
    }
    out_.flush();
}

}  // namespace precifix
