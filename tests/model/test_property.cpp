/*
 * Checks the property model: how a TProperty is created, copied, compared and reset, and how free
 * functions derive modes, expenses, rates and reserves from it. A test fills a property or one of
 * its parts by hand, calls the functions and compares the results. Many tests change the same
 * object step by step, so a check can depend on values left by the lines above it. Problems the
 * model reports are read back through msgs(), which lets a test tell a silent zero from a reported
 * one.
 */
#include "model/property.h"

#include "model/result_arrays.h"
#include "tests/model/model_test_support.h"

#include <functional>

namespace {

class Property : public ModelTest {};

TEST_F(Property, NewPropertyIsInitialized) {
    auto p = TProperty::Create();
    EXPECT_EQ(p->DR, TcfDataRec{});
    EXPECT_TRUE(p->PropImage.isEmpty());
    EXPECT_TRUE(UsesEstimatedIncome(*p));
    EXPECT_FALSE(UsesItemizedExpenses(*p));
    EXPECT_EQ(p->ER.cfUseExpMonthYear, TcfUseMonthYear::cfUseMonth);
    EXPECT_EQ(p->ER.cfUseEstExpensesAs, TUseEstExpensesAs::AsPctGOI);
    EXPECT_EQ(p->IR.cfUseComIncMonthYear, TcfUseMonthYear::cfUseMonth);
    EXPECT_EQ(p->RRD.AnnualMode, TRepResAnnualMode::mDollars);
    // The itemized years are counted from 1, so the loop runs up to and including
    // ItemizedYearCount.
    for (int n = 1; n <= ItemizedYearCount; ++n) {
        EXPECT_TRUE(p->ERA[n].cfUseTaxesPct);
        EXPECT_TRUE(p->ERA[n].cfUseInsurancePct);
        EXPECT_TRUE(p->ERA[n].cfUseMgtFeePct);
        EXPECT_EQ(GetOtherIncomeYearTotal(*p, n), 0);
    }
    EXPECT_EQ(p->CO.cfMixCalcGSIArr[0], 0);
    EXPECT_FALSE(p->CO.cfMixCalcKey.valid);
}

// Puts a non-default value into many parts, so that a part Initialize skips makes the final
// comparison fail. This includes the unit mix cache in CO, which TCalcObj::Clear keeps: Initialize
// has to reset more than Clear does.
TEST_F(Property, InitializeReturnsAFilledPropertyToNew) {
    TProperty p;
    p.DR.cfAddress = "1 Main";
    p.PropImage = QByteArray("\xff\xd8jpeg", 6);
    p.UnitMixRowSL.add("A|1");
    p.RRD.RepResSL.add("Roof");
    p.PropSLObj.TICSL.add("Ann");
    p.ERA[3].cfRepairMaint = 9;
    p.OIRA[2][25] = 4;
    p.CO.cfInitialInvestment = 7;
    p.CO.cfMixCalcGSIArr[0] = 100;
    p.Initialize();
    EXPECT_EQ(p, TProperty{});
}

// Changing each part of a copy leaves the source as it was.
TEST_F(Property, AssignCopiesEveryPartDeeply) {
    TProperty src;
    src.DR.cfAddress = "12 Elm";
    src.DR.cfMtgArr[1].MtgInterest = 6;
    src.UnitMixRowSL.add("Tenant|1000");
    src.VacancyDescSL.add("Turnover");
    src.RRD.RepResSL.add("Roof|5000|1|5");
    src.PropSLObj.PrivateNotesSL.add("note");
    src.ER.cfUtilitiesDescArr[1] = "Water";
    src.ERA[1].cfRepairMaint = 2000;
    src.OIRA[1][1] = 100;
    src.FV.cfFutureValue1 = 3;
    src.PropImage = QByteArray("\xff\xd8\xff\xe0", 4);
    src.ImageDesc = "Front";
    src.CO.cfMixCalcGSIArr[3] = 12000;
    src.CO.cfInitialInvestment = 43000;
    // The snapshot is taken before any change, so a write that reaches src through shared storage
    // shows up as a difference from it.
    const TProperty snapshot = src;

    // Each entry changes one part to a value that differs from the one in src. The setLine entries
    // need the line that src was given above. A new part of TProperty needs both a value in src
    // and an entry here, or neither its copying nor its comparison is covered.
    const std::function<void(TProperty&)> changes[] = {
        [](TProperty& c) { c.DR.cfAddress = "other"; },
        [](TProperty& c) { c.DR.cfMtgArr[1].MtgInterest = 7; },
        [](TProperty& c) { c.UnitMixRowSL.setLine(0, "Changed|1"); },
        [](TProperty& c) { c.VacancyDescSL.add("more"); },
        [](TProperty& c) { c.RRD.RepResSL.setLine(0, "Changed"); },
        [](TProperty& c) { c.RRD.AnnualDollars = 1; },
        [](TProperty& c) { c.PropSLObj.PrivateNotesSL.setLine(0, "changed"); },
        [](TProperty& c) { c.ER.cfUtilitiesDescArr[1] = "Gas"; },
        [](TProperty& c) { c.ERA[1].cfRepairMaint = 1; },
        [](TProperty& c) { c.OIRA[1][1] = 1; },
        [](TProperty& c) { c.FV.cfFutureValue1 = 1; },
        [](TProperty& c) { c.PropImage[2] = 'x'; },
        [](TProperty& c) { c.ImageDesc = "Back"; },
        [](TProperty& c) { c.CO.cfMixCalcGSIArr[3] = 1; },
        [](TProperty& c) { c.CO.cfInitialInvestment = 1; },
    };
    // The zero-based position in changes, printed on failure to tell which entry broke.
    int i = 0;
    for (const auto& change : changes) {
        // A new copy for each entry keeps the changes from adding up, so the inequality below is
        // due to that one change alone.
        auto copy = TProperty::Create();
        copy->Assign(src);
        EXPECT_EQ(*copy, src) << i;
        change(*copy);
        // Also guards the comparison itself: a part left out of operator== would still compare
        // equal here.
        EXPECT_NE(*copy, src) << i;
        EXPECT_EQ(src, snapshot) << i;
        ++i;
    }
}

// The resets run from narrow to wide on one property. Values that one call leaves alone are still
// there for the next call to clear, so the order of the calls matters.
TEST_F(Property, PartialResets) {
    TProperty p;
    p.IR.cfUseItemizedIncome = true;
    p.IR.cfUseResIncMonthYear = TcfUseMonthYear::cfUseYear;
    p.IR.cfEstGSI = 24000;
    p.IR.cfEstOIncomeEscPct = 2;
    p.IR.cfItmOIncomeEscPct = 3;
    p.IR.cfUnitMixMonthDataArr[1].mxMonthNum = 13;
    p.UnitMixRowSL.add("x");
    p.OIRA[1][1] = 5;
    // Clears the itemized inputs, meaning the unit mix, the other income table and their
    // escalator. The mode switches and the estimated figures stay.
    p.InitializeItmActiveIncome();
    EXPECT_TRUE(p.IR.cfUseItemizedIncome);
    EXPECT_EQ(p.IR.cfUseResIncMonthYear, TcfUseMonthYear::cfUseYear);
    EXPECT_EQ(p.IR.cfEstGSI, 24000);
    EXPECT_EQ(p.IR.cfEstOIncomeEscPct, 2);
    EXPECT_EQ(p.IR.cfItmOIncomeEscPct, 0);
    EXPECT_EQ(p.IR.cfUnitMixMonthDataArr[1].mxMonthNum, 0);
    EXPECT_TRUE(p.UnitMixRowSL.isEmpty());
    EXPECT_EQ(p.OIRA[1][1], 0);
    p.InitializeEstActiveIncome();
    EXPECT_EQ(p.IR.cfEstGSI, 0);
    EXPECT_TRUE(p.IR.cfUseItemizedIncome);
    // Only this wider reset also turns the itemized switch off; the two narrower ones above leave
    // it on.
    p.InitializeActiveIncome();
    EXPECT_FALSE(p.IR.cfUseItemizedIncome);

    p.ER.cfEstExpenses = 35;
    p.ER.cfEstExpenseEscPct = 2;
    p.ER.cfItmExpenseEscPct = 3;
    p.ER.cfUseItemizedExpenses = true;
    p.ERA[2].cfTaxesPctDol = 1.2;
    p.InitializeItmActiveExpenses();
    EXPECT_EQ(p.ERA[2], TExpenseRecYear{});
    EXPECT_EQ(p.ER.cfItmExpenseEscPct, 0);
    EXPECT_EQ(p.ER.cfEstExpenses, 35);
    // Unlike the income counterpart, this leaves the itemized switch as it was, so a caller that
    // wants estimated mode back has to set it separately.
    p.InitializeActiveExpenses();
    EXPECT_EQ(p.ER.cfEstExpenses, 0);
    EXPECT_EQ(p.ER.cfEstExpenseEscPct, 0);
    EXPECT_TRUE(p.ER.cfUseItemizedExpenses);
}

// The income period is stored twice, once for commercial and once for residential property, and
// the property type decides which field the functions read and write.
TEST_F(Property, IncomeAndExpenseModes) {
    TProperty p;
    p.DR.cfPropType = TcfPropType::cfCommercial;
    PutIncMonthYearInProp(p, TcfUseMonthYear::cfUseYear);
    EXPECT_EQ(p.IR.cfUseComIncMonthYear, TcfUseMonthYear::cfUseYear);
    EXPECT_EQ(p.IR.cfUseResIncMonthYear, TcfUseMonthYear::cfUseMonth);
    EXPECT_EQ(GetIncMonthYearStrFromProp(p), "Annual Numbers");
    // Changing the type alone changes the answer: the annual choice stays in the commercial field,
    // while the residential field still holds its monthly default.
    p.DR.cfPropType = TcfPropType::cfMultiFamily;
    EXPECT_EQ(GetIncMonthYearFromProp(p), TcfUseMonthYear::cfUseMonth);
    EXPECT_EQ(GetIncMonthYearStrFromProp(p), "Monthly Numbers");
    EXPECT_EQ(IncMonthYearToStr(TcfUseMonthYear::cfUseOnce), "");
    EXPECT_EQ(MonthYearToStr(TcfUseMonthYear::cfUseYear), "Annual");
    EXPECT_EQ(GetExpMonthYearStr(p), "Monthly");
    // Matching ignores letter case and surrounding spaces, and the word "Numbers" may be missing.
    for (const char* t : {"Monthly Numbers", "monthly", "  MONTHLY "}) {
        const auto info = GetMonthYearInfoFromCombo(t);
        EXPECT_EQ(info.mode, TcfUseMonthYear::cfUseMonth) << t;
        EXPECT_EQ(info.word, "Monthly");
        EXPECT_EQ(info.columnWord, "Month");
    }
    EXPECT_EQ(GetMonthYearFromCombo("Annual Numbers"), TcfUseMonthYear::cfUseYear);
    // Empty or blank text does not count as monthly, so it ends up as annual.
    EXPECT_EQ(GetMonthYearWordFromCombo(""), "Annual");
    EXPECT_EQ(GetMonthYearColumnWordFromCombo("\t"), "Year");
}

// Taxes 3,000 and insurance 1,000 in dollars, repairs 2,000, utilities 500, no management fee.
TEST_F(Property, LeaseAppliesToCommercialPropertiesOnly) {
    TProperty p;
    p.DR.cfBuyerPrice = 250000;
    // A reference into the property, so later writes to y change what the functions see in p.
    TExpenseRecYear& y = p.ERA[1];
    y.cfUseTaxesPct = false;
    y.cfTaxesPctDol = 3000;
    y.cfUseInsurancePct = false;
    y.cfInsurancePctDol = 1000;
    y.cfRepairMaint = 2000;
    y.cfUtilitiesAmountArr[1] = 500;
    // Utilities of 500 stay with the owner under every lease. A double net lease adds repairs, 500
    // + 2,000 = 2,500; a single net lease adds insurance too, 3,500; any other lease adds taxes,
    // 6,500. The rows for single-family and multi-family show that a stored net lease is ignored
    // there, and the last row that an unknown lease value counts as the owner paying everything.
    const struct {
        TcfPropType type;
        TLease lease;
        bool taxes, insurance, repairs;
        double total;
    } cases[] = {
        {TcfPropType::cfCommercial, TLease::cfTripleNetLease, false, false, false, 500},
        {TcfPropType::cfCommercial, TLease::cfDoubleNetLease, false, false, true, 2500},
        {TcfPropType::cfCommercial, TLease::cfSingleNetLease, false, true, true, 3500},
        {TcfPropType::cfCommercial, TLease::cfOtherLease, true, true, true, 6500},
        {TcfPropType::cfSingleFamily, TLease::cfTripleNetLease, true, true, true, 6500},
        {TcfPropType::cfMultiFamily, TLease::cfDoubleNetLease, true, true, true, 6500},
        {TcfPropType::cfCommercial, EnumFromOrdinal<TLease>(9), true, true, true, 6500},
    };
    for (const auto& c : cases) {
        p.DR.cfPropType = c.type;
        p.DR.cfLeaseType = c.lease;
        EXPECT_EQ(OwnerPaysTaxes(p), c.taxes);
        EXPECT_EQ(OwnerPaysInsurance(p), c.insurance);
        EXPECT_EQ(OwnerPaysRepairMaint(p), c.repairs);
        EXPECT_DOUBLE_EQ(CalcExpenseYearTotal(p, 1, 50000), c.total);
    }
    // Relies on the last row of cases, which left p commercial with lease value 9. The unknown
    // value is returned unchanged, although the functions above treat it like cfOtherLease.
    EXPECT_EQ(EffectiveLeaseType(p), EnumFromOrdinal<TLease>(9));
    p.DR.cfPropType = TcfPropType::cfSingleFamily;
    EXPECT_EQ(EffectiveLeaseType(p), TLease::cfOtherLease);
    // The fee joins the full 6,500 of the single-family case: 5 % of 50,000 is 2,500, which makes
    // 9,000.
    y.cfUseMgtFeePct = true;
    y.cfMgtFeePctDol = 5;  // 5 % of a GOI of 50,000
    EXPECT_DOUBLE_EQ(CalcExpenseYearTotal(p, 1, 50000), 9000);
}

TEST_F(Property, TaxesAndInsuranceOfAYear) {
    TProperty p;
    p.DR.cfAnalType = TcfAnalType::cfPortfolio;
    // For a portfolio analysis the percentage is taken of the seller's original price: 1.2 % of
    // 250,000 is 3,000. The insurance is switched to dollars, so its 900 comes back unchanged.
    p.DR.cfSellerPrice = 250000;
    p.ERA[2].cfTaxesPctDol = 1.2;  // percent (the new property's default)
    p.ERA[2].cfUseInsurancePct = false;
    p.ERA[2].cfInsurancePctDol = 900;
    EXPECT_DOUBLE_EQ(GetTaxesDollarsForYear(p, 2), 3000);
    EXPECT_DOUBLE_EQ(GetInsuranceDollarsForYear(p, 2), 900);
    EXPECT_EQ(GetTaxesPctOfPriceStr(p), "% of Original Purchase Price");
    EXPECT_TRUE(InsuranceStrIsPctOfPrice(p, "% of Original Purchase Price"));
    // The expected text follows the analysis type, so a label that fits a portfolio is not the one
    // that fits a purchase.
    p.DR.cfAnalType = TcfAnalType::cfPurchase;
    EXPECT_TRUE(TaxesStrIsPctOfPrice(p, "% of Purchase Price"));
    EXPECT_FALSE(TaxesStrIsPctOfPrice(p, "% of Current Value"));
    EXPECT_TRUE(IsPctOfGOIStr("% of GOI"));
    EXPECT_FALSE(IsPctOfGOIStr("% of goi"));
    // Checked before the bad index is used, so that the one message below can only come from year
    // 6.
    EXPECT_TRUE(msgs().texts().isEmpty());
    EXPECT_EQ(GetTaxesDollarsForYear(p, 6), 0);  // a year beyond the five is an internal error
    EXPECT_EQ(msgs().texts(), QStringList{"Error: ExpenseYearArr, Index = 6"});
}

// The first flag says whether the value is already a percentage. If it is in the wanted form it
// passes through; otherwise it is converted against the base, so 5,000 of 100,000 gives 5. A base
// of zero gives 0 instead of a division by zero.
TEST_F(Property, PercentDollarConversions) {
    EXPECT_EQ(GetPctFromDollarsOrPct(false, 5000, 100000), 5);
    EXPECT_EQ(GetPctFromDollarsOrPct(false, 5000, 0), 0);
    EXPECT_EQ(GetPctFromDollarsOrPct(true, 7.5, 100000), 7.5);
    EXPECT_EQ(GetDollarsFromPctOrDollars(true, 5, 200000), 10000);
    EXPECT_EQ(GetDollarsFromPctOrDollars(false, 5, 200000), 5);
    // The second flag asks for a yearly amount. The base is yearly, so 6 % of 200,000 is 12,000
    // for the year and 1,000 for a month. A value in dollars is taken as already being for the
    // period and is not divided.
    EXPECT_EQ(GetDollarsFromPctOrDollarsByPeriod(true, false, 6, 200000), 1000);
    EXPECT_EQ(GetDollarsFromPctOrDollarsByPeriod(true, true, 6, 200000), 12000);
    EXPECT_EQ(GetDollarsFromPctOrDollarsByPeriod(false, false, 600, 200000), 600);
}

// An active investor keeps the full 25,000 up to an income of 100,000 and then loses half of each
// dollar above it: at 120,000 that is 25,000 - 10,000 = 15,000. It reaches 0 at 150,000 and must
// not go negative beyond. The other two statuses get 0 here.
TEST_F(Property, PassiveLossAllowance) {
    const struct {
        TInvestorStatus s;
        double income, allowance;
    } cases[] = {
        {TInvestorStatus::ActiveInvestor, 99999, 25000},  {TInvestorStatus::ActiveInvestor, 100000, 25000},
        {TInvestorStatus::ActiveInvestor, 120000, 15000}, {TInvestorStatus::ActiveInvestor, 150000, 0},
        {TInvestorStatus::ActiveInvestor, 150001, 0},     {TInvestorStatus::PassiveInvestor, 50000, 0},
        {TInvestorStatus::RealEstateProfessional, 50000, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPassiveLossAllowance(c.s, c.income), c.allowance) << c.income;
}

// Each escalator has a different value, so the number returned tells which field was read.
TEST_F(Property, EscalatorsFollowTheModes) {
    TProperty p;
    p.IR.cfEstRentEscPct = 1;
    p.IR.cfUnitMixHighestMonthNumGsiEscalator = 2;
    p.IR.cfEstOIncomeEscPct = 3;
    p.IR.cfItmOIncomeEscPct = 4;
    p.ER.cfEstExpenseEscPct = 5;
    p.ER.cfItmExpenseEscPct = 6;
    EXPECT_EQ(GetRentEscalatorPct(p), 1);
    EXPECT_EQ(GetOtherIncomeEscalatorPct(p), 3);
    // Estimates held as a percentage of GOI read the itemized escalator even though itemizing is
    // off. Dollar and per-unit estimates read the estimated one.
    EXPECT_EQ(GetExpenseEscalatorPct(p), 6);  // estimated as a percent of GOI
    p.ER.cfUseEstExpensesAs = TUseEstExpensesAs::AsDollars;
    EXPECT_EQ(GetExpenseEscalatorPct(p), 5);
    p.ER.cfUseEstExpensesAs = TUseEstExpensesAs::AsPerUnit;
    EXPECT_EQ(GetExpenseEscalatorPct(p), 5);
    // The itemized switch outranks the kind of estimate, which is still per unit here.
    p.ER.cfUseItemizedExpenses = true;
    EXPECT_EQ(GetExpenseEscalatorPct(p), 6);
    p.IR.cfUseItemizedIncome = true;
    EXPECT_EQ(GetRentEscalatorPct(p), 2);
    EXPECT_EQ(GetOtherIncomeEscalatorPct(p), 4);
}

// Follows the choice of rate from the single rate through rates by year to the automatic ones. The
// method starts as the single appreciation rate, the default of a new record.
TEST_F(Property, FutureValueRateByMethod) {
    TProperty p;
    auto ar = TMonthArrObj::Create();
    p.DR.cfBuyerPrice = 200000;
    p.FV = {3, 4, 5, 6};
    ar->cfNOIArrMonth[1] = 1234.5;  // 14,814 a year: 7.407 % of 200,000
    ar->cfGSIArrMonth[1] = 2000;    // GRM 200,000 / 24,000 = 8.333...
    EXPECT_EQ(GetFutureValueRateForYear(7, p, *ar), 3);  // single appreciation rate
    p.DR.cfUseFutureValue = TUseFutureValue::cfUseAppreciation;
    EXPECT_EQ(GetFutureValueRateForYear(1, p, *ar), 3);
    EXPECT_EQ(GetFutureValueRateForYear(3, p, *ar), 5);
    // There are four yearly rates, and a later year such as 7 uses the fourth.
    EXPECT_EQ(GetFutureValueRateForYear(7, p, *ar), 6);
    p.DR.cfUseFutureValue = TUseFutureValue::cfUseCapRate;
    // The automatic rate comes from month 1 times 12 and is rounded to two decimals, so 7.407
    // becomes 7.41.
    EXPECT_DOUBLE_EQ(GetFutureValueRateForYear(2, p, *ar), 7.41);
    p.DR.cfFutureValuePopulate = TFutureValuePopulate::ManualPopulate;
    EXPECT_EQ(GetFutureValueRateForYear(2, p, *ar), 4);
    // A first manual rate of zero counts as no manual rates at all: year 2 falls back to the
    // automatic rate although its own rate is still 4.
    p.FV.cfFutureValue1 = 0;
    EXPECT_DOUBLE_EQ(GetFutureValueRateForYear(2, p, *ar), 7.41);
    p.DR.cfUseFutureValue = TUseFutureValue::cfUseGRM;
    EXPECT_DOUBLE_EQ(GetAutoFutureValueRate(p, *ar), 8.33);
    ar->cfGSIArrMonth[1] = 0;
    EXPECT_EQ(GetAutoFutureValueRate(p, *ar), 0);
    p.DR.cfBuyerPrice = 0;
    // The method goes back to the cap rate so that the zero price is what gives 0. With GRM the
    // zero rent above would already do that.
    p.DR.cfUseFutureValue = TUseFutureValue::cfUseCapRate;
    EXPECT_EQ(GetAutoFutureValueRate(p, *ar), 0);
    // A zero divisor is an ordinary case and gives 0 without a message.
    EXPECT_TRUE(msgs().texts().isEmpty());
}

TEST_F(Property, CapitalAdditionsBasisReservesAndTexts) {
    TProperty p;
    // The first value is the month. Rows 1 and 12 share month 5 and add up to 12,500, and row 3
    // holds a later month, so the rows need be neither adjacent nor sorted.
    p.DR.cfCapAddFutureRecArr[1] = {5, "Roof", 10000, 27.5};
    p.DR.cfCapAddFutureRecArr[12] = {5, "Deck", 2500, 15};
    p.DR.cfCapAddFutureRecArr[3] = {30, "Paint", 5000, 5};
    EXPECT_EQ(GetCapAddCurrentForMonth(p, 5), 12500);
    EXPECT_EQ(GetCapAddCurrentForMonth(p, 30), 5000);
    EXPECT_EQ(GetCapAddCurrentForMonth(p, 6), 0);
    EXPECT_EQ(GetCapAddFutureRec(p, 12).cfCapAddDesc, "Deck");
    p.DR.cfBasisAdjTotal = 8000;
    p.RRD.SellerUpFrontDollars = 3000;
    p.RRD.BuyerUpFrontDollars = 1000;
    EXPECT_EQ(GetBasisAdjTotal(p), 8000);
    // Only the seller's up-front reserves are taken off: 8,000 - 3,000 = 5,000. The buyer's 1,000
    // plays no part.
    EXPECT_EQ(GetBasisAdjTotalLessSellerReserves(p), 5000);
    EXPECT_EQ(GetRepResBuyerUpFrontDollars(p), 1000);
    EXPECT_EQ(GetRepResSellerUpFrontDollars(p), 3000);
    EXPECT_FALSE(AnyRehabDescGiven(p));
    // A description made up of blanks, commas and periods counts as not given.
    p.DR.ffRehabRecArr[7].daDesc = " ,. ";
    EXPECT_FALSE(AnyRehabDescGiven(p));
    p.DR.ffRehabRecArr[25].daDesc = "Kitchen";
    EXPECT_TRUE(AnyRehabDescGiven(p));
    p.OIRA[4][1] = 100;
    // Slot 25 is filled to show that the sum reaches that far.
    p.OIRA[4][25] = 50.5;
    EXPECT_EQ(GetOtherIncomeYearTotal(p, 4), 150.5);

    // Tabs and runs of spaces shrink to one space, and both ends are stripped.
    p.DR.cfAddress = "\tA  B ";
    EXPECT_EQ(GetTrimmedAddressFromProp(p), "A B");
    p.DR.cfAddress = "  12\t\tMain   St\t";
    EXPECT_EQ(GetTrimmedAddressFromProp(p), "12 Main St");
    p.DR.cfPropDesc = "Duplex";
    p.DR.cfCloneDesc = "Actual";
    EXPECT_EQ(GetPropDescFromProp(p), "Duplex");
    EXPECT_EQ(GetCloneDescFromProp(p), "Actual");
}

// ---------------------------------------------------------------------------

class CalcObjects : public ModelTest {};

// Clear resets the calculated results but leaves the unit mix array and its key, so a cached unit
// mix outlives a recalculation.
TEST_F(CalcObjects, ClearKeepsTheUnitMixCache) {
    TCalcObj co;
    co.cfMixCalcGSIArr[0] = 24000;
    co.cfMixCalcGSIArr[9] = 30000;
    co.cfMixCalcKey.valid = true;
    co.cfInitialInvestment = 43000;
    co.cfCostRecImprovPersonalCapAddHistory = 5;
    co.Clear();
    EXPECT_EQ(co.cfMixCalcGSIArr[0], 24000);
    EXPECT_EQ(co.cfMixCalcGSIArr[9], 30000);
    EXPECT_TRUE(co.cfMixCalcKey.valid);
    EXPECT_EQ(co.cfInitialInvestment, 0);
    EXPECT_EQ(co.cfCostRecImprovPersonalCapAddHistory, 0);
    TCalcObj copy;
    copy.Assign(co);
    EXPECT_EQ(copy, co);
    // Only element 0 and the valid flag are reset. Element 9 keeps its old 30,000, so a nonzero
    // element does not show that the cache is current; the key does.
    co.InvalidateMixCalcGSI();
    EXPECT_EQ(co.cfMixCalcGSIArr[0], 0);
    EXPECT_EQ(co.cfMixCalcGSIArr[9], 30000);
    EXPECT_FALSE(co.cfMixCalcKey.valid);
}

TEST_F(CalcObjects, ReserveInputs) {
    TRepReservesData rrd;
    rrd.RepResSL.add("Roof|5000|1|5");
    rrd.AnnualMode = TRepResAnnualMode::mPctGOI;
    rrd.AnnualPctGOI = 2;
    rrd.AnnualDollars = 1200;
    rrd.BuyerUpFrontDollars = 3000;
    rrd.SellerUpFrontDollars = 1000;
    TRepReservesData copy;
    copy.Assign(rrd);
    EXPECT_EQ(copy, rrd);
    copy.RepResSL.setLine(0, "Paint");
    EXPECT_EQ(rrd.RepResSL.line(0), "Roof|5000|1|5");
    {
        // The holder keeps a pointer to a local object. Deleting it in the destructor would free
        // memory that was never on the heap, and rrd must outlive the holder.
        auto holder = std::make_unique<TRepReserves>(&rrd);
        EXPECT_EQ(holder->RRD->AnnualDollars, 1200);
    }
    EXPECT_EQ(rrd.AnnualDollars, 1200);  // the holder owns nothing
    rrd.Clear();
    EXPECT_TRUE(rrd.RepResSL.isEmpty());
    EXPECT_EQ(rrd.AnnualMode, TRepResAnnualMode::mDollars);
    // The four amounts were positive before, so one left uncleared would make the sum nonzero.
    EXPECT_EQ(rrd.AnnualPctGOI + rrd.AnnualDollars + rrd.BuyerUpFrontDollars + rrd.SellerUpFrontDollars, 0);

    TStringListObj sl;
    sl.AmenitiesSL.add("Pool");
    sl.TICSL.add("Ann|50");
    TStringListObj sl2;
    sl2.Assign(sl);
    sl2.TICSL.add("Bob|50");
    EXPECT_EQ(sl.TICSL.count(), 1);
    sl.Clear();
    EXPECT_TRUE(sl.AmenitiesSL.isEmpty() && sl.PrivateNotesSL.isEmpty() && sl.TICSL.isEmpty());
}

// The co-owners and the syndication's investors are two lists: each is
// copied, compared and cleared on its own, and a change of one leaves the
// other as it was.
TEST_F(CalcObjects, TheTwoInvestorListsStandApart) {
    TStringListObj a;
    a.TICSL = StringList{"Bob|50.0", "Ann|50.0"};
    a.SyndicationSL = StringList{"Investor A|25.00|30,000.00"};
    TStringListObj b;
    b.Assign(a);
    EXPECT_EQ(b.TICSL.lines(), a.TICSL.lines());
    EXPECT_EQ(b.SyndicationSL.lines(), QStringList{"Investor A|25.00|30,000.00"});
    EXPECT_TRUE(a == b);

    struct Case {
        const char* what;
        void (*change)(TStringListObj&);
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
    // Three entries touch the syndication and one the co-owners, so a comparison that skips either
    // list fails.
    const Case cases[] = {
        {"a syndication line added", [](TStringListObj& o) { o.SyndicationSL.add("Investor B|10.00|12,000.00"); }},
        {"a syndication line changed", [](TStringListObj& o) { o.SyndicationSL.setLine(0, "Investor A|26.00|31,200.00"); }},
        {"the syndication emptied", [](TStringListObj& o) { o.SyndicationSL.clear(); }},
        {"a co-owner changed", [](TStringListObj& o) { o.TICSL.setLine(1, "Ann|40.0"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TStringListObj changed;
        changed.Assign(a);
        c.change(changed);
        EXPECT_FALSE(changed == a);
        // The copy it came from is untouched.
        EXPECT_EQ(a.SyndicationSL.lines(), QStringList{"Investor A|25.00|30,000.00"});
        EXPECT_EQ(a.TICSL.lines(), QStringList({"Bob|50.0", "Ann|50.0"}));
    }

    // A whole property copies and compares the new list too; Initialize empties it.
    TProperty p;
    p.PropSLObj = a;
    TProperty q;
    q.Assign(p);
    EXPECT_EQ(q, p);
    q.PropSLObj.SyndicationSL.add("X|1.00|1.00");
    EXPECT_NE(q, p);
    // Clearing a does not reach p, which holds its own copy. Its list is therefore still filled
    // when Initialize has to empty it.
    a.Clear();
    EXPECT_TRUE(a.TICSL.isEmpty() && a.SyndicationSL.isEmpty());
    p.Initialize();
    EXPECT_TRUE(p.PropSLObj.SyndicationSL.isEmpty());
}

// ---------------------------------------------------------------------------

class DescAmount : public ModelTest {};

TEST_F(DescAmount, ListRoutines) {
    TdaDescAmountRecArr rows;
    rows[1] = {"Roof", 0};
    rows[2] = {" . ", 0};
    // Descriptions and amounts are counted separately: rows 1 and 2 have no amount, and the lone
    // period in row 2 does not count as a description.
    EXPECT_EQ(daSumRecArr(rows), 0);
    EXPECT_EQ(daCountNonZeroAmounts(rows), 0);
    EXPECT_EQ(daCountDescs(daGetDescArr(rows)), 1);
    rows[25] = {"", 1234.5};
    rows[3] = {"Paint", 0.000001};  // zero by the tolerance
    EXPECT_EQ(daCountNonZeroAmounts(rows), 1);
    const TdaAmountArr amounts = daGetAmountArr(rows);
    // The tolerance applies to counting only. The sum still includes the 0.000001 of row 3.
    EXPECT_DOUBLE_EQ(daSumAmountArr(amounts), 1234.500001);
    EXPECT_EQ(daAmountStr(25, amounts), "1,234.50");
    // A zero amount is shown as empty text, not as 0.00.
    EXPECT_EQ(daAmountStr(1, amounts), "");
    // Splitting the rows into two arrays and joining them again must lose nothing, including the "
    // . " that the count ignores.
    const TdaDescAmountRecArr back = daSetRecArr(daGetDescArr(rows), amounts);
    EXPECT_EQ(back, rows);
    EXPECT_TRUE(msgs().texts().isEmpty());
    // An index past the last row gives empty text as well, but unlike a zero amount it also
    // reports an error.
    EXPECT_EQ(daAmountStr(26, amounts), "");
    EXPECT_EQ(msgs().texts(), QStringList{"Error: DescAmountArr, Index = 26"});
}

}  // namespace
