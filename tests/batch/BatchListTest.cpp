/*
 * Checks the in-memory table the batch windows work on: its declared fields, the row it treats as
 * current and the conversion of values to their field's type. Each test builds a list of its own,
 * so no window, database or file takes part. A row is made by append(), and the index it returns
 * is what setValue and the typed readers take.
 */
#include "BatchList.h"
#include "ListFields.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace precifix;

TEST(BatchList, DeclaresTheListFieldsInOrder) {
    const BatchList list;
    QStringList names;
    for (const FieldDef& f : list.fields()) names << f.name;
    EXPECT_EQ(names.join(' '),
              "Codigo CodRef Produto Valor Perc NovoPreco1 NovoPreco2 NovoPreco3 NovoPreco4 "
              "NovoPreco5 NovoPreco6 Lucro Empresa CustoSaida CustoFilial ValorFabrica Preco1 "
              "Preco2 Preco3 Preco4 Preco5 Preco6 Custo50 Custo60 Custo70 Custo80 Custo90 "
              "Calculado Flag1 Flag2 Flag3 ABC Tabela RegraPrecoCalculo Quantidade");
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
    for (int code : {1, 2, 3}) list.setValue(list.append(), "Codigo", code);
    // Appending makes the new row current, so three appends end on index 2.
    EXPECT_EQ(list.currentRow(), 2);
    list.setCurrentRow(1);
    list.deleteRow(list.currentRow());
    EXPECT_EQ(list.currentRow(), 1);  // the row after the deleted one
    // Field names are found whatever their case: this was set as "Codigo". Of the codes 1, 2, 3
    // the 2 is gone, so 3 has moved up to index 1.
    EXPECT_EQ(list.asInteger(1, u"codigo"), 3);
    list.deleteRow(1);
    EXPECT_EQ(list.currentRow(), 0);  // the deleted row was the last
    list.deleteRow(0);
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_THROW(list.deleteRow(0), std::out_of_range);
    EXPECT_THROW(list.setCurrentRow(0), std::out_of_range);
    list.append();
    list.clear();
    EXPECT_TRUE(list.isEmpty());
    // clear() drops the rows but keeps the field definitions, so the list can be filled again at
    // once.
    EXPECT_EQ(list.fields().size(), ListFields().size());
}

TEST(BatchList, ValuesAreConvertedToTheFieldType) {
    BatchList list;
    const int r = list.append();
    list.setValue(r, u"Valor", 10);
    EXPECT_EQ(list.value(r, u"Valor").typeId(), QMetaType::Double);
    list.setValue(r, u"Perc", 10.0);
    // A whole double is accepted for an integer field and stored as a qlonglong; 1.5 is refused
    // below.
    EXPECT_EQ(list.value(r, u"Perc"), QVariant(qlonglong(10)));
    list.setValue(r, u"Produto", QString(70, 'x'));
    EXPECT_EQ(list.asString(r, u"Produto").size(), 60);  // cut to the width
    list.setValue(r, u"ABC", "AB");
    EXPECT_EQ(list.asString(r, u"ABC"), "A");
    list.setValue(r, u"Flag1", "");
    // Empty text is stored as null, not as an empty string.
    EXPECT_TRUE(list.isNull(r, u"Flag1"));
    list.setValue(r, u"RegraPrecoCalculo", "true");
    EXPECT_TRUE(list.asBoolean(r, u"RegraPrecoCalculo"));
    list.setValue(r, u"Valor", QVariant());
    EXPECT_TRUE(list.isNull(r, u"Valor"));
    // The typed readers turn null into 0 or "", so only isNull tells a missing value from a real
    // zero.
    EXPECT_EQ(list.asFloat(r, u"Valor"), 0.0);
    EXPECT_EQ(list.asInteger(r, u"CodRef"), 0);
    EXPECT_EQ(list.asString(r, u"Empresa"), "");

    // 5e9 is whole but more than a 32-bit integer holds, and a bool is not taken as 1.
    for (const QVariant& bad : {QVariant(1.5), QVariant("12a"), QVariant(5e9), QVariant(true)})
        EXPECT_THROW(list.setValue(r, u"Codigo", bad), std::invalid_argument)
            << bad.toString().toStdString();
    // The list takes no decimal comma. The grid does accept "12,5", so that text has to be
    // converted before it gets here.
    EXPECT_THROW(list.setValue(r, u"Valor", "1,5"), std::invalid_argument);
    EXPECT_THROW(list.setValue(r, u"RegraPrecoCalculo", "sim"), std::invalid_argument);
    EXPECT_THROW(list.setValue(r, u"NaoExiste", 1), std::invalid_argument);
    EXPECT_THROW(list.value(1, u"Codigo"), std::out_of_range);
}
