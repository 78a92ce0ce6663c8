// Whole properties in the database: adding, locating, copying loans and
// pictures, deleting, and the same-address updates, on real files.
#include "database/db_obj.h"
#include "database/field_access.h"
#include "database/prop_read.h"
#include "database/prop_rows.h"
#include "database/prop_write.h"
#include "database/schema_defs.h"
#include "database/schema_maker.h"
#include "model/analysis_bundles.h"
#include "tests/database/schema_test_support.h"
#include "tests/model/reference_properties.h"
#include "tests/support/recording_messages.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

using Cols = QList<QPair<QString, SqlValue>>;

// Gives each test a freshly made schema database at m_path, with the main connection open on it.
// Rows are put in through DbRow and mostly checked through the raw helpers, which take the file's
// path instead of the connection, so a check does not lean on the row code under test.
class PropRows : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        m_path = makeSchemaDb();  // the main connection is open on it
    }
    SqliteDb& db() { return DM().MainConnection; }

    // Inserts one row by putting the values in list order and then posting, and returns the new
    // row's key. A null `on` means the main connection. The checks are EXPECT because gtest's
    // ASSERT macros cannot be used in a function that returns a value, so a failed step is
    // reported but the helper runs on.
    qint64 addRow(const TdbTableDef& def, const Cols& values, SqliteDb* on = nullptr) {
        DbRow row;
        EXPECT_TRUE(dbOpenSchemaTable(on ? *on : db(), row, def));
        EXPECT_TRUE(row.insert());
        for (const auto& v : values) EXPECT_TRUE(row.put(v.first, v.second)) << v.first.toStdString();
        EXPECT_TRUE(row.post());
        return row.key();
    }
    qint64 addProp(const QString& address, const Cols& more = {}) {
        return addRow(kPrTbl1Def, Cols{{"Address", address}} + more);
    }
    // The defaults come first and `more` is appended, so a column named in both is put twice and
    // the value from `more` is put last. A caller can override MtgDueYears this way without
    // repeating the other columns.
    void addLoan(qint64 prop, int n, const Cols& more = {}) {
        addRow(kMtTblDef, Cols{{"prTbl1ID", prop}, {"MtgNumber", n}, {"MtgType", 0}, {"MtgTerm", 30.0},
                               {"MtgDueYears", 30.0}, {"MtgInterestPct", 6.0}} +
                              more);
    }
    void addPicture(qint64 prop, int pos, const QString& desc, const QByteArray& bytes, SqliteDb* on = nullptr) {
        addRow(kImTblDef, {{"prTbl1ID", prop}, {"ImagePos", pos}, {"ImageDesc", desc}, {"Image", SqlValue::blob(bytes)}},
               on);
    }
    QString one(const QString& sql) { return rawOne(m_path, sql); }
    // The property's key has two names: pr1ID in its own table and prTbl1ID in the tables that
    // hang on it. Choosing the column here lets one call shape serve all three tables.
    int count(const QString& table, qint64 prop) {
        const QString key = table == "prTbl1" ? "pr1ID" : "prTbl1ID";
        return one(QStringLiteral("select count(*) from %1 where %2=%3").arg(table, key).arg(prop)).toInt();
    }
    // position|description|hex bytes of each picture, by position.
    QStringList pictures(const QString& path, qint64 prop) {
        // The hex form lets whole pictures be compared as plain text, so a single changed byte
        // shows up in a string comparison.
        return rawQuery(path, QStringLiteral("select ImagePos, ImageDesc, hex(Image) from imTbl where prTbl1ID=%1 "
                                             "order by ImagePos").arg(prop));
    }
    // Runs the lookup under test and copies its answer into a QStringList, keeping the order it
    // returned, so an expected list also fixes the order of the keys.
    QStringList keysAt(const QString& address) {
        StringList list;
        EXPECT_TRUE(ListPr1IDsForAddress(db(), address, list));
        QStringList keys;
        for (int i = 0; i < list.count(); ++i) keys << list[i];
        return keys;
    }
    QString m_path;
};

