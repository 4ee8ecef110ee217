#pragma once

#include <QDateTime>
#include <QString>

namespace precifix {

// The error log OrvekError.log in the configuration folder (the host
// executable's folder), or where an installation keeps its logs
// (ErrorLogFolder): UTF-8 text, CRLF line ends, only ever appended to.
// A new file starts with a line of 62 '='; each later record is set off by a
// line of 62 '-'. A record is five lines: date and time, the failure's class,
// its message, the focused control and the window caption.
//
// A message longer than kMaxLoggedMessage characters is cut there, with a
// note of its whole length: the log is appended to at every failure, and a
// huge configuration value would be written each time. Control characters
// other than line breaks are written as "<U+XXXX>".
//
// Writing never throws. A record is appended whole or not at all; one that
// cannot be written is lost, and the failure is told on standard error and
// returned, so the report can say the log was not written.
inline constexpr const char* kErrorLogFileName = "OrvekError.log";
inline constexpr qsizetype kMaxLoggedMessage = 4000;

// Empty when the record was written; otherwise why it was not.
[[nodiscard]] QString AppendErrorLog(const QString& configFolder, const QString& message,
                                     const QString& className, const QString& focusedControl,
                                     const QString& caption,
                                     const QDateTime& when = QDateTime::currentDateTime());

}  // namespace precifix
