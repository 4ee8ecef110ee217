/*
 * Checks that replacing a file or appending to it either happens whole or leaves the folder as it
 * was. The parameterized tests run against a folder whose writes can be made to fail, once for
 * each way of failing, and compare the old contents, the list of files and the message on standard
 * error. The last test covers the same functions where writing works.
 */
#include "FailingFolder.h"
#include "FileWrite.h"
#include "IniFile.h"

#include <gtest/gtest.h>

#include <functional>

using namespace precifix;
using precifix::test::FailingFolder;
using precifix::test::StandardErrorCapture;

namespace {

// The marker text keeps a missing file apart from an empty one, which would read as an empty
// array.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
}

// A page of text, so that on the tmpfs even one more byte needs a new page.
const QByteArray kOld = [] {
    // The two header lines take 22 bytes, so 4072 semicolons and the final line break bring the
    // page to exactly 4096.
    QByteArray page = "[LINHA]\r\nCabecalho=1\r\n";
    page += QByteArray(4096 - page.size() - 2, ';') + "\r\n";
    return page;
}();

// Forty keys make a file far longer than the 16 bytes that the size limit lets through.
IniFile NewLayout() {
    IniFile ini;
    for (int i = 0; i < 40; ++i) ini.setValue("COLUNA", QString("Chave%1").arg(i), "XFD");
    return ini;
}

class FailingDisk : public testing::TestWithParam<FailingFolder::Way> {
protected:
    // A way this process cannot use skips the test instead of failing it. The folder is an
    // optional because its constructor throws when the mount fails, so it must not be built before
    // this check.
    void SetUp() override {
        if (!FailingFolder::Possible(GetParam())) GTEST_SKIP() << "mounting a tmpfs takes root";
        folder.emplace(GetParam());
    }
    std::optional<FailingFolder> folder;
};

}  // namespace

// With Qt's buffered writing, a full disk left an empty file in place of the
// old one and reported success.
TEST_P(FailingDisk, AReplacedFileStaysTheOldOneByteForByte) {
    // Both writers must give the same guarantee: the plain function and the saving of an INI file.
    const struct {
        const char* writer;
        std::function<void(const QString&)> write;
    } writers[] = {
        {"ReplaceFile", [](const QString& p) { ReplaceFile(p, QByteArray(746, 'n')); }},
        {"IniFile::save", [](const QString& p) { NewLayout().save(p); }},
    };
    // The old file has to be written before fail(), while there is still room for it.
    folder->put("config_columns.ini", kOld);
    folder->fail();
    for (const auto& w : writers) {
        // One name exists already and the other does not: the first must keep its bytes, the
        // second must not appear.
        for (const char* name : {"config_columns.ini", "novo.ini"}) {
            const QString path = folder->path(name);
            // A fresh capture is needed in each round, since take() puts the real standard error
            // back.
            StandardErrorCapture err;
            try {
                w.write(path);
                ADD_FAILURE() << w.writer << " " << name << ": no failure";
            } catch (const FileWriteError& e) {
                // The exception gives the path and the reason separately; its full message is also
                // what goes to standard error, with the prefix "precifix: " and a line break.
                EXPECT_EQ(e.path(), path);
                EXPECT_FALSE(e.reason().isEmpty());
                const QString message = QString::fromUtf8(e.what());
                EXPECT_TRUE(
                    message.startsWith("Não foi possível gravar " + path + ": " + e.reason()))
                    << message.toStdString();
                EXPECT_TRUE(message.endsWith("o arquivo ficou como estava."));
                EXPECT_EQ(err.take(), "precifix: " + message + "\n");
            }
            EXPECT_EQ(ReadAll(folder->path("config_columns.ini")), kOld) << w.writer;
            // No new file and no temporary one is left behind.
            EXPECT_EQ(folder->files(), "config_columns.ini") << w.writer;
        }
    }
}

// A failing append may already have put some bytes in the file. Those must go again, so the old
// log ends where it did, and a log that did not exist before must not remain.
TEST_P(FailingDisk, AnAppendThatFailsIsCutBackWhole) {
    folder->put("OrvekError.log", kOld);
    folder->fail();
    for (const char* name : {"OrvekError.log", "novo.log"}) {
        StandardErrorCapture err;
        EXPECT_THROW(AppendToFile(folder->path(name), QByteArray(746, 'r')), FileWriteError)
            << name;
        EXPECT_TRUE(err.take().contains(folder->path(name))) << name;
        EXPECT_EQ(ReadAll(folder->path("OrvekError.log")), kOld) << name;
        EXPECT_EQ(folder->files(), "OrvekError.log") << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, FailingDisk,
                         testing::Values(FailingFolder::Way::FullDisk,
                                         FailingFolder::Way::SizeLimit),
                         test::WayName);

// Replacing with nothing leaves an empty file and does not delete it. The folder listing, hidden
// files included, shows that no temporary file stays behind.
TEST(FileWrite, ReplacesAndAppendsWhole) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("a.txt");
    ReplaceFile(path, "primeiro");
    ReplaceFile(path, "segundo");
    AppendToFile(path, "\r\nterceiro");
    EXPECT_EQ(ReadAll(path), "segundo\r\nterceiro");
    ReplaceFile(path, QByteArray());
    EXPECT_EQ(ReadAll(path), "");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
}
