// The database doctor on real files: the structural part (indexes dropped and
// made again, missing tables and columns created), the recomputation of the
// stored results, and one run as one change that a failure rolls back whole.
#include "common/cmdline.h"
#include "common/files/folders.h"
#include "common/math/numeric.h"
#include "common/program_records.h"
#include "database/db_obj.h"
#include "database/db_services.h"
#include "database/doctor.h"
#include "database/prop_read.h"
#include "database/prop_rows.h"
#include "database/prop_write.h"
#include "database/schema_defs.h"
#include "model/analysis_bundles.h"
#include "model/mortgage_amounts.h"
#include "tests/database/schema_test_support.h"
#include "tests/model/reference_properties.h"
#include "tests/support/recording_messages.h"

#include <QDir>
#include <QFile>

#include "tests/support/test_child.h"

#include "common/services.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kResultCols = "IRRActual, MIRRActual, NPVActual, CapRateActual, GRMActual, CashFlowActual, CashOnCashActual";

class Doctor : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        m_path = makeSchemaDb();
        m_savedPF = DataRec.DatabasePF;
        DataRec.DatabasePF = m_path;
        dbServices().reloadPropList = [this] { ++m_reloads; };
        QDir().mkpath(paGetTempDataFilesPath());
    }
    void TearDown() override {
        DataRec.DatabasePF = m_savedPF;
        QFile::remove(flagFile());
        SchemaDbTest::TearDown();
    }
    SqliteDb& db() { return DM().MainConnection; }
    static QString flagFile() { return paGetTempDataFilesPath() + "AppException.flg"; }
    void writeFlag() {
        QFile f(flagFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A property of its own price; two loans when asked.
    qint64 addProperty(int i, bool twoLoans = true) {
        TProperty p = referenceR1();
        p.DR.cfAddress = QStringLiteral("%1 Oak St").arg(i);
        p.DR.cfBuyerPrice = 150000 + 5000 * i;
        if (twoLoans) {
            TMortgage& m2 = fixedLoan(p.DR, 2, 7, 15);
            m2.MtgDownPmtPct = 0;
            PutMtgLoanAmountNotInclude(m2, 10000 + 100 * i);
        }
        TAllObj ao(&p, nullptr, nullptr, nullptr, nullptr, nullptr);
        qint64 key = 0;
        EXPECT_TRUE(AddNewPropToDB(ao, db(), key));
        EXPECT_TRUE(UpdatePropInDB(ao, db()));  // the loans too
        return key;
    }
    QStringList indexNames() {
        return rawQuery(m_path, "select name from sqlite_master where type='index' order by name collate nocase");
    }
    QStringList schemaIndexNames() {
        QStringList names;
        for (const TdbTableDef* def : kSchemaTables)
            for (const auto& ix : def->IndexDefArr) names << ix.name();
        return names;
    }
    QStringList results() { return rawQuery(m_path, "select pr1ID, " + kResultCols + " from prTbl1 order by pr1ID"); }

    QString m_path;
    QString m_savedPF;
    int m_reloads = 0;
};

TEST_F(Doctor, DropsAndRemakesTheSchemaIndexesAndKeepsAutoIndex0Names) {
    rawExec(m_path, "create index \"AutoIndex0x\" on prTbl1 (Address)");
    // IrrInd over another column: made again, it is the schema's once more.
    rawExec(m_path, "drop index IrrInd; create index IrrInd on prTbl1 (PropDesc); create index Extra on mtTbl (MtgNumber)");
    db().close();  // the doctor opens the database of DataRec itself
    writeFlag();

    ASSERT_TRUE(drRunDoctor());
    EXPECT_TRUE(TablesAndIndexesChecked);
    QStringList want = schemaIndexNames() << "AutoIndex0x";
    want.sort(Qt::CaseInsensitive);
    EXPECT_EQ(indexNames(), want);
    EXPECT_EQ(rawOne(m_path, "select sql from sqlite_master where name='IrrInd'"),
              "CREATE INDEX \"IrrInd\" ON \"prTbl1\" (\"IRRActual\" DESC)");
    EXPECT_FALSE(QFile::exists(flagFile()));
    // No flag file before: still none after, and no message either way.
    ASSERT_TRUE(drRunDoctor());
    EXPECT_FALSE(QFile::exists(flagFile()));
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join('\n').toStdString();
}

TEST_F(Doctor, RawDoctorDropsNothingButStillCreatesWhatIsMissing) {
    rawExec(m_path, "drop index IrrInd; create index IrrInd on prTbl1 (PropDesc); create index Extra on mtTbl (MtgNumber);"
                    "drop index DescInd; drop table Keywords");
    sySetParams({"rawdoctor"});
    ASSERT_TRUE(drRunDoctor());
    EXPECT_EQ(rawOne(m_path, "select sql from sqlite_master where name='IrrInd'"),
              "CREATE INDEX IrrInd on prTbl1 (PropDesc)");
    EXPECT_TRUE(indexNames().contains("Extra"));
    EXPECT_TRUE(indexNames().contains("DescInd"));
    EXPECT_EQ(rawOne(m_path, "select count(*) from sqlite_master where name='Keywords'"), "1");
}

TEST_F(Doctor, RecomputationGivesEveryRowTheResultsOfAFreshProjection) {
    QList<qint64> keys;
    for (int i = 0; i < 3; ++i) keys << addProperty(i);
    const QStringList fresh = results();
    rawExec(m_path, "update prTbl1 set IRRActual = 0, NPVActual = 0, CapRateActual = 0");
    ASSERT_NE(results(), fresh);

    // The rounding globals and the shown analysis type stay as they were.
    stRoundDollars = false;
    TprVars.SelectedAnalType = TcfAnalType::cfFixFlip;
    ASSERT_TRUE(drFixCalcFields());
    EXPECT_EQ(results(), fresh);
    EXPECT_FALSE(stRoundDollars);
    EXPECT_EQ(TprVars.SelectedAnalType, TcfAnalType::cfFixFlip);
    EXPECT_EQ(m_reloads, 1);
    EXPECT_TRUE(testMessages().waitCalls().contains("progressBegin: Checking Calc Fields 3"))
        << testMessages().waitCalls().join('\n').toStdString();
    EXPECT_EQ(testMessages().waitCalls().filter("progressStep").join(','), "progressStep: 1,progressStep: 2,progressStep: 3");

    // And the values are those of a projection of the row as it reads now.
    TProperty p;
    ASSERT_TRUE(GetPropFromDB(p, db(), keys[1]));
    THeadlineResults r;
    ASSERT_TRUE(CalcStoredResults(p, r));
    EXPECT_EQ(p.DR.cfIRR, r.IRR);  // as stored, to the last bit
    EXPECT_EQ(p.DR.cfNPV, r.NPV);
    EXPECT_EQ(p.DR.cfCapRate, r.CapRate);
}

// A purchase whose loan finances its closing costs and a point, with no tax:
// the program stores the figures of a fresh projection (the initial
// investment counts the financed costs once, through the loan: IRR of year 5
// 21.82 %, cash on cash 7.44 %), and over a database that holds the figures
// of before (18.87 % and 6.67 %, and older IRRs of the other rows) the
// doctor writes the fresh ones and changes nothing else.
TEST_F(Doctor, StoredResultsAreThoseOfAFreshProjectionWithFinancedCosts) {
    // The save and the doctor stamp the row: one clock, whatever the machine's pace.
    setFixedClock(QDateTime(QDate(2026, 3, 2), QTime(10, 30, 0)));
    TProperty p = purchaseWithoutTaxFinanced();
    p.DR.cfAddress = QStringLiteral("700 Elm St");
    TAllObj ao(&p, nullptr, nullptr, nullptr, nullptr, nullptr);
    qint64 key = 0;
    ASSERT_TRUE(AddNewPropToDB(ao, db(), key));
    ASSERT_TRUE(UpdatePropInDB(ao, db()));
    addProperty(1);
    addProperty(2, false);
    const QString where = QStringLiteral(" from prTbl1 where pr1ID = %1").arg(key);
    EXPECT_NEAR(rawOne(m_path, "select IRRActual" + where).toDouble(), 21.82, 0.005);
    EXPECT_NEAR(rawOne(m_path, "select CashOnCashActual" + where).toDouble(), 7.44, 0.005);
    const QStringList fresh = results();
    for (const QString& line : fresh) {
        const QStringList f = line.split('|');
        TProperty back;
        ASSERT_TRUE(GetPropFromDB(back, db(), f[0].toLongLong()));
        THeadlineResults r;
        ASSERT_TRUE(CalcStoredResults(back, r));
        EXPECT_NEAR(f[1].toDouble(), r.IRR, 1e-9) << back.DR.cfAddress.toStdString();  // as text
        EXPECT_NEAR(f[7].toDouble(), r.CashOnCash, 1e-9) << back.DR.cfAddress.toStdString();
    }

    // Every other column of every table, as stored.
    QStringList others;
    for (const QString& col : rawQuery(m_path, "select name from pragma_table_info('prTbl1')"))
        if (!kResultCols.split(", ").contains(col))
            others << col;
    const auto rest = [&] {
        return rawQuery(m_path, "select " + others.join(", ") + " from prTbl1 order by pr1ID") +
               rawQuery(m_path, "select * from mtTbl order by 1") + masterRows(m_path);
    };
    const QStringList restBefore = rest();

    rawExec(m_path, QStringLiteral("update prTbl1 set IRRActual = 18.87, CashOnCashActual = 6.67 where pr1ID = %1; "
                                   "update prTbl1 set IRRActual = IRRActual - 0.02 where pr1ID <> %1")
                        .arg(key));
    ASSERT_NE(results(), fresh);
    ASSERT_TRUE(drFixCalcFields());
    EXPECT_EQ(results(), fresh);
    EXPECT_EQ(rest(), restBefore);
}

TEST_F(Doctor, AnEmptyPropertyTableShowsNoRecordTextAndOnlyReloads) {
    ASSERT_TRUE(drFixCalcFields());
    EXPECT_EQ(m_reloads, 1);
    EXPECT_TRUE(testMessages().waitCalls().filter("progressStep").isEmpty());
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST_F(Doctor, AFailedRowRollsTheWholeRunBackWithOneMessage) {
    for (int i = 0; i < 8; ++i) addProperty(i, i % 2 == 0);
    rawExec(m_path, "update prTbl1 set IRRActual = 0");
    rawExec(m_path, "create trigger NoSeven before update on prTbl1 when old.pr1ID = 7 "
                    "begin select raise(abort, 'row 7 is locked'); end");
    const QStringList before = results();
    const QStringList master = masterRows(m_path);

    testMessages().answer(1);  // Yes: run the doctor
    EXPECT_FALSE(drAskRunDoctor());
    EXPECT_EQ(results(), before);
    EXPECT_EQ(masterRows(m_path), master);
    const QStringList texts = testMessages().texts();
    ASSERT_EQ(texts.size(), 2) << texts.join('\n').toStdString();
    EXPECT_EQ(texts[0], "Run the database doctor to fix tables and indexes?");
    EXPECT_EQ(texts[1], "Error: The changes could not be saved in the database \"" + m_path + "\": row 7 is locked.");
}

constexpr const char* kDoctorKillVar = "QA_DOCTOR_KILL";

// The child's part of the killed repair: the doctor on the file given, killed
// (SIGKILL, by itself) when the please-wait window first shows the text given.
TEST(DoctorKill, ChildProcess) {
    const char* arg = std::getenv(kDoctorKillVar);
    if (!arg)
        GTEST_SKIP() << "the repairing process of Doctor.ARepairKilledAfterTakingOutADamagedIndexIsEndedByTheNextRun";
    const QStringList parts = QString::fromUtf8(arg).split(QLatin1Char('|'));
    ASSERT_EQ(parts.size(), 2);
    DataRec.DatabasePF = parts[0];
    ASSERT_TRUE(dbObj().OpenMainConnection(parts[0]));
    const QString killAt = parts[1];
    MessageService& m = commonServices().messages;
    const auto wait = m.wait.pleaseWait;
    m.wait.pleaseWait = [killAt, wait](const QString& text) {
        if (text == killAt)
            ::kill(::getpid(), SIGKILL);
        if (wait)
            wait(text);
    };
    drRunDoctor();
    FAIL() << "the doctor ran to its end without showing \"" << killAt.toStdString() << "\"";
}

// An index too damaged to drop is taken out of the schema in a change of its
// own, the repair runs again and the file is compacted. A repair killed after
// the first change (before the second is committed, or before the compaction)
// leaves the index's pages in no tree; the next run gives them back.
TEST_F(Doctor, ARepairKilledAfterTakingOutADamagedIndexIsEndedByTheNextRun) {
    for (int i = 0; i < 40; ++i)
        rawExec(m_path, QStringLiteral("insert into prTbl1 (Address) values ('%1 Oak St'); insert into imTbl "
                                       "(prTbl1ID, ImagePos, ImageDesc) values (%1, 0, 'Front %1')")
                            .arg(i + 1));
    dbObj().CloseMainConnection();
    const QString intact = pf("intact.qadb");
    ASSERT_TRUE(QFile::copy(m_path, intact));
    auto rows = [](const QString& file) {
        return rawQuery(file, "select pr1ID, Address from prTbl1 order by pr1ID") +
               rawQuery(file, "select imID, prTbl1ID, ImagePos, ImageDesc from imTbl order by imID");
    };
    const QStringList intactRows = rows(intact);
    ASSERT_EQ(intactRows.size(), 80);
    // The index's page past its header, inverted: it cannot be dropped.
    const int page = rawOne(intact, "select rootpage from sqlite_master where name = 'ImageInd'").toInt();
    const int pageSize = rawOne(intact, "pragma page_size").toInt();
    ASSERT_GT(page, 1);
    QByteArray damaged = fileBytes(intact);
    for (qsizetype i = qsizetype(page - 1) * pageSize + 8; i < qsizetype(page) * pageSize; ++i)
        damaged[i] = char(~damaged[i]);

    const struct Moment {
        const char* killAt;
        bool indexTakenOut;  // the index is not in the schema after the kill
    } moments[] = {
        {"Checking Tables", true},           // the repair's second run, not yet committed
        {"Compacting the database", false},  // the repair committed, not yet compacted
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.killAt);
        QFile::remove(m_path);
        QFile::remove(m_path + "-journal");
        writeBytes(m_path, damaged);
        ASSERT_NE(rawQuery(m_path, "pragma quick_check"), QStringList{"ok"});
        const pid_t pid = spawnTestChild("DoctorKill.ChildProcess", kDoctorKillVar,
                                         (m_path + "|" + moment.killAt).toStdString(), folder().toStdString(),
                                         pf("child.log").toStdString());
        ASSERT_GT(pid, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << fileBytes(pf("child.log")).toStdString();

        // As the next start finds the file: damaged, by pages in no tree only.
        EXPECT_EQ(rawQuery(m_path, "select count(*) from sqlite_master where name = 'ImageInd'"),
                  QStringList{moment.indexTakenOut ? "0" : "1"});
        const QStringList found = rawQuery(m_path, "pragma quick_check");
        ASSERT_FALSE(found.isEmpty());
        ASSERT_NE(found, QStringList{"ok"});
        for (const QString& line : found)
            EXPECT_TRUE(line.contains("never used")) << line.toStdString();

        testMessages().clear();
        ASSERT_TRUE(dbObj().OpenMainConnection(m_path));
        EXPECT_TRUE(drRunDoctor()) << testMessages().texts().join('\n').toStdString();
        dbObj().CloseMainConnection();
        EXPECT_EQ(rawQuery(m_path, "pragma integrity_check"), QStringList{"ok"});
        EXPECT_EQ(rows(m_path), intactRows);
        EXPECT_EQ(indexNames(), rawQuery(intact, "select name from sqlite_master where type='index' order by name "
                                                 "collate nocase"));
        EXPECT_TRUE(testMessages().texts().filter("still damaged").isEmpty());
    }
}

TEST_F(Doctor, TheMenuCommandAsksFirstAndNoRunsNothing) {
    addProperty(1);
    rawExec(m_path, "update prTbl1 set IRRActual = 0");
    const QStringList master = masterRows(m_path);
    testMessages().answer(2);  // No
    EXPECT_FALSE(drAskRunDoctor());
    ASSERT_EQ(testMessages().messages().size(), 1u);
    EXPECT_EQ(testMessages().messages()[0].buttons, QStringList({"&Yes", "&No"}));
    EXPECT_EQ(rawOne(m_path, "select IRRActual from prTbl1"), "0.0");
    EXPECT_EQ(masterRows(m_path), master);

    testMessages().answer(1);
    EXPECT_TRUE(drAskRunDoctor());
    EXPECT_NE(rawOne(m_path, "select IRRActual from prTbl1"), "0.0");
    EXPECT_EQ(m_reloads, 1);
}

}  // namespace
