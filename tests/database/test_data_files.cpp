// Data files: exporting properties into a file of their own and importing
// such a file into the main database, checked on real files.
#include "common/files/folders.h"
#include "common/math/numeric.h"
#include "common/program_records.h"
#include "common/services.h"
#include "database/data_files.h"
#include "database/db_obj.h"
#include "database/keywords_people.h"
#include "database/prop_read.h"
#include "database/prop_rows.h"
#include "database/prop_write.h"
#include "database/upgrade.h"
#include "model/analysis_bundles.h"
#include "model/property.h"
#include "tests/database/prop_fixture.h"
#include "tests/support/old_databases.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty array instead of a test failure. A real SHA-256
// result has 32 bytes, so the two cannot be mixed up in a comparison.
QByteArray sha256(const QString& pf) {
    QFile f(pf);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

QString installedSamples() { return QStringLiteral(QA_BINARY_DIR "/share/QuorvaneAnalyzer/SampleProperties.qadb"); }

// Compared with endsWith or appended to a full expected text, so the leading separators count too.
// Refusals of a file that is no data file at all end with another text.
const QString kImportAgain = QStringLiteral(";;You must try importing the properties again.");

// Tests start on the main database that PropDbTest opens at m_path. After newMain, db(), read()
// and addProperty() work on the new file, so whatever is needed from the earlier database must be
// read before the switch.
class DataFiles : public PropDbTest {
protected:
    // The base goes first because folder() is used for the first root. The second root is the
    // build tree, where the export template is found; the export texts test points it at a folder
    // without one. Messages are cleared so that a test counts just its own.
    void SetUp() override {
        PropDbTest::SetUp();
        setFolderRoots({folder() + QStringLiteral("/Documents"), QStringLiteral(QA_BINARY_DIR)});
        testMessages().clear();
    }

    // A property saved with both loans, at an address, with person and keyword ids.
    qint64 addProperty(const QString& address, int seed, qint64 personID = 0, qint64 keywordID = 0) {
        TProperty prop = FullPropertyFixture(TcfAnalType::cfPurchase, TcfPropType::cfSingleFamily, seed);
        prop.DR.cfAddress = address;
        prop.DR.cfPersonID = personID;
        prop.DR.cfKeywordID = keywordID;
        TAllObj ao(&prop, nullptr, nullptr, nullptr, nullptr, nullptr);
        qint64 id = 0;
        // The new key comes back through id, and the update then runs on the same objects. EXPECT
        // is used because the ASSERT macros cannot stand in a function that returns a value.
        EXPECT_TRUE(AddNewPropToDB(ao, db(), id));
        EXPECT_TRUE(UpdatePropInDB(ao, db()));
        return id;
    }

    // A new empty main database.
    QString newMain(const QString& name) { return makeSchemaDb(name); }

    QString exportPF(const QString& name = QStringLiteral("out/file.qadb")) { return pf(name); }

    // Ordered by key and not by address, so a comparison also checks the sequence in which the
    // rows got their keys. Tests that don't care about the sequence sort the result first.
    QStringList addressesIn(const QString& file) { return rawQuery(file, "select Address from prTbl1 order by pr1ID"); }

    int count(const QString& file, const QString& sql) { return rawOne(file, sql).toInt(); }

    // An import works on a copy of its source in this folder. Tests expect the list to be empty
    // afterwards, whether the import succeeded or was refused.
    QStringList tempFiles() { return filesUnder(paGetTempDataFilesPath()); }
};

// The stored property as the columns compare across files: keys, loan keys
// and the person cleared.
TProperty comparable(TProperty prop) {
    prop.DR.prID1 = 0;
    prop.DR.cfPersonID = 0;
    prop.DR.cfKeywordID = 0;
    // The loan array is used from index 1. Both loans' own keys and their link to the property are
    // assigned afresh in each file, so equal data would still differ there. The property was
    // passed by value, so the caller's record keeps its keys.
    for (int n = 1; n <= 2; ++n) {
        prop.DR.cfMtgArr[n].mtID = 0;
        prop.DR.cfMtgArr[n].mtTbl1ID = 0;
    }
    return prop;
}

}  // namespace

// --- export -----------------------------------------------------------------------

