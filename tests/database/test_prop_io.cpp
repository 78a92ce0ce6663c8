// Reading and writing a property with its loans, lists and picture, on real files.
#include "common/math/numeric.h"
#include "database/db_obj.h"
#include "database/field_access.h"
#include "database/prop_read.h"
#include "database/prop_write.h"
#include "database/schema_defs.h"
#include "model/analysis_bundles.h"
#include "model/calendar.h"
#include "model/unit_mix_rows.h"
#include "tests/database/db_test_support.h"
#include "tests/database/prop_fixture.h"
#include "tests/support/recording_messages.h"

#include <gtest/gtest.h>

namespace {

// Saves properties and reads them back on a real database file, then compares the records in
// memory with the rows in the file. The raw helpers take the file's path and run plain SQL, so a
// test can store values that saving would not produce and see what was really written. A test
// first takes a key from newRow(), because saving fails for a key without a row. Reading also sets
// the global TprVars.SelectedAnalType, and messages gather in testMessages(), which tests clear
// before they compare the whole list.
class PropIo : public PropDbTest {};

// Builds a purchase with values in most groups of columns, many of them fractional. Rounding is
// off, so 250000.25 must return exactly. Tests change the type or single fields afterwards; the
// key goes into prID1 and must belong to an existing row for the save to succeed.
TProperty purchaseFixture(qint64 key) {
    TProperty p;
    TcfDataRec& dr = p.DR;
    dr.prID1 = int(key);
    dr.cfRoundDollars = false;
    dr.cfAnalType = TcfAnalType::cfPurchase;
    dr.cfPropType = TcfPropType::cfMultiFamily;
    dr.cfAddress = "12 Elm Street";
    dr.cfCSZ = "Springfield, IL 62701";
    dr.cfPropDesc = "Fourplex";
    dr.cfCloneDesc = "Copy A";
    dr.cfCloneIndex = 3;
    dr.cf100PctDown = true;
    dr.cfPersonID = 4;
    dr.cfKeywordID = 5;
    dr.cfLeaseType = TLease::cfOtherLease;
    dr.cfBuyerPrice = 250000.25;
    dr.cfUseBasisPct = false;
    dr.cfPersonal = 1000.5;
    dr.cfLand = 50000.5;
    dr.cfImprov = 199000.5;
    dr.cfParking = 6;
    dr.cfYearBuilt = 1978;
    dr.cfGasMeters = 4;
    dr.cfElectricMeters = 5;
    dr.cfBuildings = 1;
    dr.cfNumUnits = 4;
    dr.cfSqFt = 3600;
    dr.cfLandArea = "0.25 acre";
    dr.cfZoning = "R-3";
    dr.cfRoof = "Shingle";
    dr.cfStories = 2;
    dr.cfImprovCostRecoveryYrs = 27.5;
    dr.cfPersonalCostRecoveryYrs = 7;
    dr.cfInvestorTaxPct = 28;
    dr.cfInvestorAnnualIncome = 90000.75;
    dr.cfFederalCapGainsTaxRate = 15;
    dr.cfStateCapGainsTaxRate = 5;
    dr.cfCostRecRecaptureRate = 25;
    dr.cfInvestorStatus = TInvestorStatus::ActiveInvestor;
    dr.cfBankCDPct = 2.5;
    dr.cfMutualFundPct = 6.5;
    dr.cfCostToSellPct = 7;
    dr.cfPropGrade = "B";
    dr.cfLocationGrade = "A";
    dr.cfNpvDiscountRate = 9;
    dr.cfMIrrFinanceRate = 6;
    dr.cfMIrrReinvestRate = 4;
    dr.ffRehabRecArr[1] = {"Paint", 1200.5};
    dr.ffOtherPurchaseCostsRecArr[1] = {"Title", 850.25};
    dr.ffAdditionalSaleFeesRecArr[1] = {"Staging", 300};
    // Row 1 stays blank here, and the round trip compares the whole record, so this list must keep
    // its positions. The title and escrow fees in the fix and flip test close up instead.
    dr.cfBasisAdjRecArr[2] = {"Survey", 450.25};
    dr.cfCapAddFutureRecArr[1] = {24, "Roof", 15000, 27.5};
    dr.syPayoutMonths = 12;
    dr.syHoldingMonths = 60;
    dr.sySponsorName = "Acme";
    dr.sySponsorInitInvPct = 10;
    dr.sySponsorAcqFeeDbl = 2;
    dr.sySponsorProfitSplitPct = 20;
    dr.sySponsorAssetMtgFeePct = 1;
    dr.syPreferredReturnPct = 8;
    dr.cfUseFutureValue = TUseFutureValue::cfUseSAppreciation;
    p.FV = {3, 3.5, 4, 4.5};
    p.IR.cfEstGSI = 48000.5;
    p.IR.cfEstVacancyPct = 5;
    p.IR.cfEstRentEscPct = 3;
    p.IR.cfEstOIncome = 1200.5;
    p.IR.cfEstOIncomeEscPct = 2;
    p.IR.cfItmOIncomeEscPct = 2.5;
    p.IR.cfUnitMixHighestMonthNumGsiEscalator = 1.5;
    p.IR.cfOtherIncomeDescArr[1] = "Laundry";
    p.OIRA[1][1] = 600;
    p.ER.cfEstExpenses = 40;
    p.ER.cfEstExpenseEscPct = 3;
    p.ER.cfItmExpenseEscPct = 2;
    p.ER.cfUtilitiesDescArr[1] = "Water";
    p.ERA[1].cfUtilitiesAmountArr[1] = 1800;
    p.RRD.AnnualMode = TRepResAnnualMode::mPctGOI;
    p.RRD.AnnualPctGOI = 2;
    p.RRD.AnnualDollars = 500.5;
    p.RRD.BuyerUpFrontDollars = 1000;
    p.RRD.SellerUpFrontDollars = 200;
    p.RRD.RepResSL = StringList{"Roof|5000|1|10"};
    p.PropSLObj.AmenitiesSL = StringList{"Pool", "Garage"};
    p.PropSLObj.PrivateNotesSL = StringList{"Seller motivated"};
    p.PropSLObj.TICSL = StringList{"Partner A"};
    p.VacancyDescSL = StringList{"Vacant", "Loss to Lease", "Concessions", "Delinquency", "Non-Revenue", "Bad Debt"};
    // The term of 10 is below the amortization period of 30, so reading keeps it. A fully
    // amortized loan with a term of 0 or above 30 would come back with 30 and break the round
    // trip.
    TMortgage& m1 = dr.cfMtgArr[1];
    m1.MtgType = TcfMtgType::FixedFullyAmortized;
    m1.MtgInterest = 6.5;
    m1.MtgAmortPeriod = 30;
    m1.MtgTerm = 10;
    m1.MtgDownPmtPct = 20;
    m1.MtgClosingCostsDollar = 3000;
    m1.MtgPointsPct = 1;
    m1.MtgExtraPayment = 50;
    m1.MtgPMIMonthlyDollar = 45.5;
    m1.MtgArmAdjPct1 = 1.25;
    m1.MtgInterestOnlyMonths = 0;
    TMortgage& m2 = dr.cfMtgArr[2];
    m2.MtgType = TcfMtgType::HardMoney;
    m2.MtgInterest = 12;
    m2.MtgAmortPeriod = 1;
    m2.MtgTerm = 1;
    return p;
}

}  // namespace