// A property the projection can run on (the projection tests' first reference).
TProperty sampleProperty(const QString& address) {
    TProperty p = referenceR1();
    // These fields are overwritten with known values so that the tests can recognise them in the
    // stored row; the figures the projection needs stay those of the reference.
    p.DR.cfAddress = address;
    p.DR.cfCSZ = "Springfield, IL 62701";
    p.DR.cfPropDesc = "Fourplex";
    return p;
}

}  // namespace

TEST_F(PropRows, AddNewPropGetsTheNextKeyNoLoansAndTheFullHorizonResults) {
    // An earlier row makes the key check mean something: the added property must get this key plus
    // one.
    const qint64 before = addProp("1 First St");
    TProperty p = sampleProperty("12 Oak St");
    // The calculation runs on its own copy, so `p` reaches AddNewPropToDB just as sampleProperty
    // built it, without anything the calculation may have left in it.
    TProperty copy = p;
    THeadlineResults expected;
    ASSERT_TRUE(CalcStoredResults(copy, expected));
    // Guards the comparison below: if the expected results were zero, columns that were never
    // filled could pass as correct.
    ASSERT_NE(expected.CapRate, 0);

    TAllObj ao(&p, nullptr, nullptr, nullptr, nullptr, nullptr);
    qint64 key = 0;
    ASSERT_TRUE(AddNewPropToDB(ao, db(), key));
    EXPECT_EQ(key, before + 1);
    EXPECT_EQ(p.DR.prID1, key);
    EXPECT_EQ(sqliteCli(m_path, QStringLiteral("select count(*) from mtTbl where prTbl1ID=%1").arg(key)), "0\n");
    // CapAddress must hold the address in upper case. Rows made by addRow leave that column NULL,
    // so the value seen here comes from AddNewPropToDB.
    EXPECT_EQ(one(QStringLiteral("select Address, CapAddress, PropDesc from prTbl1 where pr1ID=%1").arg(key)),
              "12 Oak St|12 OAK ST|Fourplex");
    EXPECT_NE(one(QStringLiteral("select WhenAdded from prTbl1 where pr1ID=%1").arg(key)), "NULL");

    TProperty back;
    ASSERT_TRUE(GetPropFromDB(back, db(), key));
    const double got[] = {back.DR.cfIRR, back.DR.cfMIRR, back.DR.cfNPV, back.DR.cfCapRate,
                          back.DR.cfGRM, back.DR.cfCashFlow, back.DR.cfCashOnCash};
    const double want[] = {expected.IRR, expected.MIRR, expected.NPV, expected.CapRate,
                           expected.GRM, expected.CashFlow, expected.CashOnCash};
    // The doubles are compared exactly, not within a tolerance: what is stored must read back as
    // the very value that CalcStoredResults gave.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(got[i], want[i]) << "result " << i;
    // Until its loans are copied the new property reads with two "No Loan" loans.
    EXPECT_EQ(back.DR.cfMtgArr[1].MtgType, TcfMtgType::NoLoan);
}

TEST_F(PropRows, AddNewPropRefusesAReadOnlyConnectionAndKeepsTheProperty) {
    TProperty p = sampleProperty("12 Oak St");
    // The 77 here and the -1 in `key` are marks that no successful add would leave. Both must
    // survive the refusal, so a caller never sees a key for a row that was not written.
    p.DR.prID1 = 77;
    TAllObj ao(&p, nullptr, nullptr, nullptr, nullptr, nullptr);
    qint64 key = -1;
    db().setReadOnlyMarked(true);
    EXPECT_FALSE(AddNewPropToDB(ao, db(), key));
    db().setReadOnlyMarked(false);
    EXPECT_EQ(key, -1);
    EXPECT_EQ(p.DR.prID1, 77);
    EXPECT_EQ(one("select count(*) from prTbl1"), "0");
}

