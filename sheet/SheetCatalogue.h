/*
 * Turns one macro list of controls into everything that must agree about them: three handle enums,
 * their counts, the name and format arrays, and the construction table. The list is expanded again
 * for each of these with different macros in its four positions, so a control added on one line
 * appears wherever its category belongs, in the same order. Enumerators therefore double as array
 * indexes, and NameOf and FormatOf are plain lookups. The second half groups the handles by role,
 * such as price slots, rate and amount pairs, promotional tables and record columns, so callers
 * can loop over constexpr lists instead of spelling names.
 */
#pragma once

#include "ControlKinds.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace precifix {

// The calculation sheet's controls, each declared once: its name (the
// component name the views bind and the session driver types), its kind,
// its caption (a labelled edit's label), a numeric edit's format, how it
// starts and its parent, in the order the window adds them, which is the tab
// order. Handles name the controls by category without a string; the lists
// of names after them are the same lists for code that still finds controls
// by name. Nothing here needs a control: the price core reads the fields'
// handles and formats from here.

// How a control starts, besides its caption; combined with |.
inline constexpr unsigned kNoMarks = 0;
// The marks are separate bits, so kReadOnly | kNoTab is 1 + 2 = 3 and each can be tested on its
// own; a further mark would need the next free bit, 16. A read-only edit without kNoTab, such as
// eLucro, keeps its place in the tab order.
inline constexpr unsigned kReadOnly = 1;
// The catalogue uses this only together with kReadOnly, on the calculated amounts and on the price
// columns beside the slots, so tabbing skips them.
inline constexpr unsigned kNoTab = 2;  // out of the tab order
// Carried by the four overlay panels, btCalcular and lblSomenteConsulta, which stay out of sight
// until code shows them. A control inside a hidden panel, such as eEmbalagem, carries no mark of
// its own.
inline constexpr unsigned kHidden = 4;
// Applies to check boxes: chCalculado and eRodape start ticked, the others start clear. Because
// chCalculado starts ticked, leaving a price field recalculates until the clerk unticks it.
inline constexpr unsigned kChecked = 8;

