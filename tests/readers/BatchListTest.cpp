/*
 * Checks the batch list as a typed table: its declared fields, its current row, the conversion of
 * values on writing and its behaviour under long random editing. The first tests use the default
 * fields and address cells by name. The last one builds a list of six fields of its own, addresses
 * cells by position and repeats each edit on a plain table of variants, which serves as the
 * reference for what the list must read back.
 */
#include "BatchList.h"
#include "ListFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>

using namespace precifix;

// Joining the names checks their order and number in one comparison; the positions below then
// check name, type and width together.
TEST(BatchList, DeclaresTheListFieldsInOrder) {
    const BatchList list;
    QStringList names;
    for (const FieldDef& f : list.fields()) names << f.name;
    EXPECT_EQ(names.join(' '),
              "Codigo CodRef Produto Valor Perc NovoPreco1 NovoPreco2 NovoPreco3 NovoPreco4 "
              "NovoPreco5 NovoPreco6 Lucro Empresa CustoSaida CustoFilial ValorFabrica Preco1 "
              "Preco2 Preco3 Preco4 Preco5 Preco6 Custo50 Custo60 Custo70 Custo80 Custo90 "
              "Calculado Flag1 Flag2 Flag3 ABC Tabela RegraPrecoCalculo Quantidade Motivo");
    const auto& f = list.fields();
    EXPECT_EQ(f[0], (FieldDef{"Codigo", FieldType::Integer, 0}));
    EXPECT_EQ(f[2], (FieldDef{"Produto", FieldType::String, 60}));
    EXPECT_EQ(f[27], (FieldDef{"Calculado", FieldType::String, 3}));
    EXPECT_EQ(f[31], (FieldDef{"ABC", FieldType::String, 1}));
    EXPECT_EQ(f[33], (FieldDef{"RegraPrecoCalculo", FieldType::Boolean, 0}));
    EXPECT_EQ(f[34], (FieldDef{"Quantidade", FieldType::String, 6}));
}

TEST(BatchList, AppendDeleteAndCurrentRow) {
    BatchList list;
    EXPECT_EQ(list.currentRow(), -1);
    // append returns the number of the new row and makes it current, so after three appends the
    // current row is 2.
    for (int code : {1, 2, 3}) list.setValue(list.append(), "Codigo", code);
    EXPECT_EQ(list.currentRow(), 2);
    list.setCurrentRow(1);
    list.deleteRow(list.currentRow());
    EXPECT_EQ(list.currentRow(), 1);  // the row after the deleted one
    // Field names are found without regard to case. Row 1 now holds 3, because the row after the
    // deleted one moved up.
    EXPECT_EQ(list.asInteger(1, u"codigo"), 3);
    list.deleteRow(1);
    EXPECT_EQ(list.currentRow(), 0);  // the deleted row was the last
    list.deleteRow(0);
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_THROW(list.deleteRow(0), std::out_of_range);
    EXPECT_THROW(list.setCurrentRow(0), std::out_of_range);
    list.append();
    // Clearing drops the rows but keeps the declared fields.
    list.clear();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.fields().size(), ListFields().size());
}

TEST(BatchList, ValuesAreConvertedToTheFieldType) {
    BatchList list;
    const int r = list.append();
    list.setValue(r, u"Valor", 10);
    EXPECT_EQ(list.value(r, u"Valor").typeId(), QMetaType::Double);
    // A float without a fraction is accepted by an integer field and stored as an integer; 1.5 is
    // refused further down.
    list.setValue(r, u"Perc", 10.0);
    EXPECT_EQ(list.value(r, u"Perc"), QVariant(qlonglong(10)));
    list.setValue(r, u"Produto", QString(70, 'x'));
    EXPECT_EQ(list.asString(r, u"Produto").size(), 60);  // cut to the width
    list.setValue(r, u"ABC", "AB");
    EXPECT_EQ(list.asString(r, u"ABC"), "A");
    // An empty text is stored as null, so the two cannot be told apart afterwards.
    list.setValue(r, u"Flag1", "");
    EXPECT_TRUE(list.isNull(r, u"Flag1"));
    list.setValue(r, u"RegraPrecoCalculo", "true");
    EXPECT_TRUE(list.asBoolean(r, u"RegraPrecoCalculo"));
    list.setValue(r, u"Valor", QVariant());
    EXPECT_TRUE(list.isNull(r, u"Valor"));
    // Null cells, whether cleared or never set, read as 0 or an empty text through the typed
    // getters.
    EXPECT_EQ(list.asFloat(r, u"Valor"), 0.0);
    EXPECT_EQ(list.asInteger(r, u"CodRef"), 0);
    EXPECT_EQ(list.asString(r, u"Empresa"), "");

    // An integer field refuses a fraction, a text with trailing letters, 5e9, which exceeds 32
    // bits, and a boolean.
    for (const QVariant& bad : {QVariant(1.5), QVariant("12a"), QVariant(5e9), QVariant(true)})
        EXPECT_THROW(list.setValue(r, u"Codigo", bad), std::invalid_argument)
            << bad.toString().toStdString();
    EXPECT_THROW(list.setValue(r, u"Valor", "1,5"), std::invalid_argument);
    EXPECT_THROW(list.setValue(r, u"RegraPrecoCalculo", "sim"), std::invalid_argument);
    // An unknown field name is an invalid argument, while a row past the end is out of range.
    EXPECT_THROW(list.setValue(r, u"NaoExiste", 1), std::invalid_argument);
    EXPECT_THROW(list.value(1, u"Codigo"), std::out_of_range);
}