TEST_F(PropRows, LocateFindsByKeyAndAFailedLocatePositionsNothing) {
    const qint64 a = addProp("1 First St");
    const qint64 b = addProp("2 Second St");
    DbRow row;
    ASSERT_TRUE(dbOpenSchemaTable(db(), row, kPrTbl1Def));
    ASSERT_TRUE(LocatePr1ID(row, b));
    EXPECT_EQ(row.asStr("Address"), "2 Second St");
    // Neither key exists: 0 is below the keys in use and b + 100 is past the last one. The buffer
    // stands on b beforehand, so a move to the first row, which is a, would be noticed.
    for (qint64 missing : {qint64(0), b + 100}) {
        EXPECT_FALSE(LocatePr1ID(row, missing)) << missing;
        EXPECT_EQ(row.key(), b) << "the buffer stays where it was, never on the first row";
    }

    // The match ignores case. It cannot rest on CapAddress, because addProp leaves that column
    // NULL.
    ASSERT_TRUE(LocateAddress(row, "1 FIRST st"));
    EXPECT_EQ(row.key(), a);
    EXPECT_FALSE(LocateAddress(row, "9 Nowhere"));
    EXPECT_EQ(row.key(), a);
}

TEST_F(PropRows, TheAddressOfAnotherPropertyPassesOverTheOwnRow) {
    const qint64 oak = addProp("12 Oak St");
    // The apostrophe and the semicolon would end or split a statement if the address were pasted
    // into the SQL, so this row also checks that the address is passed as a value.
    const qint64 quote = addProp("7 O'Hare Rd; drop table prTbl1");
    const qint64 oakCopy = addProp("12 OAK ST");
    DbRow row;
    ASSERT_TRUE(dbOpenSchemaTable(db(), row, kPrTbl1Def));
    // Each case gives the address looked for, the key of the row to pass over and the key
    // expected. An `own` of 0 passes over no row, so the first match wins.
    struct Case {
        const char* address;
        qint64 own;
        qint64 found;  // 0: none
    } const cases[] = {
        {"12 oak st", 0, oak},          // a property being added finds the first row
        {"12 OAK ST", oak, oakCopy},    // its copy is another property
        {"12  Oak St ", oakCopy, oak},  // typed as a post stores it
        {"7 o'hare rd; DROP TABLE prTbl1", quote, 0},
        {"7 o'hare rd; DROP TABLE prTbl1", oak, quote},
        {"9 Nowhere", 0, 0},
    };
    for (const Case& c : cases) {
        const bool found = LocateAddressOfOtherProp(row, c.address, c.own);
        EXPECT_EQ(found, c.found != 0) << c.address << " own " << c.own;
        // The key is compared only after a hit, since a failed lookup leaves no new row to
        // compare.
        if (found) {
            EXPECT_EQ(row.key(), c.found) << c.address;
        }
    }
    // All three rows are still there, so the "drop table" inside an address was taken as text.
    EXPECT_EQ(one("select count(*) from prTbl1"), "3");

    // The own row alone at the address: nothing else has it.
    const qint64 elm = addProp("3 Elm St");
    EXPECT_FALSE(LocateAddressOfOtherProp(row, "3 ELM st", elm));
}

