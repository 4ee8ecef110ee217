#pragma once

#include <QString>

#include <array>
#include <optional>

namespace precifix {

class BatchList;

// The run a line is read for: the store it prices in and its mode.
struct LineCheckRun {
    QString store;                 // as the lists name it in Empresa
    bool priceOnly = false;        // "Não calcular"
    bool calculatePrices = false;  // the list holds prices to calculate
};

// What one line of a batch list has an automatic run write, every value read
// and checked.
struct ListLine {
    qint64 code = 0;
    qint64 referenceCode = 0;  // CodRef
    // Flags 1 to 3 in decimal digits; an empty one stays as the family has it.
    std::array<QString, 3> flags;
    // The class letter; "-" (or an empty cell) leaves the family's own.
    QString abc = QStringLiteral("-");
    QString tabela;  // "N": the product leaves its table; "S": marked in it
    // The promotional quantity, where the run writes one.
    std::optional<qint64> quantity;
    bool byRule = false;  // RegraPrecoCalculo
    // Slots 1 to 6; 0 where the line gives no price.
    std::array<double, 6> newPrices{};
    std::array<double, 6> currentPrices{};

    bool writesFlags() const;
};

// A line read for a run: `problem` says why nothing of it may be written
// ("Flag 1 'S' não é um número inteiro"), empty when it may run.
struct CheckedLine {
    ListLine line;
    QString problem;
};

// Reads line `row` and checks every value `run` would write from it, before
// anything is: the code (a product code, 1000000 to 9999999), the store, the
// flags and the quantity (whole numbers from 0 that fit the stores' integer
// columns), the class (a letter A to Z, "-" or empty) and each price the run
// takes from the line (a new price of 0 or none means none; any other must
// pass PriceProblem, and so must a current price it falls back on). Fields
// the list does not have read as empty.
CheckedLine CheckListLine(const BatchList& list, int row, const LineCheckRun& run);

}  // namespace precifix
