/*
 * Checks reading, changing and saving INI text, and the decoding of bytes whose encoding is not
 * declared. The tests parse text in memory, change values and compare the whole serialized result,
 * so the place and spelling of every line count as well as the values. Those that need a real file
 * write it to a temporary directory that goes away with the test.
 */
#include "IniFile.h"
#include "TextDecoding.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace precifix;

TEST(IniFile, NamesAreCaseInsensitiveAndValuesVerbatim) {
    const IniFile ini = IniFile::Parse(
        "[db]\r\nvaldor = server:d:\\orvek\\dados\\orvek.fdb \r\nKX-SOLIMBA=x\r\n; note\r\n");
    // The blanks around the equals sign and at the line's end are dropped; the colons and
    // backslashes inside the value stay as they are.
    EXPECT_EQ(ini.readString("DB", "VALDOR", "?"), "server:d:\\orvek\\dados\\orvek.fdb");
    EXPECT_EQ(ini.readString("Db", "kx-solimba", "?"), "x");
    EXPECT_EQ(ini.readString("DB", "MUTIRA", "fallback"), "fallback");
    // The key exists but "x" is no number, so the default is given, as for a missing key.
    EXPECT_EQ(ini.readInteger("DB", "KX-SOLIMBA", 7), 7);
}

TEST(IniFile, WritesBackInPlaceAndSurvivesARoundTrip) {
    QTemporaryDir dir;
    const QString path = dir.filePath("c.ini");
    IniFile ini = IniFile::Parse("[LINHA]\r\nCabecalho=1\r\n[ABA]\r\nAba=2\r\n");
    // The names match whatever their case, and the file keeps its own spelling, "Cabecalho".
    ini.setValue("linha", "cabecalho", "3");
    // A new section goes to the end of the file, and the key added to ABA afterwards still lands
    // before it.
    ini.setValue("COLUNA", "Codigo", "A");
    ini.setValue("ABA", "Extra", "");
    ini.save(path);
    const IniFile back = IniFile::Load(path);
    EXPECT_EQ(back.readInteger("LINHA", "Cabecalho", 0), 3);
    EXPECT_EQ(back.readString("COLUNA", "Codigo", "?"), "A");
    EXPECT_EQ(back.value("ABA", "Extra"), QString(""));
    EXPECT_EQ(back.serialize(),
              "[LINHA]\r\nCabecalho=3\r\n[ABA]\r\nAba=2\r\nExtra=\r\n[COLUNA]\r\nCodigo=A\r\n");
}

// A section may come twice: a key reads from its first line, and a new key
// goes after the last header or key of its section, before what follows.
TEST(IniFile, RepeatedSectionsKeepTheirOrder) {
    IniFile ini = IniFile::Parse("[A]\r\nK=1\r\n[B]\r\nX=1\r\n[a]\r\nk=2\r\n; nota\r\n");
    EXPECT_EQ(ini.readString("a", "k", "?"), "1");
    ini.setValue("A", "K", "9");
    ini.setValue("A", "N", "n");
    // This puts a line into [B], ahead of the N just added to the second [a], so N's position
    // shifts by one.
    ini.setValue("b", "Y", "y");
    ini.setValue("a", "n", "m");  // found again after the line before it moved
    ini.setValue("C", "Z", "z");
    EXPECT_EQ(ini.serialize(),
              "[A]\r\nK=9\r\n[B]\r\nX=1\r\nY=y\r\n[a]\r\nk=2\r\nN=m\r\n; nota\r\n"
              "[C]\r\nZ=z\r\n");
    EXPECT_EQ(ini.readString("B", "y", "?"), "y");
    EXPECT_EQ(ini.readString("c", "z", "?"), "z");
}

TEST(TextDecoding, TakesInvalidUtf8AsWindowsCodePage) {
    EXPECT_EQ(DecodeText("Cálculo"), QString::fromUtf8("Cálculo"));
    EXPECT_EQ(DecodeText(QByteArray("C\xe1lculo \x80")), QString::fromUtf8("Cálculo €"));
    // A lone lead byte is not valid UTF-8, so it is read as the code page's character.
    EXPECT_EQ(DecodeText("\xc3"), QString::fromUtf8("Ã"));
    EXPECT_EQ(DecodeText("\xed\xa0\x80"), QString::fromUtf8("í\u00a0€"));  // surrogate
}

TEST(IniFile, RefusesAFileFarLargerThanAnyConfiguration) {
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray line = "[S]\r\nKey=value\r\n";
    QByteArray bytes;
    while (bytes.size() <= IniFile::kMaxFileSize) bytes += line;
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    EXPECT_THROW(IniFile::Load(path), std::runtime_error);

    // A file at the cap still reads.
    ASSERT_TRUE(file.resize(IniFile::kMaxFileSize));
    // The cut may fall inside a line, but the first section is intact and its key still reads.
    EXPECT_EQ(IniFile::Load(path).readString("S", "Key", "?"), "value");
}