// TOP(name, kind, caption, marks): a control of the window itself.
// CONTROL(name, kind, caption, marks, parent): any other control but
//   numeric edits and check boxes.
// NUMBER(name, label, number kind, decimals, marks, parent): a numeric edit.
// CHECK(name, caption, marks, parent): a check box.
// clang-format off
#define PRECIFIX_SHEET_CATALOGUE(TOP, CONTROL, NUMBER, CHECK)                                       \
    /* The window's caption line and status line, and the sheet's frame. */                        \
    TOP(FCaption, Label, "", kNoMarks)                                                             \
    TOP(lblAviso, Label, "", kNoMarks)                                                             \
    TOP(Grupo, GroupBox, "", kNoMarks)                                                             \
    /* Header: the store, the code, the dates and what loading shows. */                           \
    CONTROL(eLojas, ComboBox, "", kNoMarks, Grupo)                                                 \
    CONTROL(eCodigo, Edit, "Código", kNoMarks, Grupo)                                              \
    CONTROL(eData, DatePicker, "", kNoMarks, Grupo)                                                \
    CONTROL(eDataEntrada, DatePicker, "", kNoMarks, Grupo)                                         \
    CONTROL(lblCodigo, Label, "", kNoMarks, Grupo)                                                 \
    CONTROL(lblProduto, Label, "", kNoMarks, Grupo)                                                \
    CONTROL(lblItens, Label, "", kNoMarks, Grupo)                                                  \
    CONTROL(eBikeUsada, Label, "", kNoMarks, Grupo)                                                \
    CONTROL(Label57, Label, "", kNoMarks, Grupo)                                                   \
    CONTROL(Label1, Label, "Compra no Nordeste", kNoMarks, Grupo)                                  \
    CONTROL(Label8, Label, "Registro 3/15", kNoMarks, Grupo)                                       \
    CONTROL(Label61, Label, "", kNoMarks, Grupo)                                                   \
    CONTROL(LabelLucroValdor, Label, "", kNoMarks, Grupo)                                          \
    /* Entry costs and their amounts, factory and branch values, CAT. */                           \
    NUMBER(eNF, "&Nota Fiscal", Money, 2, kNoMarks, Grupo)                                         \
    NUMBER(ePedido, "Pedido", Money, 2, kNoMarks, Grupo)                                           \
    NUMBER(eIPI_Entrada, "IPI", Money, 2, kNoMarks, Grupo)                                         \
    NUMBER(vIPI_Entrada, "", Decimal, 4, kReadOnly | kNoTab, Grupo)                                \
    NUMBER(eSubstituicao, "Subst. Tributária", Money, 2, kNoMarks, Grupo)                          \
    NUMBER(vSubstituicao, "", Decimal, 4, kReadOnly | kNoTab, Grupo)                               \
    NUMBER(ePIS_Entrada, "PIS", Money, 2, kNoMarks, Grupo)                                         \
    NUMBER(vPIS_Entrada, "", Decimal, 4, kReadOnly | kNoTab, Grupo)                                \
    NUMBER(eCofins_Entrada, "Cofins", Money, 2, kNoMarks, Grupo)                                   \
    NUMBER(vCofins_Entrada, "", Decimal, 4, kReadOnly | kNoTab, Grupo)                             \
    NUMBER(eFrete, "Frete", Money, 2, kNoMarks, Grupo)                                             \
    NUMBER(vFrete, "", Decimal, 4, kReadOnly | kNoTab, Grupo)                                      \
    NUMBER(eICMS_Entrada, "ICMS", Money, 2, kNoMarks, Grupo)                                       \
    NUMBER(vICMS_Entrada, "", Decimal, 4, kReadOnly | kNoTab, Grupo)                               \
    NUMBER(eValorFabrica, "Valor de Fábrica", Decimal, 3, kReadOnly, Grupo)                        \
    NUMBER(eFilial, "Valor Filial", Money, 2, kNoMarks, Grupo)                                     \
    NUMBER(eCAT, "CAT", Decimal, 2, kNoMarks, Grupo)                                               \
    /* Exit taxes and their amounts, expenses, card, cost and margin. */                           \
    NUMBER(eICMS_Saida, "ICMS", Money, 2, kNoMarks, Grupo)                                         \
    NUMBER(vICMS_Saida, "", Decimal, 4, kReadOnly | kNoTab, Grupo)                                 \
    NUMBER(eIPI_Saida, "IPI", Money, 2, kNoMarks, Grupo)                                           \
    NUMBER(vIPI_Saida, "", Decimal, 4, kReadOnly | kNoTab, Grupo)                                  \
    NUMBER(ePIS_Saida, "PIS", Money, 2, kNoMarks, Grupo)                                           \
    NUMBER(vPIS_Saida, "", Decimal, 4, kReadOnly | kNoTab, Grupo)                                  \
    NUMBER(eCofins_Saida, "Cofins", Money, 2, kNoMarks, Grupo)                                     \
    NUMBER(vCofins_Saida, "", Decimal, 4, kReadOnly | kNoTab, Grupo)                               \
    NUMBER(eCSLL, "Cont. Social (CSLL)", Money, 2, kReadOnly, Grupo)                               \
    NUMBER(vCSLL, "", Decimal, 4, kReadOnly | kNoTab, Grupo)                                       \
    NUMBER(eIRPJ, "IRPJ", Money, 2, kReadOnly, Grupo)                                              \
    NUMBER(vIRPJ, "", Decimal, 4, kReadOnly | kNoTab, Grupo)                                       \
    NUMBER(ePREVIDENCIA, "Previdência", Money, 2, kNoMarks, Grupo)                                 \
    NUMBER(vPrevidencia, "", Decimal, 4, kReadOnly | kNoTab, Grupo)                                \
    NUMBER(eDespesas, "Despesas", Money, 2, kNoMarks, Grupo)                                       \
    NUMBER(vDespesas, "", Decimal, 4, kReadOnly | kNoTab, Grupo)                                   \
    NUMBER(eCartaoCredito, "Cartão Crédito", Money, 2, kReadOnly, Grupo)                           \
    NUMBER(vCartaoCredito, "", Decimal, 4, kReadOnly | kNoTab, Grupo)                              \
    NUMBER(eCusto, "Custo de Saída", Money, 2, kReadOnly, Grupo)                                   \
    NUMBER(eLucro, "Lucro", Money, 2, kReadOnly, Grupo)                                            \
    /* The six price slots and the margins of the counter prices. */                               \
    NUMBER(VlCalculado1, "A Vista", Money, 2, kNoMarks, Grupo)                                     \
    NUMBER(VlCalculado2, "30 dias", Money, 2, kNoMarks, Grupo)                                     \
    NUMBER(VlCalculado3, "30 60 dias", Money, 2, kNoMarks, Grupo)                                  \
    NUMBER(VlCalculado4, "30 60 90 dias", Money, 2, kNoMarks, Grupo)                               \
    NUMBER(VlBalcao5, "Balcão I", Money, 2, kNoMarks, Grupo)                                       \
    NUMBER(VlBalcao6, "Balcão I I", Money, 2, kNoMarks, Grupo)                                     \
    NUMBER(eDifBalcao1, "%. Lucro B1", Money, 2, kReadOnly, Grupo)                                 \
    NUMBER(eDifBalcao2, "% Lucro B2:", Money, 2, kReadOnly, Grupo)                                 \
    /* Beside the slots: current, head-store and out-of-state prices. */                           \
    NUMBER(vlAtual1, "", Money, 2, kReadOnly | kNoTab, Grupo)                                      \
    NUMBER(vlAtual2, "", Money, 2, kReadOnly | kNoTab, Grupo)                                      \
    NUMBER(vlAtual3, "", Money, 2, kReadOnly | kNoTab, Grupo)                                      \
    NUMBER(vlAtual4, "", Money, 2, kReadOnly | kNoTab, Grupo)                                      \
    NUMBER(VlAtual5, "", Money, 2, kReadOnly | kNoTab, Grupo)                                      \
    NUMBER(VlAtual6, "", Money, 2, kReadOnly | kNoTab, Grupo)                                      \
    NUMBER(vlValdor1, "", Money, 2, kReadOnly | kNoTab, Grupo)                                     \
    NUMBER(vlValdor2, "", Money, 2, kReadOnly | kNoTab, Grupo)                                     \
    NUMBER(vlValdor3, "", Money, 2, kReadOnly | kNoTab, Grupo)                                     \
    NUMBER(vlValdor4, "", Money, 2, kReadOnly | kNoTab, Grupo)                                     \
    NUMBER(VlValdor5, "", Money, 2, kReadOnly | kNoTab, Grupo)                                     \
    NUMBER(VlValdor6, "", Money, 2, kReadOnly | kNoTab, Grupo)                                     \
    NUMBER(vlrFora1, "", Money, 2, kReadOnly | kNoTab, Grupo)                                      \
    NUMBER(vlrFora2, "", Money, 2, kReadOnly | kNoTab, Grupo)                                      \
    NUMBER(vlrFora3, "", Money, 2, kReadOnly | kNoTab, Grupo)                                      \
    NUMBER(vlrFora4, "", Money, 2, kReadOnly | kNoTab, Grupo)                                      \
    /* Promotions. */                                                                              \
    NUMBER(ePromoComissao, "Prom. Comiss.", Integer, 0, kNoMarks, Grupo)                           \
    NUMBER(ePromoNumerica, "Prom. Numér.", Integer, 0, kNoMarks, Grupo)                            \
    NUMBER(eQuantMaxima, "Qde. Máxima de Venda", Integer, 0, kNoMarks, Grupo)                      \
    /* Promotional tables: check box, code link, values, quantities. */                            \
    CHECK(cb50000, "", kNoMarks, Grupo)                                                            \
    CONTROL(Label84, Label, "0000000", kNoMarks, Grupo)                                            \
    NUMBER(eVlr50, "", Decimal, 2, kReadOnly, Grupo)                                               \
    NUMBER(eQde501, "", Integer, 0, kNoMarks, Grupo)                                               \
    NUMBER(eQde502, "", Integer, 0, kNoMarks, Grupo)                                               \
    NUMBER(eQde503, "", Integer, 0, kNoMarks, Grupo)                                               \
    CHECK(cb60000, "", kNoMarks, Grupo)                                                            \
    CONTROL(Label90, Label, "0000000", kNoMarks, Grupo)                                            \
    NUMBER(eVlr60, "", Decimal, 2, kReadOnly, Grupo)                                               \
    NUMBER(eVlr602, "", Decimal, 2, kReadOnly, Grupo)                                              \
    NUMBER(eQde60, "", Integer, 0, kNoMarks, Grupo)                                                \
    CHECK(cb70000, "", kNoMarks, Grupo)                                                            \
    CONTROL(Label106, Label, "0000000", kNoMarks, Grupo)                                           \
    NUMBER(eVlr70, "", Decimal, 2, kReadOnly, Grupo)                                               \
    NUMBER(eQde701, "", Integer, 0, kNoMarks, Grupo)                                               \
    NUMBER(eQde702, "", Integer, 0, kNoMarks, Grupo)                                               \
    NUMBER(eQde703, "", Integer, 0, kNoMarks, Grupo)                                               \
    NUMBER(eQde704, "", Integer, 0, kNoMarks, Grupo)                                               \
    CHECK(cb80000, "", kNoMarks, Grupo)                                                            \
    CONTROL(Label118, Label, "0000000", kNoMarks, Grupo)                                           \
    NUMBER(eVlr80, "", Decimal, 2, kReadOnly, Grupo)                                               \
    NUMBER(eQde80, "", Integer, 0, kNoMarks, Grupo)                                                \
    CHECK(cb90000, "", kNoMarks, Grupo)                                                            \
    CONTROL(Label121, Label, "0000000", kNoMarks, Grupo)                                           \
    NUMBER(eVlr90, "", Decimal, 2, kReadOnly, Grupo)                                               \
    /* Dollar quotes of imported products, each with its date. */                                  \
    CONTROL(eDolar, GroupBox, " Cotações ($) ", kNoMarks, Grupo)                                   \
    NUMBER(eDolarNegociado, "Negociado", Money, 2, kNoMarks, eDolar)                               \
    CONTROL(eDtDolarNegociado, DatePicker, "", kNoMarks, eDolar)                                   \
    NUMBER(eDolarCalculado, "Calculado", Money, 2, kNoMarks, eDolar)                               \
    CONTROL(eDtDolarCalculado, DatePicker, "", kNoMarks, eDolar)                                   \
    NUMBER(eDolarPago, "Pago", Money, 2, kNoMarks, eDolar)                                         \
    CONTROL(eDtDolarPago, DatePicker, "", kNoMarks, eDolar)                                        \
    NUMBER(eDolarRecalculado, "Recalculado", Money, 2, kNoMarks, eDolar)                           \
    CONTROL(eDtDolarRecalculado, DatePicker, "", kNoMarks, eDolar)                                 \
    NUMBER(eDolarEntrada, "Dolar Entrada", Money, 2, kNoMarks, eDolar)                             \
    NUMBER(eDolarEntradaCalculado, "Dolar Entrada Calculado", Money, 2, kNoMarks, eDolar)          \
    /* Toggles, the automatic-calculation choice and the buttons. */                               \
    CHECK(chCalculado, "Exibir calculado", kChecked, Grupo)                                        \
    CHECK(eRodape, "Exibir rodapé", kChecked, Grupo)                                               \
    CHECK(chFora, "Exibir valores para fora do Estado", kNoMarks, Grupo)                           \
    CHECK(eECommerce, "e-Commerce", kNoMarks, Grupo)                                               \
    CONTROL(eAutomatico, ComboBox, "", kNoMarks, Grupo)                                            \
    CONTROL(btCalcular, Button, "Calcular", kHidden, Grupo)                                        \
    CONTROL(btGravar, Button, "Gravar (F5)", kNoMarks, Grupo)                                      \
    CONTROL(btRepetir, Button, "Repetir (F6)", kNoMarks, Grupo)                                    \
    CONTROL(Button5, Button, "Automático", kNoMarks, Grupo)                                        \
    CONTROL(Button1, Button, "Histórico de", kNoMarks, Grupo)                                      \
    CONTROL(Button2, Button, "Historico", kNoMarks, Grupo)                                         \
    CONTROL(Button7, Button, "Rodapé Geral", kNoMarks, Grupo)                                      \
    CONTROL(btFlags, Button, "Flags", kNoMarks, Grupo)                                             \
    CONTROL(lblSomenteConsulta, Label, "Somente consulta: este usuário "                           \
        "não tem permissão para gravar", kHidden, Grupo)                                           \
    /* Footer: last-arrival captions and stock, then the grid's cells. */                          \
    CONTROL(Label12, Label, "", kNoMarks, Grupo)                                                   \
    CONTROL(Label13, Label, "", kNoMarks, Grupo)                                                   \
    CONTROL(LblUltimaChegada, Label, "", kNoMarks, Grupo)                                          \
    CONTROL(Label17, Label, "", kNoMarks, Grupo)                                                   \
    CONTROL(Label15, Label, "", kNoMarks, Grupo)                                                   \
    CONTROL(Label32, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label33, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label34, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label35, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label36, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label37, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label53, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label73, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label74, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label75, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label77, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label78, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label80, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label83, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label28, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label38, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label39, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label40, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label41, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label42, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label43, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label45, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label46, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label47, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label49, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label50, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label51, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label55, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label54, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label52, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label4, Label, "0", kNoMarks, Grupo)                                                   \
    CONTROL(Label5, Label, "0", kNoMarks, Grupo)                                                   \
    CONTROL(Label10, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label16, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label18, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label20, Label, "0", kNoMarks, Grupo)                                                  \
    CONTROL(Label24, Label, "0", kNoMarks, Grupo)                                                  \
    /* The footer's stores. */                                                                     \
    CONTROL(panLojasRodape, Panel, "", kNoMarks, Grupo)                                            \
    CONTROL(cValdor, RadioButton, "Valdor", kNoMarks, panLojasRodape)                              \
    CONTROL(cQuelma, RadioButton, "Ruvex", kNoMarks, panLojasRodape)                               \
    CONTROL(cTibacuna, RadioButton, "Tibaçuna", kNoMarks, panLojasRodape)                          \
    CONTROL(cCorvelo, RadioButton, "Corvelo", kNoMarks, panLojasRodape)                            \
    CONTROL(cSolimba, RadioButton, "Solim. Gde.", kNoMarks, panLojasRodape)                        \
    CONTROL(cArunda, RadioButton, "Arundá", kNoMarks, panLojasRodape)                              \
    CONTROL(cPedalux, RadioButton, "Pedalux", kNoMarks, panLojasRodape)                            \
    CONTROL(cKxSolimba, RadioButton, "KX-Solimba", kNoMarks, panLojasRodape)                       \
    CONTROL(cKxPirava, RadioButton, "KX-Pirava", kNoMarks, panLojasRodape)                         \
    CONTROL(cKXM1, RadioButton, "KXM-1", kNoMarks, panLojasRodape)                                 \
    CONTROL(cKxn1, RadioButton, "KXN-1", kNoMarks, panLojasRodape)                                 \
    CONTROL(cTravona, RadioButton, "Travona", kNoMarks, panLojasRodape)                            \
    CONTROL(cMutira, RadioButton, "Mutira", kNoMarks, panLojasRodape)                              \
    CONTROL(cTotal, RadioButton, "TOTAL GERAL", kNoMarks, panLojasRodape)                          \
    /* Panels over the sheet: the banner, history, packaging, purchases. */                        \
    TOP(Panel1, Panel, "", kHidden)                                                                \
    TOP(Panel2, Panel, "", kHidden)                                                                \
    CONTROL(Button8, Button, "&Fechar", kNoMarks, Panel2)                                          \
    TOP(panEmbalagem, Panel, "", kHidden)                                                          \
    NUMBER(eEmbalagem, "Embalagem", Integer, 0, kNoMarks, panEmbalagem)                            \
    NUMBER(eEstoqueMinimo, "Estoque Mínimo", Integer, 0, kNoMarks, panEmbalagem)                   \
    NUMBER(eEstoqueMaximo, "Estoque Máximo", Integer, 0, kNoMarks, panEmbalagem)                   \
    CONTROL(Button6, Button, "Sair", kNoMarks, panEmbalagem)                                       \
    TOP(panCompras, Panel, "", kHidden)

