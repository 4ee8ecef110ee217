/*
 * Checks that asking for the working list's path creates its missing folder, parents included.
 */
#include "ListFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace precifix;

TEST(ListFolder, IsCreatedWhenMissing) {
    QTemporaryDir dir;
    Settings settings;
    settings.listFolder = dir.filePath("home/ListaCalculo");
    EXPECT_EQ(WorkingListPath(settings), dir.filePath("home/ListaCalculo/CalcTemp.xml"));
    EXPECT_TRUE(QDir(settings.listFolder).exists());
    settings.listFolder = dir.filePath("home/ListaCalculo/CalcTemp.xml/x");
    // With a plain file standing where the path needs a folder, nothing can be created below it,
    // so EnsureListFolder throws.
    QFile(dir.filePath("home/ListaCalculo/CalcTemp.xml")).open(QIODevice::WriteOnly);
    EXPECT_THROW(EnsureListFolder(settings), std::runtime_error);
}
