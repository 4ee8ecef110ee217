/*
 * Covers lists saved as XML data packets: the exact text written, the round trip, change logs,
 * encodings, refused input, size caps and failed saves. ReadListFile() fills a list the caller
 * passes in and replaces its fields as well as its rows, while ParseListFile() returns a list from
 * bytes in memory; both are held to the same result. Failures arrive as ListFileError. The last
 * test checks the plain number notation on its own.
 */
#include "FixturePaths.h"
#include "ListFile.h"
#include "ListRows.h"
#include "PlainNumber.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace precifix;
using precifix::test::Fixture;
using precifix::test::RowTexts;

namespace {

// The last member is the width, which goes into the file for the string field; fields with 0 here
// are written without a WIDTH.
std::vector<FieldDef> SmallFields() {
    return {{"Codigo", FieldType::Integer, 0},
            {"Produto", FieldType::String, 60},
            {"Valor", FieldType::Float, 0},
            {"RegraPrecoCalculo", FieldType::Boolean, 0}};
}

}  // namespace

TEST(ListFile, WritesTheDataPacketFormat) {
    BatchList list(SmallFields());
    int r = list.append();
    list.setValue(r, u"Codigo", 1000010);
    // Markup characters become named entities, while the line break, the tab and the backslash
    // become numbered references. An XML parser turns a raw line break or tab inside an attribute
    // into a blank, so without the references the text would not survive a reload.
    list.setValue(r, u"Produto", "A<B>&\"C\" 'D'\r\n\t\\ Ç");
    list.setValue(r, u"Valor", 0.1);
    list.setValue(r, u"RegraPrecoCalculo", true);
    r = list.append();
    // Codigo and Produto are never set in this row, and a field without a value is left out of the
    // ROW element instead of being written empty. The price shows that large numbers are written
    // without an exponent.
    list.setValue(r, u"Valor", 1e20);
    list.setValue(r, u"RegraPrecoCalculo", false);
    EXPECT_EQ(QString::fromUtf8(SerializeListFile(list)),
              "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA>"
              "<FIELDS><FIELD attrname=\"Codigo\" fieldtype=\"i4\"/>"
              "<FIELD attrname=\"Produto\" fieldtype=\"string\" WIDTH=\"60\"/>"
              "<FIELD attrname=\"Valor\" fieldtype=\"r8\"/>"
              "<FIELD attrname=\"RegraPrecoCalculo\" fieldtype=\"boolean\"/></FIELDS><PARAMS/>"
              "</METADATA><ROWDATA>"
              "<ROW Codigo=\"1000010\" Produto=\"A&lt;B&gt;&amp;&quot;C&quot; &apos;D&apos;"
              "&#013;&#010;&#009;&#092; Ç\" Valor=\"0.1\" RegraPrecoCalculo=\"TRUE\"/>"
              "<ROW Valor=\"100000000000000000000\" RegraPrecoCalculo=\"FALSE\"/>"
              "</ROWDATA></DATAPACKET>");
}

TEST(ListFile, ASavedListOpensWithTheSameRowsAndValues) {
    BatchList list;
    // 110.00000000000001 needs all 17 digits: rounded to 15 it would come back as 110 and the
    // lists would differ. 1e-7 and 3e15 are values that common number formatting may write with an
    // exponent.
    const double prices[] = {0.1, 129.9, -5.25, 1234567.891, 110.00000000000001, 1e-7, 3e15};
    for (double p : prices) {
        const int r = list.append();
        list.setValue(r, u"Codigo", 1000010 + r);
        list.setValue(r, u"NovoPreco2", p);
        list.setValue(r, u"Produto", "PNEU 90/90 \"ARO\" 18 <preto> & cia\ttab\\barra\r\nÇÃ€");
        list.setValue(r, u"RegraPrecoCalculo", r % 2 == 0);
        list.setValue(r, u"Calculado", "NÃO");
    }
    list.setCurrentRow(0);
    QTemporaryDir dir;
    const QString path = dir.filePath("lista.xml");
    WriteListFile(list, path);
    // The target starts without fields, so the lists can be equal only if the structure came from
    // the file.
    BatchList read(std::vector<FieldDef>{});
    ReadListFile(path, read);
    EXPECT_EQ(read, list);

    BatchList empty;
    WriteListFile(empty, path);
    // The target still holds the rows of the first file, and reading a list without rows has to
    // remove them.
    ReadListFile(path, read);
    EXPECT_EQ(read, empty);  // fields declared, no rows
}

