#include "ExceptionReport.h"

#include "Database.h"
#include "DatabaseError.h"
#include "ErrorLog.h"
#include "UiPort.h"
#include "VisibleText.h"

#include <QRegularExpression>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace precifix {

namespace {

// A message may quote a connection string or its parameters; the password
// shown or logged would be readable by anyone with the log.
QString WithoutPassword(QString message) {
    static const QRegularExpression parameter(QStringLiteral(R"((password\s*=\s*)\S*)"),
                                              QRegularExpression::CaseInsensitiveOption);
    message.replace(parameter, QStringLiteral("\\1****"));
    return message;
}

}  // namespace

QString FailureClassName(const std::exception& failure) {
    if (const auto* e = dynamic_cast<const db::DatabaseError*>(&failure)) return e->className();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(failure).name(), nullptr, nullptr, &status), std::free);
    QString full = QString::fromLatin1(status == 0 && name ? name.get() : typeid(failure).name());
    const qsizetype colon = full.lastIndexOf(QStringLiteral("::"));
    return colon < 0 ? full : full.mid(colon + 2);
}

void ReportException(const std::exception& failure, ReportContext context) {
    const auto* database = dynamic_cast<const db::DatabaseError*>(&failure);
    ReportException(database ? database->message() : QString::fromUtf8(failure.what()),
                    FailureClassName(failure), context);
}

void ReportException(const QString& rawMessage, const QString& className, ReportContext context) {
    const QString message = WithVisibleControls(WithoutPassword(rawMessage));
    if (rawMessage.contains(QStringLiteral("deadlock"))) {
        try {
            context.database.disconnect();
            context.database.connect();
        } catch (const std::exception&) {
            // The report goes on; the next statement shows the connection failure.
        }
    }
    const QString logFailure = AppendErrorLog(context.configFolder, message, className,
                                              context.focusedControl, context.caption);
    QString text = message + QStringLiteral("\r\r") + QString::fromUtf8(kReportHint);
    // The administrator the hint sends the user to will not find it in the log.
    if (!logFailure.isEmpty())
        text += QStringLiteral("\r\rEste erro não foi registrado. ") + logFailure;
    try {
        context.ui.information(text);
    } catch (const std::exception&) {
        // A box that cannot be shown is not a new failure to report.
    }
}

}  // namespace precifix
