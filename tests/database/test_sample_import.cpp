// The sample properties: the file qa-dbgen writes from its text source, and
// their import into a database that holds no property yet.
#include "common/cmdline.h"
#include "common/files/folders.h"
#include "common/math/numeric.h"
#include "common/program_records.h"
#include "common/services.h"
#include "database/db_obj.h"
#include "database/prop_read.h"
#include "database/prop_write.h"
#include "database/sample_import.h"
#include "model/analysis_bundles.h"
#include "model/calendar.h"
#include "model/property.h"
#include "tests/database/schema_test_support.h"
#include "tests/support/recording_messages.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <array>
#include <map>

#include <gtest/gtest.h>

namespace {

// Listed in the order in which the samples are written, since the tests compare it with rows
// sorted by pr1ID. Its length also gives the expected number of loan rows, so a new sample in the
// source needs an entry here.
const QStringList kSampleAddresses{
    "100 Aspen (Single-family)",          "150 Aspen (Cash Purchase)",    "200 Birch (Multi-family)",
    "300 Canyon Rd (Commercial)",         "400 Ridge Way (Discounted Purchase)", "500 Ranch Circle (Fix/Flip)",
    "550 Main Street (Quick)",            "600 Lakeview (Portfolio)",     "650 Lakeview (Cash Purchase)"};

// Both directories are string literals set by the build and are joined to the rest at compile
// time; the tests read the built samples in place.
QString installedSamples() { return QStringLiteral(QA_BINARY_DIR "/share/QuorvaneAnalyzer/SampleProperties.qadb"); }
QString sampleSource() { return QStringLiteral(QA_SOURCE_DIR "/resources/samples/SampleProperties.ini"); }

// Returns the exit code with the error output, which callers stream into their failure text. A
// tool that runs longer than two minutes is recorded as a failure, but the function still returns,
// since an ASSERT cannot be used in a function that returns a value.
std::pair<int, QString> runTool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(QA_BINARY_DIR "/database/tools/qa-dbgen"), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
}

// Serves to show that a file kept its exact bytes. A file that cannot be opened yields an empty
// array instead of a hash.
QByteArray sha256(const QString& pf) {
    QFile f(pf);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// Each row's stored results equal a fresh projection of the property read back.
void expectStoredResultsOfAFreshProjection(const QString& pf) {
    SqliteDb db;
    ASSERT_TRUE(db.open(pf, DbOpenMode::OpenExisting));
    int nonZero = 0;
    // rawQuery joins the columns of a row with a bar, so the parts are f[0] for the key and f[1]
    // to f[3] for the three results.
    for (const QString& line : rawQuery(pf, "select pr1ID, IRRActual, NPVActual, CapRateActual from prTbl1")) {
        const QStringList f = line.split('|');
        TProperty prop;
        ASSERT_TRUE(GetPropFromDB(prop, db, f[0].toLongLong()));
        // The projection runs on the property as read back, so a value lost in writing or reading
        // shows up as a difference in the results. Rates are compared to 1e-9, while the NPV, an
        // amount of money, gets the wider 1e-6.
        THeadlineResults r;
        ASSERT_TRUE(CalcStoredResults(prop, r)) << prop.DR.cfAddress.toStdString();
        EXPECT_NEAR(f[1].toDouble(), r.IRR, 1e-9) << prop.DR.cfAddress.toStdString();
        EXPECT_NEAR(f[2].toDouble(), r.NPV, 1e-6) << prop.DR.cfAddress.toStdString();
        EXPECT_NEAR(f[3].toDouble(), r.CapRate, 1e-9) << prop.DR.cfAddress.toStdString();
        if (f[1].toDouble() != 0)
            ++nonZero;
    }
    // Guards against a hollow pass: if stored and fresh results were all zero, every comparison
    // above would hold.
    EXPECT_GE(nonZero, 5);
}

// Both loan rows, numbered 1 and 2, of every property of the file, and no
// other row: twice as many rows as properties.
void expectTwoLoanRowsPerProperty(const QString& pf) {
    const int props = rawOne(pf, "select count(*) from prTbl1").toInt();
    // An empty file would satisfy the count below with twice zero, so it is ruled out first.
    ASSERT_GT(props, 0);
    // The total catches loan rows that belong to no property, which the query by property below
    // cannot see.
    EXPECT_EQ(rawOne(pf, "select count(*) from mtTbl").toInt(), 2 * props);
    // The inner select sorts the loan numbers before they are joined, so a correct property gives
    // '1,2'. A property without loans gives NULL, and "is not" still reports it, where "<>" would
    // drop it. The failure text lists the addresses concerned.
    EXPECT_EQ(rawQuery(pf, "select p.Address from prTbl1 p where (select group_concat(MtgNumber) from "
                           "(select MtgNumber from mtTbl m where m.prTbl1ID = p.pr1ID order by MtgNumber)) "
                           "is not '1,2'"),
              QStringList{});
}

// Number, type, interest and entered loan amount of each loan row of the property at address.
QStringList loanRows(const QString& pf, const QString& address) {
    // The address goes into the SQL text as it is, within single quotes, so it must not contain a
    // quote itself. A result such as "2|0|8.0|48000.0" reads as loan 2, type 0, 8 percent, 48000
    // entered.
    return rawQuery(pf, QStringLiteral("select m.MtgNumber, m.MtgType, m.MtgInterestPct, m.MtgLoanAmountNotInclude "
                                       "from mtTbl m join prTbl1 p on p.pr1ID = m.prTbl1ID where p.Address = '%1' "
                                       "order by m.MtgNumber")
                            .arg(address));
}

class SampleImport : public SchemaDbTest {
protected:
    // Each test works on its own copy of the samples, because some of them alter the file before
    // the import; the installed file must stay as built for the others. The base class has to be
    // set up first, as pf and makeSchemaDb come from it.
    void SetUp() override {
        SchemaDbTest::SetUp();
        samples = pf("SampleProperties.qadb");
        ASSERT_TRUE(QFile::copy(installedSamples(), samples)) << installedSamples().toStdString();
        mainPF = makeSchemaDb("DB1.qadb");
    }
    void TearDown() override {
        SchemaDbTest::TearDown();
    }
    QString samples;
    QString mainPF;
    TProperty prop;
    // Points at the prop member above; the other five objects stay null, so the import has to get
    // by with the property alone.
    TAllObj ao{&prop, nullptr, nullptr, nullptr, nullptr, nullptr};
};

}  // namespace