// clang-format on

#define PRECIFIX_CATALOGUE_NAME(name, ...) name,
// Expands to nothing, so an expansion drops the categories it does not want. It accepts any number
// of arguments because the four entry forms carry between four and six. Notes inside the list must
// stay in the slash-star form: its lines are joined by backslashes before comments are removed, so
// a double-slash note would swallow the rest of the list.
#define PRECIFIX_CATALOGUE_SKIP(...)

// Every control but the numeric edits and the check boxes.
enum class SheetControl : std::uint16_t {
    // TOP and CONTROL entries are numbered together from 0 in list order: FCaption is 0, lblAviso
    // 1, Grupo 2 and eLojas 3. Inserting a line shifts the values after it, so a handle's number
    // must not be stored outside the program.
    PRECIFIX_SHEET_CATALOGUE(PRECIFIX_CATALOGUE_NAME, PRECIFIX_CATALOGUE_NAME,
                             PRECIFIX_CATALOGUE_SKIP, PRECIFIX_CATALOGUE_SKIP)
};

// Every numeric edit: costs, rates and amounts, prices, quantities.
enum class NumberField : std::uint8_t {
    // Only NUMBER entries count here, so eNF is 0, ePedido 1, eIPI_Entrada 2 and vIPI_Entrada 3,
    // whatever labels or check boxes stand between them in the list. The list holds 88 such
    // entries, well within the 256 values of the 8-bit type.
    PRECIFIX_SHEET_CATALOGUE(PRECIFIX_CATALOGUE_SKIP, PRECIFIX_CATALOGUE_SKIP,
                             PRECIFIX_CATALOGUE_NAME, PRECIFIX_CATALOGUE_SKIP)
};

