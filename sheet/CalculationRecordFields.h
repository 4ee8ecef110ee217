#pragma once

namespace precifix {

// A column of the calculation record Calculo and the sheet field a save
// writes into it as the field stands, for every product of the family.
struct CalculationRecordField {
    const char* column;
    const char* field;
};

// The purchase data, rates and amounts of the sheet in the record. The
// prices, cost and margin are the price set's, CAT, Cofins_Saida and the
// dollar quotes have rules of their own.
inline constexpr CalculationRecordField kCalculationRecordFields[] = {
    {"Nota_Fiscal", "eNF"},
    {"IPI", "eIPI_Entrada"},
    {"Frete", "eFrete"},
    {"Pedido", "ePedido"},
    {"Vlr_Frete", "vFrete"},
    {"ICM_Entrada", "eICMS_Entrada"},
    {"ICM_Saida", "eICMS_Saida"},
    {"Despesa", "eDespesas"},
    {"Vlr_IPI", "vIPI_Entrada"},
    {"Vlr_ICME", "vICMS_Entrada"},
    {"Substituicao", "eSubstituicao"},
    {"Pis", "ePIS_Entrada"},
    {"Cofins", "eCofins_Entrada"},
    {"Valor_Fabrica", "eValorFabrica"},
    {"Vlr_Filial", "eFilial"},
    {"Vlr_ICMS", "vICMS_Saida"},
    {"Vlr_PIS", "vPIS_Entrada"},
    {"Vlr_Cofins", "vCofins_Entrada"},
    {"Pis_Saida", "vPIS_Saida"},
    {"Vlr_Financeiro", "vSubstituicao"},
    {"IPI_Saida", "eIPI_Saida"},
    {"Vlr_IPI_Saida", "vIPI_Saida"},
};

}  // namespace precifix