TEST_F(DataFiles, ExportWritesTheChosenPropertiesWithLoansPicturesAndKeyword) {
    qint64 duplex = 0;
    ASSERT_TRUE(AddKeyword("Duplex", duplex));
    // Person 7 and the keyword are set on this property alone. The export must drop the person and
    // bring the keyword's row along, while the main database keeps both.
    const qint64 a = addProperty("1 Elm", 1, 7, duplex);
    const qint64 b = addProperty("2 Elm", 2);
    const qint64 c = addProperty("3 Elm", 3);
    addProperty("4 Elm (not chosen)", 4);
    // The two pictures differ in size, position and description, so a swapped or doubled picture
    // shows up in the joined rows below.
    addPicture(a, 0, QByteArray(3000, 'a'), "front");
    addPicture(a, 1, QByteArray(2000, 'b'), "back");
    // Sets the global option and remembers its value in one step; the check after the export
    // catches a change that was left behind.
    const bool rounding = stRoundDollars = true;

    const QString out = exportPF();
    ASSERT_TRUE(ExportPropIDsToFile({a, b, c}, out));

    EXPECT_EQ(stRoundDollars, rounding);
    // The columns come back joined by a bar: three rows, and a person sum of 0. Had the person of
    // the first property been carried over, the sum would be 7.
    EXPECT_EQ(rawOne(out, "select count(*), sum(PersonID) from prTbl1"), "3|0");
    EXPECT_EQ(addressesIn(out), (QStringList{"1 Elm", "2 Elm", "3 Elm"}));
    // Two loan rows per property and the pictures, all under the new keys.
    EXPECT_EQ(rawQuery(out, "select p.Address, count(*) from mtTbl m join prTbl1 p on p.pr1ID = m.prTbl1ID "
                            "group by p.Address order by p.Address"),
              (QStringList{"1 Elm|2", "2 Elm|2", "3 Elm|2"}));
    // Looks for loans whose property is not in the file. The join above cannot show them, since it
    // drops rows without a match.
    EXPECT_EQ(count(out, "select count(*) from mtTbl where prTbl1ID not in (select pr1ID from prTbl1)"), 0);
    EXPECT_EQ(rawQuery(out, "select p.Address, i.ImagePos, i.ImageDesc, length(i.Image) from imTbl i join prTbl1 p "
                            "on p.pr1ID = i.prTbl1ID order by i.ImagePos"),
              (QStringList{"1 Elm|0|front|3000", "1 Elm|1|back|2000"}));
    // The keyword row keeps the id it has in the main database. The join also shows that one
    // exported property alone links to it.
    EXPECT_EQ(rawQuery(out, "select k.kyID, k.kyKeyword from Keywords k join prTbl1 p on p.KeywordID = k.kyID"),
              QStringList{QStringLiteral("%1|Duplex").arg(duplex)});
    EXPECT_EQ(rawOne(out, "select DataVersion from Fixed"), "12.30");
    EXPECT_EQ(rawOne(out, "pragma integrity_check"), "ok");
    // The export builds its file in this work folder and must leave nothing there.
    EXPECT_EQ(filesUnder(paGetTempDatabasesPath()), QStringList{});
    // The main database lost nothing.
    EXPECT_EQ(count(m_path, "select count(*) from prTbl1"), 4);
    EXPECT_EQ(rawOne(m_path, QStringLiteral("select PersonID from prTbl1 where pr1ID = %1").arg(a)), "7");
}

// Two files are in the way: one at the destination, which must go, and one in the work folder that
// the export did not make, which must stay with its bytes unchanged.
TEST_F(DataFiles, ExportReplacesAnExistingFileAndKeepsOtherFilesOfTheWorkFolder) {
    const qint64 a = addProperty("1 Elm", 1);
    const QString out = exportPF("out.qadb");
    // Plain text and no database, so reading an address from this path afterwards proves that the
    // file was replaced and not added to.
    writeBytes(out, "an older export");
    ASSERT_TRUE(paCreateDir(paGetTempDatabasesPath()));
    const QString other = paGetTempDatabasesPath() + "Other.qadb";
    writeBytes(other, "someone else's");

    ASSERT_TRUE(ExportPropIDsToFile({a}, out));
    EXPECT_EQ(addressesIn(out), QStringList{"1 Elm"});
    EXPECT_EQ(fileBytes(other), QByteArray("someone else's"));
    EXPECT_EQ(filesUnder(paGetTempDatabasesPath()), QStringList{other});
}

// The failure must be reported with the destination's path, and neither a partial file nor a
// working file may remain.
TEST_F(DataFiles, AFailedExportSaysWhyAndWritesNoFile) {
    const qint64 a = addProperty("1 Elm", 1);
    // The destination's folder is a file: nothing can be written there.
    writeBytes(pf("blocked"), "x");
    const QString out = pf("blocked/out.qadb");
    EXPECT_FALSE(ExportPropIDsToFile({a}, out));
    const QStringList texts = testMessages().texts();
    // Stops the test here when no message came, because last() must not be called on an empty
    // list.
    ASSERT_FALSE(texts.isEmpty());
    // Just the start is compared; the reason that follows is left open.
    EXPECT_TRUE(
        texts.last().startsWith(QStringLiteral("The properties could not be exported to file;\"%1\".;;").arg(out)))
        << texts.last().toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_EQ(filesUnder(paGetTempDatabasesPath()), QStringList{});
}

