/*
 * Reads single worksheet cells into the codes, prices and texts that the list takes, or into the
 * reason for a refusal. The readers share one order: a cell that gives no value is refused first,
 * then blanks, dates and bad values are sorted out. A blank comes back as a zero or empty value
 * with no reason, so callers must look at `why` to tell it from a refusal.
 */
#include "ImportCell.h"

#include "ColumnConfig.h"
#include "DateSerial.h"
#include "ListFields.h"
#include "NumberText.h"
#include "PlainNumber.h"
#include "PriceLimits.h"

#include <cmath>

namespace precifix {
namespace {

const QString kUncomputed = QStringLiteral(
    "é uma fórmula sem valor calculado: abra a pasta de trabalho no programa de planilhas e "
    "salve-a, para que os valores sejam calculados");
const QString kDate = QStringLiteral("é uma data ou hora, não um número");

// Why a cell gives no value at all: a formula never computed, or bytes that
// are no text (they read as the replacement character).
QString Unreadable(const CellValue& cell) {
    // Tested before the text, so that a formula without a value is told as such and does not pass
    // for a blank cell.
    if (cell.uncomputed) return kUncomputed;
    if (cell.isText() && cell.text.contains(QChar::ReplacementCharacter))
        return QStringLiteral("não é um texto válido: tem bytes que não formam caracteres");
    return {};
}

// A number as its text shows it, with 15 significant digits, as the
// spreadsheet's Value read as text gives it.
double Shown(double number) {
    // Drops binary rounding noise: 0.30000000000000004 prints as 0.3 and is read back as that. If
    // the text cannot be read back, the number stays as it was.
    return ReadPlainNumber(QString::number(number, 'g', 15)).value_or(number);
}

// A field the list does not define gives 0, which ReadText takes as no limit.
int WidthOf(const QString& field) {
    for (const FieldDef& f : ListFields())
        if (f.name == field) return f.width;
    return 0;
}

}  // namespace

CellRead<qint64> ReadCode(const CellValue& cell) {
    if (QString why = Unreadable(cell); !why.isEmpty()) return {0, why};
    // Comes before the number branch, since a date carries its serial in the same number and could
    // pass for a code.
    if (cell.date) return {0, kDate};
    std::optional<qint64> code;
    if (cell.isNumber()) {
        const double n = Shown(cell.number);
        // The bound keeps the conversion within qint64. A fraction such as 1234567.5 leaves the
        // code unset and is refused below.
        if (n == std::trunc(n) && std::abs(n) < 1e15) code = qint64(n);
    } else if (cell.isEmpty() || cell.text.trimmed().isEmpty()) {
        return {0, {}};
    } else {
        code = ParseInteger(cell.text);
    }
    if (!code) return {0, QStringLiteral("não é um valor inteiro válido")};
    if (*code < kLowestProductCode || *code > kHighestProductCode)
        return {0, QString("não é um código de produto (de %1 a %2)")
                       .arg(FormatNumber(kLowestProductCode, 0, true),
                            FormatNumber(kHighestProductCode, 0, true))};
    return {*code, {}};
}

CellRead<double> ReadPrice(const CellValue& cell) {
    if (QString why = Unreadable(cell); !why.isEmpty()) return {0, why};
    if (IsBlankCell(cell)) return {0, {}};
    if (cell.date) return {0, kDate};
    double price = 0;
    if (cell.isNumber()) {
        price = Shown(cell.number);
    } else if (const std::optional<double> v = ParseDecimalComma(cell.text)) {
        price = *v;
    } else {
        return {0, QStringLiteral("não é um valor numérico válido")};
    }
    // Must come before PriceProblem, which refuses a price that is not greater than 0; here 0
    // means that the price stays as it is.
    if (price == 0) return {0, {}};  // as a cell holding 0: no new price
    if (const QString problem = PriceProblem(price); !problem.isEmpty())
        return {0, "não é um preço válido: " + problem};
    return {price, {}};
}

CellRead<QString> ReadText(const CellValue& cell, const QString& field) {
    if (QString why = Unreadable(cell); !why.isEmpty()) return {{}, why};
    if (IsBlankCell(cell)) return {};
    // Returns ahead of the date and width checks, which concern list fields alone.
    if (field.isEmpty()) return {cell.toText(), {}};
    if (cell.date) return {{}, kDate};
    const QString text = cell.toText();
    // The text is measured untrimmed, so spaces count towards the width. One that is too long is
    // refused and not cut: two characters do not fit a width of 1.
    if (const int width = WidthOf(field); width > 0 && text.size() > width)
        return {{},
                QString("tem mais de %1 %2, o máximo de %3")
                    .arg(width)
                    .arg(width == 1 ? "caractere" : "caracteres", field)};
    return {text, {}};
}

QString ShownText(const CellValue& cell) {
    return cell.date ? DateSerialText(cell.number) : cell.toText();
}

}  // namespace precifix
