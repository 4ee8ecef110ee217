/*
 * Builds the 36 field definitions on the first call and hands every caller a reference to that one
 * constant vector, which lasts until the program ends.
 */
#include "ListFields.h"

namespace precifix {

const std::vector<FieldDef>& ListFields() {
    static const std::vector<FieldDef> fields = [] {
        const auto integer = [](const char* n) { return FieldDef{n, FieldType::Integer, 0}; };
        // Takes a QString, unlike its neighbours, so that it accepts both plain literals and the
        // numbered names put together in the loops below.
        const auto real = [](const QString& n) { return FieldDef{n, FieldType::Float, 0}; };
        const auto text = [](const char* n, int w) { return FieldDef{n, FieldType::String, w}; };
        std::vector<FieldDef> f{integer("Codigo"), integer("CodRef"), text("Produto", 60),
                                real("Valor"), integer("Perc")};
        for (int i = 1; i <= 6; ++i) f.push_back(real(QString("NovoPreco%1").arg(i)));
        f.push_back(real("Lucro"));
        f.push_back(text("Empresa", 60));
        for (const char* n : {"CustoSaida", "CustoFilial", "ValorFabrica"}) f.push_back(real(n));
        for (int i = 1; i <= 6; ++i) f.push_back(real(QString("Preco%1").arg(i)));
        // The number in the name is the loop value itself, so this adds five fields, Custo50,
        // Custo60 and so on to Custo90.
        for (int t = 50; t <= 90; t += 10) f.push_back(real(QString("Custo%1").arg(t)));
        // Widths count characters, not bytes: "NÃO" fits in 3 although it takes four bytes in
        // UTF-8.
        f.push_back(text("Calculado", 3));
        for (const char* n : {"Flag1", "Flag2", "Flag3"}) f.push_back(text(n, 3));
        f.push_back(text("ABC", 1));
        f.push_back(text("Tabela", 1));
        f.push_back({"RegraPrecoCalculo", FieldType::Boolean, 0});
        f.push_back(text("Quantidade", 6));
        // What the automatic run did with the line and why, beside Calculado's
        // "SIM" or "NÃO". Lists written before it lack it and still open.
        f.push_back(text("Motivo", 250));
        return f;
    }();
    return fields;
}

}  // namespace precifix