TEST(SampleFile, TheToolWritesTheSamplesThroughThePersistenceLayer) {
    QTemporaryDir dir;
    const QString target = dir.filePath("SampleProperties.qadb");
    auto [rc, err] = runTool({"samples", sampleSource(), target});
    ASSERT_EQ(rc, 0) << err.toStdString();
    // The command line tool ends each line with a line feed, which is why the expected texts here
    // have one and those from rawQuery do not.
    EXPECT_EQ(sqliteCli(target, "pragma integrity_check"), "ok\n");
    EXPECT_EQ(sqliteCli(target, "select DataVersion from Fixed"), "12.30\n");
    EXPECT_EQ(rawQuery(target, "select Address from prTbl1 order by pr1ID"), kSampleAddresses);
    // The counts add up to the nine samples: 4 + 2 + 1 + 1 + 1.
    EXPECT_EQ(rawQuery(target, "select AnalysisType, count(*) from prTbl1 group by AnalysisType"),
              (QStringList{"0|4", "2|2", "3|1", "4|1", "11|1"}));
    // Every property has its two loan rows, the ones the source leaves out
    // as "No Loan" (type 11): a cash purchase both, a one-loan purchase its second.
    expectTwoLoanRowsPerProperty(target);
    EXPECT_EQ(loanRows(target, "200 Birch (Multi-family)"), (QStringList{"1|0|6.75|0.0", "2|0|8.0|48000.0"}));
    EXPECT_EQ(loanRows(target, "150 Aspen (Cash Purchase)"), (QStringList{"1|11|0.0|0.0", "2|11|0.0|0.0"}));
    EXPECT_EQ(loanRows(target, "100 Aspen (Single-family)"), (QStringList{"1|0|6.5|0.0", "2|11|0.0|0.0"}));
    // Main pictures drawn by the tool, stored as JPEG.
    const QStringList pictures = rawQuery(target, "select ImagePos, hex(substr(Image, 1, 3)) from imTbl");
    // FFD8FF are the bytes with which a JPEG file starts. Two properties have a picture, each at
    // position 0.
    EXPECT_EQ(pictures, (QStringList{"0|FFD8FF", "0|FFD8FF"}));
    SqliteDb db;
    ASSERT_TRUE(db.open(target, DbOpenMode::OpenExisting));
    SqlStatement st(db, SqlText("select Image from imTbl"));
    ASSERT_TRUE(st.next());
    QImage image;
    // Decoding the whole picture goes further than the check of its first bytes, as a truncated
    // image would pass that one.
    EXPECT_TRUE(image.loadFromData(sqlToBytes(st.fieldValue(0))));
    EXPECT_EQ(image.size(), QSize(480, 320));
    // SQLite does not fully close a connection that still has an open statement, so the statement
    // is ended before the connection.
    st.finalize();
    db.close();
    expectStoredResultsOfAFreshProjection(target);

    // The build installs the same samples where the program looks for them.
    EXPECT_EQ(rawQuery(installedSamples(), "select Address from prTbl1 order by pr1ID"), kSampleAddresses);
}

