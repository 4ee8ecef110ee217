#pragma once

#include "BatchList.h"

#include <QStringList>

namespace precifix::test {

// Each row as "field=value" pairs of its non-empty fields.
inline QStringList RowTexts(const BatchList& list) {
    QStringList rows;
    for (int r = 0; r < list.rowCount(); ++r) {
        QStringList values;
        for (const FieldDef& f : list.fields())
            if (!list.isNull(r, f.name)) values << f.name + "=" + list.asString(r, f.name);
        rows << values.join(' ');
    }
    return rows;
}

}  // namespace precifix::test