// Covers the question before an export, the check for the template and the closing text. Scripted
// answers are button numbers counted from 1.
TEST_F(DataFiles, ExportQuestionAndDoneTexts) {
    struct Case {
        int n;
        int answer;
        bool result;
        QString help;  // the text that follows the question, if any
    };
    const QString highlighting = QStringLiteral("To highlight more than one property:;;1. Close this screen");
    // For one property, answer 2 explains how to highlight more and returns false, while answer 3
    // returns false without a further text. For three properties there is one button fewer, and
    // answer 2 simply returns false.
    const Case cases[] = {
        {1, 1, true, {}}, {1, 2, false, highlighting}, {1, 3, false, {}}, {3, 1, true, {}}, {3, 2, false, {}}};
    for (const Case& c : cases) {
        testMessages().clear();
        // The answer must be in place before the call, because ConfirmExport asks and evaluates
        // the reply within the same call.
        testMessages().answer(c.answer);
        EXPECT_EQ(ConfirmExport(c.n), c.result) << c.n << " " << c.answer;
        const auto& msgs = testMessages().messages();
        ASSERT_GE(msgs.size(), 1u);
        EXPECT_EQ(msgs[0].caption, "Export Properties");
        EXPECT_EQ(msgs[0].buttons.size(), c.n == 1 ? 4 : 3);
        EXPECT_EQ(msgs[0].buttons.last(), "Help");
        if (c.n > 1) {
            EXPECT_EQ(msgs[0].buttons[0], "Export 3 properties to a \".qadb\" file");
        }
        // Compares two truth values: a second message with the highlighting text must appear
        // exactly when the case names a help text. The size is tested first so that msgs[1] is not
        // read when there is just one message.
        EXPECT_EQ(msgs.size() > 1 && msgs[1].text.startsWith(highlighting), !c.help.isEmpty());
    }
    testMessages().clear();
    EXPECT_FALSE(ConfirmExport(0));
    EXPECT_TRUE(testMessages().has("There are no properties to export."));

    EXPECT_TRUE(ExportTemplateExists());
    // Moving the second root makes the template's path point into a folder that does not exist.
    // paGetBlankDbPF() below is evaluated after this change and so gives the path the message must
    // name.
    setFolderRoots({folder() + QStringLiteral("/Documents"), folder() + QStringLiteral("/nowhere")});
    testMessages().clear();
    EXPECT_FALSE(ExportTemplateExists());
    ASSERT_EQ(testMessages().texts().size(), 1);
    EXPECT_TRUE(testMessages().texts()[0].endsWith(QStringLiteral("\"%1\" does not exist").arg(paGetBlankDbPF())))
        << testMessages().texts()[0].toStdString();

    EXPECT_EQ(ExportDoneText(1, "/x/a.qadb"), "The property has been exported to file;\"/x/a.qadb\"");
    EXPECT_EQ(ExportDoneText(3, "/x/a.qadb"), "The properties have been exported to file;\"/x/a.qadb\"");
}

// --- import -----------------------------------------------------------------------

