#pragma once

#include <QString>

#include <optional>

namespace precifix {

// The spreadsheet serial number (days since 1899-12-30, the time as the
// fraction) of an ISO 8601 date, time or date and time; a blank may stand
// for the 'T'. Workbooks that store dates as text give them back this way.
std::optional<double> DateSerial(const QString& isoText);

// A serial number as the date, time or both that it stands for, as a
// spreadsheet in the stores' locale shows it ("20/01/2026", "12:30",
// "20/01/2026 12:30:15"); a serial far from any calendar date as its number.
QString DateSerialText(double serial);

}  // namespace precifix