// Being a scoped enum of its own, it cannot be passed where a NumberField or SheetControl is
// expected, and overloads such as NameOf pick the right array from the handle's type alone.
enum class CheckBox : std::uint8_t {
    // The five table check boxes come first in the list, so cb50000 to cb90000 are 0 to 4,
    // followed by chCalculado 5, eRodape 6, chFora 7 and eECommerce 8.
    PRECIFIX_SHEET_CATALOGUE(PRECIFIX_CATALOGUE_SKIP, PRECIFIX_CATALOGUE_SKIP,
                             PRECIFIX_CATALOGUE_SKIP, PRECIFIX_CATALOGUE_NAME)
};

// Counts by addition: each wanted entry becomes +1 and the leading 0 completes the expression, so
// three entries give 0 +1 +1 +1 = 3 and a category without entries would still give a valid 0.
#define PRECIFIX_CATALOGUE_ONE(...) +1
// Equals the length of kSheetControlNames, since both expand the TOP and CONTROL positions; valid
// IndexOf results for a SheetControl run from 0 to one less than this.
inline constexpr std::size_t kSheetControlCount =
    0 PRECIFIX_SHEET_CATALOGUE(PRECIFIX_CATALOGUE_ONE, PRECIFIX_CATALOGUE_ONE,
                               PRECIFIX_CATALOGUE_SKIP, PRECIFIX_CATALOGUE_SKIP);
