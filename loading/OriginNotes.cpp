/*
 * Chooses the origin notes to show for a product: the store picks a rule set, and the product's
 * attributes pick the notes within it. The conditions in a rule set are separate ifs, not a chain,
 * so one product can collect several notes, and their order in the list is the order of the ifs.
 */
#include "OriginNotes.h"

#include "ProductAttributes.h"

namespace precifix {

namespace {

// The lines are parted by bare carriage returns, with an empty line under the title.
QString Note(const QStringList& rates) { return "ORIGEM DO PRODUTO\r\r" + rates.join('\r'); }

// Blanks inside the lines are as the clerks know them: some have two.
const QStringList kLubricant = {"Dentro UF - 0,00%", "N/NE - 35,41%", "S/SE - 35,41%"};

// A lubricant is kept out of the two general notes. A product whose filo is not "M" gets the first
// note even when it is a tyre or a tube, since the later tyre and tube notes ask for "M".
QStringList Valdor(const ProductAttributes& p) {
    const bool m = p.filo == "M";
    QStringList notes;
    if (!m && !p.isLubricant)
        notes << Note({"Dentro UF - 1,00%", "Crédito 4/7/0 -  3,50%", "Crédito 12 -  3,00%",
                       "Imp.Direta - 3,50%", "Imp.Nacional -  3,50%"});
    if (m && !p.isTyreOrTube() && !p.isLubricant)
        notes << Note({"Dentro UF - 0,00%", "N/NE - 3,00%", "S/SE - 3,50%", "Imp.Direta - 3,50%",
                       "Imp.Nacional - 3,50%"});
    if (m && p.isTube)
        notes << Note({"Dentro UF - 0,00%", "N/NE - 18,73%", "S/SE - 24,94%", "Imp.Direta - 0,00%",
                       "Imp.Nacional - 28,67%"});
    if (m && p.isTyre)
        notes << Note({"Dentro UF - 0,00%", "N/NE - 21,79%", "S/SE - 28,31%", "Imp.Direta - 0,00%",
                       "Imp.Nacional - 32,17%"});
    if (p.isLubricant) notes << Note(kLubricant);
    if (m && p.isTube)
        notes << Note({"Dentro UF - 0,00%", "N/NE - 18,73%", "S/SE - 24,94%", "Imp.Direta - 0,00%",
                       "Imp.Nacional - 28,88%"});
    return notes;
}

// The first condition does not exclude lubricants: one whose filo is not "M" gets that note and
// then the lubricant one. A label containing "CARRO MAO" adds the first note to an "M" product as
// well, ahead of the note it gets for its kind. The search is case-sensitive.
QStringList Solimbag(const ProductAttributes& p, const QString& label) {
    const bool m = p.filo == "M";
    QStringList notes;
    if (!m || label.contains("CARRO MAO"))
        notes << Note({"Dentro UF - 0,00%", "N/NE -  2,00%", "S/SE -  3,00%", "Imp.Direta - 2,50%",
                       "Imp.Nacional -  3,00%"});
    if (m && !p.isTyreOrTube() && !p.isLubricant)
        notes << Note({"Dentro UF - 0,00%", "N/NE - 9,22%", "S/SE - 9,74%", "Imp.Direta - 2,50%",
                       "Imp.Nacional - 10,06%"});
    if (m && p.isTube)
        notes << Note({"Dentro UF - 0,00%", "N/NE - 18,73%", "S/SE - 24,94%", "Imp.Direta - 2,50%",
                       "Imp.Nacional - 28,88%"});
    if (m && p.isTyre)
        notes << Note({"Dentro UF - 0,00%", "N/NE - 21,79%", "S/SE - 28,31%", "Imp.Direta - 2,50%",
                       "Imp.Nacional - 32,17%"});
    if (p.isLubricant) notes << Note(kLubricant);
    return notes;
}

// There is no note here for a product that is neither "M" nor a lubricant, so the list comes back
// empty for it.
QStringList Arunda(const ProductAttributes& p) {
    const bool m = p.filo == "M";
    QStringList notes;
    if (m && !p.isTyreOrTube() && !p.isLubricant)
        notes << Note({"Dentro UF - 0,00%", "N/NE - 20,07%", "S/SE - 25,71%", "Imp.Direta - 0,00%",
                       "Imp.Nacional - 28,71%"});
    if (m && p.isTube)
        notes << Note({"Dentro UF - 0,00%", "N/NE - 16,74", "S/SE - 23,20%", "Imp.Direta - 0,00%",
                       "Imp.Nacional - 26,88%"});
    if (m && p.isTyre)
        notes << Note({"Dentro UF - 0,00%", "N/NE - 19,60%", "S/SE - 26,26%", "Imp.Direta - 0,00%",
                       "Imp.Nacional - 30,03%"});
    if (p.isLubricant) notes << Note(kLubricant);
    return notes;
}

}  // namespace

// Store codes are compared exactly, and any other store, such as "CORVELO", gives an empty list.
// The label counts only for SOLIMBAG.
QStringList OriginNotes(const QString& store, const ProductAttributes& product,
                        const QString& label) {
    if (store == "VALDOR") return Valdor(product);
    if (store == "SOLIMBAG") return Solimbag(product, label);
    if (store == "ARUNDA") return Arunda(product);
    return {};
}

}  // namespace precifix
