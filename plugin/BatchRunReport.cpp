#include "BatchRunReport.h"

namespace precifix {

QString BatchLineReport::outcome() const {
    QStringList written = wrote;
    if (prices) written.prepend(QStringLiteral("preços"));
    if (saved) return "gravado: " + written.join(", ");
    // "NÃO" is about the prices: what else the line wrote stays written.
    return why + (written.isEmpty() ? QStringLiteral("; nada gravado")
                                    : "; gravado só: " + written.join(", "));
}

}  // namespace precifix
