/*
 * Checks how ToPositional turns :name parameters into question marks and lists their names, while
 * colons inside string literals, quoted identifiers and comments stay as they are.
 */
#include "NamedParameters.h"

#include <gtest/gtest.h>

using precifix::db::ToPositional;

TEST(NamedParameters, TranslatesNamesOutsideLiteralsAndComments) {
    struct Case {
        const char* sql;
        const char* positional;
        QStringList names;
    };
    // There is one name per question mark, in order and spelled as written, so :V, :v, :V gives
    // three entries. A quote inside q'{...}' does not end that literal, and an unclosed literal
    // runs to the end of the text, leaving its :x alone.
    const Case cases[] = {
        {"SELECT * FROM Produtos WHERE Codigo = :Codigo",
         "SELECT * FROM Produtos WHERE Codigo = ?",
         {"Codigo"}},
        {"UPDATE T SET a = :V, b = :v WHERE c = :V",
         "UPDATE T SET a = ?, b = ? WHERE c = ?",
         {"V", "v", "V"}},
        {"SELECT ':Nao' FROM T WHERE x = :Sim", "SELECT ':Nao' FROM T WHERE x = ?", {"Sim"}},
        {"SELECT 'it''s :no' || :a FROM T", "SELECT 'it''s :no' || ? FROM T", {"a"}},
        {"SELECT \":q\" FROM T -- :c\nWHERE /* :d */ y=:e",
         "SELECT \":q\" FROM T -- :c\nWHERE /* :d */ y=?",
         {"e"}},
        {"SELECT q'{a:b'}' FROM T WHERE z=:f", "SELECT q'{a:b'}' FROM T WHERE z=?", {"f"}},
        {"SELECT '10:30' FROM T", "SELECT '10:30' FROM T", {}},
        {"EXECUTE PROCEDURE p :Codigo, :Q1", "EXECUTE PROCEDURE p ?, ?", {"Codigo", "Q1"}},
        {"SELECT 'open :x", "SELECT 'open :x", {}},
    };
    for (const Case& c : cases) {
        const auto p = ToPositional(QString::fromUtf8(c.sql));
        // Comparing the whole text also catches changes to spacing, literals or comments.
        EXPECT_EQ(p.sql, QString::fromUtf8(c.positional)) << c.sql;
        EXPECT_EQ(p.names, c.names) << c.sql;
    }
}