// Also the length of kNumberFieldNames and kNumberFieldFormats. An array with this many elements
// can be indexed by IndexOf(NumberField) without gaps.
inline constexpr std::size_t kNumberFieldCount =
    0 PRECIFIX_SHEET_CATALOGUE(PRECIFIX_CATALOGUE_SKIP, PRECIFIX_CATALOGUE_SKIP,
                               PRECIFIX_CATALOGUE_ONE, PRECIFIX_CATALOGUE_SKIP);
// Comes to 9 with the present list: five promotional tables and four toggles. The three counts
// added together give the length of kSheetCatalogue.
inline constexpr std::size_t kCheckBoxCount =
    0 PRECIFIX_SHEET_CATALOGUE(PRECIFIX_CATALOGUE_SKIP, PRECIFIX_CATALOGUE_SKIP,
                               PRECIFIX_CATALOGUE_SKIP, PRECIFIX_CATALOGUE_ONE);
#undef PRECIFIX_CATALOGUE_ONE

// One control as the window adds it.
struct SheetEntry {
    // The identifier from the list turned into text, so it is spelled exactly like the enumerator,
    // including case: vlAtual4 but VlAtual5.
    const char* name;
    // For a numeric edit this is NumberEdit; whether it holds money, a decimal or an integer is in
    // format.
    ControlKind kind;
    const char* caption;  // UTF-8
    NumberFormat format;  // numeric edits only
    // An OR of the bits above. Zero, kNoMarks, means visible, editable, in the tab order and
    // unticked.
    unsigned marks;
    // The list places a parent before its children, for example Grupo before eDolar and eDolar
    // before eDolarNegociado, so a window built in table order has already made the parent when a
    // child needs it. Keep that order when moving lines.
    std::optional<SheetControl> parent;  // none: the window itself
};

