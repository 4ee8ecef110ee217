/*
 * Turns ISO text into a spreadsheet serial by trying date and time, then date, then time, with
 * nullopt when none parses.
 */
#include "DateSerial.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace precifix {

std::optional<double> DateSerial(const QString& isoText) {
    static const QDate epoch(1899, 12, 30);
    constexpr double msPerDay = 86400000.0;
    QString text = isoText.trimmed();
    // Index 10 is the place just after yyyy-MM-dd.
    if (text.size() > 10 && text[10] == ' ') text[10] = 'T';
    // 1900-01-01 12:00:00 gives 2 + 43200000 / 86400000 = 2.5.
    if (const QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs); dt.isValid())
        return double(epoch.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / msPerDay;
    if (const QDate d = QDate::fromString(text, Qt::ISODate); d.isValid())
        return double(epoch.daysTo(d));
    if (const QTime t = QTime::fromString(text, Qt::ISODateWithMs); t.isValid())
        return t.msecsSinceStartOfDay() / msPerDay;
    return std::nullopt;
}

}  // namespace precifix