TEST_F(PropRows, LoansAreCopiedThroughTheAnalysisTypesRules) {
    const qint64 src = addProp("12 Oak St");
    const Cols seller{{"SellerMtgRefinanced", 1}, {"SellerMtgBegLoanAmount", 90000.0},
                      {"SellerMtgCurLoanBalance", 80000.0}, {"SellerMtgLoanObtained", "2015-03-01"},
                      {"MtgExtraPayment", 50.0}};
    addLoan(src, 1, seller);
    addLoan(src, 2, seller + Cols{{"MtgDueYears", 99.0}});  // a due term past the amortization period
    // This loan belongs to a third property. If the copy did not filter by the source key, the
    // buyer's copy would end up with more than two loans.
    const qint64 other = addProp("Elsewhere");
    addLoan(other, 1);

    const qint64 buyerCopy = addProp("12 Oak St");
    ASSERT_TRUE(AddMortgagesToDbByPropID(db(), src, db(), buyerCopy, TcfAnalType::cfPurchase));
    // For a purchase the seller columns come out as zero while the extra payment of 50 stays. The
    // second loan's due term of 99 years is brought down to its amortization term of 30. The two
    // rows differ only in MtgNumber, and both carry the new property's key.
    EXPECT_EQ(rawQuery(m_path, QStringLiteral("select MtgNumber, prTbl1ID, SellerMtgRefinanced, SellerMtgBegLoanAmount, "
                                              "SellerMtgCurLoanBalance, MtgExtraPayment, MtgDueYears from mtTbl where "
                                              "prTbl1ID=%1 order by MtgNumber").arg(buyerCopy)),
              QStringList({QStringLiteral("1|%1|0|0.0|0.0|50.0|30.0").arg(buyerCopy),
                           QStringLiteral("2|%1|0|0.0|0.0|50.0|30.0").arg(buyerCopy)}));
    // The source rows are untouched.
    EXPECT_EQ(one(QStringLiteral("select sum(SellerMtgBegLoanAmount) from mtTbl where prTbl1ID=%1").arg(src)),
              "180000.0");

    // An owner's analysis keeps the seller values and clears the buyer-only ones.
    const qint64 ownerCopy = addProp("12 Oak St");
    ASSERT_TRUE(AddMortgagesToDbByPropID(db(), src, db(), ownerCopy, TcfAnalType::cfPortfolio));
    // Two loans of 90000 give the 180000, so the seller amounts were kept. In SQLite a sum over
    // nothing but NULLs is NULL, so the 0.0 also shows that the extra payment was cleared to zero
    // and not left empty.
    EXPECT_EQ(one(QStringLiteral("select count(*), sum(SellerMtgBegLoanAmount), sum(MtgExtraPayment) from mtTbl "
                                 "where prTbl1ID=%1").arg(ownerCopy)),
              "2|180000.0|0.0");

    // A property without loans copies none.
    const qint64 bare = addProp("3 Bare St");
    const qint64 bareCopy = addProp("3 Bare St");
    // Having nothing to copy counts as success, so a caller need not check for loans first.
    ASSERT_TRUE(AddMortgagesToDbByPropID(db(), bare, db(), bareCopy, TcfAnalType::cfPurchase));
    EXPECT_EQ(count("mtTbl", bareCopy), 0);
}

TEST_F(PropRows, PicturesAreCopiedAsTheirBytesToAnotherFile) {
    // The data file of an export, with the property's new row, on the temporary connection.
    const QString dataFile = pf("export.qadb");
    ASSERT_TRUE(dbCheckTablesAndIndexes(dataFile, DbOpenMode::CreateIfMissing));  // the main connection is on it
    // The order matters: this row must be added while the main connection is still on the export
    // file. The next line moves that connection back to m_path, and from then on addProp writes to
    // the source database.
    const qint64 target = addProp("12 Oak St");
    ASSERT_TRUE(dbOpenConnection(DM().MainConnection, "SQLite", m_path));
    ASSERT_TRUE(dbOpenConnection(DM().TempConnection, "SQLite", dataFile));

    const qint64 src = addProp("12 Oak St");
    // Bytes that no picture decoder would give back unchanged: a JPEG header
    // followed by noise, and a PNG signature.
    const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(300, '\x5A') + QByteArray("\xFF\xD9", 2);
    const QByteArray png = QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray("not really a png");
    // Position 1 is added before position 0, so the copy has to carry ImagePos over; numbering the
    // pictures in the order they were added would swap them.
    addPicture(src, 1, "Back", png);
    addPicture(src, 0, "Front", jpeg);

    ASSERT_TRUE(AddImagesToDbByPropID(db(), DM().TempConnection, src, target));
    const QStringList copied = pictures(dataFile, target);
    ASSERT_EQ(copied.size(), 2);
    EXPECT_EQ(copied, pictures(m_path, src));
    // FFD8FFE0 is the four header bytes and 5A is the filler that follows. Comparing with a
    // literal as well as with the source rules out that both sides are empty or changed in the
    // same way.
    EXPECT_TRUE(copied[0].startsWith("0|Front|FFD8FFE05A5A")) << copied[0].toStdString();

    // A property without pictures copies no row.
    const qint64 bare = addProp("3 Bare St");
    // No property was added to the export file under target + 1. With no pictures at the source
    // the call still succeeds, and the file keeps the two rows from the first copy.
    ASSERT_TRUE(AddImagesToDbByPropID(db(), DM().TempConnection, bare, target + 1));
    EXPECT_EQ(rawOne(dataFile, "select count(*) from imTbl"), "2");
}

