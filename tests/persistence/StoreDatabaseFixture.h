#pragma once

#include "Database.h"
#include "Schema.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace precifix::test {

// One embedded store database with the schema, in a folder of the test's
// own, for the writes that need no sheet.
class StoreDatabaseFixture : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db.setDatabaseName(QDir(dir.path()).filePath("loja.fdb"));
        db.create();
        schema::CreateSchema(db, schema::DatabaseKind::Store);
    }

    QTemporaryDir dir;
    db::Database db;
};

}  // namespace precifix::test
