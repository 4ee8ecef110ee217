#pragma once

#include <QString>

#include <exception>

namespace precifix {

class UiPort;
namespace db {
class Database;
}

// Where the window's report writes and whom it tells.
struct ReportContext {
    db::Database& database;  // `AIBOrvek`
    UiPort& ui;
    QString configFolder;    // holds OrvekError.log
    QString focusedControl;  // name of the control with the focus, empty for none
    QString caption;         // the window caption given by the host
};

inline constexpr const char* kReportHint =
    "Para mais informações fale com o Administrador do Sistema";

// The end point of every failure no handler caught: a message containing
// "deadlock" reconnects the database to the same database first; then the
// failure is logged and shown in an information box with the fixed hint,
// passwords masked and control characters other than line breaks shown as
// "<U+XXXX>"; a log that could not be written is named in the box, after the
// hint. Never throws.
void ReportException(const std::exception& failure, ReportContext context);
void ReportException(const QString& message, const QString& className, ReportContext context);

// The failure's class as the log names it: the database error class, or the
// exception's type without its namespace.
QString FailureClassName(const std::exception& failure);

}  // namespace precifix