TEST_F(PropIo, PurchaseRoundTripWithLoansAndPicture) {
    const qint64 key = newRow();
    TProperty p = purchaseFixture(key);
    ASSERT_TRUE(save(p));
    // A picture at position 0.
    DbRow im;
    ASSERT_TRUE(dbOpenSchemaTable(db(), im, kImTblDef));
    ASSERT_TRUE(im.insert());
    im.put("prTbl1ID", key);
    im.put("ImagePos", 0);
    im.put("ImageDesc", "Front");
    // The size is given explicitly, less one for the closing zero byte, so the bytes are stored as
    // a blob without a terminator.
    static const char kPicture[] = "\xFF\xD8\xFF\xE0 picture bytes";
    const QByteArray bytes(kPicture, sizeof kPicture - 1);
    dbPutBlob(im, "Image", bytes);
    ASSERT_TRUE(im.post());

    TProperty back = read(key);
    EXPECT_EQ(back.PropImage, bytes);
    EXPECT_EQ(back.ImageDesc, "Front");
    // Loans carry the keys of their rows now.
    EXPECT_EQ(p.DR.cfMtgArr[1].MtgNum, 1);
    EXPECT_EQ(p.DR.cfMtgArr[2].mtTbl1ID, key);
    // The comparison is with p after the save, because saving puts the row keys into its loans as
    // well.
    EXPECT_EQ(back.DR.cfMtgArr[1], p.DR.cfMtgArr[1]);
    EXPECT_EQ(back.DR.cfMtgArr[2], p.DR.cfMtgArr[2]);
    // Occupancy is recomputed from the vacancy; the totals are rebuilt from the lists.
    EXPECT_EQ(back.DR.cfOccupancy, 95);
    EXPECT_EQ(back.DR.ffRehabTotal, 1200.5);
    EXPECT_EQ(back.DR.cfBasisAdjTotal, 450.25);
    // Saving and reading derive these fields, while the fixture leaves them unset. They are
    // levelled here so that the comparison of the whole record below shows differences in stored
    // fields and nothing else.
    back.DR.cfOccupancy = p.DR.cfOccupancy;
    p.DR.ffRehabTotal = back.DR.ffRehabTotal;
    p.DR.ffOtherPurchaseCostsTotal = back.DR.ffOtherPurchaseCostsTotal;
    p.DR.ffAdditionalSaleFeesTotal = back.DR.ffAdditionalSaleFeesTotal;
    p.DR.cfBasisAdjTotal = back.DR.cfBasisAdjTotal;
    // Blank capital-addition history rows read with date -1.
    for (int i = 1; i <= CapAddRowCount; ++i) p.DR.cfCapAddHistoryRecArr[i].cfCapAddDate = -1;
    // Loans 1 and 2 were compared above, so the array is taken out of the whole-record comparison.
    back.DR.cfMtgArr = p.DR.cfMtgArr;
    EXPECT_EQ(back.DR, p.DR);
    EXPECT_EQ(back.IR.cfOtherIncomeDescArr, p.IR.cfOtherIncomeDescArr);
    EXPECT_EQ(back.OIRA, p.OIRA);
    EXPECT_EQ(back.ER.cfUtilitiesDescArr, p.ER.cfUtilitiesDescArr);
    EXPECT_EQ(back.ERA[1].cfUtilitiesAmountArr, p.ERA[1].cfUtilitiesAmountArr);
    EXPECT_EQ(back.RRD, p.RRD);
    EXPECT_EQ(back.PropSLObj, p.PropSLObj);
    EXPECT_EQ(back.FV, p.FV);
    EXPECT_TRUE(SameStringList(back.VacancyDescSL, p.VacancyDescSL));
    // CapAddress is a write-only upper-case copy of the address, so it has to be checked in the
    // file; no field brings it back.
    EXPECT_EQ(rawOne(m_path, QStringLiteral("select CapAddress from prTbl1 where pr1ID=%1").arg(key)), "12 ELM STREET");
}

