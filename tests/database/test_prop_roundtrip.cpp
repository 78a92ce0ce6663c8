// A property with every stored field set, written and read back for each
// analysis type in use; its list memos against golden texts; the stored
// results against a full-horizon projection.
#include "common/math/numeric.h"
#include "common/services.h"
#include "common/text/text_limits.h"
#include "database/prop_columns.h"
#include "database/prop_read.h"
#include "database/prop_write.h"
#include "database/schema_defs.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/model_services.h"
#include "model/mortgage_amounts.h"
#include "model/result_arrays.h"
#include "tests/database/prop_fixture.h"
#include "tests/support/recording_messages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class PropRoundTrip : public PropDbTest {};

struct TypeCase {
    const char* name;
    TcfAnalType type;
    TcfPropType propType;
};

const TypeCase kTypeCases[] = {
    {"purchase", TcfAnalType::cfPurchase, TcfPropType::cfMultiFamily},
    {"discount", TcfAnalType::cfDiscount, TcfPropType::cfSingleFamily},
    {"fix and flip", TcfAnalType::cfFixFlip, TcfPropType::cfMultiFamily},
    {"portfolio", TcfAnalType::cfPortfolio, TcfPropType::cfCommercial},
    {"quick analysis", TcfAnalType::cfQuickAnalysis, TcfPropType::cfSingleFamily},
};

QString goldenDir() { return QStringLiteral(QA_TEST_DATA_DIR "/prop_io"); }

}  // namespace

TEST_F(PropRoundTrip, EveryFieldOfEveryTypeComesBack) {
    int seed = 0;
    for (const TypeCase& c : kTypeCases) {
        SCOPED_TRACE(c.name);
        const qint64 key = newRow();
        TProperty p = FullPropertyFixture(c.type, c.propType, ++seed);
        p.DR.prID1 = int(key);
        // The stored results are those of a projection that succeeds.
        TProperty copy = p;
        THeadlineResults results;
        ASSERT_TRUE(CalcStoredResults(copy, results));
        const QByteArray front = QByteArray("\xFF\xD8\xFF\xE0 front ", 10) + QByteArray(c.name);
        addPicture(key, 1, QByteArray("\xFF\xD8 side", 7), QStringLiteral("Side"));
        addPicture(key, 0, front, QStringLiteral("Front of ") + c.name);

        ASSERT_TRUE(save(p));
        EXPECT_EQ(p.DR.cfIRR, results.IRR);
        EXPECT_EQ(p.DR.cfCashOnCash, results.CashOnCash);
        for (int n = 1; n <= 2; ++n) {
            EXPECT_EQ(p.DR.cfMtgArr[n].mtTbl1ID, key) << n;
            EXPECT_EQ(p.DR.cfMtgArr[n].MtgNum, n);
            EXPECT_NE(p.DR.cfMtgArr[n].mtID, 0) << n;
        }

        TProperty back;
        back.DR.cfDiscountDollars = 1;  // nothing of an earlier property survives
        ASSERT_TRUE(GetPropFromDB(back, db(), key));
        EXPECT_EQ(TprVars.SelectedAnalType, c.type);
        EXPECT_FALSE(stRoundDollars);
        TProperty expected = ExpectedReadBack(p);
        expected.PropImage = front;
        expected.ImageDesc = QStringLiteral("Front of ") + c.name;
        ExpectSameStoredProperty(back, expected, c.name);
    }
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join("; ").toStdString();
}

