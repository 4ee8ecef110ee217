#include "BatchRunReport.h"

namespace precifix {

QString BatchLineReport::outcome(bool dryRun) const {
    QStringList written = wrote;
    if (prices) written.prepend(QStringLiteral("preços"));
    const QString was = dryRun ? QStringLiteral("seria gravado") : QStringLiteral("gravado");
    if (saved) return was + ": " + written.join(", ");
    // "NÃO" is about the prices: what else the line wrote stays written.
    if (written.isEmpty()) return why + (dryRun ? "; nada seria gravado" : "; nada gravado");
    return why + "; " + was + " só: " + written.join(", ");
}

}  // namespace precifix