TEST_F(PropIo, ReadingFixUps) {
    const qint64 key = newRow();
    // The row holds stored values that reading must correct or derive: an obsolete analysis type,
    // no definite property type, a price ending in a half, and an occupancy that disagrees with
    // the vacancy.
    setColumns(key, {{"RoundDollars", 1}, {"AnalysisType", 5}, {"PropType", 0}, {"NumUnits", 1.0},
                     {"Price", 150001.5}, {"EstVacancyPct", 5.5}, {"Stories", "2"}, {"Occupancy", 12.0}});
    TProperty p = read(key);
    EXPECT_EQ(p.DR.cfAnalType, TcfAnalType::cfPurchase);
    // The property takes the replacement type, while the global selection still remembers the
    // obsolete one that was stored.
    EXPECT_EQ(TprVars.SelectedAnalType, TcfAnalType::cfObsFixHold);
    EXPECT_EQ(p.DR.cfPropType, TcfPropType::cfSingleFamily);
    // Halves round to the even neighbour: 150001.5 becomes 150002 here, and 150000.5 becomes
    // 150000 below. Rounding halves upward would pass this line and fail the later one.
    EXPECT_EQ(p.DR.cfBuyerPrice, 150002);
    EXPECT_EQ(p.IR.cfEstVacancyPct, 5.5);
    EXPECT_EQ(p.DR.cfStories, 2);
    // The stored 12 is ignored; 100 - 5.5 gives 94.5.
    EXPECT_EQ(p.DR.cfOccupancy, 94.5);
    EXPECT_EQ(p.VacancyDescSL.count(), 6);
    EXPECT_EQ(p.VacancyDescSL[0], "Vacant");
    EXPECT_TRUE(p.PropImage.isEmpty());
    EXPECT_EQ(p.DR.cfMtgArr[1].MtgType, TcfMtgType::NoLoan);
    EXPECT_EQ(p.DR.cfMtgArr[2].MtgNum, 0);
    // Written back, the obsolete type is stored as 0.
    ASSERT_TRUE(save(p));
    EXPECT_EQ(rawOne(m_path, QStringLiteral("select AnalysisType from prTbl1 where pr1ID=%1").arg(key)), "0");

    // Both zero units and four units give multi-family, so a missing count is not taken for a
    // single house. The same rows show that blank Stories reads as 0, and that type 11 reports
    // AnalHidesTaxes as true although 0 is stored.
    for (double units : {0.0, 4.0}) {
        setColumns(key, {{"PropType", 0}, {"NumUnits", units}, {"Price", 150000.5}, {"Stories", ""},
                         {"AnalysisType", 11}, {"AnalHidesTaxes", 0}});
        TProperty q = read(key);
        EXPECT_EQ(q.DR.cfPropType, TcfPropType::cfMultiFamily) << units;
        EXPECT_EQ(q.DR.cfBuyerPrice, 150000);
        EXPECT_EQ(q.DR.cfStories, 0);
        EXPECT_TRUE(q.DR.cfAnalHidesTaxes);
    }
}