TEST_F(PropRoundTrip, ListMemosMatchTheirGoldenTexts) {
    struct Memo {
        const char* column;
        int lines;
    };
    const Memo memos[] = {{"OtherIncomeMemo", 150}, {"ExpenseMemo", 485}, {"CapAddFutureMemo", 12},
                          {"CapAddHistoryMemo", 12}, {"BasisAdjMemo", 6},   {"RehabMemo", 25}};
    const qint64 key = newRow();
    TProperty p = FullPropertyFixture(TcfAnalType::cfPurchase, TcfPropType::cfMultiFamily);
    p.DR.prID1 = int(key);
    ASSERT_TRUE(save(p));
    // Read back and saved into a second row, the lists give the same texts.
    const qint64 again = newRow();
    TProperty back = read(key);
    back.DR.prID1 = int(again);
    ASSERT_TRUE(save(back));

    const bool update = std::getenv("QA_UPDATE_GOLDEN") != nullptr;
    for (const Memo& m : memos) {
        SCOPED_TRACE(m.column);
        const QString sql = QStringLiteral("select %1 from prTbl1 where pr1ID=%2").arg(QLatin1String(m.column));
        const QString text = rawOne(m_path, sql.arg(key));
        const QString path = goldenDir() + QLatin1Char('/') + QLatin1String(m.column) + QStringLiteral(".txt");
        if (update) {
            QDir().mkpath(goldenDir());
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
            out.write(text.toUtf8());
            continue;
        }
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString() << " is missing: run with QA_UPDATE_GOLDEN=1";
        const QString golden = QString::fromUtf8(in.readAll());
        EXPECT_EQ(golden.count(QLatin1Char('\n')), m.lines);
        EXPECT_TRUE(golden.endsWith(QLatin1Char('\n')));
        EXPECT_EQ(text, golden);
        EXPECT_EQ(rawOne(m_path, sql.arg(again)), golden);
    }
}