TEST_F(PropRows, DeletingAPropertyTakesItsLoansAndPicturesAndNothingElse) {
    const qint64 doomed = addProp("12 Oak St");
    // The sibling has the same address on purpose: a delete that went by address instead of by key
    // would take it too.
    const qint64 sibling = addProp("12 Oak St");
    for (qint64 p : {doomed, sibling}) {
        addLoan(p, 1);
        addLoan(p, 2);
        for (int pos = 0; pos < 3; ++pos) addPicture(p, pos, "Pic", QByteArray(10, char('a' + pos)));
    }
    ASSERT_TRUE(DeletePropByID(db(), doomed));
    // The same loop covers the property row and both dependent tables, with count() choosing the
    // key column for each.
    for (const QString t : {"prTbl1", "mtTbl", "imTbl"}) EXPECT_EQ(count(t, doomed), 0) << t.toStdString();
    EXPECT_EQ(count("prTbl1", sibling), 1);
    EXPECT_EQ(count("mtTbl", sibling), 2);
    EXPECT_EQ(count("imTbl", sibling), 3);
    EXPECT_FALSE(DeletePropByID(db(), doomed));  // gone: not found
    EXPECT_FALSE(DeletePropByID(db(), 0));
    // The two failed deletes above must be silent: a key that is not found returns false without
    // telling the user anything.
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join(" / ").toStdString();
}

TEST_F(PropRows, AFailingPictureDeleteLeavesThePropertyWhole) {
    const qint64 p = addProp("12 Oak St");
    addLoan(p, 1);
    addLoan(p, 2);
    addPicture(p, 0, "Front", "abcdef");
    // The trigger makes SQLite refuse the picture delete with the text 'kept'. RAISE(ABORT) undoes
    // only the statement that fired it and leaves an open transaction standing, so DeletePropByID
    // itself has to take back whatever it deleted before that point.
    rawExec(m_path, "create trigger keep_pictures before delete on imTbl begin select raise(abort, 'kept'); end");
    EXPECT_FALSE(DeletePropByID(db(), p));
    EXPECT_EQ(count("prTbl1", p), 1);
    EXPECT_EQ(count("mtTbl", p), 2);
    EXPECT_EQ(count("imTbl", p), 1);
    // One message, naming the file and the reason, not the table.
    ASSERT_EQ(testMessages().texts().size(), 1);
    const QString shown = testMessages().texts().first();
    EXPECT_TRUE(shown.startsWith("Error: ")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QFileInfo(m_path).fileName())) << shown.toStdString();
    EXPECT_TRUE(shown.contains("kept")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("imTbl")) << shown.toStdString();

    // The same through the buffer: it still stands on the row afterwards.
    DbRow row;
    ASSERT_TRUE(dbOpenSchemaTable(db(), row, kPrTbl1Def));
    ASSERT_TRUE(LocatePr1ID(row, p));
    // The delete by key, the delete from a positioned buffer and the delete by address are all
    // held to the same rule: if one table fails, no table changes.
    EXPECT_FALSE(DeleteCurrentPropRows(row));
    EXPECT_EQ(row.key(), p);
    EXPECT_FALSE(DeletePropsWithAddress(db(), "12 Oak St"));
    EXPECT_EQ(count("prTbl1", p), 1);
    EXPECT_EQ(count("mtTbl", p), 2);
}