TEST_F(PropIo, VacancyListsComeBackWithSixLines) {
    const qint64 key = newRow();
    for (int n : {0, 3, 8}) {
        TProperty p = read(key);
        p.VacancyDescSL.clear();
        for (int i = 0; i < n; ++i) p.VacancyDescSL.add(QStringLiteral("Line %1").arg(i));
        p.DR.cfAddress = "1 Main";
        ASSERT_TRUE(save(p));
        TProperty q = read(key);
        ASSERT_EQ(q.VacancyDescSL.count(), 6) << n;
        EXPECT_EQ(q.VacancyDescSL[5], n == 0 ? "Other Vacancy" : n == 3 ? "Other Vacancy" : "Line 5");
    }
}

TEST_F(PropIo, LoanRowsAndTheirFixUps) {
    const qint64 key = newRow();
    TProperty p = purchaseFixture(key);
    p.DR.cfMtgArr[2] = TMortgage{};  // a blank NoLoan: no row
    ASSERT_TRUE(save(p));
    EXPECT_EQ(rawOne(m_path, QStringLiteral("select count(*) from mtTbl where prTbl1ID=%1").arg(key)), "1");
    p.DR.cfMtgArr[2].MtgType = TcfMtgType::HardMoney;  // a blank hard-money loan makes one
    ASSERT_TRUE(save(p));
    EXPECT_EQ(rawOne(m_path, QStringLiteral("select count(*) from mtTbl where prTbl1ID=%1").arg(key)), "2");
    // Two saves of a new loan both reach its row.
    p.DR.cfMtgArr[2].MtgInterest = 9;
    ASSERT_TRUE(save(p));
    EXPECT_EQ(rawOne(m_path, QStringLiteral("select MtgInterestPct from mtTbl where prTbl1ID=%1 and MtgNumber=2")
                                 .arg(key)),
              "9.0");

    // The term is checked against the amortization period on reading. With a period of 30, a due
    // time of 0 or 40 becomes 30 and 7 stays 7, while an interest-only loan keeps its 0.
    struct Case { TcfMtgType type; double due; double expectTerm; };
    const Case cases[] = {{TcfMtgType::FixedFullyAmortized, 0, 30}, {TcfMtgType::FixedFullyAmortized, 40, 30},
                          {TcfMtgType::FixedFullyAmortized, 7, 7}, {TcfMtgType::FixedInterestOnly, 0, 0}};
    for (const Case& c : cases) {
        // The columns are changed directly in the file, so the correction seen is made by reading
        // and not by saving. Column MtgTerm is the amortization period here, and MtgDueYears is
        // the term.
        rawExec(m_path, QStringLiteral("update mtTbl set MtgType=%1, MtgTerm=30, MtgDueYears=%2 where prTbl1ID=%3 "
                                       "and MtgNumber=1").arg(int(c.type)).arg(c.due).arg(key));
        EXPECT_EQ(read(key).DR.cfMtgArr[1].MtgTerm, c.expectTerm) << c.due;
    }
    // For a purchase the seller's loan figures are dropped on reading, although they stay in the
    // file.
    rawExec(m_path, QStringLiteral("update mtTbl set SellerMtgRefinanced=1, SellerMtgCurLoanBalance=100, "
                                   "MtgPMIMonthlyDollars=45.5, MtgPMIUpFrontDollars=45.5 where prTbl1ID=%1").arg(key));
    // The rounding switch lives in the property's row but governs its loans too: the up-front 45.5
    // becomes 46 and 44.5 becomes 44, while the monthly 45.5 is left as it is.
    rawExec(m_path, QStringLiteral("update prTbl1 set RoundDollars=1 where pr1ID=%1").arg(key));
    TProperty q = read(key);
    EXPECT_FALSE(q.DR.cfMtgArr[1].MtgSellerRefinanced);
    EXPECT_EQ(q.DR.cfMtgArr[1].MtgSellerLoanBalance, 0);
    EXPECT_EQ(q.DR.cfMtgArr[1].MtgPMIMonthlyDollar, 45.5);
    EXPECT_EQ(q.DR.cfMtgArr[1].MtgPMIUpFrontDollar, 46);
    rawExec(m_path, QStringLiteral("update mtTbl set MtgPMIUpFrontDollars=44.5 where prTbl1ID=%1").arg(key));
    EXPECT_EQ(read(key).DR.cfMtgArr[1].MtgPMIUpFrontDollar, 44);
    // The same loan row reads differently under another analysis type: the seller's balance of 100
    // appears, and the extra payment of 50 that the fixture saved reads as 0.
    rawExec(m_path, QStringLiteral("update prTbl1 set AnalysisType=2 where pr1ID=%1").arg(key));
    TProperty owner = read(key);
    EXPECT_EQ(owner.DR.cfMtgArr[1].MtgExtraPayment, 0);
    EXPECT_EQ(owner.DR.cfMtgArr[1].MtgSellerLoanBalance, 100);

    // MoveMtgToDB inserts even a blank loan.
    DbRow mt;
    ASSERT_TRUE(dbOpenSchemaTable(db(), mt, kMtTblDef));
    const qint64 other = newRow();
    TMortgage blank;
    // The rule that a blank NoLoan gets no row belongs to saving a whole property, not to this
    // call. The call also writes the property key, the loan number and the new row ID back into
    // the loan it is given.
    ASSERT_TRUE(MoveMtgToDB(mt, 2, other, blank));
    EXPECT_EQ(blank.mtTbl1ID, other);
    EXPECT_EQ(blank.MtgNum, 2);
    EXPECT_NE(blank.mtID, 0);
    // Key 0 is refused.
    TMortgage none;
    EXPECT_FALSE(MoveMtgToDB(mt, 1, 0, none));
    EXPECT_TRUE(testMessages().has("Error: cfDbPrim, PutMortgagesInProp, prTbl1Id = CNullID"));
}

