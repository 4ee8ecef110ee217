#pragma once

namespace precifix {

// A dollar quote of imported products on the sheet: its field, its date
// picker, its caption and the name its Calculo columns end in.
struct DollarQuoteField {
    const char* field;
    const char* date;
    const char* caption;
    const char* column;  // dola_<column> and dola_dt_<column>
};

inline constexpr DollarQuoteField kDollarQuoteFields[] = {
    {"eDolarNegociado", "eDtDolarNegociado", "Negociado", "negociado"},
    {"eDolarCalculado", "eDtDolarCalculado", "Calculado", "calculado"},
    {"eDolarPago", "eDtDolarPago", "Pago", "pago"},
    {"eDolarRecalculado", "eDtDolarRecalculado", "Recalculado", "recalculado"},
};

}  // namespace precifix