TEST_F(PropRows, DeletingByAddressIgnoresCaseAndMatchesNothingElse) {
    const qint64 a = addProp("12 Oak St");
    const qint64 b = addProp("12 Oak St");
    // This address begins with the one being deleted, so a prefix match would remove it by
    // mistake.
    const qint64 longer = addProp("12 Oak Street");
    const qint64 other = addProp("14 Oak St");
    addLoan(a, 1);
    addPicture(b, 0, "Front", "abcdef");
    addLoan(other, 1);
    ASSERT_TRUE(DeletePropsWithAddress(db(), "12 OAK st"));
    // The inner select fixes the key order before group_concat joins the keys, so the expected
    // text is the two survivors in the order they were added.
    EXPECT_EQ(one("select group_concat(pr1ID) from (select pr1ID from prTbl1 order by pr1ID)"),
              QStringLiteral("%1,%2").arg(longer).arg(other));
    // The loan that remains is the one of 14 Oak St. The loan of the first match and the picture
    // of the second are gone, so dependents are removed for every matching property and not just
    // for the first.
    EXPECT_EQ(one("select count(*) from mtTbl"), "1");
    EXPECT_EQ(one("select count(*) from imTbl"), "0");
    ASSERT_TRUE(DeletePropsWithAddress(db(), "nowhere"));  // nothing to delete is no failure
    EXPECT_EQ(one("select count(*) from prTbl1"), "2");
}

TEST_F(PropRows, AddressesAreBoundTextWhateverTheyHold) {
    // Each row's Zoning equals its neighbour's address, so an address read as
    // a column name would match rows it should not.
    const QStringList addresses = {"Zoning", "CSZ", "12 \"Oak\" St", "O'Brien's", "x'); DROP TABLE prTbl1; --"};
    QList<qint64> keys;
    // Zoning and CSZ repeat the row's own address. If the text "Zoning" were read as a column
    // name, Address = Zoning would hold for all five rows, where exactly one key is expected.
    for (const QString& a : addresses) keys << addProp(a, {{"Zoning", a}, {"CSZ", a}});
    const qint64 blank = addProp("");
    const qint64 null = addRow(kPrTbl1Def, {{"Zoning", "Zoning"}});
    for (int i = 0; i < addresses.size(); ++i)
        EXPECT_EQ(keysAt(addresses[i]), QStringList({QString::number(keys[i])})) << addresses[i].toStdString();
    // An empty address finds both the row holding an empty text and the row whose Address was
    // never set. A plain comparison with '' would miss the second, because NULL equals nothing in
    // SQL.
    EXPECT_EQ(keysAt(""), QStringList({QString::number(blank), QString::number(null)}));
    EXPECT_EQ(keysAt("12 \"OAK\" st"), QStringList({QString::number(keys[2])}));
    EXPECT_EQ(one("select count(*) from sqlite_master where name='prTbl1'"), "1");
    // Five listed addresses, one blank and one unset make seven. Deleting the address that
    // contains DROP TABLE then removes just its own row and leaves six.
    EXPECT_EQ(one("select count(*) from prTbl1"), "7");
    ASSERT_TRUE(DeletePropsWithAddress(db(), addresses[4]));
    EXPECT_EQ(one("select count(*) from prTbl1"), "6");
}

TEST_F(PropRows, ImagesSqlSelectsAPropertysPicturesByPosition) {
    // The exact text is checked, including the leading space. The key is written into the
    // statement itself, so the list of values to bind is empty.
    EXPECT_EQ(GetImagesSqlForPropID(7).text.toStdString(), " SELECT * FROM imTbl WHERE prTbl1ID = 7 ORDER BY ImagePos");
    EXPECT_TRUE(GetImagesSqlForPropID(7).values.isEmpty());
}