TEST_F(PropIo, SavingByTypeAndGuards) {
    const qint64 key = newRow();
    // This Price marks the column. The discount save puts cfAcquirePrice into DiscountPrice and
    // must leave the 123 alone.
    setColumns(key, {{"Price", 123.0}});
    TProperty p = purchaseFixture(key);
    p.DR.cfAnalType = TcfAnalType::cfDiscount;
    p.DR.cfAcquirePrice = 90000;
    ASSERT_TRUE(save(p));
    EXPECT_EQ(rawOne(m_path, QStringLiteral("select Price, DiscountPrice from prTbl1 where pr1ID=%1").arg(key)),
              "123.0|90000.0");

    p.DR.cfAnalType = TcfAnalType::cfSpecHome;
    p.DR.cfAddress = "Spec";
    // A type without a price still saves: the price step reports its message and is passed over,
    // and the other columns, such as the address, are written.
    ASSERT_TRUE(save(p));
    EXPECT_TRUE(testMessages().has("Error: SavePrice: invalid cfAnalType = cfSpecHome"));
    EXPECT_EQ(rawOne(m_path, QStringLiteral("select Address from prTbl1 where pr1ID=%1").arg(key)), "Spec");

    // A key without a row, a read-only connection, an unreadable property: nothing changes.
    TProperty ghost = purchaseFixture(9999);
    EXPECT_FALSE(save(ghost));
    // The refused save must not insert a row for the unknown key, so the row made at the start
    // remains the single one.
    EXPECT_EQ(rawOne(m_path, "select count(*) from prTbl1"), "1");
    db().setReadOnlyMarked(true);
    EXPECT_FALSE(save(p));
    // The mark is lifted before the next case, which would otherwise fail because of the
    // connection and prove nothing about the unreadable property.
    db().setReadOnlyMarked(false);
    TProperty bad;
    MarkPropUnreadable(bad, true);
    // The key belongs to an existing row, so the refusal comes from the unreadable mark and not
    // from a missing row.
    bad.DR.prID1 = int(key);
    EXPECT_FALSE(save(bad));
    MarkPropUnreadable(bad, false);
}