TEST(SampleFile, TheInstalledSamplesHoldBothLoanRowsOfEveryProperty) {
    const QString installed = installedSamples();
    ASSERT_TRUE(QFileInfo::exists(installed)) << installed.toStdString();
    expectTwoLoanRowsPerProperty(installed);
    // With nine samples this means 18 loan rows.
    EXPECT_EQ(rawOne(installed, "select count(*) from mtTbl").toInt(), 2 * int(kSampleAddresses.size()));
    // Each loan reads back as the source gives it, the unnamed ones as "No Loan".
    SqliteDb db;
    ASSERT_TRUE(db.open(installed, DbOpenMode::OpenExisting));
    for (const QString& line : rawQuery(installed, "select pr1ID from prTbl1 order by pr1ID")) {
        TProperty prop;
        ASSERT_TRUE(GetPropFromDB(prop, db, line.toLongLong()));
        SCOPED_TRACE(prop.DR.cfAddress.toStdString());
        // The loan array is used from 1, and each entry must carry its own index as its number.
        // The key must not be 0, which ties the loan to a stored row.
        for (int n = 1; n <= 2; ++n) {
            EXPECT_EQ(prop.DR.cfMtgArr[n].MtgNum, n);
            EXPECT_NE(prop.DR.cfMtgArr[n].mtID, 0);
        }
    }
}

