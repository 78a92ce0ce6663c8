/*
 * Checks the helpers that move values between a row of the People table and plain variables:
 * numbers, flags, dates, text, memos, blobs and pictures. Most tests put stored forms into the
 * file with raw SQL, position a DbRow on a record, call the helpers, then compare the variables,
 * the file as raw SQL sees it, and the recorded messages. The first argument of the dbGetPut
 * calls, dbGet or dbPut, sets the direction of the copy. A write needs the row in edit() or
 * insert(), and the tests look for it in the file only after post().
 */
#include "common/services.h"
#include "database/db_obj.h"
#include "database/field_access.h"
#include "database/sql_builders.h"
#include "tests/database/db_test_support.h"
#include "tests/support/recording_messages.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using FieldAccess = DbTest;

namespace {

// A row of People with its fields set by the caller through raw SQL.
void loadRow(DbRow& row, qint64 id) {
    // Opened on first use only, so a test can pass the same DbRow again for its next record. The
    // row comes back through a reference because ASSERT_TRUE needs a function that returns void.
    if (!row.isOpen()) {
        ASSERT_TRUE(row.open(dbObj().main(), "People"));
    }
    ASSERT_TRUE(row.loadById(id));
}

// The left 20 columns are blue and the right 20 red. Flat halves keep the loss of JPEG small away
// from the edge, so a test can sample a pixel well inside each half.
QImage testPicture() {
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(QColor(200, 40, 40));
    QPainter p(&img);
    p.fillRect(0, 0, 20, 30, QColor(20, 40, 220));
    return img;
}

}  // namespace

TEST_F(FieldAccess, LegacyFormsReadLeniently) {
    const QString path = makePeopleDb();
    // The two rows hold like values in different stored forms. The day number 45358.5 and the text
    // '2024-03-07 12:00:00' are the same moment, the .5 being noon, and both must arrive as
    // 45358.5. Numbers kept as text and a whole number written as 12.0 must be read too.
    rawExec(path, "insert into People(peID, Active, WhenUpdated, Born, Amount, Count) "
                  "values (1, 'True', 45358.5, '2024-03-07', -0.0, 12.0), "
                  "(2, 'False', '2024-03-07 12:00:00', NULL, '3.25', '17')");
    DbRow row;
    bool b = false;
    // Amount starts at 1, so a read that left the variable alone would fail the check for 0.0.
    double when = 0, born = 0, amount = 1;
    int count = 0;
    auto read = [&](qint64 id) {
        loadRow(row, id);
        dbGetPutBool(dbGet, row, "Active", b);
        dbGetPutDateTime(dbGet, row, "WhenUpdated", when);
        dbGetPutDateTime(dbGet, row, "Born", born);
        dbGetPutDbl(dbGet, row, "Amount", amount);
        dbGetPutInt(dbGet, row, "Count", count);
    };
    read(1);
    EXPECT_TRUE(b);
    EXPECT_EQ(dayNumberToSqlText(when, false), "2024-03-07 12:00:00");
    EXPECT_DOUBLE_EQ(born, 45358.0);
    EXPECT_EQ(amount, 0.0);
    // -0.0 compares equal to 0.0, so only the sign bit shows that the minus was dropped.
    EXPECT_FALSE(std::signbit(amount));
    EXPECT_EQ(count, 12);
    read(2);
    EXPECT_FALSE(b);
    EXPECT_DOUBLE_EQ(when, 45358.5);
    // The variable still held 45358 from row 1, so this shows that NULL overwrites it with 0.
    EXPECT_EQ(born, 0.0);
    EXPECT_DOUBLE_EQ(amount, 3.25);
    EXPECT_EQ(count, 17);
}