// The first row is a discount deal with a discount of 5000, and the second has none. If reading
// overwrote just the columns it visits, the 5000 would survive in the reused property, so the
// result is compared with one read into a fresh TProperty.
TEST_F(PropIo, ReadingIntoOnePropertyInTurnSharesNothing) {
    const qint64 a = newRow();
    const qint64 b = newRow();
    TProperty pa = purchaseFixture(a);
    pa.DR.cfAnalType = TcfAnalType::cfDiscount;
    pa.DR.cfDiscountDollars = 5000;
    ASSERT_TRUE(save(pa));
    setColumns(b, {{"Address", "Other"}});
    TProperty one;
    ASSERT_TRUE(GetPropFromDB(one, db(), a));
    EXPECT_EQ(one.DR.cfDiscountDollars, 5000);
    ASSERT_TRUE(GetPropFromDB(one, db(), b));
    TProperty fresh;
    ASSERT_TRUE(GetPropFromDB(fresh, db(), b));
    EXPECT_EQ(one.DR.cfDiscountDollars, 0);
    EXPECT_EQ(one.DR, fresh.DR);
    EXPECT_EQ(one.IR, fresh.IR);
}

TEST_F(PropIo, AFailedLoanWriteLeavesBothRowsAsTheyWere) {
    const qint64 key = newRow();
    TProperty p = purchaseFixture(key);
    ASSERT_TRUE(save(p));
    const QString sel = QStringLiteral("select * from prTbl1 where pr1ID=%1; ").arg(key);
    // Both tables are captured after the first save. The loan rows must already exist, because the
    // trigger below fires on updates and not on inserts.
    const QStringList before = rawQuery(m_path, sel) + rawQuery(m_path, QStringLiteral("select * from mtTbl"));
    // The trigger makes the loan update fail, although the changed address is in the property's
    // own row. The two writes must therefore succeed or be undone together.
    rawExec(m_path, "create trigger nope before update on mtTbl begin select raise(abort, 'no'); end");
    testMessages().clear();
    p.DR.cfAddress = "Changed";
    p.DR.cfMtgArr[1].MtgInterest = 7.25;
    EXPECT_FALSE(save(p));
    int errors = 0;
    for (const QString& t : testMessages().texts()) errors += t.startsWith("Error: ");
    // One failed save gives one error message, not one for each loan or step that fails.
    EXPECT_EQ(errors, 1);
    const QStringList after = rawQuery(m_path, sel) + rawQuery(m_path, QStringLiteral("select * from mtTbl"));
    EXPECT_EQ(after, before);
    EXPECT_EQ(p.DR.cfAddress, "Changed");  // the edits stay in memory
}

TEST_F(PropIo, StoredResultsComeFromTheFullHorizon) {
    const qint64 key = newRow();
    TProperty p = purchaseFixture(key);
    // The expected figures are computed on a copy, so that p reaches save() without them and the
    // last check proves that saving fills them in.
    TProperty copy = p;
    THeadlineResults expected;
    ASSERT_TRUE(CalcStoredResults(copy, expected));
    ASSERT_TRUE(save(p));
    const QStringList got = rawQuery(
        m_path, QStringLiteral("select IRRActual, MIRRActual, NPVActual, CapRateActual, GRMActual, CashFlowActual, "
                               "CashOnCashActual from prTbl1 where pr1ID=%1").arg(key));
    ASSERT_EQ(got.size(), 1);
    TProperty back = read(key);
    EXPECT_EQ(back.DR.cfIRR, expected.IRR);
    EXPECT_EQ(back.DR.cfMIRR, expected.MIRR);
    EXPECT_EQ(back.DR.cfNPV, expected.NPV);
    EXPECT_EQ(back.DR.cfCapRate, expected.CapRate);
    EXPECT_EQ(back.DR.cfGRM, expected.GRM);
    EXPECT_EQ(back.DR.cfCashFlow, expected.CashFlow);
    EXPECT_EQ(back.DR.cfCashOnCash, expected.CashOnCash);
    // Results that are all zero would also compare equal, so one of them must be different from
    // zero.
    EXPECT_NE(expected.CapRate, 0);
    EXPECT_EQ(p.DR.cfIRR, expected.IRR);  // and into the property
}