namespace {

// A property and its two copies at one address, and one elsewhere.
class SameAddress : public PropRows {
protected:
    // Builds four rows in key order: the property, two copies and an unrelated one. copy1's
    // address is in lower case, so an update that compared case would miss it. `prop` carries the
    // key of the first row, which is how the updates can tell it from its copies.
    void SetUp() override {
        PropRows::SetUp();
        const Cols common{{"PropDesc", "Old desc"}, {"Parking", 1.0}, {"Zoning", "R-1"}, {"PersonID", 1}};
        own = addProp("12 Oak St", common);
        copy1 = addProp("12 oak st", common + Cols{{"CloneDesc", "Copy 1"}});
        copy2 = addProp("12 Oak St", common + Cols{{"CloneDesc", "Copy 2"}});
        elsewhere = addProp("14 Elm Ave", common);
        prop = sampleProperty("12 Oak St");
        prop.DR.prID1 = int(own);
    }
    // Rows come back in key order, so the expected lists below read as own, copy1, copy2,
    // elsewhere.
    QStringList rowsOf(const QString& columns) {
        return rawQuery(m_path, QStringLiteral("select %1 from prTbl1 order by pr1ID").arg(columns));
    }
    // Makes updates of one chosen row fail while the others go through, which is what is needed to
    // see whether a half-done update is taken back.
    void failWritesOf(qint64 key) {
        rawExec(m_path, QStringLiteral("create trigger fail_copy before update on prTbl1 when old.pr1ID = %1 "
                                       "begin select raise(abort, 'no'); end").arg(key));
    }
    qint64 own = 0, copy1 = 0, copy2 = 0, elsewhere = 0;
    TProperty prop;
};

}  // namespace

TEST_F(SameAddress, MainDataReachesEveryCopyUnderTheOldAddress) {
    // The property already carries its new address, so the rows must be found by the old one,
    // which is passed as a separate argument.
    prop.DR.cfAddress = "16 Pine Rd";
    prop.DR.cfPropDesc = "Duplex";
    prop.DR.cfPersonID = 7;
    prop.DR.cfParking = 9;  // other data: not written here
    ASSERT_TRUE(UpdateAllPropsMainPropDataForAddrInDB(db(), "12 OAK ST", prop));
    // The three rows at the old address change, the property's own included, while each keeps its
    // CloneDesc and its Parking of 1.0. The row elsewhere still has a NULL CapAddress, which shows
    // that it was not written at all.
    EXPECT_EQ(rowsOf("Address, CapAddress, PropDesc, PersonID, Parking, CloneDesc"),
              QStringList({"16 Pine Rd|16 PINE RD|Duplex|7|1.0|NULL", "16 Pine Rd|16 PINE RD|Duplex|7|1.0|Copy 1",
                           "16 Pine Rd|16 PINE RD|Duplex|7|1.0|Copy 2", "14 Elm Ave|NULL|Old desc|1|1.0|NULL"}));
}

TEST_F(SameAddress, OtherDataReachesTheCopiesButNotThePropertysOwnRow) {
    prop.DR.cfParking = 9;
    prop.DR.cfZoning = "C-2";
    prop.DR.cfPropDesc = "not main data here";
    // Unlike the main data update, this one leaves the row with prop.DR.prID1 alone: the first
    // expected row keeps 1.0 and R-1 although `prop` holds 9 and C-2.
    ASSERT_TRUE(UpdateAllPropsOtherPropDataForAddrInDB(db(), prop));
    EXPECT_EQ(rowsOf("Parking, Zoning, PropDesc"),
              QStringList({"1.0|R-1|Old desc", "9.0|C-2|Old desc", "9.0|C-2|Old desc", "1.0|R-1|Old desc"}));
}

