/*
 * Maps a store code to its rule by a linear search over a fixed table; several codes may share one
 * rule, as CORVELO and TRAVONA do.
 */
#include "StoreDispatch.h"

#include "StoreRule.h"

#include <QStringView>

namespace precifix {
namespace {

struct StoreEntry {
    QStringView store;
    const StoreRule& rule;
};

}  // namespace

const StoreRule* FindStoreRule(const QString& store) {
    // Entries refer to the global rules and to string literals, so the returned pointer stays
    // valid and the caller must not free it.
    static const StoreEntry table[] = {
        {u"VALDOR", CalcValdor},     {u"RUVEX", CalcRuvex},
        {u"SOLIMBAG", CalcSolimbag}, {u"KX-SOLIMBA", CalcKxSolimba},
        {u"TIBAÇUNA", CalcTibacuna}, {u"ARUNDA", CalcArunda},
        {u"CORVELO", CalcCorvelo},   {u"TRAVONA", CalcCorvelo},
        {u"KXM-1", CalcKx},          {u"KXN-1", CalcKx},
        {u"KX-PIRAVA", CalcKx},      {u"PEDALUX", CalcKx},
        {u"MUTIRA", CalcMutira},
    };
    for (const StoreEntry& e : table)
        if (store == e.store) return &e.rule;
    return nullptr;
}

}  // namespace precifix