TEST_F(PropIo, FixAndFlipColumnsAndTheirRounding) {
    const qint64 key = newRow();
    TProperty p = purchaseFixture(key);
    p.DR.cfAnalType = TcfAnalType::cfFixFlip;
    p.DR.cfAcquirePrice = 120000.5;
    p.DR.cfMarketPrice = 180000;
    p.DR.ffEstHoldMonths = 6;
    p.DR.ffInsuranceType = TcfAnnualMonthlyPctPurchasePrice::FixFlipAsAnnualDollars;
    p.DR.ffInsuranceValue = 1200.4;
    // The vertical bar separates the parts of a stored line, so one inside a description is turned
    // into a slash on the way. Otherwise "Paint|Labor" would split into two parts and displace the
    // amount.
    p.DR.ffMarketingExpensesRecArr[1] = {"Paint|Labor", 700};
    // Row 1 is blank, and blank rows are not kept, so this amount comes back in row 1.
    p.DR.ffTitleEscrowSaleFeesRecArr[2] = {"", 90};  // an amount without a description is kept
    p.DR.ffRECommissionPct = 5;
    // Stories is stored as a whole number, so 2.6 is written as 3.
    p.DR.cfStories = 2.6;
    ASSERT_TRUE(save(p));
    EXPECT_EQ(rawOne(m_path, QStringLiteral("select Stories, Price from prTbl1 where pr1ID=%1").arg(key)),
              "3|120000.5");
    // Rounding is switched on in the file after the save, so the fractional amounts are still
    // stored there and it is reading that rounds them: 120000.5 becomes 120000.
    rawExec(m_path, QStringLiteral("update prTbl1 set RoundDollars=1 where pr1ID=%1").arg(key));
    TProperty q = read(key);
    EXPECT_EQ(q.DR.cfAcquirePrice, 120000);
    // Annual insurance dollars are exempt from rounding. The change of type further down turns the
    // same stored 1200.4 into 1200.
    EXPECT_EQ(q.DR.ffInsuranceValue, 1200.4);
    EXPECT_EQ(q.DR.ffMarketingExpensesRecArr[1], (TdaDescAmountRec{"Paint/Labor", 700}));
    EXPECT_EQ(q.DR.ffTitleEscrowSaleFeesRecArr[1], (TdaDescAmountRec{"", 90}));
    EXPECT_EQ(q.DR.ffTitleEscrowSaleFeesTotal, 90);
    EXPECT_EQ(q.DR.ffRECommissionPct, 5);
    EXPECT_EQ(q.DR.cfStories, 3);
    rawExec(m_path, QStringLiteral("update prTbl1 set ffInsuranceType=%1 where pr1ID=%2")
                        .arg(int(TcfAnnualMonthlyPctPurchasePrice::FixFlipAsMonthlyDollars)).arg(key));
    EXPECT_EQ(read(key).DR.ffInsuranceValue, 1200);
}

TEST_F(PropIo, NonNumericFieldsReadZero) {
    const qint64 key = newRow();
    // SQL writes the text straight into the numeric column. Reading must turn it into 0 and carry
    // on with the other columns.
    rawExec(m_path, QStringLiteral("update prTbl1 set Address='Old', EstGSI='abc' where pr1ID=%1").arg(key));
    TProperty p = read(key);
    EXPECT_EQ(p.DR.cfAddress, "Old");
    EXPECT_EQ(p.IR.cfEstGSI, 0);
    EXPECT_EQ(p.VacancyDescSL.count(), 6);
}