TEST(ListFile, AChangeLogLeavesOnlyTheCurrentRows) {
    BatchList list;
    // RowTexts() leaves out fields without a value, so the missing Valor in the second expected
    // row means that the field is empty there, not that it was left unchecked.
    ReadListFile(Fixture("changelog.xml"), list);
    EXPECT_EQ(RowTexts(list),
              (QStringList{"Codigo=1 Produto=A Valor=1.5", "Codigo=2 Produto=B2",
                           "Codigo=4 Produto=D Valor=4", "Codigo=7 Produto=G2 Valor=7.25"}));
    EXPECT_EQ(list.fields().size(), 3u);  // the file's structure, not the window's
    // The same list is used again, so nothing of the first file's rows or fields may remain.
    ReadListFile(Fixture("changelog-chain.xml"), list);
    EXPECT_EQ(RowTexts(list), (QStringList{"Codigo=1 Produto=terceiro", "Codigo=5 Produto=novo",
                                           "Codigo=6 Produto=sem estado"}));
}

TEST(ListFile, ReadsWindowsCodePageFiles) {
    BatchList list;
    ReadListFile(Fixture("cp1252.xml"), list);
    // Stops the test here if no row was read, because the lines below ask for row 0.
    ASSERT_EQ(list.rowCount(), 1);
    // The euro sign and the curly quotes have cp1252 codes between 80 and 9F, where Latin-1 has
    // control characters. Decoding as Latin-1 would therefore fail this line.
    EXPECT_EQ(list.asString(0, u"Produto"), "PNEU CAMARA AÇO \\ € “X”");
    EXPECT_EQ(list.asString(0, u"Empresa"), "TIBAÇUNA");
}

TEST(ListFile, AFileThatIsNoDataPacketLeavesTheListEmpty) {
    // The field list is left open, so that a case can add a field of its own before closing it.
    const QByteArray head =
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"Codigo\" fieldtype=\"i4\"/>";
    const QByteArray ok = head + "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    const QByteArray text = head +
                            "<FIELD attrname=\"Produto\" fieldtype=\"string\" WIDTH=\"60\"/>"
                            "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    // Among the cases, "codigo" clashes with Codigo because field names are compared without
    // regard to case, and 99999999999 is beyond the 2147483647 an i4 can hold. CHANGE_LOG comes in
    // groups of three numbers: "1 0" is an incomplete group, "2 0 4" names row 2 in a file with
    // one row, and "1 2 8 2 1 8" makes two rows the new version of each other, a circle without a
    // current row.
    const QByteArray cases[] = {
        "",
        "Codigo;Produto\n1;A\n",
        "<lista/>",
        "<DATAPACKET Version=\"2.0\"><ROWDATA/></DATAPACKET>",
        head + "</FIELDS></METADATA><ROWDATA><ROW Codigo=\"1\">",
        head + "<FIELD attrname=\"Data\" fieldtype=\"dateTime\"/></FIELDS></METADATA></DATAPACKET>",
        head + "<FIELD attrname=\"codigo\" fieldtype=\"r8\"/></FIELDS></METADATA></DATAPACKET>",
        head + "<FIELD attrname=\"Novo Preco\" fieldtype=\"r8\"/></FIELDS></METADATA></DATAPACKET>",
        ok + "<ROW Codigo=\"1,5\"/></ROWDATA></DATAPACKET>",
        ok + "<ROW Codigo=\"99999999999\"/></ROWDATA></DATAPACKET>",
        // Characters XML has no place for, raw or as references.
        text + "<ROW Produto=\"A\x01\"/></ROWDATA></DATAPACKET>",
        text + "<ROW Produto=\"&#1;\"/></ROWDATA></DATAPACKET>",
        text + "<ROW Produto=\"A&#xFFFE;\"/></ROWDATA></DATAPACKET>",
        text + "<ROW Produto=\"A\xEF\xBF\xBF\"/></ROWDATA></DATAPACKET>",
        head +
            "</FIELDS><PARAMS CHANGE_LOG=\"1 0\"/></METADATA><ROWDATA><ROW Codigo=\"1\"/>"
            "</ROWDATA></DATAPACKET>",
        head +
            "</FIELDS><PARAMS CHANGE_LOG=\"2 0 4\"/></METADATA><ROWDATA><ROW Codigo=\"1\"/>"
            "</ROWDATA></DATAPACKET>",
        head +
            "</FIELDS><PARAMS CHANGE_LOG=\"1 2 8 2 1 8\"/></METADATA><ROWDATA><ROW/><ROW/>"
            "</ROWDATA></DATAPACKET>",
        // One row given as the new version of two others.
        head +
            "</FIELDS><PARAMS CHANGE_LOG=\"3 1 8 3 2 8\"/></METADATA><ROWDATA><ROW/><ROW/><ROW/>"
            "</ROWDATA></DATAPACKET>",
        "<!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>" + ok +
            "<ROW Codigo=\"&b;\"/></ROWDATA></DATAPACKET>",
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("ruim.xml");
    for (const QByteArray& bytes : cases) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        // f is still alive while the list is read, so the bytes must be flushed by closing it
        // here.
        f.close();
        // The list gets other fields and a row first. After the failure it must equal a newly made
        // BatchList, so the old content has to go and the default fields have to be back.
        BatchList list(SmallFields());
        list.append();
        EXPECT_THROW(ReadListFile(path, list), ListFileError) << bytes.toStdString();
        EXPECT_EQ(list, BatchList()) << bytes.toStdString();
    }
    BatchList list;
    EXPECT_THROW(ReadListFile(dir.filePath("nao-existe.xml"), list), ListFileError);
    // A device has no size to check beforehand and no end.
    EXPECT_THROW(ReadListFile("/dev/zero", list), ListFileError);
}