TEST_F(FieldAccess, PutWritesTheFixedFormsAndMissingColumnsAreSkipped) {
    const QString path = makePeopleDb();
    DbRow row;
    ASSERT_TRUE(row.open(dbObj().main(), "People"));
    // An open row is enough for reading. Writing is refused, with a message, until insert() or
    // edit() has been called.
    ASSERT_TRUE(dbCheckGetPutState(dbGet, row, "People"));
    EXPECT_FALSE(dbCheckGetPutState(dbPut, row, "People"));
    EXPECT_EQ(testMessages().texts(), QStringList{"Error: Not Edit/Insert; People"});
    ASSERT_TRUE(row.insert());
    ASSERT_TRUE(dbCheckGetPutState(dbPut, row, "People"));
    // The id of 9 would show up in peID if it were written; the row gets 1 instead. The variables
    // for missing columns start with non-empty values, so that the later reads have something to
    // clear.
    int i = 5, id = 9, missingI = 4;
    QString s = "Ann", missingS = "x";
    bool b = false, missingB = true;
    double d = -0.0, born = 45358.75, when = 45358.5, missingD = 2;
    StringList memo{"one", "two|2"};
    dbGetPutInt(dbPut, row, "Count", i);
    dbGetPutID(dbPut, row, "peID", id);  // never written
    dbGetPutStr(dbPut, row, "Name", s);
    dbGetPutBool(dbPut, row, "Active", b);
    dbGetPutDbl(dbPut, row, "Amount", d);
    dbGetPutDateTime(dbPut, row, "Born", born);  // a DATE column keeps the date
    dbGetPutDateTime(dbPut, row, "Plain", when);
    dbGetPutMemoSL(dbPut, row, "Notes", memo);
    dbGetPutInt(dbPut, row, "NoInt", missingI);
    dbGetPutStr(dbPut, row, "NoStr", missingS);
    dbGetPutBool(dbPut, row, "NoBool", missingB);
    dbGetPutDbl(dbPut, row, "NoDbl", missingD);
    dbGetPutMemoSL(dbPut, row, "NoMemo", memo);
    ASSERT_TRUE(row.post());
    // Born loses the .75 of 45358.75, while Plain keeps its time. The minus of -0.0 is gone, and
    // false is stored as the integer 0. Each memo line ends with a line feed; the bar in "two|2"
    // is data, the others separate the columns.
    EXPECT_EQ(rawOne(path, "select peID, Count, Name, typeof(Active), Active, Amount, Born, Plain, Notes from People"),
              "1|5|Ann|integer|0|0.0|2024-03-07|2024-03-07 12:00:00|one\ntwo|2\n");
    EXPECT_EQ(rawOne(path, "select typeof(Notes) from People"), "text");

    // Reading a column the table lacks gives the empty value and shows nothing.
    dbGetPutInt(dbGet, row, "NoInt", missingI);
    dbGetPutStr(dbGet, row, "NoStr", missingS);
    dbGetPutBool(dbGet, row, "NoBool", missingB);
    dbGetPutDbl(dbGet, row, "NoDbl", missingD);
    dbGetPutMemoSL(dbGet, row, "NoMemo", memo);
    EXPECT_EQ(missingI, 0);
    EXPECT_EQ(missingS, "");
    EXPECT_FALSE(missingB);
    EXPECT_EQ(missingD, 0.0);
    EXPECT_TRUE(memo.isEmpty());
    dbGetPutID(dbGet, row, "peID", id);
    EXPECT_EQ(id, 1);
    // The one message is that of the refused put check above, so no missing column added another,
    // written or read.
    EXPECT_EQ(testMessages().texts().size(), 1);
}

