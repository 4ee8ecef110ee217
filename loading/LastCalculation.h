#pragma once

#include <QtGlobal>

namespace precifix {

struct EngineMemory;
struct SheetSession;

// Who calculated `code` last, and when, in Label57.
void ShowLastCalculationLine(const SheetSession& session, qint64 code);

// The family's last calculation record (by its reference code) back on the
// sheet: purchase costs, entry and exit taxes and their amounts, CAT, the
// branch value and the expenses; the entry PIS and Cofins count as entered.
// Without a record the entry ICMS is `defaultIcmsEntrada` and the entry date
// today. Whether the family had a record.
bool ShowLastCalculationRecord(const SheetSession& session, EngineMemory& memory,
                               qint64 referenceCode, double defaultIcmsEntrada);

}  // namespace precifix
