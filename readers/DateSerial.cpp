/*
 * Converts both ways between date text and a day count held in a double, whole days before the
 * point and the time of day after it, with one epoch and one day length shared by the two
 * directions.
 */
#include "DateSerial.h"

#include "NumberText.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>

namespace precifix {
namespace {

const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

}  // namespace

std::optional<double> DateSerial(const QString& isoText) {
    QString text = isoText.trimmed();
    if (text.size() > 10 && text[10] == ' ') text[10] = 'T';
    if (const QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs); dt.isValid())
        return double(kEpoch.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / kMsPerDay;
    if (const QDate d = QDate::fromString(text, Qt::ISODate); d.isValid())
        return double(kEpoch.daysTo(d));
    if (const QTime t = QTime::fromString(text, Qt::ISODateWithMs); t.isValid())
        return t.msecsSinceStartOfDay() / kMsPerDay;
    return std::nullopt;
}

QString DateSerialText(double serial) {
    // Beyond the year 9999 no spreadsheet shows a date either.
    if (!(serial >= -700000 && serial < 3000000)) return FloatText(serial);
    // Rounding down, not toward zero, keeps the time of day positive before the epoch: -0.25 gives
    // day -1 and 18:00, shown as "29/12/1899 18:00".
    double days = std::floor(serial);
    auto ms = qint64(std::llround((serial - days) * kMsPerDay));
    if (ms >= qint64(kMsPerDay)) {  // a time that rounds up to midnight
        days += 1;
        ms = 0;
    }
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(ms));
    const QString clock = time.toString(time.second() || time.msec() ? "HH:mm:ss" : "HH:mm");
    // The sign is tested too because -1e-10 rounds up to day 0 at midnight, and is shown as
    // "30/12/1899", not "00:00".
    if (days == 0 && serial >= 0) return clock;  // a time alone
    const QString date = kEpoch.addDays(qint64(days)).toString("dd/MM/yyyy");
    return ms == 0 ? date : date + ' ' + clock;
}

}  // namespace precifix
