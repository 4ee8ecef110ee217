/*
 * Checks the origin notes chosen for a product and the caption that lists its attributes. The kind
 * of product is derived from its name and label, then store, line and kind together decide which
 * notes come back and in what order. The texts are compared character by character, uneven blanks
 * included.
 */
#include "ItemsCaption.h"
#include "OriginNotes.h"
#include "ProductAttributes.h"

#include <gtest/gtest.h>

using namespace precifix;

namespace {

// Kinds have to be derived before the notes are asked for, since OriginNotes reads them from the
// attributes. The label joins name and manufacturer, so a word in either can decide the kind.
QStringList NotesFor(const QString& store, const QString& filo, const QString& nome,
                     const QString& fabricante) {
    ProductAttributes p;
    p.filo = filo;
    const QString label = nome + " " + fabricante;
    p.deriveKinds(label, nome, 0);
    return OriginNotes(store, p, label);
}

TEST(OriginNotes, TextsAreExactBlanksIncluded) {
    EXPECT_EQ(NotesFor("VALDOR", "O", "SELIM", "ACME"),
              QStringList{"ORIGEM DO PRODUTO\r\rDentro UF - 1,00%\rCrédito 4/7/0 -  3,50%\r"
                          "Crédito 12 -  3,00%\rImp.Direta - 3,50%\rImp.Nacional -  3,50%"});
    // The parentheses keep the macro from splitting its arguments at the comma between the two
    // notes. The lists with a single note have no such comma and do without them.
    EXPECT_EQ(NotesFor("SOLIMBAG", "M", "CARRO MAO 60L", "ACME"),
              (QStringList{"ORIGEM DO PRODUTO\r\rDentro UF - 0,00%\rN/NE -  2,00%\rS/SE -  "
                           "3,00%\rImp.Direta - 2,50%\rImp.Nacional -  3,00%",
                           "ORIGEM DO PRODUTO\r\rDentro UF - 0,00%\rN/NE - 9,22%\rS/SE - "
                           "9,74%\rImp.Direta - 2,50%\rImp.Nacional - 10,06%"}));
    EXPECT_EQ(NotesFor("ARUNDA", "M", "CAMARA 18", "ACME"),
              QStringList{"ORIGEM DO PRODUTO\r\rDentro UF - 0,00%\rN/NE - 16,74\rS/SE - "
                          "23,20%\rImp.Direta - 0,00%\rImp.Nacional - 26,88%"});
}

TEST(OriginNotes, BoxesByStoreLineAndKind) {
    // The last rate line of each box tells which note it is.
    auto lastLines = [](const QStringList& notes) {
        QStringList last;
        // Lines inside a note are separated by a carriage return, and section with -1 takes the
        // text after the last one.
        for (const QString& n : notes) last << n.section('\r', -1);
        return last;
    };
    struct Case {
        const char* store;
        const char* filo;
        const char* nome;
        const char* fabricante;
        // The order counts, and an empty list means no note at all. Lubricants differ by store:
        // for VALDOR and ARUNDA the S/SE note stands alone, while for SOLIMBAG it follows the
        // general one.
        QStringList last;
    } cases[] = {
        // A VALDOR tube of line M: the tube note, then the second one.
        {"VALDOR", "M", "CAMARA 26", "ACME", {"Imp.Nacional - 28,67%", "Imp.Nacional - 28,88%"}},
        {"VALDOR", "M", "PNEU 26", "ACME", {"Imp.Nacional - 32,17%"}},
        {"VALDOR", "M", "RETROVISOR", "ACME", {"Imp.Nacional - 3,50%"}},
        {"VALDOR", "O", "GRAXA 500G", "ACME", {"S/SE - 35,41%"}},
        // The lubricant test looks at the manufacturer too.
        {"VALDOR", "M", "CORRENTE", "OLEOTEC", {"S/SE - 35,41%"}},
        // A tube that is not of line M gets the general note.
        {"VALDOR", "O", "CAMARA 26", "ACME", {"Imp.Nacional -  3,50%"}},
        {"SOLIMBAG", "O", "SELIM", "ACME", {"Imp.Nacional -  3,00%"}},
        {"SOLIMBAG", "M", "CAMARA 18", "ACME", {"Imp.Nacional - 28,88%"}},
        {"SOLIMBAG", "M", "PNEU 18", "ACME", {"Imp.Nacional - 32,17%"}},
        {"SOLIMBAG", "O", "OLEO 2T", "ACME", {"Imp.Nacional -  3,00%", "S/SE - 35,41%"}},
        {"ARUNDA", "M", "RETROVISOR", "ACME", {"Imp.Nacional - 28,71%"}},
        {"ARUNDA", "M", "PNEU 18", "ACME", {"Imp.Nacional - 30,03%"}},
        {"ARUNDA", "O", "SELIM", "ACME", {}},
        {"ARUNDA", "O", "GRAXA", "ACME", {"S/SE - 35,41%"}},
        {"CORVELO", "M", "CAMARA 26", "ACME", {}},
        {"KXM-1", "O", "GRAXA", "ACME", {}},
        {"valdor", "O", "SELIM", "ACME", {}},  // store codes compare exactly
    };
    for (const Case& c : cases)
        EXPECT_EQ(lastLines(NotesFor(c.store, c.filo, c.nome, c.fabricante)), c.last)
            << c.store << " " << c.filo << " " << c.nome << " " << c.fabricante;
}

TEST(ItemsCaption, SeparatorsAndTrailingBlanks) {
    // Values are taken by position, and each is followed by two blanks, the last one too, so the
    // caption does not end at 01.
    EXPECT_EQ(ItemsCaption({"12", "CX", "PRETO", "M", "PECA", "0", "000", "01"}),
              "ESTOQUE: 12  -  EMBALAGEM: CX  -  COR: PRETO  -  FILO: M  -  TIPO: PECA  -  "
              "ORIGEM: 0  -  CST ICMS: 000  -  CST PIS/COFINS: 01  ");
}

}  // namespace
