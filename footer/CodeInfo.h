#pragma once

#include <QtGlobal>

#include <array>

namespace precifix {

class Form;

// One family member as the code information step reads it from Produtos.
struct CodeInfoLine {
    qint64 codigo = 0;
    std::array<double, 4> valdor{};  // Valdor1 to Valdor4
    std::array<int, 4> quant{};      // Quant1 to Quant4
    double estoqueAtual = 0;
};

// Shows one family member: the normal product's current stock in "Atual";
// a promotional code in its table's row (link, check box, prices and
// quantities), its controls enabled exactly when `listed` in Tabela. When
// several codes fall into one range, the last one shown wins.
void ShowCodeInfo(Form& form, const CodeInfoLine& line, bool listed);

}  // namespace precifix
