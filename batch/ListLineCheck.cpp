#include "ListLineCheck.h"

#include "BatchList.h"
#include "ColumnConfig.h"
#include "NumberText.h"
#include "PlainNumber.h"
#include "PriceLimits.h"

#include <QVariant>

#include <cmath>
#include <limits>
#include <vector>

namespace precifix {
namespace {

// The promotional tables with quantities (50000 to 80000).
constexpr qint64 kFirstQuantityCode = 5000000;
constexpr qint64 kLastQuantityCode = 8999999;
// Flags, quantities and reference codes go into INTEGER columns.
constexpr qint64 kLargestInteger = std::numeric_limits<qint32>::max();

// Thrown by the readers below with the line's problem.
struct Refused {
    QString problem;
};

QVariant Value(const BatchList& list, int row, const char* field) {
    const int f = list.fieldIndex(QLatin1String(field));
    return f < 0 ? QVariant() : list.valueAt(row, f);
}

// A value as the list shows it: numbers in plain notation.
QString Text(const QVariant& v) {
    if (v.typeId() == QMetaType::Double) return PlainNumber(v.toDouble());
    return v.toString();
}

// A non-empty value read as a number: texts (a list file may declare any
// field as text) with a decimal point or comma; nullopt for anything else.
std::optional<double> NumberOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString().trimmed();
        if (const std::optional<double> plain = ReadPlainNumber(text)) return plain;
        return ParseDecimalComma(text);
    }
    if (v.typeId() == QMetaType::Bool) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// A whole number from 0 for an INTEGER column; nullopt for an empty value.
std::optional<qint64> WholeNumber(const QVariant& v, const QString& label) {
    const QString text = Text(v).trimmed();
    if (text.isEmpty()) return std::nullopt;
    const std::optional<qint64> n = ParseInteger(text);
    if (!n) throw Refused{label + " '" + text + "' não é um número inteiro"};
    if (*n < 0) throw Refused{label + " '" + text + "' é negativa"};
    if (*n > kLargestInteger)
        throw Refused{label + " '" + text + "' é maior que " +
                      FormatNumber(kLargestInteger, 0, true)};
    return n;
}

qint64 Code(const QVariant& v) {
    if (v.isNull()) throw Refused{QStringLiteral("a linha não tem código")};
    const std::optional<double> n = NumberOf(v);
    if (!n) throw Refused{"Código '" + Text(v) + "' não é um número"};
    if (*n != std::trunc(*n)) throw Refused{"Código " + FloatText(*n) + " não é um número inteiro"};
    if (*n < kLowestProductCode || *n > kHighestProductCode)
        throw Refused{"Código " + FloatText(*n) + " não é de produto (de " +
                      QString::number(kLowestProductCode) + " a " +
                      QString::number(kHighestProductCode) + ")"};
    return qint64(*n);
}

// A price the line gives: 0 for none (an empty field or 0).
double Price(const QVariant& v, const QString& label) {
    if (v.isNull()) return 0;
    const std::optional<double> n = NumberOf(v);
    if (!n) throw Refused{label + " '" + Text(v) + "' não é um número"};
    if (*n == 0) return 0;
    if (const QString problem = PriceProblem(*n); !problem.isEmpty())
        throw Refused{label + ' ' + FloatText(*n) + ' ' + problem};
    return *n;
}

// A current price the run falls back on: missing (0) when it is not above 0,
// as the run treats it; a figure above 0 must be a price.
double CurrentPrice(const QVariant& v, const QString& label) {
    if (v.isNull()) return 0;
    const std::optional<double> n = NumberOf(v);
    if (!n) throw Refused{label + " '" + Text(v) + "' não é um número"};
    if (*n <= 0) return 0;
    return Price(v, label);
}

QString LetterOf(const QVariant& v) {
    const QString text = Text(v);
    if (text.isEmpty() || text == u"-") return QStringLiteral("-");
    if (text.size() != 1 || text[0] < u'A' || text[0] > u'Z')
        throw Refused{"ABC '" + text + "' não é uma letra de A a Z"};
    return text;
}

ListLine Read(const BatchList& list, int row, const LineCheckRun& run) {
    const auto value = [&](const char* field) { return Value(list, row, field); };
    ListLine line;
    line.code = Code(value("Codigo"));
    const QString store = Text(value("Empresa"));
    if (store != run.store)
        throw Refused{store.isEmpty()
                          ? "a linha não diz de que loja é, e o cálculo é na loja " + run.store
                          : "a linha é da loja " + store + ", e o cálculo é na loja " + run.store};
    const char* const flagFields[] = {"Flag1", "Flag2", "Flag3"};
    for (int i = 0; i < 3; ++i) {
        if (const auto flag = WholeNumber(value(flagFields[i]), QString("Flag %1").arg(i + 1)))
            line.flags[std::size_t(i)] = QString::number(*flag);
    }
    line.abc = LetterOf(value("ABC"));
    line.tabela = Text(value("Tabela"));
    line.byRule = value("RegraPrecoCalculo").toBool();

    const bool calculating = run.calculatePrices && !run.priceOnly;
    // Price-only writes the quantity into the product, a calculation into
    // the quantity fields of the code's promotional table.
    if (run.priceOnly ||
        (calculating && line.code >= kFirstQuantityCode && line.code <= kLastQuantityCode))
        line.quantity = WholeNumber(value("Quantidade"), QStringLiteral("Quantidade"));
    // The reference code goes only into the table row a price-only line marks.
    if (run.priceOnly && run.calculatePrices && line.tabela == u"S")
        line.referenceCode = WholeNumber(value("CodRef"), QStringLiteral("Cod Ref")).value_or(0);

    if (!run.calculatePrices) return line;
    // By rule only the 30-day price is the line's; the other taken follow it.
    const std::vector<int> taken =
        line.byRule ? std::vector<int>{2} : std::vector<int>{1, 2, 3, 4, 5, 6};
    for (const int slot : taken) {
        const QByteArray field = QByteArray("NovoPreco") + char('0' + slot);
        line.newPrices[std::size_t(slot - 1)] =
            Price(value(field.constData()), QString("Novo Preço %1").arg(slot));
    }
    // Where the line gives no new price the run takes the current one:
    // calculating, for the 30-day price; price-only without the rule, for
    // every slot.
    for (const int slot : taken) {
        const bool fallsBack = calculating ? slot == 2 : !line.byRule;
        if (!fallsBack || line.newPrices[std::size_t(slot - 1)] > 0) continue;
        const QByteArray field = QByteArray("Preco") + char('0' + slot);
        line.currentPrices[std::size_t(slot - 1)] =
            CurrentPrice(value(field.constData()), QString("Preço %1").arg(slot));
    }
    return line;
}

}  // namespace

bool ListLine::writesFlags() const {
    return !flags[0].isEmpty() || !flags[1].isEmpty() || !flags[2].isEmpty() || abc != u"-";
}

CheckedLine CheckListLine(const BatchList& list, int row, const LineCheckRun& run) {
    try {
        return {Read(list, row, run), QString()};
    } catch (const Refused& refused) {
        return {ListLine{}, refused.problem};
    }
}

}  // namespace precifix
