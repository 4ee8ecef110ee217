/*
 * Flattens messages and stored exceptions to single lines for printing.
 */
#include "MessageLine.h"

#include "DatabaseError.h"

#include <QRegularExpression>

namespace precifix {

QString MessageLine(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    // For example, "Erro\r\r  Veja" becomes "Erro Veja"; breaks at either end vanish in the trim.
    return QString(text).replace(breaks, QStringLiteral(" ")).trimmed();
}

QString FailureLine(const std::exception_ptr& failure) {
    if (!failure) return {};
    try {
        std::rethrow_exception(failure);
    } catch (const db::DatabaseError& e) {
        // Caught before std::exception, since what() would end at a NUL that message() can carry.
        return MessageLine(e.message());
    } catch (const std::exception& e) {
        return MessageLine(QString::fromUtf8(e.what()));
    } catch (...) {
        return QStringLiteral("falha desconhecida");
    }
}

}  // namespace precifix