// A TOP line has no parent argument, so the entry stores nullopt and an empty number format. The #
// operator makes the name text from the same token as the handle, so the two cannot drift apart.
#define PRECIFIX_CATALOGUE_TOP(name, kind, caption, marks) \
    {#name, ControlKind::kind, caption, {}, marks, std::nullopt},
// The list writes the parent bare, such as Grupo, and it is qualified here as SheetControl::Grupo.
// A parent must therefore come from a TOP or CONTROL line; naming a numeric edit or a check box
// does not compile.
#define PRECIFIX_CATALOGUE_CONTROL(name, kind, caption, marks, parent) \
    {#name, ControlKind::kind, caption, {}, marks, SheetControl::parent},
// In this form kind is the number kind, while the control kind is fixed as NumberEdit. The eNF
// line becomes name "eNF", kind NumberEdit, caption "&Nota Fiscal", format Money with 2 decimals,
// marks 0 and parent Grupo.
#define PRECIFIX_CATALOGUE_NUMBER(name, label, kind, decimals, marks, parent) \
    {#name, ControlKind::NumberEdit, label, {NumberKind::kind, decimals},     \
     marks, SheetControl::parent},
// The macro itself implies the control kind, so a CHECK line does not state one. The chCalculado
// line becomes an entry of kind CheckBox with marks 8, an empty format and parent Grupo.
#define PRECIFIX_CATALOGUE_CHECK(name, caption, marks, parent) \
    {#name, ControlKind::CheckBox, caption, {}, marks, SheetControl::parent},

// Every control, in the order the window adds them.
inline constexpr SheetEntry kSheetCatalogue[] = {
    PRECIFIX_SHEET_CATALOGUE(PRECIFIX_CATALOGUE_TOP, PRECIFIX_CATALOGUE_CONTROL,
                             PRECIFIX_CATALOGUE_NUMBER, PRECIFIX_CATALOGUE_CHECK)};

#undef PRECIFIX_CATALOGUE_TOP
#undef PRECIFIX_CATALOGUE_CONTROL
#undef PRECIFIX_CATALOGUE_NUMBER
#undef PRECIFIX_CATALOGUE_CHECK

namespace detail {

// Produces the quoted name with its comma. Used in the same positions as the enums' expansions, it
// keeps text number i and enumerator number i on the same control.
#define PRECIFIX_CATALOGUE_NAME_TEXT(name, ...) #name,
// Skips the same two positions as the SheetControl enum. If one of the two expansions changed
// without the other, NameOf would return the name of a different control.
inline constexpr const char* kSheetControlNames[] = {
    PRECIFIX_SHEET_CATALOGUE(PRECIFIX_CATALOGUE_NAME_TEXT, PRECIFIX_CATALOGUE_NAME_TEXT,
                             PRECIFIX_CATALOGUE_SKIP, PRECIFIX_CATALOGUE_SKIP)};
// Parallel to NumberField: element 0 is "eNF" and element 3 is "vIPI_Entrada".
inline constexpr const char* kNumberFieldNames[] = {
    PRECIFIX_SHEET_CATALOGUE(PRECIFIX_CATALOGUE_SKIP, PRECIFIX_CATALOGUE_SKIP,
                             PRECIFIX_CATALOGUE_NAME_TEXT, PRECIFIX_CATALOGUE_SKIP)};
// Parallel to CheckBox: element 0 is "cb50000" and element 5 is "chCalculado".
inline constexpr const char* kCheckBoxNames[] = {
    PRECIFIX_SHEET_CATALOGUE(PRECIFIX_CATALOGUE_SKIP, PRECIFIX_CATALOGUE_SKIP,
                             PRECIFIX_CATALOGUE_SKIP, PRECIFIX_CATALOGUE_NAME_TEXT)};
#undef PRECIFIX_CATALOGUE_NAME_TEXT

// Picks the third and fourth arguments of a NUMBER line; the marks and the parent fall into the
// variable part and are ignored.
#define PRECIFIX_CATALOGUE_FORMAT(name, label, kind, decimals, ...) {NumberKind::kind, decimals},
// Shares its index with kNumberFieldNames. Element 0, for eNF, is Money with 2 decimals; element
// 3, for vIPI_Entrada, is Decimal with 4.
inline constexpr NumberFormat kNumberFieldFormats[] = {
    PRECIFIX_SHEET_CATALOGUE(PRECIFIX_CATALOGUE_SKIP, PRECIFIX_CATALOGUE_SKIP,
                             PRECIFIX_CATALOGUE_FORMAT, PRECIFIX_CATALOGUE_SKIP)};
#undef PRECIFIX_CATALOGUE_FORMAT

}  // namespace detail

#undef PRECIFIX_CATALOGUE_NAME
#undef PRECIFIX_CATALOGUE_SKIP

// The enumerators have no explicit values, so the cast gives the position among TOP and CONTROL
// entries. That is not the position in kSheetCatalogue, which mixes all four forms: Label84 comes
// after many numeric edits there, and they do not count here.
constexpr std::size_t IndexOf(SheetControl c) { return static_cast<std::size_t>(c); }
// Gives the position among numeric edits only. For eNF this is 0, although eNF is element 16 of
// kSheetCatalogue, after the sixteen labels, boxes and pickers that open the list.
constexpr std::size_t IndexOf(NumberField f) { return static_cast<std::size_t>(f); }
// Gives the position among check boxes only: cb50000 is 0 here but element 80 of kSheetCatalogue.
constexpr std::size_t IndexOf(CheckBox c) { return static_cast<std::size_t>(c); }

// The lookup has no range check, so the handle must be one of the listed enumerators, not a number
// cast to the type. The text is a string literal and stays valid for the whole run.
constexpr const char* NameOf(SheetControl c) { return detail::kSheetControlNames[IndexOf(c)]; }
// The same number means a different control for each handle type: value 0 is "eNF" here,
// "FCaption" for SheetControl and "cb50000" for CheckBox. Casting between handle types would
// therefore give a wrong name without any error.
constexpr const char* NameOf(NumberField f) { return detail::kNumberFieldNames[IndexOf(f)]; }
// Usable in constant expressions like the other two, so lists of names can be built at compile
// time.
constexpr const char* NameOf(CheckBox c) { return detail::kCheckBoxNames[IndexOf(c)]; }

// A numeric field's format: its text, and the places a number written to it keeps.
constexpr NumberFormat FormatOf(NumberField f) { return detail::kNumberFieldFormats[IndexOf(f)]; }

// The names of a list of handles, in its order.
template <class Handle, std::size_t N>
constexpr std::array<const char*, N> NamesOf(const std::array<Handle, N>& handles) {
    // Value-initialised, so the elements are null until the loop fills them; with N = 0 the loop
    // does not run and the empty array is returned.
    std::array<const char*, N> names{};
    // The overload of NameOf follows the element type, so one template serves all three handle
    // enums. For kSlotFields, element 0 becomes "VlCalculado1" and element 5 "VlBalcao6".
    for (std::size_t i = 0; i < N; ++i) names[i] = NameOf(handles[i]);
    // Returned by value, but the pointers lead to string literals, so the result can be copied and
    // kept freely.
    return names;
}

// Categories.

// The price slots in slot order: à vista, 30 dias, 30/60, 30/60/90 days,
// balcão I, balcão II.
inline constexpr std::array<NumberField, 6> kSlotFields = {
    NumberField::VlCalculado1, NumberField::VlCalculado2, NumberField::VlCalculado3,
    NumberField::VlCalculado4, NumberField::VlBalcao5,    NumberField::VlBalcao6};
// Slot 1 to 6.
constexpr NumberField SlotField(int slot) {
    // Slots are numbered from 1 and the array from 0: slot 1 reads element 0, VlCalculado1, and
    // slot 5 reads element 4, VlBalcao5. The caller must keep slot within 1 to 6; 0 would become
    // -1 and then a huge unsigned index, and operator[] does not check it.
    return kSlotFields[static_cast<std::size_t>(slot - 1)];
}

// Beside the slots: the product's current prices, the head store's and the
// out-of-state ones.
inline constexpr std::array<NumberField, 6> kCurrentPriceFields = {
    NumberField::vlAtual1, NumberField::vlAtual2, NumberField::vlAtual3,
    NumberField::vlAtual4, NumberField::VlAtual5, NumberField::VlAtual6};
// Element i belongs to slot i + 1, as in kSlotFields, so VlValdor5 at index 4 stands beside
// VlBalcao5. The capital letter from the fifth name on must be kept, since the spelling is also
// the component name.
inline constexpr std::array<NumberField, 6> kHeadStorePriceFields = {
    NumberField::vlValdor1, NumberField::vlValdor2, NumberField::vlValdor3,
    NumberField::vlValdor4, NumberField::VlValdor5, NumberField::VlValdor6};
// Has four elements where the other price lists have six: only the term prices, slots 1 to 4, have
// an out-of-state price. A loop over all six slots must stop at index 3 before it reads this list.
inline constexpr std::array<NumberField, 4> kOutOfStatePriceFields = {
    NumberField::vlrFora1, NumberField::vlrFora2, NumberField::vlrFora3, NumberField::vlrFora4};

// A tax on the sheet: its rate, in percent, and its amount per unit.
struct TaxFields {
    // Shown with 2 decimals in each of the fifteen pairs below. Most rates can be typed in; those
    // of CSLL, IRPJ and the credit card are read-only.
    NumberField rate;
    // Read-only, out of the tab order and kept to 4 decimals in each pair, because a percentage of
    // a unit price often needs them: 1.65 percent of 10.00 is 0.165, which 2 decimals cannot hold.
    NumberField amount;
};

// In the calculation record the rate is column IPI and the amount Vlr_IPI; both are saved and read
// back.
inline constexpr TaxFields kEntryIpi{NumberField::eIPI_Entrada, NumberField::vIPI_Entrada};
// The rate is column Substituicao, but the amount is stored under Vlr_Financeiro, a name that
// gives no hint of this pair.
inline constexpr TaxFields kSubstitution{NumberField::eSubstituicao, NumberField::vSubstituicao};
// Stored as Pis for the rate and Vlr_PIS for the amount. The similar column Pis_Saida belongs to
// kExitPis.
inline constexpr TaxFields kEntryPis{NumberField::ePIS_Entrada, NumberField::vPIS_Entrada};
// Stored as Cofins and Vlr_Cofins, both written and read back by the record list, unlike the exit
// pair.
inline constexpr TaxFields kEntryCofins{NumberField::eCofins_Entrada, NumberField::vCofins_Entrada};
// Not a tax, but it has the same shape of a rate and an amount, so code that walks pairs can treat
// it alike. Its columns are Frete and Vlr_Frete.
inline constexpr TaxFields kFreight{NumberField::eFrete, NumberField::vFrete};
// Its amount is column Vlr_ICME, one letter away from the exit amount's Vlr_ICMS; swapping the two
// would exchange entry and exit values without an error.
inline constexpr TaxFields kEntryIcms{NumberField::eICMS_Entrada, NumberField::vICMS_Entrada};
// The rate is column ICM_Saida and the amount Vlr_ICMS, and both travel in both directions.
inline constexpr TaxFields kExitIcms{NumberField::eICMS_Saida, NumberField::vICMS_Saida};
// The record list saves the rate but does not read it back, while the amount goes both ways. After
// a load the two fields may therefore come from different sources.
inline constexpr TaxFields kExitIpi{NumberField::eIPI_Saida, NumberField::vIPI_Saida};
// Only the amount is in the record list, under Pis_Saida; the rate ePIS_Saida has no column there.
inline constexpr TaxFields kExitPis{NumberField::ePIS_Saida, NumberField::vPIS_Saida};
// The amount is read back from Cofins_Saida but not written through the list, and the rate is not
// in it at all.
inline constexpr TaxFields kExitCofins{NumberField::eCofins_Saida, NumberField::vCofins_Saida};
// Both fields are read-only and neither is in the record list, so their values have to be set by
// code, not by the clerk.
inline constexpr TaxFields kCsll{NumberField::eCSLL, NumberField::vCSLL};
// Treated like kCsll: a read-only rate, a read-only amount and no entry in the record list.
inline constexpr TaxFields kIrpj{NumberField::eIRPJ, NumberField::vIRPJ};
// Its rate can be typed, unlike those of kCsll and kIrpj, but neither field is in the record list.
// The two names differ in case, ePREVIDENCIA against vPrevidencia, and both spellings are
// component names.
inline constexpr TaxFields kPrevidencia{NumberField::ePREVIDENCIA, NumberField::vPrevidencia};
// The rate is saved as Despesa and not read back through the list; the amount has no column in it.
inline constexpr TaxFields kExpenses{NumberField::eDespesas, NumberField::vDespesas};
// The rate is read-only although other expense rates can be typed, and neither field is in the
// record list.
inline constexpr TaxFields kCreditCard{NumberField::eCartaoCredito, NumberField::vCartaoCredito};

namespace detail {
// A named array even for one field, because PromotionalTable keeps only a span: the elements need
// static storage for the span to stay valid. The element type and length are deduced from the
// initialiser.
inline constexpr std::array kValues50 = {NumberField::eVlr50};
// The only table with two value fields, so code must loop over valueFields instead of taking the
// first element.
inline constexpr std::array kValues60 = {NumberField::eVlr60, NumberField::eVlr602};
// Value fields are read-only edits with 2 decimals in all five tables, while quantity fields are
// editable integers.
inline constexpr std::array kValues70 = {NumberField::eVlr70};
// Enabling this field with its table does not make it editable, since its read-only mark is a
// separate setting.
inline constexpr std::array kValues80 = {NumberField::eVlr80};
// The only numeric field of table 90000, which has no quantity array to go with it.
inline constexpr std::array kValues90 = {NumberField::eVlr90};
// The digits after "eQde50" number the fields within the table: eQde501 is the first quantity of
// table 50000, not a code.
inline constexpr std::array kQuantities50 = {NumberField::eQde501, NumberField::eQde502,
                                             NumberField::eQde503};
// Holds one quantity although the table has two values, so values and quantities must not be
// paired by index.
inline constexpr std::array kQuantities60 = {NumberField::eQde60};
// The longest quantity list. With its check box, code link and single value field, EnableTable
// switches seven controls for this table.
inline constexpr std::array kQuantities70 = {NumberField::eQde701, NumberField::eQde702,
                                             NumberField::eQde703, NumberField::eQde704};
// One value and one quantity make table 80000 the smallest that has both kinds of field.
inline constexpr std::array kQuantities80 = {NumberField::eQde80};
}  // namespace detail

// One promotional table of the sheet: its check box, the code link that
// names the family's member in that range, its value fields and its
// quantity fields.
struct PromotionalTable {
    // Kept as text, the form in which PriceTable.h describes table codes in the promotion table,
    // so no number has to be formatted before comparing.
    const char* table;  // "50000" ... "90000"
    // PromotionalReset unticks and disables it; PromotionalEnable only enables it again, so it
    // comes back unticked.
    CheckBox checkBox;
    // A label, hence a SheetControl handle, which starts with the caption "0000000". It is enabled
    // and disabled together with the check box.
    SheetControl codeLink;
    // A view that owns nothing, so it must refer to an array with static storage such as those in
    // detail; a span over a temporary list would dangle.
    std::span<const NumberField> valueFields;
    // May be empty, as for table 90000, so code must not read its first element without checking.
    // A range loop handles the empty case by itself.
    std::span<const NumberField> quantityFields;
};

// The tables stand in the order of the CheckBox enumerators, so element i has check box number i:
// element 2 is table 70000 with cb70000. Resetting and enabling walk this array, so a sixth table
// would need a new array length and its handles in the catalogue, but no change in those loops.
inline constexpr std::array<PromotionalTable, 5> kPromotionalTables = {{
    {"50000", CheckBox::cb50000, SheetControl::Label84, detail::kValues50, detail::kQuantities50},
    {"60000", CheckBox::cb60000, SheetControl::Label90, detail::kValues60, detail::kQuantities60},
    {"70000", CheckBox::cb70000, SheetControl::Label106, detail::kValues70, detail::kQuantities70},
    {"80000", CheckBox::cb80000, SheetControl::Label118, detail::kValues80, detail::kQuantities80},
    {"90000", CheckBox::cb90000, SheetControl::Label121, detail::kValues90, {}},
}};

// A dollar quote of imported products: its field, its date picker and the
// name its Calculo columns end in (dola_<column> and dola_dt_<column>).
struct DollarQuoteField {
    // The edit for the quote itself, with 2 decimals and placed inside the eDolar group box.
    NumberField quote;
    // A date picker, so it is a SheetControl and not a NumberField. The catalogue puts it straight
    // after its quote, so the tab order goes from a quote to its date.
    SheetControl datePicker;
    // Only the ending is stored because it serves two columns: "pago" gives dola_pago for the
    // quote and dola_dt_pago for the date.
    const char* column;
};

// Lists the four quotes that have a date. eDolarEntrada and eDolarEntradaCalculado are also in the
// dollar group, but they have no date picker in the catalogue and are left out, so code that
// handles every dollar field must treat them separately.
inline constexpr DollarQuoteField kDollarQuoteFields[] = {
    {NumberField::eDolarNegociado, SheetControl::eDtDolarNegociado, "negociado"},
    {NumberField::eDolarCalculado, SheetControl::eDtDolarCalculado, "calculado"},
    {NumberField::eDolarPago, SheetControl::eDtDolarPago, "pago"},
    {NumberField::eDolarRecalculado, SheetControl::eDtDolarRecalculado, "recalculado"},
};

// A column of the calculation record Calculo and the sheet field it holds:
// whether a save writes the field into it as the field stands, for every
// product of the family, and whether loading puts it back on the sheet.
struct CalculationRecordColumn {
    // The names follow no single pattern, so they cannot be derived from the field: Vlr_ICME is
    // the entry ICMS amount, Vlr_ICMS the exit one and Vlr_Financeiro the substitution amount.
    const char* column;
    // Decides whether a column holds a rate or an amount, which its name may not show: Pis and
    // Cofins hold the entry rates, while Pis_Saida and Cofins_Saida hold the exit amounts.
    NumberField field;
    // False only for Cofins_Saida, so a save that walks the list has to skip that row. Rows that
    // give just a column and a field take both defaults and go in both directions.
    bool written = true;
    // False for Despesa, Vlr_Filial and IPI_Saida: a save stores these fields, but a load that
    // walks the list must leave what the sheet shows. Setting one of them to true would let the
    // stored value replace it.
    bool readBack = true;
};

// The purchase data, rates and amounts of the sheet in the record. The
// prices, cost and margin are the price set's; CAT, the branch value, the
// exit Cofins and the dollar quotes have rules of their own on one side.
inline constexpr CalculationRecordColumn kCalculationRecordColumns[] = {
    {"Nota_Fiscal", NumberField::eNF},
    {"IPI", NumberField::eIPI_Entrada},
    {"Frete", NumberField::eFrete},
    {"Pedido", NumberField::ePedido},
    {"Vlr_Frete", NumberField::vFrete},
    {"ICM_Entrada", NumberField::eICMS_Entrada},
    {"ICM_Saida", NumberField::eICMS_Saida},
    {"Despesa", NumberField::eDespesas, true, false},
    {"Vlr_IPI", NumberField::vIPI_Entrada},
    {"Vlr_ICME", NumberField::vICMS_Entrada},
    {"Substituicao", NumberField::eSubstituicao},
    {"Pis", NumberField::ePIS_Entrada},
    {"Cofins", NumberField::eCofins_Entrada},
    {"Valor_Fabrica", NumberField::eValorFabrica},
    {"Vlr_Filial", NumberField::eFilial, true, false},
    {"Vlr_ICMS", NumberField::vICMS_Saida},
    {"Vlr_PIS", NumberField::vPIS_Entrada},
    {"Vlr_Cofins", NumberField::vCofins_Entrada},
    {"Pis_Saida", NumberField::vPIS_Saida},
    {"Vlr_Financeiro", NumberField::vSubstituicao},
    {"IPI_Saida", NumberField::eIPI_Saida, true, false},
    {"Vlr_IPI_Saida", NumberField::vIPI_Saida},
    {"Cofins_Saida", NumberField::vCofins_Saida, false, true},
};

// The footer's last-arrival captions and the stock cell (emptied on reset).
inline constexpr std::array kArrivalCellControls = {SheetControl::Label12, SheetControl::Label13,
                                                    SheetControl::LblUltimaChegada,
                                                    SheetControl::Label17, SheetControl::Label15};

// Every quantity and value cell of the footer grid, the three margin cells
// and the transfer row (all "0" on reset).
inline constexpr std::array kFooterGridCellControls = {
    SheetControl::Label32, SheetControl::Label33, SheetControl::Label34, SheetControl::Label35,
    SheetControl::Label36, SheetControl::Label37, SheetControl::Label53, SheetControl::Label73,
    SheetControl::Label74, SheetControl::Label75, SheetControl::Label77, SheetControl::Label78,
    SheetControl::Label80, SheetControl::Label83, SheetControl::Label28, SheetControl::Label38,
    SheetControl::Label39, SheetControl::Label40, SheetControl::Label41, SheetControl::Label42,
    SheetControl::Label43, SheetControl::Label45, SheetControl::Label46, SheetControl::Label47,
    SheetControl::Label49, SheetControl::Label50, SheetControl::Label51, SheetControl::Label55,
    SheetControl::Label54, SheetControl::Label52, SheetControl::Label4,  SheetControl::Label5,
    SheetControl::Label10, SheetControl::Label16, SheetControl::Label18, SheetControl::Label20,
    SheetControl::Label24};

}  // namespace precifix