TEST_F(FieldAccess, MemosReadWholeAtAndPastTheLimitAndAreNeverCut) {
    const QString path = makePeopleDb();
    // The hex of 50000 zero bytes is 100000 characters, so row 1 is exactly at the limit and row 2
    // is one character past it.
    rawExec(path, "insert into People(peID, Notes) values (1, replace(hex(zeroblob(50000)), '0', 'a')), "
                  "(2, replace(hex(zeroblob(50000)), '0', 'a') || 'b'), "
                  "(3, 'line1' || char(13, 10) || 'line2' || char(10)), (4, ' . , '), (5, NULL)");
    DbRow row;
    loadRow(row, 1);
    EXPECT_EQ(dbReadMemoText(row, "Notes").size(), 100000);
    // Past the limit (only another program writes that): read whole, so that
    // nothing is lost; the import and the restore refuse such a memo.
    loadRow(row, 2);
    const QString whole = dbReadMemoText(row, "Notes");
    EXPECT_EQ(whole.size(), 100001);
    EXPECT_TRUE(whole.endsWith('b'));
    // This reader appends: the line already in the list stays first and the memo follows as the
    // second.
    StringList list{"kept"};
    dbReadMemoToSL(row, "Notes", list);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list[1].size(), 100001);
    EXPECT_EQ(rawOne(path, "select length(Notes) from People where peID = 2"), "100001");
    // Editing another field leaves the long memo whole in the file.
    ASSERT_TRUE(row.edit());
    row.put("Name", SqlValue("x"));
    ASSERT_TRUE(row.post());
    EXPECT_EQ(rawOne(path, "select length(Notes) from People where peID = 2"), "100001");

    loadRow(row, 3);
    // Unlike the appending reader, this one replaces what the list held. Both CR LF and a lone LF
    // end a line, and the final one adds no empty third line.
    dbGetMemoSL(row, "Notes", list);
    EXPECT_EQ(list.lines(), (QStringList{"line1", "line2"}));
    loadRow(row, 4);
    dbGetMemoSL(row, "Notes", list);
    EXPECT_TRUE(list.isEmpty());  // a blank memo adds nothing
    loadRow(row, 5);
    list = StringList{"old"};
    dbGetPutMemoSL(dbGet, row, "Notes", list);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST_F(FieldAccess, ByteOrderMarksAreRemovedAndBadBytesAreNotRead) {
    const QString path = makePeopleDb();
    // In row 2 the mark is three separate characters, each stored as two bytes in UTF-8, so
    // removing only the bytes EF BB BF would miss it.
    rawExec(path, "insert into People(peID, Notes, Plain) values "
                  "(1, x'EFBBBF6869', NULL), "                     // the UTF-8 bytes (BLOB)
                  "(2, char(239, 187, 191) || 'hi', NULL), "      // read as three single-byte characters
                  "(3, x'EFBBBF6869', x'EFBBBF6869'), "
                  "(4, x'68FF69', 'fine')");                       // not UTF-8
    // The cast keeps the bad byte but makes the value TEXT, so the refusal is checked for text as
    // well as for a blob.
    rawExec(path, "update People set Name = cast(x'61FF62' as text) where peID = 4");
    DbRow row;
    for (int id = 1; id <= 3; ++id) {
        loadRow(row, id);
        EXPECT_EQ(dbReadMemoText(row, "Notes"), "hi") << id;
    }
    EXPECT_TRUE(testMessages().texts().isEmpty());
    loadRow(row, 4);
    bool ok = true;
    EXPECT_EQ(dbReadMemoText(row, "Notes", &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(testMessages().texts(), QStringList{"Error in Blob Field;FieldName = Notes;;The field was not read."});
    EXPECT_EQ(dbReadMemoText(row, "Name", &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(testMessages().texts().size(), 2);
    // Reading never writes: the bytes are still there, also after a post of another field.
    ASSERT_TRUE(row.edit());
    row.put("Plain", SqlValue("changed"));
    ASSERT_TRUE(row.post());
    EXPECT_EQ(rawOne(path, "select hex(Notes), hex(Name), typeof(Name) from People where peID = 4"),
              "68FF69|61FF62|text");
    EXPECT_EQ(testMessages().texts().size(), 2);
}

TEST_F(FieldAccess, AppendingToMemos) {
    const QString path = makePeopleDb();
    rawExec(path, "insert into People(peID, Notes) values (1, NULL)");
    DbRow row;
    loadRow(row, 1);
    ASSERT_TRUE(row.edit());
    EXPECT_TRUE(dbAppendSLToMemo(row, "Notes", {"", " ", "first"}));  // leading blank lines dropped
    // All three appends fall within one edit, so each builds on the value the one before left in
    // the row.
    EXPECT_TRUE(dbAppendTextToMemo("", row, "Notes"));
    EXPECT_TRUE(dbAppendTextToMemo("second", row, "Notes"));
    ASSERT_TRUE(row.post());
    // A blank last line is not read back, so the appended "" does not stay.
    EXPECT_EQ(rawOne(path, "select Notes from People"), "first\nsecond\n");
    EXPECT_FALSE(dbAppendTextToMemo("x", row, "Notes"));  // browsing: no write
}

TEST_F(FieldAccess, BlobsFilesAndPictures) {
    const QString path = makePeopleDb();
    // The photos lie on either side of the smallest size that counts as filled. Row 1 reports two
    // bytes yet reads as empty and creates no file; the three bytes of row 2 come back whole.
    rawExec(path, "insert into People(peID, Photo, Notes) values (1, x'0102', NULL), (2, x'010203', 'abc')");
    DbRow row;
    loadRow(row, 1);
    EXPECT_EQ(dbGetBlobFldSize(row, "Photo"), 2);
    EXPECT_TRUE(dbBlobIsEmpty(row, "Photo"));  // under 3 bytes
    EXPECT_TRUE(dbBlobIsEmpty(row, "NoSuchField"));
    EXPECT_TRUE(dbGetBlob(row, "Photo").isEmpty());
    EXPECT_FALSE(dbReadFileFromBlob(row, "Photo", pf("out.bin")));
    EXPECT_FALSE(QFileInfo::exists(pf("out.bin")));
    loadRow(row, 2);
    EXPECT_EQ(dbGetBlob(row, "Photo"), QByteArray("\x01\x02\x03"));
    ASSERT_TRUE(dbReadFileFromBlob(row, "Photo", pf("out.bin")));
    QFile out(pf("out.bin"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), QByteArray("\x01\x02\x03"));
    QImage img;
    EXPECT_FALSE(dbReadImageFromBlob(row, "Photo", img));  // not a picture: empty
    EXPECT_TRUE(img.isNull());

    // A file into a blob: only while editing; a missing file clears the field.
    EXPECT_FALSE(dbWriteFileToBlob(row, "Photo", pf("out.bin")));
    EXPECT_EQ(testMessages().texts(), QStringList{"Error: Not Edit/Insert; dbWriteFileToBlob"});
    ASSERT_TRUE(row.edit());
    // The result is false although the field has changed: the cleared photo is pending and is
    // saved by the post below, together with Notes.
    EXPECT_FALSE(dbWriteFileToBlob(row, "Photo", pf("missing.bin")));
    EXPECT_TRUE(row.value("Photo").isNull());
    ASSERT_TRUE(dbWriteFileToBlob(row, "Notes", pf("out.bin")));
    ASSERT_TRUE(row.post());
    EXPECT_EQ(rawOne(path, "select typeof(Photo), typeof(Notes), hex(Notes) from People where peID = 2"),
              "null|blob|010203");

    // Pictures go in as JPEG bytes and come back as pictures.
    ASSERT_TRUE(row.edit());
    ASSERT_TRUE(dbWriteImageToBlob(row, "Photo", testPicture()));
    ASSERT_TRUE(row.post());
    // JPEG data begins with the bytes FF D8 FF, and substr counts bytes when the value is a blob.
    EXPECT_EQ(rawOne(path, "select hex(substr(Photo, 1, 3)) from People where peID = 2"), "FFD8FF");
    ASSERT_TRUE(dbReadImageFromBlob(row, "Photo", img));
    EXPECT_EQ(img.size(), QSize(40, 30));
    // JPEG is lossy, so the colours are compared within a tolerance, at points far from the edge
    // between the halves.
    EXPECT_LT(qAbs(qBlue(img.pixel(5, 5)) - 220), 30);
    EXPECT_LT(qAbs(qRed(img.pixel(35, 5)) - 200), 30);
    QImage byId;
    EXPECT_TRUE(dbReadImageFromTblByID(byId, "People", 2, "peID", "Photo"));
    EXPECT_EQ(byId.size(), QSize(40, 30));
    // byId still holds the picture of row 2; a failed read must empty it rather than leave the old
    // picture.
    EXPECT_FALSE(dbReadImageFromTblByID(byId, "People", 1, "peID", "Photo"));
    EXPECT_TRUE(byId.isNull());
    ASSERT_TRUE(row.edit());
    ASSERT_TRUE(dbWriteImageToBlob(row, "Photo", QImage()));  // an empty picture clears the field
    ASSERT_TRUE(row.post());
    EXPECT_EQ(rawOne(path, "select typeof(Photo) from People where peID = 2"), "null");
    EXPECT_EQ(testMessages().texts().size(), 1);
}