TEST(SampleFile, ABadSourceLeavesTheTargetAsItWas) {
    QTemporaryDir dir;
    const QString target = dir.filePath("SampleProperties.qadb");
    // The target exists beforehand with bytes that no run of the tool would write, so any touch on
    // it is noticed.
    writeBytes(target, "old samples");
    struct Case {
        QByteArray source;
        const char* error;
    };
    // Each source breaks one rule: an unknown property column, an unknown loan column, an unknown
    // picture, a loan number that contradicts its prefix, and defaults without any property. The
    // text expected beside it must name the offending part.
    const Case cases[] = {
        {"[1 Elm]\nAddress=1 Elm\nNoSuchColumn=3\n", "NoSuchColumn: no such property column"},
        {"[1 Elm]\nAddress=1 Elm\nLoan1.MtgRate=3\n", "Loan1.MtgRate: no such loan column"},
        {"[1 Elm]\nAddress=1 Elm\nPicture=castle\n", "no picture \"castle\""},
        {"[1 Elm]\nAddress=1 Elm\nLoan2.MtgNumber=1\nLoan2.MtgType=0\n",
         "[1 Elm] Loan2.MtgNumber=1: loan 2 is numbered 2"},
        {"[Defaults]\nLand=20\n", "no property in"},
    };
    for (const Case& c : cases) {
        const QString source = dir.filePath("source.ini");
        // The same source path is overwritten in each round, so the number of files in the folder
        // does not grow with the cases.
        writeBytes(source, c.source);
        auto [rc, err] = runTool({"samples", source, target});
        EXPECT_EQ(rc, 1) << c.error;
        EXPECT_TRUE(err.contains(QString::fromLatin1(c.error))) << err.toStdString();
        EXPECT_EQ(fileBytes(target), QByteArray("old samples"));
        // The two files are the source and the target; a third would be a half-written database
        // left behind by the failed run.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }
    // A source that does not exist must also end with code 1 and leave the target alone.
    auto [rc, err] = runTool({"samples", dir.filePath("missing.ini"), target});
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(fileBytes(target), QByteArray("old samples"));
}

TEST_F(SampleImport, AnEmptyDatabaseGetsEverySampleWithItsLoansAndPictures) {
    // Taken before the import, so that the comparison at the end covers everything the import does
    // with the file.
    const QByteArray before = sha256(samples);
    // Both globals are set to known values here, so that the checks after the import can tell
    // whether it left them as it found them.
    stRoundDollars = false;
    TprVars.SelectedAnalType = TcfAnalType::cfRefinance;

    ASSERT_TRUE(ImportSampleFile(ao, samples));
    EXPECT_EQ(rawQuery(mainPF, "select Address from prTbl1 order by pr1ID"), kSampleAddresses);
    EXPECT_EQ(rawOne(mainPF, "select count(*) from mtTbl"), rawOne(samples, "select count(*) from mtTbl"));
    // Loans are matched by address and number because the row keys of the two files need not
    // agree.
    EXPECT_EQ(rawQuery(mainPF, "select p.Address, m.MtgNumber, m.MtgInterestPct from mtTbl m join prTbl1 p on "
                               "p.pr1ID = m.prTbl1ID order by p.Address, m.MtgNumber"),
              rawQuery(samples, "select p.Address, m.MtgNumber, m.MtgInterestPct from mtTbl m join prTbl1 p on "
                                "p.pr1ID = m.prTbl1ID order by p.Address, m.MtgNumber"));
    // Comparing the length of the picture data is enough to notice a picture that was dropped or
    // cut short.
    EXPECT_EQ(rawQuery(mainPF, "select p.Address, i.ImagePos, length(i.Image) from imTbl i join prTbl1 p on "
                               "p.pr1ID = i.prTbl1ID order by p.Address"),
              rawQuery(samples, "select p.Address, i.ImagePos, length(i.Image) from imTbl i join prTbl1 p on "
                                "p.pr1ID = i.prTbl1ID order by p.Address"));
    // People and keywords are separate tables, so a number carried over from the sample file would
    // point to nothing, or to the wrong row, in this database.
    EXPECT_EQ(rawOne(mainPF, "select count(*) from prTbl1 where PersonID <> 0 or KeywordID <> 0"), "0");
    // The rounding option and the selected type are put back; the sample file is untouched.
    EXPECT_FALSE(stRoundDollars);
    EXPECT_EQ(TprVars.SelectedAnalType, TcfAnalType::cfRefinance);
    EXPECT_EQ(sha256(samples), before);
    // The import must not leave the temporary connection open.
    EXPECT_FALSE(dbObj().temp().isOpen());
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join("\n").toStdString();
    // The main connection is closed first, because the helper opens the same file through a
    // connection of its own.
    dbObj().CloseMainConnection();
    expectStoredResultsOfAFreshProjection(mainPF);
}

// The loans of each property of the file as the program reads them, keyed
// by address, without the row keys.
std::map<QString, std::array<TMortgage, 2>> loansAsRead(const QString& pf) {
    std::map<QString, std::array<TMortgage, 2>> out;
    SqliteDb db;
    // EXPECT is used here since the function returns a value. On a failed open the reads that
    // follow fail as well and are recorded one by one.
    EXPECT_TRUE(db.open(pf, DbOpenMode::OpenExisting));
    for (const QString& line : rawQuery(pf, "select pr1ID from prTbl1")) {
        TProperty prop;
        EXPECT_TRUE(GetPropFromDB(prop, db, line.toLongLong()));
        // Indexing the map creates the entry for this address, and the reference fills it in
        // place.
        std::array<TMortgage, 2>& loans = out[prop.DR.cfAddress];
        for (int n = 1; n <= 2; ++n) {
            loans[size_t(n - 1)] = prop.DR.cfMtgArr[n];
            // Keys differ from file to file, so they are set to 0 to let == compare the loan terms
            // alone. The number goes as well, being already given by the place in the array: loan
            // 1 at index 0, loan 2 at index 1.
            loans[size_t(n - 1)].mtID = loans[size_t(n - 1)].mtTbl1ID = loans[size_t(n - 1)].MtgNum = 0;
        }
    }
    return out;
}

// A file that lacks loan rows (an older generator wrote only the loans its
// source named) is taken as the reader takes it: a missing row is "No Loan".
// The import writes both rows of every property, and none that the reader
// never reads.
TEST_F(SampleImport, AFileLackingLoanRowsGivesEveryPropertyBothRows) {
    // Three kinds of damage: both loans of one property are removed, the second loan of another,
    // and a third property gets a loan numbered 3.
    rawExec(samples, "delete from mtTbl where prTbl1ID = (select pr1ID from prTbl1 where Address = "
                     "'150 Aspen (Cash Purchase)')");
    rawExec(samples, "delete from mtTbl where MtgNumber = 2 and prTbl1ID = (select pr1ID from prTbl1 where Address = "
                     "'100 Aspen (Single-family)')");
    rawExec(samples, "insert into mtTbl (prTbl1ID, MtgNumber, MtgType, MtgInterestPct) select pr1ID, 3, 0, 9 from "
                     "prTbl1 where Address = '200 Birch (Multi-family)'");
    // 18 rows less 2, less 1, plus 1 make 16; this confirms that each statement above hit the rows
    // it was meant for.
    ASSERT_EQ(rawOne(samples, "select count(*) from mtTbl"), "16");
    // Read after the damage and before the import, so it holds what the reader makes of the
    // missing rows.
    const auto expected = loansAsRead(samples);

    ASSERT_TRUE(ImportSampleFile(ao, samples));
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join("\n").toStdString();
    dbObj().CloseMainConnection();
    expectTwoLoanRowsPerProperty(mainPF);
    EXPECT_EQ(rawOne(mainPF, "select count(*) from mtTbl where MtgNumber = 3"), "0");
    EXPECT_EQ(loanRows(mainPF, "150 Aspen (Cash Purchase)"), (QStringList{"1|11|0.0|0.0", "2|11|0.0|0.0"}));
    const auto imported = loansAsRead(mainPF);
    ASSERT_EQ(imported.size(), expected.size());
    for (const auto& [address, loans] : expected) {
        SCOPED_TRACE(address.toStdString());
        // Checked before at() is called, which would throw on an unknown address and end the test
        // without naming it.
        ASSERT_EQ(imported.count(address), 1u);
        EXPECT_TRUE(imported.at(address)[0] == loans[0]);
        EXPECT_TRUE(imported.at(address)[1] == loans[1]);
    }
    expectStoredResultsOfAFreshProjection(mainPF);
}

TEST_F(SampleImport, OnlyAnEmptyDatabaseGetsThem) {
    ASSERT_TRUE(ImportSampleFile(ao, samples));
    // Keys and adding times are included, so rows that were deleted and imported again would
    // differ even with the same addresses.
    const QStringList first = rawQuery(mainPF, "select pr1ID, Address, WhenAdded from prTbl1");
    // The first import filled the database, so this one must refuse and add no duplicates.
    EXPECT_FALSE(ImportSampleFile(ao, samples));
    EXPECT_EQ(rawQuery(mainPF, "select pr1ID, Address, WhenAdded from prTbl1"), first);
}

TEST_F(SampleImport, AMissingNewerOrReadOnlyCaseImportsNothing) {
    // A missing file.
    const QString missing = pf("gone/SampleProperties.qadb");
    EXPECT_FALSE(ImportSampleFile(ao, missing));
    EXPECT_EQ(testMessages().texts(),
              QStringList{QStringLiteral("cfImport, Sample Props File \"%1\" does not exist").arg(missing)});

    // ShowImportPF: the path-file first.
    testMessages().clear();
    // The parameter stays in force until it is set again, which is why the list is emptied before
    // the next case.
    sySetParams({"showimportpf"});
    EXPECT_FALSE(ImportSampleFile(ao, missing));
    // Two texts are expected: the path shown because of the parameter, followed by the one about
    // the missing file.
    ASSERT_EQ(testMessages().texts().size(), 2);
    EXPECT_EQ(testMessages().texts()[0], "Import SourceDbPF = " + missing);

    // A newer data version is refused and the file left as it was.
    sySetParams({});
    testMessages().clear();
    // One step above the 12.30 that the samples carry, the smallest difference that must be
    // refused.
    rawExec(samples, "update Fixed set DataVersion = '12.31'");
    // The hash is taken after the update, as the update itself changes the file.
    const QByteArray newer = sha256(samples);
    EXPECT_FALSE(ImportSampleFile(ao, samples));
    // Checked first because back() on an empty list is undefined.
    ASSERT_FALSE(testMessages().messages().empty());
    EXPECT_EQ(testMessages().messages().back().caption, QStringLiteral("Data Version Error"));
    EXPECT_EQ(sha256(samples), newer);

    // A main connection marked read-only takes nothing.
    rawExec(samples, "update Fixed set DataVersion = '12.30'");
    dbObj().main().setReadOnlyMarked(true);
    EXPECT_FALSE(ImportSampleFile(ao, samples));
    dbObj().main().setReadOnlyMarked(false);
    // All the attempts of this test went to the same main database, so this count covers each of
    // them.
    EXPECT_EQ(rawOne(mainPF, "select count(*) from prTbl1"), "0");
}