TEST_F(PropIo, ADamagedRentRollGivesOneMessageAndChangesNothingInTheFile) {
    // A residential rent roll whose lines carry a bad status in each of their
    // ten months: one bad line is told as it is, many are told once.
    const auto rentRoll = [](int good, int bad) {
        // A line has six leading fields, then ten rents, then ten statuses, joined by bars.
        // Damaged lines come first, so row 0 is a damaged one whenever bad is above 0.
        QStringList lines;
        for (int i = 0; i < good + bad; ++i) {
            QStringList f{QString::number(i + 1), "Studio", "1", "1", "1", "400"};
            for (int n = 0; n < 10; ++n) f << "650";
            for (int n = 0; n < 10; ++n) f << (i < bad ? "9" : "0");
            lines << f.join('|');
        }
        return lines.join('\n');
    };
    // The message repeats the first error and counts the values, not the lines. One damaged line
    // has ten bad statuses and gives 10; 500 lines give 5000.
    const auto told = [](int values) {
        return QString("Error: StrToResMixRow, invalid status = 9\n\nResUnitMix of 12 Oak St: %1 values could not "
                       "be read; this message stands for all of them.")
            .arg(values);
    };
    struct Case {
        int good, bad;
        QString message;
    } cases[] = {
        {3, 0, ""},
        {2, 1, told(10)},
        {0, 500, told(5000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        const qint64 key = newRow();
        setColumns(key, {{"Address", SqlValue(QString("12 Oak St"))},
                         {"PropType", SqlValue(qint64(TcfPropType::cfMultiFamily))},
                         {"ResUnitMix", SqlValue(rentRoll(c.good, c.bad))}});
        // The copy of all rows is taken after the test data is stored and before the read, so
        // reading alone could account for a difference.
        const QStringList before = everyTableRows(m_path);
        testMessages().clear();
        const TProperty p = read(key);
        EXPECT_EQ(testMessages().texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message})
            << testMessages().texts().join("\n---\n").toStdString();
        ASSERT_EQ(p.UnitMixRowSL.count(), c.good + c.bad);
        // The bad months read as occupied; the rest of each line as it was.
        TResMixRow row;
        GetResMixRowFromProp(row, p, 0);
        // A status that cannot be read falls back to occupied, and the rent beside it is kept.
        EXPECT_EQ(row.rmMonthArr[9].rmStatus, TmxVacancyStatus::mxOccupied);
        EXPECT_EQ(row.rmMonthArr[9].rmRent, 650);
        // The corrected statuses stay in memory; reading does not write them back to the file.
        EXPECT_EQ(everyTableRows(m_path), before);
    }
}

TEST(PropGlobals, GuardPutsRoundingAndSelectionBack) {
    stRoundDollars = true;
    TprVars.SelectedAnalType = TcfAnalType::cfPortfolio;
    {
        // The guard remembers both globals when it is created and restores them at the end of the
        // scope, so code inside may read other properties without disturbing the current rounding
        // and selection. It has to be created before the first change.
        PropGlobalsGuard guard;
        stRoundDollars = false;
        TprVars.SelectedAnalType = TcfAnalType::cfObsFixHold;
    }
    EXPECT_TRUE(stRoundDollars);
    EXPECT_EQ(TprVars.SelectedAnalType, TcfAnalType::cfPortfolio);
}

TEST_F(PropIo, ATypeWithoutAPriceTellsItsBoxOncePerRowAndKeepsTheStoredFigures) {
    // Rows of the four types the program knows but does not serve, each read
    // and saved again and again: one box per row for the run, and nothing is
    // projected from the price they do not have.
    const struct {
        int code;
        const char* member;
    } types[] = {{6, "cfRefinance"}, {7, "cfRentVsBuy"}, {8, "cfStayVsBuy"}, {9, "cfSpecHome"}};
    const QString figures = QStringLiteral(
        "select AnalysisType, Price, DiscountPrice, IRRActual, MIRRActual, NPVActual, CapRateActual, GRMActual, "
        "CashFlowActual, CashOnCashActual from prTbl1 where pr1ID=%1");
    for (const auto& t : types) {
        SCOPED_TRACE(t.member);
        QList<qint64> keys;
        QStringList stored;
        // Two rows of each type show that the message is given once per row, not once per type.
        for (int i = 0; i < 2; ++i) {
            const qint64 key = newRow();
            TProperty p = purchaseFixture(key);
            // The row is saved as a purchase first so that real results are stored, and its type
            // is then changed directly in the file. Saving it with the unserved type from the
            // start would leave no figures to protect.
            ASSERT_TRUE(save(p));
            rawExec(m_path, QStringLiteral("update prTbl1 set AnalysisType=%1 where pr1ID=%2").arg(t.code).arg(key));
            keys << key;
            stored << rawOne(m_path, figures.arg(key));
            // A cash flow of zero could not show whether a later save had overwritten it with
            // zero, so the test demands another value.
            ASSERT_NE(rawOne(m_path, QStringLiteral("select CashFlowActual from prTbl1 where pr1ID=%1").arg(key)), "0.0");
        }
        testMessages().clear();
        // Three rounds over two rows make six saves, and the list below must still hold two
        // messages.
        for (int round = 0; round < 3; ++round)
            for (qint64 key : keys) {
                TProperty q = read(key);
                EXPECT_EQ(int(q.DR.cfAnalType), t.code);
                // If the save wrote a price or worked out results from it, this 1 would change the
                // stored figures compared at the end.
                q.DR.cfBuyerPrice = 1;  // no price of this type is written
                ASSERT_TRUE(save(q));
            }
        const QString box = QStringLiteral("Error: SavePrice: invalid cfAnalType = ") + t.member;
        EXPECT_EQ(testMessages().texts(), (QStringList{box, box})) << testMessages().texts().join("\n").toStdString();
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(rawOne(m_path, figures.arg(keys[i])).toStdString(), stored[i].toStdString());
    }
}
