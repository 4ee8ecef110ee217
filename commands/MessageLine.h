#pragma once

#include <QString>

#include <exception>

namespace precifix {

// A message as a command prints it, on standard error or in a printed box:
// on one line, each line break (a box's "\r\r" before its hint, a database
// message's "\n") and the blanks around it as one blank.
QString MessageLine(const QString& text);

// A failure's whole message (a database's one may hold a NUL), on one line.
QString FailureLine(const std::exception_ptr& failure);

}  // namespace precifix