// Values set in any order on any row, rows deleted and kept: the list reads
// back what a plain table of every cell holds, also after it has moved rows
// to make room and compacted what they left behind.
TEST(BatchList, HoldsWhatAPlainTableHoldsThroughAnyEdits) {
    const std::vector<FieldDef> fields{{"I", FieldType::Integer, 0}, {"F", FieldType::Float, 0},
                                       {"S", FieldType::String, 40}, {"B", FieldType::Boolean, 0},
                                       {"T", FieldType::String, 0},  {"J", FieldType::Integer, 0}};
    BatchList list(fields);
    std::vector<std::vector<QVariant>> table;
    // The fixed seed repeats the same edits on each run of a build, so a failure can be
    // reproduced.
    std::mt19937 random(7);
    // Gives 0 to n - 1; n must not be 0, as it is the divisor.
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const auto anyValue = [&](const FieldDef& f) -> QVariant {
        // About one value in four is null, so filled cells are also emptied again.
        if (pick(4) == 0) return {};
        switch (f.type) {
            case FieldType::Integer:
                return QVariant(qlonglong(pick(2000) - 1000));
            case FieldType::Float:
                // Eighths are exact in binary, so the floats can be compared for equality.
                return QVariant(pick(100000) / 8.0);
            case FieldType::Boolean:
                return QVariant(pick(2) == 1);
            case FieldType::String:
                break;
        }
        // The text is never empty, since an empty one would read back as null. For width 40 it has
        // 2 to 41 characters, so the longest is cut by one; width 0 means no limit, and up to 91
        // characters must survive.
        return QVariant(QString(pick(f.width ? f.width : 90) + 1, QChar(u'a' + pick(26))) + "Ç");
    };
    const auto expectSame = [&] {
        ASSERT_EQ(list.rowCount(), int(table.size()));
        for (int r = 0; r < list.rowCount(); ++r)
            for (int f = 0; f < int(fields.size()); ++f) {
                QVariant expected = table[std::size_t(r)][std::size_t(f)];
                // The table keeps texts uncut, so the cut to the field's width is made here. The
                // 1000 is merely longer than any text generated.
                if (expected.typeId() == QMetaType::QString)
                    expected = expected.toString().left(
                        fields[std::size_t(f)].width ? fields[std::size_t(f)].width : 1000);
                ASSERT_EQ(list.valueAt(r, f), expected) << r << ' ' << f;
            }
    };
    for (int step = 0; step < 40000; ++step) {
        const int op = pick(100);
        // An empty table forces an append, because the other branches pick a row and need at least
        // one.
        if (op < 8 || table.empty()) {
            list.append();
            // The new row starts as one null variant per field, as a fresh row of the list does.
            table.emplace_back(fields.size());
        } else if (op < 10) {
            const int r = pick(int(table.size()));
            list.deleteRow(r);
            table.erase(table.begin() + r);
        } else if (op == 10 && step % 7 == 0) {
            std::vector<int> rows;
            for (int r = 0; r < int(table.size()); ++r)
                if (pick(3) != 0) rows.push_back(r);
            // The shuffle shows that keepRows puts the rows in the order given, besides dropping
            // those not named.
            std::shuffle(rows.begin(), rows.end(), random);
            list.keepRows(rows);
            std::vector<std::vector<QVariant>> kept;
            for (const int r : rows) kept.push_back(table[std::size_t(r)]);
            table = std::move(kept);
        } else {
            const int r = pick(int(table.size())), f = pick(int(fields.size()));
            const QVariant v = anyValue(fields[std::size_t(f)]);
            list.setValueAt(r, f, v);
            table[std::size_t(r)][std::size_t(f)] = v;
        }
        // Comparing every cell is slow, so it is done once in 5000 steps and again after the last.
        if (step % 5000 == 0) expectSame();
    }
    expectSame();
    // A list filled straight from the table, without the deletions and moves, must equal the
    // edited one: equality depends on content, not on how it was reached.
    BatchList copy(fields);
    for (std::size_t r = 0; r < table.size(); ++r) {
        copy.append();
        for (int f = int(fields.size()) - 1; f >= 0; --f)  // another order, same list
            copy.setValueAt(int(r), f, table[r][std::size_t(f)]);
    }
    // The appends left copy on its last row, so the current row is brought into line before
    // comparing.
    if (!table.empty()) copy.setCurrentRow(list.currentRow());
    EXPECT_EQ(copy, list);
    // The generated integers lie between -1000 and 999, so this value is sure to differ from the
    // cell's.
    copy.setValueAt(0, 0, 123456);
    EXPECT_FALSE(copy == list);
    // Naming a row twice is refused, even though the row exists.
    EXPECT_THROW(list.keepRows({0, 0}), std::out_of_range);
    EXPECT_THROW(list.valueAt(0, int(fields.size())), std::out_of_range);
}