// Files are read a megabyte at a time: a character cut by a piece's end still
// reads, and whether a file is UTF-8 is decided by the whole file, so an
// early text that happens to be valid UTF-8 reads as cp1252 when a later byte
// is not UTF-8.
TEST(ListFile, ReadsAFileInPieces) {
    const QByteArray head =
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"Produto\" fieldtype=\"string\" WIDTH=\"60\"/></FIELDS></METADATA>"
        "<ROWDATA>";
    const auto packet = [&](const QByteArray& first, const QByteArray& last) {
        QByteArray bytes = head + "<ROW Produto=\"" + first + "\"/>";
        const QByteArray filler = "<ROW Produto=\"x\"/>";
        while (bytes.size() < (1 << 20) - 20) bytes += filler;
        bytes += QByteArray((1 << 20) - 15 - bytes.size(), ' ');  // puts `last` across the cut
        return bytes + "<ROW Produto=\"" + last + "\"/></ROWDATA></DATAPACKET>";
    };
    // In the second case the first text is valid UTF-8 for "aç", but a single C7 before the
    // closing quote is not. That late byte makes the whole file cp1252, and the early text must
    // come out as "aÃ§".
    const struct {
        QByteArray bytes;
        QString first, last;
    } cases[] = {
        {packet("ação", "çççç"), "ação", "çççç"},
        {packet("a\xC3\xA7", "\xC7"), "aÃ§", "Ç"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("grande.xml");
    for (const auto& c : cases) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        BatchList list;
        ReadListFile(path, list);
        // Guards the two lookups below: more than two rows means that filler was read between the
        // first and the last.
        ASSERT_GT(list.rowCount(), 2);
        EXPECT_EQ(list.asString(0, u"Produto"), c.first);
        EXPECT_EQ(list.asString(list.rowCount() - 1, u"Produto"), c.last);
        // Reading by path and parsing the same bytes from memory must give equal lists, whatever
        // the pieces were.
        EXPECT_EQ(ParseListFile(c.bytes), list);
    }
}

// Only the start of a long text is decoded, yet it reads as the whole text
// cut to the field's width would, characters of every size included.
TEST(ListFile, ALongTextReadsAsTheWholeTextCutToTheWidth) {
    // A QString counts 16-bit units, of which 😀 takes two, and four bytes in UTF-8. With "a😀b" and
    // width 2 the cut falls in the middle of that pair, which is where a shortcut based on bytes
    // or characters would go wrong.
    for (const int width : {1, 2, 3})
        for (const char* text :
             {"abcdef", "ééééé", "€€€€€€", "😀😀😀", "a😀b", "ab😀", "€😀é", "😀€€€€€€€€€€€€"}) {
            const QByteArray bytes =
                "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"T\" "
                "fieldtype=\"string\" WIDTH=\"" +
                QByteArray::number(width) + "\"/></FIELDS></METADATA><ROWDATA><ROW T=\"" +
                QByteArray(text) + "\"/></ROWDATA></DATAPACKET>";
            BatchList whole(std::vector<FieldDef>{{"T", FieldType::String, width}});
            // setValue() gets the full text and applies the field's width itself. The expected
            // result is thus its own cut, and the test follows that rule without spelling it out.
            whole.setValue(whole.append(), u"T", QString::fromUtf8(text));
            whole.setCurrentRow(0);
            EXPECT_EQ(ParseListFile(bytes), whole) << text << " " << width;
        }
}

// The caps hold before the memory they guard is spent: many declared fields
// make empty rows count, and a tag longer than any list needs is refused
// without being held.
TEST(ListFile, RefusesWhatPassesTheCapsWhileReading) {
    // A thousand fields are still accepted, so the first case gets as far as its rows: 10001 empty
    // ones make 10,001,000 field places, and it is their number that is refused. The second case
    // adds one field more and fails on the fields.
    QByteArray fields;
    for (int i = 0; i < 1000; ++i)
        fields += "<FIELD attrname=\"C" + QByteArray::number(i) + "\" fieldtype=\"i4\"/>";
    const QByteArray head = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    // The field has no WIDTH, and the third case gives it a text of two megabytes inside a single
    // tag.
    const QByteArray one = head + "<FIELD attrname=\"C\" fieldtype=\"string\"/></FIELDS>";
    const struct {
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {head + fields + "</FIELDS></METADATA><ROWDATA>" + QByteArray("<ROW/>").repeated(10001) +
             "</ROWDATA></DATAPACKET>",
         "a lista tem linhas demais"},
        {head + fields + "<FIELD attrname=\"X\" fieldtype=\"i4\"/></FIELDS></METADATA>",
         "campos demais"},
        {one + "</METADATA><ROWDATA><ROW C=\"" + QByteArray(2 << 20, 'x') + "\"/>",
         "marcação longa demais"},
    };
    for (const auto& c : cases) {
        try {
            ParseListFile(c.bytes);
            ADD_FAILURE() << c.message;
        } catch (const ListFileError& e) {
            // The last two inputs break off without closing the packet. Seeing the cap's message,
            // and not one about broken XML, shows that reading stopped at the cap.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.message)))
                << e.what();
        }
    }
}

TEST(ListFile, AFailedSaveLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("lista.xml");
    BatchList list;
    list.setValue(list.append(), u"Codigo", 1000010);
    WriteListFile(list, path);
    // The lambda's file object is closed on return, so no open handle is left on the list while
    // the saves below run.
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // A folder where the temporary file must go, but named like a file: no write can succeed.
    ASSERT_TRUE(QFile::copy(path, dir.filePath("arquivo")));
    // "arquivo" is an ordinary file, so nothing can be created beneath it. Unlike a folder with
    // its write permission removed, this also fails for an administrator.
    EXPECT_THROW(WriteListFile(list, dir.filePath("arquivo/lista.xml")), ListFileError);
    ASSERT_TRUE(QDir(dir.path()).mkdir("pasta.xml"));
    // Here the surrounding folder is writable, so a temporary file can be made, but it cannot take
    // the place of a folder. The save must fail and clean up after itself.
    EXPECT_THROW(WriteListFile(list, dir.filePath("pasta.xml")), ListFileError);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
    // The two are lista.xml and arquivo; pasta.xml is a folder and is not counted by QDir::Files.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // no temporary left behind
}

TEST(ListFile, NumbersArePlainDecimals) {
    const struct {
        double v;
        const char* text;
    } cases[] = {{0, "0"},
                 {0.1, "0.1"},
                 {-5.25, "-5.25"},
                 {1e20, "100000000000000000000"},
                 {1e-7, "0.0000001"},
                 {110.00000000000001, "110.00000000000001"},
                 {1234567.891, "1234567.891"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PlainNumber(c.v), c.text);
        // The comparison is exact, so the digits written must be enough to give back the same
        // double.
        EXPECT_EQ(ReadPlainNumber(c.text), c.v);
    }
    // An exponent is understood when reading, although PlainNumber() writes 1e20 and 1e-7 without
    // one.
    EXPECT_EQ(ReadPlainNumber("1.5E+2"), 150);
    // The whole text has to be a number with a decimal point. "nan" and "inf" are listed because
    // the C library's own number parsing accepts them.
    for (const char* bad : {"", "1,5", "abc", "1.5x", "nan", "inf"})
        EXPECT_FALSE(ReadPlainNumber(bad)) << bad;
}