// The seven stored results are the year-array values of a projection over the
// whole horizon, whatever the page shows and whether calculations are allowed.
TEST_F(PropRoundTrip, StoredResultsAreThoseOfTheFullHorizon) {
    TProperty model = FullPropertyFixture(TcfAnalType::cfPurchase, TcfPropType::cfMultiFamily);
    TprMaxCalcVarsRec horizon;
    SetMaxCalcVars(482, horizon);
    EXPECT_EQ(horizon.MaxCalcMonths, 482);
    EXPECT_EQ(horizon.MaxCalcYears, 41);
    EXPECT_EQ(horizon.MaxCalcYearsAsMonths, 480);
    auto ar = TMonthArrObj::Create();
    auto yar = TYearArrObj::Create();
    TProperty full = model;
    TRepReserves repRes(&full.RRD);
    ASSERT_EQ(CalcTimeArrays(full, false, horizon, *ar, *yar, &repRes), TCalcStatus::Done);
    ASSERT_TRUE(yar->ResultsValid);
    const double want[7] = {yar->cfBeforeTaxIRREndYear[5],     yar->cfAfterTaxMIRREndYear[5],
                            yar->cfNPVEndYear[1],              yar->cfCapRateArrBeginYear[1],
                            yar->cfGRMArrBeginYear[1],         yar->cfBeforeTaxCashFlowArrYear[1],
                            yar->cfBeforeTaxCashOnCashArrYear[1]};
    EXPECT_NE(want[0], 0);
    EXPECT_NE(want[0], yar->cfBeforeTaxIRREndYear[1]);  // year 5, not year 1
    EXPECT_NE(want[2], yar->cfNPVEndYear[5]);           // year 1, not year 5

    struct Case {
        const char* name;
        int pageMonths;  // what the main window's period asks for
        bool initialized;
    };
    const Case cases[] = {{"whole horizon", 480, true}, {"APOD year 1", 12, true}, {"3 years", 36, true},
                          {"before calculations are allowed", 480, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        modelServices().calcPeriodMonths = [m = c.pageMonths] { return m; };
        modelServices().calcInitialized = [i = c.initialized] { return i; };
        const qint64 key = newRow();
        TProperty p = model;
        p.DR.prID1 = int(key);
        auto pageAr = TMonthArrObj::Create();
        auto pageYar = TYearArrObj::Create();
        TRepReserves pageRes(&p.RRD);
        TAllObj ao(&p, pageAr.get(), pageYar.get(), &pageRes, nullptr, nullptr);
        ASSERT_TRUE(UpdatePropInDB(ao, db()));
        const QStringList got = rawQuery(
            m_path, QStringLiteral("select IRRActual, MIRRActual, NPVActual, CapRateActual, GRMActual, "
                                   "CashFlowActual, CashOnCashActual from prTbl1 where pr1ID=%1").arg(key));
        ASSERT_EQ(got.size(), 1);
        const TProperty back = read(key);
        const double stored[7] = {back.DR.cfIRR, back.DR.cfMIRR,     back.DR.cfNPV,      back.DR.cfCapRate,
                                  back.DR.cfGRM, back.DR.cfCashFlow, back.DR.cfCashOnCash};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(stored[i], want[i]) << "result " << i;
        if (c.pageMonths == 12 && c.initialized) {  // the page itself never reaches year 5
            EXPECT_NE(pageYar->cfBeforeTaxIRREndYear[5], want[0]);
        }
    }
}

// A failed projection leaves the row's results as they were.
TEST_F(PropRoundTrip, AFailedProjectionKeepsTheStoredResults) {
    const qint64 key = newRow();
    setColumns(key, {{"IRRActual", 12.5}, {"NPVActual", 777.0}});
    TProperty p = read(key);
    p.DR = FullPropertyFixture(TcfAnalType::cfPurchase, TcfPropType::cfMultiFamily).DR;
    p.DR.prID1 = int(key);
    p.DR.cfAddress = "Changed";
    modelServices().beforeStep = [](const QString&, int) { throw std::runtime_error("step fails"); };
    ASSERT_TRUE(save(p));
    modelServices().beforeStep = nullptr;
    EXPECT_EQ(rawOne(m_path, QStringLiteral("select IRRActual, NPVActual, Address from prTbl1 where pr1ID=%1")
                                 .arg(key)),
              "12.5|777.0|Changed");
}

TEST_F(PropRoundTrip, ReadingCases) {
    using T = TcfAnalType;
    struct Case {
        const char* name;
        QList<QPair<QString, SqlValue>> columns;
        std::function<void(const TProperty&)> check;
    };
    const QByteArray side("\xFF\xD8 side", 7);
    const std::vector<Case> cases = {
        {"AnalysisType 1", {{"AnalysisType", 1}},
         [](const TProperty& p) {
             EXPECT_EQ(p.DR.cfAnalType, T::cfPurchase);
             EXPECT_EQ(TprVars.SelectedAnalType, T::cfObsListX);
         }},
        {"Stories not a number", {{"Stories", "two"}}, [](const TProperty& p) { EXPECT_EQ(p.DR.cfStories, 0); }},
        {"Stories with blanks", {{"Stories", " 3 "}}, [](const TProperty& p) { EXPECT_EQ(p.DR.cfStories, 3); }},
        {"no loan rows",
         {},
         [](const TProperty& p) {
             TMortgage none;
             InitMtg(none);
             EXPECT_EQ(p.DR.cfMtgArr[1], none);
             EXPECT_EQ(p.DR.cfMtgArr[2], none);
             EXPECT_EQ(p.DR.cfMtgArr[1].MtgType, TcfMtgType::NoLoan);
         }},
        {"estimated vacancy 5", {{"EstVacancyPct", 5.0}, {"UseItemizedIncome", 0}, {"Occupancy", 50.0}},
         [](const TProperty& p) { EXPECT_EQ(p.DR.cfOccupancy, 95); }},
        {"owner type clears the buyer price", {{"AnalysisType", 2}, {"Price", 5.0}, {"PurchasePrice", 6.0}},
         [](const TProperty& p) {
             EXPECT_EQ(p.DR.cfBuyerPrice, 0);
             EXPECT_EQ(p.DR.cfSellerPrice, 6);
         }},
        {"no analysis type reads no price",
         {{"AnalysisType", int(T::cfNoAnalType)}, {"Price", 5.0}, {"PurchasePrice", 6.0}},
         [](const TProperty& p) {
             EXPECT_EQ(p.DR.cfBuyerPrice, 0);
             EXPECT_EQ(p.DR.cfSellerPrice, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 key = newRow();
        if (!c.columns.isEmpty()) setColumns(key, c.columns);
        c.check(read(key));
    }

    // Pictures only at positions 1 and 2: none is read.
    const qint64 key = newRow();
    addPicture(key, 1, side, "One");
    addPicture(key, 2, side, "Two");
    TProperty p;
    p.PropImage = "old";
    p.ImageDesc = "old";
    ASSERT_TRUE(GetPropFromDB(p, db(), key));
    EXPECT_TRUE(p.PropImage.isEmpty());
    EXPECT_TRUE(p.ImageDesc.isEmpty());
}

// A discount save leaves Price alone; reading takes cfBuyerPrice from the old value.
TEST_F(PropRoundTrip, ADiscountKeepsThePriceColumn) {
    const qint64 key = newRow();
    setColumns(key, {{"Price", 123.0}, {"AnalysisType", int(TcfAnalType::cfDiscount)}});
    TProperty p = read(key);
    EXPECT_EQ(p.DR.cfBuyerPrice, 123);
    p.DR.cfBuyerPrice = 999;
    p.DR.cfAcquirePrice = 90000;
    ASSERT_TRUE(save(p));
    EXPECT_EQ(rawOne(m_path, QStringLiteral("select Price from prTbl1 where pr1ID=%1").arg(key)), "123.0");
    EXPECT_EQ(read(key).DR.cfBuyerPrice, 123);
    EXPECT_EQ(read(key).DR.cfAcquirePrice, 90000);
}

// A notes memo at the limit, without a final line break, comes back the same
// after ten rounds of reading and saving: in plain characters, in characters
// outside the basic plane (two UTF-16 units each), and over several lines.
TEST_F(PropRoundTrip, AMemoAtTheLimitSurvivesTenReadSaveRounds) {
    const QString astral = QString::fromUcs4(U"\U0001F3E0");
    ASSERT_EQ(astral.size(), 2);
    QStringList lines(10, QString(9999, QLatin1Char('n')));  // 10 x 9,999 + 9 line feeds
    lines.last() += QLatin1Char('z');
    const struct {
        const char* what;
        QStringList memo;
    } rows[] = {
        {"one line", {QString(slMaxMemoLength, QLatin1Char('a'))}},
        {"outside the basic plane", {astral.repeated(slMaxMemoLength / 2)}},
        {"ten lines", lines},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_EQ(slMemoLength(r.memo), slMaxMemoLength);
        const qint64 key = newRow();
        TProperty p = read(key);
        p.PropSLObj.PrivateNotesSL.setLines(r.memo);
        for (int round = 0; round < 10; ++round) {
            ASSERT_TRUE(save(p)) << round;
            p = read(key);
            ASSERT_EQ(p.PropSLObj.PrivateNotesSL.lines(), r.memo) << "round " << round;
        }
        EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join(" | ").toStdString();
    }
}

// Two properties read in turn into one TProperty share nothing.
TEST_F(PropRoundTrip, ReadingInTurnSharesNothing) {
    const qint64 full = newRow();
    const qint64 bare = newRow();
    for (TcfAnalType type : {TcfAnalType::cfDiscount, TcfAnalType::cfFixFlip, TcfAnalType::cfPortfolio}) {
        SCOPED_TRACE(int(type));
        TProperty p = FullPropertyFixture(type, TcfPropType::cfCommercial, 3);
        p.DR.prID1 = int(full);
        ASSERT_TRUE(save(p));
        addPicture(full, 0, "\xFF\xD8 pic", "Pic");
        setColumns(bare, {{"Address", "Bare"}, {"AnalysisType", int(TcfAnalType::cfPurchase)},
                          {"PropType", int(TcfPropType::cfCommercial)}});
        TProperty one;
        ASSERT_TRUE(GetPropFromDB(one, db(), full));
        ASSERT_FALSE(one.PropImage.isEmpty());
        ASSERT_TRUE(GetPropFromDB(one, db(), bare));
        TProperty fresh;
        ASSERT_TRUE(GetPropFromDB(fresh, db(), bare));
        ExpectSameStoredProperty(one, fresh, "read after the full property");
        EXPECT_EQ(one.IR.cfOtherIncomeDescArr[1], "");
        EXPECT_EQ(one.DR.cfDiscountDollars, 0);
        rawExec(m_path, QStringLiteral("delete from imTbl"));
    }
}

// A write that fails anywhere leaves the property's row and its loan rows as
// they were, byte for byte (stamps included), with one error message.
TEST_F(PropRoundTrip, AFailedWriteLeavesTheRowsAsTheyWere) {
    struct Case {
        const char* name;
        const char* trigger;
        bool newLoan2;  // loan 2 has no row yet and gets one in the failing save
    };
    const Case cases[] = {
        {"loan row update", "create trigger nope before update on mtTbl begin select raise(abort, 'no'); end", false},
        {"loan row insert", "create trigger nope before insert on mtTbl begin select raise(abort, 'no'); end", true},
        {"property row update", "create trigger nope before update on prTbl1 begin select raise(abort, 'no'); end",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setFixedClock(QDateTime(QDate(2024, 3, 1), QTime(9, 30, 0)));
        const qint64 key = newRow();
        TProperty p = FullPropertyFixture(TcfAnalType::cfPurchase, TcfPropType::cfMultiFamily);
        p.DR.prID1 = int(key);
        if (c.newLoan2) p.DR.cfMtgArr[2] = TMortgage{};
        ASSERT_TRUE(save(p));
        const QString rows = QStringLiteral("select * from prTbl1 where pr1ID=%1; ").arg(key);
        const QString loans = QStringLiteral("select * from mtTbl where prTbl1ID=%1 order by mtID").arg(key);
        const QStringList before = rawQuery(m_path, rows) + rawQuery(m_path, loans);
        rawExec(m_path, QString::fromLatin1(c.trigger));
        setFixedClock(QDateTime(QDate(2024, 3, 2), QTime(10, 0, 0)));
        testMessages().clear();
        p.DR.cfAddress = "Changed";
        p.DR.cfMtgArr[1].MtgInterest = 7.25;
        if (c.newLoan2) p.DR.cfMtgArr[2].MtgType = TcfMtgType::HardMoney;
        const TMortgage loan2 = p.DR.cfMtgArr[2];
        EXPECT_FALSE(save(p));
        int errors = 0;
        for (const QString& t : testMessages().texts()) errors += t.startsWith("Error: ");
        EXPECT_EQ(errors, 1) << testMessages().texts().join("; ").toStdString();
        EXPECT_EQ(rawQuery(m_path, rows) + rawQuery(m_path, loans), before);
        EXPECT_EQ(p.DR.cfAddress, "Changed");  // the edits stay in memory
        EXPECT_EQ(p.DR.cfMtgArr[1].MtgInterest, 7.25);
        EXPECT_EQ(p.DR.cfMtgArr[2], loan2);  // no key of a row that was rolled back
        rawExec(m_path, "drop trigger nope");
        // The next save goes through.
        EXPECT_TRUE(save(p));
        EXPECT_EQ(read(key).DR.cfAddress, "Changed");
    }
}

// The two column groups that the same-address updates write, and nothing else.
TEST_F(PropRoundTrip, ColumnGroupsWriteTheirColumnsOnly) {
    struct Group {
        const char* name;
        void (*put)(const TProperty&, FieldRow&);
        QStringList columns;
    };
    const Group groups[] = {
        {"main", PutMainPropDataInTbl1,
         {"RoundDollars", "Address", "CapAddress", "CSZ", "PropDesc", "AnalHidesTaxes", "PropType", "PctDown100",
          "AnalysisType", "PersonID", "KeywordID", "AmenitiesMemo", "PrivateNotesMemo"}},
        {"other", PutOtherPropDataInTbl1,
         {"Parking", "YearBuilt", "Occupancy", "GasMeters", "ElectricMeters", "Buildings", "NumUnits", "SqFt",
          "LandArea", "Zoning", "Roof", "Stories"}},
    };
    // Every value differs from what a new row holds; RoundDollars is set on and the type is not 0.
    TProperty p = FullPropertyFixture(TcfAnalType::cfDiscount, TcfPropType::cfCommercial);
    p.DR.cfRoundDollars = true;
    for (const Group& g : groups) {
        SCOPED_TRACE(g.name);
        const qint64 key = newRow();
        setColumns(key, {{"RoundDollars", 0}});
        DbRow row;
        ASSERT_TRUE(dbOpenSchemaTable(db(), row, kPrTbl1Def));
        ASSERT_TRUE(row.loadById(key));
        ASSERT_TRUE(row.edit());
        g.put(p, row);
        for (const TDbColumnMapRow& col : PropColumnMap())
            EXPECT_EQ(row.isChanged(col.columnName()), g.columns.contains(QLatin1String(col.column))) << col.column;
        ASSERT_TRUE(row.post());
    }
}

// A file of an older version lacks some columns: they read as empty, the
// others are written and read as usual.
TEST_F(PropRoundTrip, AnOlderFileWithoutSomeColumns) {
    for (const char* sql : {"alter table prTbl1 drop column TICSL", "alter table prTbl1 drop column ffMarketingExpenses",
                            "alter table prTbl1 drop column sySponsorName",
                            "alter table mtTbl drop column MtgPMIMonthlyPct",
                            "alter table mtTbl drop column MtgArmAdjPct2"})
        rawExec(m_path, sql);
    DM().MainConnection.close();
    ASSERT_TRUE(DM().MainConnection.open(m_path, DbOpenMode::OpenExisting));
    const qint64 key = newRow();
    TProperty p = FullPropertyFixture(TcfAnalType::cfFixFlip, TcfPropType::cfMultiFamily);
    p.DR.prID1 = int(key);
    ASSERT_TRUE(save(p));
    const TProperty back = read(key);
    TProperty expected = ExpectedReadBack(p);
    expected.PropSLObj.TICSL.clear();
    expected.DR.ffMarketingExpensesRecArr = TdaDescAmountRecArr{};
    expected.DR.ffMarketingExpensesTotal = 0;
    expected.DR.sySponsorName.clear();
    for (int n = 1; n <= 2; ++n) {
        expected.DR.cfMtgArr[n].MtgPMIMonthlyPct = 0;
        expected.DR.cfMtgArr[n].MtgArmAdjPct2 = 0;
    }
    ExpectSameStoredProperty(back, expected, "older file");
}

// Of two rows of one loan the one with the lowest key is read and written.
TEST_F(PropRoundTrip, DuplicateLoanRowsTheLowestKeyWins) {
    const qint64 key = newRow();
    setColumns(key, {{"Address", "Dup"}, {"RoundDollars", 0}});
    for (double rate : {5.5, 9.5})
        rawExec(m_path, QStringLiteral("insert into mtTbl (prTbl1ID, MtgNumber, MtgType, MtgInterestPct, MtgTerm, "
                                       "MtgDueYears) values (%1, 1, 0, %2, 30, 30)").arg(key).arg(rate));
    TProperty p = read(key);
    EXPECT_EQ(p.DR.cfMtgArr[1].MtgInterest, 5.5);
    p.DR.cfMtgArr[1].MtgInterest = 6.25;
    ASSERT_TRUE(save(p));
    EXPECT_EQ(rawQuery(m_path, QStringLiteral("select MtgInterestPct from mtTbl where prTbl1ID=%1 order by mtID")
                                   .arg(key)),
              (QStringList{"6.25", "9.5"}));
}