TEST_F(DataFiles, AnExportedFileImportsWithEveryColumnAndMapsTheKeywordByName) {
    qint64 duplex = 0;
    ASSERT_TRUE(AddKeyword("Duplex", duplex));
    const qint64 a = addProperty("1 Elm", 1, 7, duplex);
    const qint64 b = addProperty("2 Elm", 2);
    addPicture(a, 0, QByteArray(3000, 'a'), "front");
    // Both records are read now, while db() still refers to the database they were saved in;
    // newMain in the loop below moves it to another file.
    const TProperty savedA = read(a);
    const TProperty savedB = read(b);
    const QString file = exportPF();
    ASSERT_TRUE(ExportPropIDsToFile({a, b}, file));
    // Taken before the first import, so the check in the loop proves that importing the file twice
    // leaves its bytes as they were.
    const QByteArray fileSha = sha256(file);

    struct Case {
        const char* name;
        QStringList keywordsBefore;
    };
    // The first target has no keywords, so the import must add one. The second has the name in
    // other letter case and behind another keyword, so neither the file's id nor an exact
    // comparison of names would be enough to find it.
    const Case cases[] = {{"empty.qadb", {}}, {"holding.qadb", {"Other", "duplex"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = newMain(c.name);
        for (const QString& k : c.keywordsBefore)
            ASSERT_TRUE(AddKeywordNoID(k));
        testMessages().clear();
        ASSERT_TRUE(ImportPropertiesFromDbPF(file)) << testMessages().texts().join('\n').toStdString();
        EXPECT_EQ(testMessages().unscripted(), QStringList{});
        EXPECT_EQ(addressesIn(target), (QStringList{"1 Elm", "2 Elm"}));
        const QList<qint64> ids = Pr1IDsForAddress(db(), "1 Elm");
        ASSERT_EQ(ids.size(), 1);
        const TProperty gotA = read(ids[0]);
        // Keys and links differ between the files by design, so both sides pass through
        // comparable(). The person and the keyword are checked separately below.
        ExpectSameStoredProperty(comparable(gotA), comparable(savedA), "1 Elm");
        ExpectSameStoredProperty(comparable(read(Pr1IDsForAddress(db(), "2 Elm")[0])), comparable(savedB), "2 Elm");
        EXPECT_EQ(gotA.DR.cfPersonID, 0);
        // The keyword links the row of that name, the one there before or a new one.
        EXPECT_EQ(GetKeywordFromKyID(gotA.DR.cfKeywordID).toLower(), "duplex");
        // One row in both cases: "Duplex" is added to the empty target, and the existing "duplex"
        // is reused in the other. Two rows would mean that names were compared with their letter
        // case.
        EXPECT_EQ(count(target, "select count(*) from Keywords where lower(kyKeyword) = 'duplex'"), 1);
        EXPECT_EQ(count(target, QStringLiteral("select count(*) from imTbl where prTbl1ID = %1").arg(ids[0])), 1);
        // Two properties with two loans each give 4 rows.
        EXPECT_EQ(count(target, "select count(*) from mtTbl"), 4);
        EXPECT_EQ(sha256(file), fileSha);
        EXPECT_EQ(tempFiles(), QStringList{});
    }
}

// The property carries keyword id 42 but the file has no keyword row for it, so there is no name
// to map by. The link must then be cleared and not copied as a number.
TEST_F(DataFiles, AKeywordIdTheFileLacksBecomesNone) {
    const qint64 a = addProperty("1 Elm", 1, 0, 42);  // no keyword row 42 anywhere
    const QString file = exportPF();
    ASSERT_TRUE(ExportPropIDsToFile({a}, file));
    const QString target = newMain("target.qadb");
    qint64 unrelated = 0;
    // With ids counting from 1, the last of these 42 keywords gets id 42. Copying the number from
    // the file would therefore link the property to an unrelated keyword.
    for (int i = 0; i < 42; ++i)
        ASSERT_TRUE(AddKeyword(QStringLiteral("k%1").arg(i), unrelated));
    ASSERT_TRUE(ImportPropertiesFromDbPF(file));
    EXPECT_EQ(rawOne(target, "select KeywordID from prTbl1"), "0");
}

// The file holds the same address twice in different letter case. Both rows share one question,
// and its answer applies to both.
TEST_F(DataFiles, DuplicateAddressesAreAskedOnceAndPeopleMappedByName) {
    addProperty("12 Oak St", 1);
    addProperty("12 oak st", 2);
    addProperty("9 Pine", 3);
    const QString file = exportPF();
    // The lookup ignores letter case, so the first call gives the keys of both "12 Oak St" and "12
    // oak st". Three properties go into the file.
    ASSERT_TRUE(ExportPropIDsToFile(Pr1IDsForAddress(db(), "12 Oak St") + Pr1IDsForAddress(db(), "9 Pine"), file));
    // An export clears the person, so the link is written into the file directly: one person with
    // id 5, used by all three properties.
    rawExec(file, "insert into People (peID, peName) values (5, 'Ann'); update prTbl1 set PersonID = 5");

    struct Case {
        const char* name;
        QStringList mainBefore;
        int answer;  // 0: no question expected
        QStringList after;
    };
    const QString twoCopies =
        QStringLiteral("2 copies of the property address \"12 Oak St\";are already in your database.");
    // With "replace", both main copies go and both file rows come in. With "skip", both main
    // copies stay, both file rows are left out and "9 Pine" is still imported. Each of these two
    // cases therefore ends with four rows.
    const Case cases[] = {
        {"none", {"1 Birch"}, 0, {"1 Birch", "12 Oak St", "12 oak st", "9 Pine"}},
        {"replace", {"12 OAK ST", "12 Oak St", "1 Birch"}, 1, {"1 Birch", "12 Oak St", "12 oak st", "9 Pine"}},
        {"skip", {"12 OAK ST", "12 Oak St", "1 Birch"}, 2, {"1 Birch", "12 OAK ST", "12 Oak St", "9 Pine"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = newMain(QString::fromLatin1(c.name) + ".qadb");
        for (int i = 0; i < c.mainBefore.size(); ++i)
            addProperty(c.mainBefore[i], 10 + i);
        testMessages().clear();
        // An answer is scripted just where a question is expected; a question in the first case
        // would show up as unscripted.
        if (c.answer)
            testMessages().answer(c.answer);
        ASSERT_TRUE(ImportPropertiesFromDbPF(file));
        EXPECT_EQ(testMessages().unscripted(), QStringList{});
        const auto& msgs = testMessages().messages();
        const int questions = int(std::count_if(
            msgs.begin(), msgs.end(), [](const RecordedMessage& m) { return m.caption == "Duplicate Address"; }));
        EXPECT_EQ(questions, c.answer ? 1 : 0);
        if (c.answer) {
            EXPECT_TRUE(testMessages().has(twoCopies));
            EXPECT_EQ(msgs[0].buttons, (QStringList{"Replace all copies of \"12 Oak St\" with the imported property",
                                                    "Do not import \"12 Oak St\""}));
        }
        // The lists of expected addresses are in plain character order: a space sorts before a
        // digit, so "1 Birch" precedes "12", and capitals sort before small letters.
        QStringList got = addressesIn(target);
        got.sort();
        EXPECT_EQ(got, c.after);
        // One People row for the person of every imported property.
        EXPECT_EQ(rawQuery(target, "select peName from People"), QStringList{"Ann"});
        // Properties already in the target have no person, so this counts imported rows alone:
        // three normally, and just "9 Pine" when the duplicates are skipped.
        EXPECT_EQ(count(target, "select count(*) from prTbl1 where PersonID = (select peID from People)"),
                  c.answer == 2 ? 1 : 3);
    }
}

// The file is imported back into the database it came from, where exactly one copy exists. The
// wording differs from that for several copies, and the replacement must leave one row, not two.
TEST_F(DataFiles, OneMainCopyGivesTheSingleQuestion) {
    addProperty("12 Oak St", 1);
    const QString file = exportPF();
    ASSERT_TRUE(ExportPropIDsToFile(Pr1IDsForAddress(db(), "12 Oak St"), file));
    testMessages().answer(1);
    ASSERT_TRUE(ImportPropertiesFromDbPF(file));
    const auto& msgs = testMessages().messages();
    ASSERT_FALSE(msgs.empty());
    EXPECT_EQ(msgs[0].text, "The property address \"12 Oak St\";is already in your database.");
    EXPECT_EQ(msgs[0].buttons,
              (QStringList{"Replace \"12 Oak St\" with the imported property", "Do not import \"12 Oak St\""}));
    EXPECT_EQ(addressesIn(m_path), QStringList{"12 Oak St"});
}

// The version in the file decides: above the program's it is refused, below it the working copy is
// upgraded before the import. In both cases the source stays as it is.
TEST_F(DataFiles, ANewerFileIsRefusedAndAnOlderOneUpgradedInItsCopy) {
    const qint64 a = addProperty("1 Elm", 1);
    const QString newer = exportPF("newer.qadb");
    ASSERT_TRUE(ExportPropIDsToFile({a}, newer));
    // One step above the 12.30 that an export writes, which is enough to be refused.
    rawExec(newer, "update Fixed set DataVersion = '12.31'");
    int halts = 0;
    // Replaces the real halt with a counter, so the test can go on after the program would have
    // been told to stop.
    dataFileServices().haltForUpdate = [&] { ++halts; };
    const QString target = newMain("target.qadb");
    // The import fails with either answer, but across both rounds the halt may be called just
    // once.
    for (int answer : {2, 1}) {
        testMessages().clear();
        testMessages().answer(answer);
        EXPECT_FALSE(ImportPropertiesFromDbPF(newer));
        ASSERT_FALSE(testMessages().messages().empty());
        EXPECT_EQ(testMessages().messages()[0].caption, "Data Version Error");
        EXPECT_EQ(testMessages().messages()[0].text,
                  QStringLiteral("The Program Version (%1) you are using;is less than the Data Version (12.31) you "
                                 "importing;;.You must download %2 V 12.31 or higher.")
                      .arg(PgmRec.PgmVersion, PgmRec.PgmName));
        EXPECT_EQ(count(target, "select count(*) from prTbl1"), 0);
        EXPECT_EQ(tempFiles(), QStringList{});
    }
    EXPECT_EQ(halts, 1);

    // 12.18: the copy is upgraded, the source file left alone.
    const QString older = pf("older.qadb");
    std::vector<OldProperty> props{oldSampleProperty(1), oldSampleProperty(2)};
    ASSERT_EQ(writeOldDatabase(older, 1218, props), QString());
    const QByteArray olderSha = sha256(older);
    // What the same file gives when upgraded in place.
    const QString inPlace = pf("inplace.qadb");
    ASSERT_TRUE(QFile::copy(older, inPlace));
    // The expected values come from upgrading a second copy in place. It is opened as the main
    // connection because db() and read() work on that connection.
    ASSERT_TRUE(dbObj().OpenMainConnection(inPlace));
    ASSERT_TRUE(UpdateDataToPgmVersion(db(), 1218, "12.18", false).ok);
    std::vector<TProperty> upgraded;
    for (const OldProperty& old : props)
        upgraded.push_back(read(Pr1IDsForAddress(db(), old.prop.DR.cfAddress).value(0)));

    // Must follow the reads above: from here on db() means the new target and no longer the
    // upgraded copy.
    const QString target2 = newMain("target2.qadb");
    testMessages().clear();
    ASSERT_TRUE(ImportPropertiesFromDbPF(older)) << testMessages().texts().join('\n').toStdString();
    EXPECT_EQ(sha256(older), olderSha);
    EXPECT_EQ(rawOne(older, "select DataVersion from Fixed"), "12.18");
    ASSERT_EQ(count(target2, "select count(*) from prTbl1"), 2);
    for (const TProperty& expected : upgraded) {
        const QList<qint64> ids = Pr1IDsForAddress(db(), expected.DR.cfAddress);
        ASSERT_EQ(ids.size(), 1);
        ExpectSameStoredProperty(comparable(read(ids[0])), comparable(expected), expected.DR.cfAddress.toStdString());
    }
    // The converted memos are the current layout's, not the old one's.
    EXPECT_NE(rawOne(target2, "select ExpenseMemo from prTbl1 order by pr1ID limit 1"),
              expenseMemo1223Text(props[0].prop));
}

// Each bad file must give exactly one message with its own reason, and afterwards the main
// database must be unchanged and still be the one in use.
TEST_F(DataFiles, BadFilesAreRefusedAndTheMainDatabaseStaysInUse) {
    const qint64 a = addProperty("1 Elm", 1);
    const QString good = exportPF("good.qadb");
    ASSERT_TRUE(ExportPropIDsToFile({a}, good));
    const QByteArray whole = fileBytes(good);

    const QString random = pf("random.qadb");
    QByteArray noise;
    // Repeatable bytes without a database header: the first two are 13 and 151. The largest
    // product, 8191 * 7919, still fits an int.
    for (int i = 0; i < 8192; ++i)
        noise.append(char((i * 7919 + 13) % 251));
    writeBytes(random, noise);
    const QString half = pf("half.qadb");
    // The first half keeps the database header, so the file is recognised as a database and
    // reported as damaged, not as something else.
    writeBytes(half, whole.left(whole.size() / 2));
    const QString other = pf("other.qadb");
    // A sound database that has nothing to do with the program, so the reason must be the absent
    // property tables.
    rawExec(other, "create table Customers (id integer primary key, name text); insert into Customers values (1, 'x')");

    struct Case {
        QString file;
        QString start;  // the message's reason begins so
        QString end;    // and ends so
    };
    // A file that is no data file says what it is, without asking to try again.
    const QString chooseAnother = QStringLiteral(";;Choose a data file that Quorvane Analyzer exported.");
    const Case cases[] = {
        {random, QStringLiteral("\"%1\" is not a Quorvane Analyzer data file: it is no database.").arg(random),
         chooseAnother},
        {half, QStringLiteral("\"%1\" is damaged (").arg(half), kImportAgain},
        {other,
         QStringLiteral("\"%1\" is not a Quorvane Analyzer data file: it is a database without the program's "
                        "property tables.")
             .arg(other),
         chooseAnother},
    };
    const QByteArray mainSha = sha256(m_path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QByteArray sourceSha = sha256(c.file);
        testMessages().clear();
        EXPECT_FALSE(ImportPropertiesFromDbPF(c.file));
        const QStringList texts = testMessages().texts();
        ASSERT_EQ(texts.size(), 1) << texts.join('\n').toStdString();
        EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Error importing properties: ") + c.start))
            << texts[0].toStdString();
        EXPECT_TRUE(texts[0].endsWith(c.end)) << texts[0].toStdString();
        EXPECT_EQ(sha256(m_path), mainSha);
        EXPECT_EQ(sha256(c.file), sourceSha);
        EXPECT_EQ(tempFiles(), QStringList{});
        EXPECT_EQ(dbObj().main().pathFile(), m_path);
    }
    // A later save lands in the main file.
    TProperty prop = read(a);
    prop.DR.cfAddress = "1 Elm, saved later";
    ASSERT_TRUE(save(prop));
    EXPECT_EQ(addressesIn(m_path), QStringList{"1 Elm, saved later"});
}

// A single bad value refuses the whole file, including its good properties. The message must name
// the property and the column, or the foreign object for the trigger case.
TEST_F(DataFiles, AValueNoReadCanTakeWholeRefusesTheFileWithOneMessageNamingPropertyAndField) {
    for (const char* address : {"1 Elm", "2 Oak", "3 Ash"})
        addProperty(address, int(address[0]));
    const QString good = exportPF("good.qadb");
    ASSERT_TRUE(ExportPropIDsToFile(Pr1IDsForAddress(db(), "1 Elm") + Pr1IDsForAddress(db(), "2 Oak") +
                                        Pr1IDsForAddress(db(), "3 Ash"),
                                    good));
    const QString older = pf("older-source.qadb");
    std::vector<OldProperty> props{oldSampleProperty(1), oldSampleProperty(2)};
    ASSERT_EQ(writeOldDatabase(older, 1218, props), QString());
    const QString oldAddress = props[1].prop.DR.cfAddress;

    struct Case {
        const char* name;
        QString source;
        QString change;
        QString told;  // after "<file> "
    };
    const QString oak = QStringLiteral("cannot be imported: the property \"2 Oak\": ");
    // Some of the values are built in SQL. FF and FE never occur in UTF-8, so that memo is
    // unreadable. hex() writes two digits for each of 600000 zero bytes, which gives the 1200000
    // characters named in the message. The older file shows that a value is also checked when an
    // upgrade is involved.
    const Case cases[] = {
        {"type", good, "update prTbl1 set AnalysisType = 42 where Address = '2 Oak'",
         oak + "AnalysisType holds 42, which is no analysis type of this program."},
        {"every type", good, "update prTbl1 set AnalysisType = 10 where Address = '2 Oak'",
         oak + "AnalysisType holds 10, which is no analysis type of this program."},
        {"lease", good, "update prTbl1 set LeaseType = 9 where Address = '2 Oak'",
         oak + "LeaseType holds 9, which is no choice of this program."},
        {"loan type", good,
         "update mtTbl set MtgType = 77 where prTbl1ID = (select pr1ID from prTbl1 where Address = '2 Oak')",
         oak + "MtgType holds 77, which is no choice of this program."},
        {"not utf-8", good, "update prTbl1 set PrivateNotesMemo = cast(x'41FF42FE' as text) where Address = '2 Oak'",
         oak + "PrivateNotesMemo holds no readable text."},
        {"long memo", good,
         "update prTbl1 set PrivateNotesMemo = replace(hex(zeroblob(600000)), '0', 'a') where Address = '2 Oak'",
         oak + "PrivateNotesMemo holds 1200000 characters, more than the 100000 a memo keeps."},
        {"older file", older,
         QStringLiteral("update prTbl1 set AnalysisType = 42 where Address = '%1'").arg(oldAddress),
         QStringLiteral("cannot be imported: the property \"%1\": AnalysisType holds 42, which is no analysis type "
                        "of this program.")
             .arg(oldAddress)},
        {"trigger", good, "create trigger spread after insert on prTbl1 begin select 1; end",
         "holds what no Quorvane Analyzer data file has: trigger \"spread\"."},
    };
    const QString target = newMain("target.qadb");
    // One target serves all cases, so its hash must still match after each of them.
    const QByteArray before = sha256(target);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = pf(QStringLiteral("hostile-%1.qadb").arg(c.name));
        // Each case changes its own copy, so changes do not pile up and the good file stays usable
        // for the last import.
        ASSERT_TRUE(QFile::copy(c.source, file));
        rawExec(file, c.change);
        testMessages().clear();
        EXPECT_FALSE(ImportPropertiesFromDbPF(file));
        // The whole list is compared, so a second message, or one with other wording, fails the
        // case.
        EXPECT_EQ(testMessages().texts(),
                  QStringList{"Error importing properties: \"" + file + "\" " + c.told + kImportAgain});
        EXPECT_EQ(sha256(target), before);
        EXPECT_EQ(tempFiles(), QStringList{});
    }
    // The untouched file goes in whole.
    testMessages().clear();
    EXPECT_TRUE(ImportPropertiesFromDbPF(good)) << testMessages().texts().join('\n').toStdString();
    EXPECT_EQ(addressesIn(target), (QStringList{"1 Elm", "2 Oak", "3 Ash"}));
}

TEST_F(DataFiles, TypesStillUnderConstructionAreToldOncePerImport) {
    const char* addresses[] = {"6 Six", "7 Seven", "8 Eight", "9 Nine"};
    QList<qint64> ids;
    for (const char* address : addresses) {
        addProperty(address, int(address[0]));
        ids << Pr1IDsForAddress(db(), address);
    }
    const QString file = exportPF();
    ASSERT_TRUE(ExportPropIDsToFile(ids, file));
    // Numbers the rows from the lowest key: offsets 0 to 3 give the types 6 to 9. This relies on
    // consecutive keys, which the next line confirms.
    rawExec(file, "update prTbl1 set AnalysisType = 6 + (pr1ID - (select min(pr1ID) from prTbl1)) % 4");
    ASSERT_EQ(rawQuery(file, "select group_concat(AnalysisType) from prTbl1"), QStringList{"6,7,8,9"});
    const QString target = newMain("target.qadb");
    testMessages().clear();
    EXPECT_TRUE(ImportPropertiesFromDbPF(file)) << testMessages().texts().join('\n').toStdString();
    EXPECT_EQ(addressesIn(target), (QStringList{"6 Six", "7 Seven", "8 Eight", "9 Nine"}));
    // Nothing is projected from the price these types do not have; each
    // row's save tells its type once.
    EXPECT_EQ(testMessages().texts(), (QStringList{"Error: SavePrice: invalid cfAnalType = cfRefinance",
                                                   "Error: SavePrice: invalid cfAnalType = cfRentVsBuy",
                                                   "Error: SavePrice: invalid cfAnalType = cfStayVsBuy",
                                                   "Error: SavePrice: invalid cfAnalType = cfSpecHome"}))
        << testMessages().texts().join('\n').toStdString();
}

// The import is one unit: when the third of four properties fails, the two before it must be taken
// back as well.
TEST_F(DataFiles, AFailureOnAnyPropertyImportsNone) {
    for (const char* address : {"A", "B", "C", "D"})
        addProperty(address, int(address[0]));
    const QString file = exportPF();
    QList<qint64> ids;
    for (const char* address : {"A", "B", "C", "D"})
        ids << Pr1IDsForAddress(db(), address);
    ASSERT_TRUE(ExportPropIDsToFile(ids, file));
    const QString target = newMain("target.qadb");
    // A row that was there before, to show that undoing the import does not touch existing data.
    addProperty("Z", 99);
    // Makes the database itself refuse one address during the import, a failure that checking the
    // file beforehand cannot find.
    rawExec(target, "create trigger refuseC before insert on prTbl1 when new.Address = 'C' "
                    "begin select raise(abort, 'refused'); end");
    // Taken after the trigger is created, because creating it changes the file.
    const QByteArray before = sha256(target);

    EXPECT_FALSE(ImportPropertiesFromDbPF(file));
    const QStringList texts = testMessages().texts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.last().startsWith("Error importing properties: the property \"C\" could not be added"))
        << texts.last().toStdString();
    EXPECT_TRUE(texts.last().endsWith(kImportAgain));
    EXPECT_EQ(addressesIn(target), QStringList{"Z"});
    // Stronger than the address list: loans, keywords or other rows left from A and B would change
    // the hash as well.
    EXPECT_EQ(sha256(target), before);
    EXPECT_EQ(tempFiles(), QStringList{});
}

// --- samples ----------------------------------------------------------------------

TEST_F(DataFiles, SampleImportAsksBeforeReplacingPropertiesAtTheSampleAddresses) {
    const QString samples = pf("SampleProperties.qadb");
    ASSERT_TRUE(QFile::copy(installedSamples(), samples));
    const int sampleCount = count(samples, "select count(*) from prTbl1");
    // One property per sample address. The later counts rely on this, because replacing by address
    // then leaves exactly one set.
    ASSERT_EQ(sampleCount, SamplePropAddresses().size());

    // An empty database asks nothing.
    ASSERT_TRUE(ImportSampleDataFile(samples));
    EXPECT_EQ(testMessages().messages().size(), 0u);
    EXPECT_EQ(count(m_path, "select count(*) from prTbl1"), sampleCount);

    // Again: the question names the sample-address properties; "Replace them" leaves one set.
    testMessages().answer(1);
    ASSERT_TRUE(ImportSampleDataFile(samples));
    ASSERT_EQ(testMessages().messages().size(), 1u);
    const RecordedMessage& q = testMessages().messages()[0];
    EXPECT_EQ(q.caption, "Import Sample Properties");
    EXPECT_EQ(q.text,
              QStringLiteral("Importing the sample properties replaces %1 properties;at the sample addresses in "
                             "your database.")
                  .arg(sampleCount));
    EXPECT_EQ(q.buttons, (QStringList{"Replace them", "&Cancel"}));
    // The same number as after the first import: the old set was removed and not doubled.
    EXPECT_EQ(count(m_path, "select count(*) from prTbl1"), sampleCount);

    // A database of the user's own with one property at a sample address and one of the older set.
    const QString own = newMain("own.qadb");
    addProperty("100 Aspen (Single-family)", 1);
    addProperty("My own", 2);
    // Taken after both properties are saved, so it covers exactly what cancelling has to leave
    // alone.
    const QByteArray before = sha256(own);
    testMessages().clear();
    // The second button is Cancel: the call returns false and the database keeps its bytes.
    testMessages().answer(2);
    EXPECT_FALSE(ImportSampleDataFile(samples));
    EXPECT_TRUE(testMessages().has(
        "Importing the sample properties replaces 1 properties;at the sample addresses in your database."));
    EXPECT_EQ(sha256(own), before);
    // Consent given by the caller: no question, the property replaced.
    testMessages().clear();
    ASSERT_TRUE(ImportSampleDataFile(samples, true));
    EXPECT_EQ(testMessages().messages().size(), 0u);
    // The property at the sample address gives way to the imported one, and "My own" adds the one
    // beyond the sample count.
    EXPECT_EQ(count(own, "select count(*) from prTbl1"), sampleCount + 1);
    EXPECT_EQ(Pr1IDsForAddress(db(), "My own").size(), 1);

    testMessages().clear();
    // A path that does not exist is reported with its full name and the call returns false.
    EXPECT_FALSE(ImportSampleDataFile(pf("missing/SampleProperties.qadb")));
    EXPECT_TRUE(testMessages().has(
        QStringLiteral("cfImport, Sample Props File \"%1\" does not exist").arg(pf("missing/SampleProperties.qadb"))));
}