TEST_F(SameAddress, AFailingCopyLeavesEveryRowAsItWasWithOneMessage) {
    const QStringList before = rowsOf("*");
    // copy2 has the highest key of the three, so an update working in key order has already
    // changed the others when it fails. They must be back to their old values afterwards.
    failWritesOf(copy2);
    prop.DR.cfAddress = "16 Pine Rd";
    prop.DR.cfParking = 9;
    EXPECT_FALSE(UpdateAllPropsMainPropDataForAddrInDB(db(), "12 Oak St", prop));
    EXPECT_EQ(testMessages().texts(), QStringList({"Exception: UpdateAllPropsMainPropDataForAddrInDB"}));
    EXPECT_EQ(rowsOf("*"), before);

    testMessages().clear();
    // This call takes no old address, so the property is given the stored one again; with "16 Pine
    // Rd" it would match no row and the failing copy might never be reached.
    prop.DR.cfAddress = "12 Oak St";
    EXPECT_FALSE(UpdateAllPropsOtherPropDataForAddrInDB(db(), prop));
    EXPECT_EQ(testMessages().texts(), QStringList({"Exception: UpdateAllPropsOtherPropDataForAddrInDB"}));
    EXPECT_EQ(rowsOf("*"), before);
}

TEST_F(SameAddress, ACopyThatAnotherConnectionsLockStopsIsToldWithTheReason) {
    const QStringList before = rowsOf("*");
    // Keeps the wait for the lock short, so the test does not sit through a longer timeout before
    // the failure it expects.
    db().setBusyBoundMs(30);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(m_path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without changing anything. Other connections
    // can still read, so it is the writing that is stopped.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    prop.DR.cfParking = 9;
    testMessages().clear();
    EXPECT_FALSE(UpdateAllPropsOtherPropDataForAddrInDB(db(), prop));
    // A lock gets a message with its cause and the file's path, where the trigger failures in the
    // test above give only the name of the function.
    EXPECT_EQ(testMessages().texts(), QStringList{"Error: The changes could not be saved in the database \"" + m_path +
                                                  "\": another program or computer holds the database."});
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(rowsOf("*"), before);
    testMessages().clear();
    // The same call succeeds once the lock is gone, so the failed attempt left no transaction open
    // on the main connection.
    EXPECT_TRUE(UpdateAllPropsOtherPropDataForAddrInDB(db(), prop));
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST_F(SameAddress, CopiesGetThePropertysPicturesInPlaceOfTheirOwn) {
    // The space after \xD8 ends the hex escape; without it the f of "front" would be read as
    // another hex digit. The length of 8 counts the two bytes, the space and the five letters.
    addPicture(own, 0, "Front", QByteArray("\xFF\xD8 front", 8));
    addPicture(own, 1, "Kitchen", QByteArray("\x89PNG kitchen", 12));
    addPicture(copy1, 0, "Old", "old bytes");
    addPicture(elsewhere, 0, "Theirs", "their bytes");
    ASSERT_TRUE(CopyImagesToOtherPropsAtAddr(db(), "12 Oak St", own));
    const QStringList mine = pictures(m_path, own);
    ASSERT_EQ(mine.size(), 2);
    // copy1 had a picture of its own at position 0. Equality with the property's list shows that
    // it was replaced and not merely added to.
    EXPECT_EQ(pictures(m_path, copy1), mine);
    EXPECT_EQ(pictures(m_path, copy2), mine);
    EXPECT_EQ(pictures(m_path, elsewhere).size(), 1);

    // A failure on the second copy leaves all pictures as they were.
    addPicture(own, 2, "Yard", "yard bytes");
    const QStringList before = rawQuery(m_path, "select * from imTbl order by imID");
    // Inserts fail only for copy2, and the property now has three pictures where the copies have
    // two, so any change kept on copy1 would be visible.
    rawExec(m_path, QStringLiteral("create trigger fail_pic before insert on imTbl when new.prTbl1ID = %1 "
                                   "begin select raise(abort, 'no'); end").arg(copy2));
    EXPECT_FALSE(CopyImagesToOtherPropsAtAddr(db(), "12 Oak St", own));
    // Whole rows are compared, imID included, so copy1's pictures must be the original rows and
    // not equal ones inserted again under new keys.
    EXPECT_EQ(rawQuery(m_path, "select * from imTbl order by imID"), before);
}
