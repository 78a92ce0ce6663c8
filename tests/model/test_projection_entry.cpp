// The calculation entry: the flag that allows calculations, the horizon, the
// guards of the named steps, the unit-mix cache, the rounding option, bad
// input, the headline results and the analysis bundles.

#include "common/math/numeric.h"
#include "model/engine_messages.h"
#include "model/income_month.h"
#include "model/unit_mix_rows.h"
#include "tests/model/projection_test_support.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

class ProjectionEntry : public ProjectionTest {};

// Index errors have the form "MonthArr, Index = 495". Joining the texts first lets one search
// cover the whole list.
bool anyIndexError(const QStringList& texts) { return texts.join('\n').contains(QStringLiteral("Index =")); }

TEST_F(ProjectionEntry, NothingBeforeCalculationsAreAllowed) {
    TProperty p = referenceR1();
    modelServices().calcInitialized = [] { return false; };
    Projection r;
    // The 7s are markers: a calculation that cleared or filled the arrays before it looked at the
    // flag would wipe them.
    r.ar->cfNOIArrMonth[1] = 7;
    r.yar->cfNOIArrYear[1] = 7;
    TAllObj ao(&p, r.ar.get(), r.yar.get(), nullptr, nullptr, nullptr);
    // Sets the global horizon beforehand, so that the unchanged 362 below shows that CalcAO
    // returned before setting its own.
    SetMaxCalcVars(362);
    EXPECT_EQ(CalcAO(ao), TCalcStatus::NotRun);
    EXPECT_EQ(r.ar->cfNOIArrMonth[1], 7);
    EXPECT_EQ(r.yar->cfNOIArrYear[1], 7);
    EXPECT_EQ(TprMaxCalcVars.MaxCalcMonths, 362);
    EXPECT_EQ(p.CO.cfInitialInvestment, 0);
}

// Periods 12, 480, 492 and 538: nothing goes past 494 months and 41 years.
TEST_F(ProjectionEntry, HorizonFromThePeriodRoutine) {
    struct Case {
        int period, months, years, yearsAsMonths;
    };
    // The months are the period plus 2, held to 494: 360 gives 362, while 538 would give 540. The
    // period of -5 counts as 0 and leaves 2 months in 1 year. 494 months reach into a 42nd year,
    // yet the years stop at 41. The last column is the period itself, held between 0 and 492, and
    // not a product of the years: 480 and 492 both have 41 years.
    for (const Case c : {Case{12, 14, 2, 12}, Case{360, 362, 31, 360}, Case{480, 482, 41, 480},
                         Case{492, 494, 41, 492}, Case{538, 494, 41, 492}, Case{-5, 2, 1, 0}}) {
        for (int r = 1; r <= 5; ++r) {
            TProperty p = referenceProperty(r);
            msgs().clear();
            const Projection pr = project(p, c.period);
            ASSERT_EQ(pr.status, TCalcStatus::Done) << c.period << " R" << r;
            EXPECT_EQ(TprMaxCalcVars.MaxCalcMonths, c.months);
            EXPECT_EQ(TprMaxCalcVars.MaxCalcYears, c.years);
            EXPECT_EQ(TprMaxCalcVars.MaxCalcYearsAsMonths, c.yearsAsMonths);
            EXPECT_FALSE(anyIndexError(msgs().texts())) << c.period << " R" << r << ": "
                                                         << msgs().texts().join('|').toStdString();
            // At the full 494 months there is no cell after the horizon to look at, so the check
            // is left out there.
            if (c.months < MaxMonthArr) {
                EXPECT_EQ(pr.ar->cfAppreciatedPriceArrBeginMonth[c.months + 1], 0);
            }
            // Together with the check above this pins the end of the loop: the last month is
            // filled and the next one is not.
            EXPECT_NE(pr.ar->cfAppreciatedPriceArrBeginMonth[c.months], 0);
            EXPECT_TRUE(pr.ar->ResultsValid && pr.yar->ResultsValid);
        }
    }
}

// The property's own rounding option holds during its calculation; the flag
// is put back afterwards.
TEST_F(ProjectionEntry, RoundingFollowsTheProperty) {
    TProperty p = referenceR1();
    // The global flag is set to the opposite of the property's option in both halves. The amount
    // then shows which of the two was used, 959.28 or 959, and the flag's value afterwards shows
    // that it was restored.
    p.DR.cfRoundDollars = false;
    stRoundDollars = true;
    const Projection cents = project(p);
    EXPECT_NEAR(cents.ar->MMArr[1].MtgDebtSvcArrMonth[1], 959.28, 0.005);
    EXPECT_TRUE(stRoundDollars);
    p.DR.cfRoundDollars = true;
    stRoundDollars = false;
    const Projection dollars = project(p);
    EXPECT_EQ(dollars.ar->MMArr[1].MtgDebtSvcArrMonth[1], 959);
    EXPECT_FALSE(stRoundDollars);
}

// ---------------------------------------------------------------------------
// Guards

struct Thrower {
    // Compared with the step name the calculation passes to the beforeStep hook, so it must match
    // that name exactly.
    QString step;
    // Compared with the hook's second argument: a month for the month steps, 0 for
    // CalcCostRecHistory.
    int month;
};

// Makes the named steps fail by throwing from the hook just before they run, so a failed step
// leaves its own cells unwritten. Each call replaces the hook set before it, and the hook stays in
// force for later calculations until it is replaced or set to null.
void throwAt(std::initializer_list<Thrower> at) {
    // The hook outlives this call, but the array behind an initializer_list does not. The entries
    // are therefore copied into a vector, which the lambda captures by value.
    std::vector<Thrower> list(at);
    modelServices().beforeStep = [list](const QString& step, int m) {
        for (const Thrower& t : list)
            if (t.step == step && t.month == m)
                throw std::runtime_error("test");
    };
}

TEST_F(ProjectionEntry, FailedPrelimStepGoesOnWithTheMortgages) {
    TProperty p = referenceR1();
    // The failure in month 5 ends the preliminary loop, so months 5 and later keep zero prices.
    // The later steps still run on what is there, and the calculation as a whole counts as failed.
    throwAt({{QStringLiteral("CalcPrelimVars"), 5}});
    const Projection r = project(p);
    EXPECT_EQ(r.status, TCalcStatus::Failed);
    EXPECT_FALSE(r.ar->ResultsValid);
    EXPECT_FALSE(r.yar->ResultsValid);
    // This guard stands around the whole loop: its message names no month and appears once.
    EXPECT_EQ(msgs().count(QStringLiteral("Exception: CalcPrelimVars")), 1);
    EXPECT_NE(r.ar->cfAppreciatedPriceArrBeginMonth[4], 0);
    EXPECT_EQ(r.ar->cfAppreciatedPriceArrBeginMonth[5], 0);
    EXPECT_EQ(r.ar->cfAppreciatedPriceArrBeginMonth[6], 0);
    EXPECT_EQ(r.ar->MMArr[1].MtgDebtSvcArrMonth[100], 959);   // step 6 ran
    EXPECT_NE(r.ar->cfBeforeTaxCashFlowArrMonth[482], 0);     // step 8 ran
    EXPECT_NE(r.ar->cfSaleProceedsBeforeTaxArrMonth[100], 0); // step 9 ran
    EXPECT_EQ(r.yar->cfNOIArrYear[1], 14820);                 // the year arrays ran
}

TEST_F(ProjectionEntry, FailedMonthStepEndsTheLoopAndTheSale) {
    TProperty p = referenceR1();
    // Unlike the preliminary guard, this message carries the month. The months before 17 stay
    // complete, and month 17 keeps what the steps ahead of the failed one wrote.
    throwAt({{QStringLiteral("CalcBeforeTaxCashFlowMonth"), 17}});
    const Projection r = project(p);
    EXPECT_EQ(r.status, TCalcStatus::Failed);
    EXPECT_EQ(msgs().count(QStringLiteral("Exception: CalcBeforeTaxCashFlowMonth, Month = 17")), 1);
    EXPECT_NE(r.ar->cfBeforeTaxCashFlowArrMonth[16], 0);
    EXPECT_NE(r.ar->cfRETaxableIncomeArrMonth[17], 0);  // the steps before it in month 17
    EXPECT_EQ(r.ar->cfBeforeTaxCashFlowArrMonth[17], 0);
    EXPECT_EQ(r.ar->cfAfterTaxCashFlowArrMonth[17], 0);
    // Sale proceeds build on the month loop, so after a broken loop no month is sold at all, not
    // even months 1 to 16.
    EXPECT_TRUE(MonthArrIsZero(r.ar->cfSaleProceedsBeforeTaxArrMonth));
    // The loop stopped inside year 2, which covers months 13 to 24. The check is therefore on the
    // relation between the year arrays and not on a fixed amount.
    EXPECT_EQ(r.yar->cfNOIArrYear[2], r.yar->cfGOIArrYear[2] - r.yar->cfTotalExpensesArrYear[2]);
    EXPECT_NE(r.yar->cfNOIArrYear[2], 0);
}

TEST_F(ProjectionEntry, FailedSaleMonth) {
    TProperty p = referenceR1();
    // The sale runs after the month loop has finished, so its failure in month 30 ends the sale
    // there but leaves the cash flow complete up to month 482.
    throwAt({{QStringLiteral("CalcSaleAtMonths"), 30}});
    const Projection r = project(p);
    EXPECT_EQ(r.status, TCalcStatus::Failed);
    EXPECT_TRUE(msgs().has(QStringLiteral("Exception: CalcSaleAtMonths, Month = 30")));
    EXPECT_NE(r.ar->cfSaleProceedsBeforeTaxArrMonth[29], 0);
    EXPECT_EQ(r.ar->cfSaleProceedsBeforeTaxArrMonth[30], 0);
    EXPECT_NE(r.ar->cfAfterTaxCashFlowArrMonth[482], 0);
}

TEST_F(ProjectionEntry, FailedMutualFundMonthGoesOn) {
    TProperty p = referenceR1();
    throwAt({{QStringLiteral("CalcMutualFundArr"), 24}});
    const Projection r = project(p);
    EXPECT_EQ(r.status, TCalcStatus::Failed);
    // Comparing the whole list also shows that no later step complained about the gap.
    EXPECT_EQ(msgs().texts(), QStringList{QStringLiteral("Exception: CalcMutualFundArr, Month = 24")});
    // Year 2's growth is missing; the other months and steps went on.
    EXPECT_NE(r.ar->cfMutualFundArrMonth[13], 0);
    // The gap begins at month 14 and is over by month 26, so the failed step costs one year's
    // block at the most. The years after it do not build on the blank cells.
    EXPECT_EQ(r.ar->cfMutualFundArrMonth[14], 0);
    EXPECT_NE(r.ar->cfMutualFundArrMonth[26], 0);
    EXPECT_NE(r.ar->cfBeforeTaxCashFlowArrMonth[482], 0);
    EXPECT_NE(r.yar->cfAfterTaxIRREndYear[5], 0);
}

// A failed year step skips the later ones; the month arrays stay complete.
TEST_F(ProjectionEntry, FailedYearStepKeepsTheMonthArrays) {
    TProperty p = referenceR1();
    // The reference run has to come before throwAt, since the hook would make this calculation
    // fail as well.
    const Projection whole = project(p);
    throwAt({{QStringLiteral("FillYearTimeArray"), 12}});
    const Projection r = project(p);
    EXPECT_EQ(r.status, TCalcStatus::Failed);
    EXPECT_EQ(msgs().count(QStringLiteral("Exception: Exeption: cfTimeY.m, FillYearTimeArray")), 1);
    EXPECT_EQ(r.yar->cfNOIArrYear[1], 14820);                // step 9
    EXPECT_EQ(r.yar->cfBeforeTaxCashFlowArrYear[1], 3312);   // step 10
    // These arrays belong to steps after the failed one. They must be zero and not hold leftovers,
    // while steps 9 and 10 above keep their results.
    EXPECT_TRUE(YearArrIsZero(r.yar->cfTaxLiabilitySavingsArrYear));
    EXPECT_TRUE(YearArrIsZero(r.yar->cfAfterTaxCashFlowArrYear));
    EXPECT_TRUE(YearArrIsZero(r.yar->cfBeforeTaxIRREndYear));
    // All but the future value of the months, which the year steps write.
    for (const QString& name : TMonthArrObj::MonthArrayNames()) {
        if (name != QStringLiteral("cfFutureValueArrMonth")) {
            // Exact equality is right here: both runs do the same arithmetic on the same property,
            // so any difference means that the failed year step reached back into the months.
            ASSERT_EQ(*r.ar->FindMonthArray(name, 0), *whole.ar->FindMonthArray(name, 0)) << name.toStdString();
        }
    }
}

TEST_F(ProjectionEntry, GuardsOfEveryKindInOneCalculation) {
    TProperty p = referenceR1();
    // Each failure sits behind a different guard, so the first does not hide the others. The
    // messages come in the order in which the steps run, and the list is compared in that order.
    throwAt({{QStringLiteral("CalcPrelimVars"), 3},
             {QStringLiteral("CalcNetEquityMonth"), 17},
             {QStringLiteral("FillYearTimeArray"), 20}});
    const Projection r = project(p);
    EXPECT_EQ(r.status, TCalcStatus::Failed);
    EXPECT_EQ(msgs().texts(), (QStringList{QStringLiteral("Exception: CalcPrelimVars"),
                                           QStringLiteral("Exception: CalcNetEquityMonth, Month = 17"),
                                           QStringLiteral("Exception: Exeption: cfTimeY.m, FillYearTimeArray")}));
    // Headline figures are refused when the calculation behind them failed. A caller has to look
    // at the result before it relies on the fields in p.DR.
    EXPECT_FALSE(PutHeadlineResultsInDR(p.DR, *r.yar));
}

TEST_F(ProjectionEntry, FailedDriverStep) {
    TProperty p = referenceR1();
    // This step belongs to no month, so the hook sees 0. Its failure leaves the month NOI in place
    // but no year array, whereas after a failed month step the year arrays are still built.
    throwAt({{QStringLiteral("CalcCostRecHistory"), 0}});
    const Projection r = project(p);
    EXPECT_EQ(r.status, TCalcStatus::Failed);
    EXPECT_TRUE(msgs().has(QStringLiteral("Exception: CalcCostRecHistory")));
    EXPECT_NE(r.ar->cfNOIArrMonth[1], 0);
    EXPECT_TRUE(YearArrIsZero(r.yar->cfNOIArrYear));
    // The next calculation is sound again.
    modelServices().beforeStep = nullptr;
    // The same property is used again, so a failure that left something behind in it or in the
    // global state would show here.
    EXPECT_EQ(project(p).status, TCalcStatus::Done);
}

// ---------------------------------------------------------------------------
// Unit-mix cache

TProperty commercialProperty() {
    TProperty p;
    p.DR.cfPropType = TcfPropType::cfCommercial;
    p.DR.cfBuyerPrice = 300000;
    p.IR.cfUseItemizedIncome = true;
    p.IR.cfUseComIncMonthYear = TcfUseMonthYear::cfUseMonth;
    p.IR.cfUnitMixMonthDataArr[0].mxMonthNum = 1;
    // Per month this line brings 1,000 x 1.5 = 1,500 plus 100, and the next one 500 x 2.0 = 1,000.
    p.UnitMixRowSL.add(comLine(QStringLiteral("Shop"), 1000, {{0, 1.5}}, {{0, 100}}));
    p.UnitMixRowSL.add(comLine(QStringLiteral("Office"), 500, {{0, 2.0}}));
    // The rows and the income mode were written directly, so the cache is marked as out of date
    // before the property is handed out.
    p.CO.InvalidateMixCalcGSI();
    return p;
}

TEST_F(ProjectionEntry, UnitMixCacheFollowsTheRentRoll) {
    TProperty p = commercialProperty();
    Projection r = project(p);
    // (1,500 + 100 + 1,000) x 12 = 31,200. The calculation writes the cache into the property that
    // was passed in, not into a copy.
    EXPECT_EQ(p.CO.cfMixCalcGSIArr[0], 31200);
    EXPECT_EQ(r.yar->cfGSIArrYear[1], 31200);
    EXPECT_TRUE(MixCalcCacheIsCurrent(p));

    // An edited rent roll is picked up by the next calculation.
    p.UnitMixRowSL.setLine(1, comLine(QStringLiteral("Office"), 500, {{0, 3.0}}));
    // Nobody called InvalidateMixCalcGSI after the edit: the cache has to notice the changed rows
    // by itself.
    EXPECT_FALSE(MixCalcCacheIsCurrent(p));
    r = project(p);
    // The second line now brings 500 x 3.0 = 1,500, which gives (1,600 + 1,500) x 12 = 37,200.
    EXPECT_EQ(p.CO.cfMixCalcGSIArr[0], 37200);
    EXPECT_EQ(r.yar->cfGSIArrYear[1], 37200);

    // So are the income mode and the property type.
    p.IR.cfUseComIncMonthYear = TcfUseMonthYear::cfUseYear;
    r = project(p);
    // The same rents now count as yearly amounts, so the factor of 12 falls away: 1,600 + 1,500 =
    // 3,100.
    EXPECT_EQ(p.CO.cfMixCalcGSIArr[0], 3100);
    p.DR.cfPropType = TcfPropType::cfMultiFamily;
    r = project(p);
    EXPECT_EQ(p.CO.cfMixCalcGSIArr[0], 0);  // commercial lines read as residential rows hold no rents

    // A copy of the property shares the rows: its cache stays current.
    TProperty q = commercialProperty();
    // Fills q's cache before the copy is made; without this the copy would have no current cache
    // to take over.
    project(q);
    TProperty copy = q;
    EXPECT_TRUE(MixCalcCacheIsCurrent(copy));
    InvalidateMixCalcGSI(copy);
    EXPECT_FALSE(MixCalcCacheIsCurrent(copy));
    project(copy);
    // Back to 31,200, the amount of the unedited rent roll: an invalidated cache is rebuilt from
    // the rows the copy holds.
    EXPECT_EQ(copy.CO.cfMixCalcGSIArr[0], 31200);
}

// ---------------------------------------------------------------------------
// Bad input

TEST_F(ProjectionEntry, InvalidInvestorStatusOncePerCalculation) {
    TProperty p = referenceR1();
    // An ordinal outside the named values is reported as an error and not thrown, so the
    // calculation still ends as Done, with the tax arrays at zero.
    p.DR.cfInvestorStatus = EnumFromOrdinal<TInvestorStatus>(7);
    const Projection r = project(p);
    EXPECT_EQ(r.status, TCalcStatus::Done);
    EXPECT_EQ(msgs().count(QStringLiteral("Error: CalcTaxLiability, cfInvestorStatus")), 1);
    EXPECT_TRUE(MonthArrIsZero(r.ar->cfTaxLiabilitySavingsArrMonth));
    EXPECT_TRUE(YearArrIsZero(r.yar->cfTaxLiabilitySavingsArrYear));
    project(p);
    // The messages were not cleared in between, so the second calculation brings the total to 2:
    // once per calculation, not once per month or per program run.
    EXPECT_EQ(msgs().count(QStringLiteral("Error: CalcTaxLiability, cfInvestorStatus")), 2);
}

TEST_F(ProjectionEntry, ZeroPriceGivesZeroResults) {
    TProperty p = referenceR1();
    // The cap rate and similar figures divide by the price. With a price of 0 they have to come
    // out as 0, not as infinity or NaN.
    p.DR.cfBuyerPrice = 0;
    const Projection r = project(p);
    EXPECT_EQ(r.status, TCalcStatus::Done);
    EXPECT_TRUE(MonthArrIsZero(r.ar->cfAppreciatedPriceArrEndMonth));
    EXPECT_TRUE(YearArrIsZero(r.yar->cfCapRateArrBeginYear));
    EXPECT_TRUE(YearArrIsZero(r.yar->cfAllMtgAnnualDebtSvcArrYear));
    // Goes through the arrays by name, so one that is added to YearArrayNames() is checked here
    // without a change to the test.
    for (const QString& name : TYearArrObj::YearArrayNames())
        for (double v : *r.yar->FindYearArray(name, 0))
            ASSERT_TRUE(std::isfinite(v)) << name.toStdString();
    EXPECT_FALSE(anyIndexError(msgs().texts()));
}

TEST_F(ProjectionEntry, InvalidAnalysisTypeOncePerCalculation) {
    TProperty p = referenceR1();
    p.DR.cfAnalType = TcfAnalType::cfObsListX;
    const Projection r = project(p);
    EXPECT_EQ(r.status, TCalcStatus::Done);
    // At most one: the test does not insist that the type is looked at, only that the message is
    // not repeated. The loop below asks the same of every other text.
    EXPECT_LE(msgs().count(QStringLiteral("Error: AnalTypeIsBuyer, invalid cfAnalType")), 1);
    for (const QString& t : msgs().texts())
        EXPECT_EQ(msgs().count(t), 1) << t.toStdString();
}

TEST_F(ProjectionEntry, IncompleteBundle) {
    TAllObj ao;
    // Missing objects give Failed and not NotRun, which is the answer while calculations are not
    // allowed.
    EXPECT_EQ(CalcAO(ao), TCalcStatus::Failed);
    EXPECT_TRUE(msgs().has(QStringLiteral("Error: CalcAO, incomplete bundle")));
}

TEST_F(ProjectionEntry, NoOwnerMortgageTypeMessage) {
    // The messages of the three properties pile up, and the one check after the loop covers them
    // all.
    for (int r : {1, 3, 4}) {
        TProperty p = referenceProperty(r);
        project(p);
    }
    EXPECT_FALSE(msgs().texts().join('\n').contains(QStringLiteral("CalcMtgSeller")));
}

// ---------------------------------------------------------------------------
// Headline results and bundles

TEST_F(ProjectionEntry, HeadlineResultsAreTheirCells) {
    TProperty p = referenceR1();
    const Projection r = project(p);
    const TYearArrObj& y = *r.yar;
    const THeadlineResults h = GetHeadlineResults(y);
    // The two rates of return are taken at the end of year 5, the IRR before tax and the MIRR
    // after tax. The other figures come from year 1.
    EXPECT_EQ(h.IRR, y.cfBeforeTaxIRREndYear[5]);
    EXPECT_EQ(h.MIRR, y.cfAfterTaxMIRREndYear[5]);
    EXPECT_EQ(h.NPV, y.cfNPVEndYear[1]);
    EXPECT_EQ(h.CapRate, y.cfCapRateArrBeginYear[1]);
    EXPECT_EQ(h.GRM, y.cfGRMArrBeginYear[1]);
    EXPECT_EQ(h.CashFlow, 3312);
    EXPECT_EQ(h.CashOnCash, y.cfBeforeTaxCashOnCashArrYear[1]);
    ASSERT_TRUE(PutHeadlineResultsInDR(p.DR, y));
    EXPECT_EQ(p.DR.cfIRR, h.IRR);
    EXPECT_EQ(p.DR.cfMIRR, h.MIRR);
    EXPECT_EQ(p.DR.cfNPV, h.NPV);
    EXPECT_EQ(p.DR.cfCapRate, h.CapRate);
    EXPECT_EQ(p.DR.cfGRM, h.GRM);
    EXPECT_EQ(p.DR.cfCashFlow, 3312);
    EXPECT_EQ(p.DR.cfCashOnCash, h.CashOnCash);
    // Without these three checks, cells that were all zero would pass the comparisons above.
    EXPECT_NE(h.IRR, 0);
    EXPECT_NE(h.MIRR, 0);
    EXPECT_NE(h.NPV, 0);
}

TEST_F(ProjectionEntry, BundlesOwnNothing) {
    auto prop = TProperty::Create();
    *prop = referenceR1();
    auto ar = TMonthArrObj::Create();
    auto yar = TYearArrObj::Create();
    // Keeps a pointer to the property's reserve data, so prop has to outlive the holder.
    TRepReserves holder(&prop->RRD);
    {
        // The bundle gets plain pointers and is destroyed at the end of this block. Had it deleted
        // what they point to, the uses below would touch freed memory and the unique_ptrs would
        // delete it a second time.
        auto ao = std::make_unique<TAllObj>(prop.get(), ar.get(), yar.get(), &holder, nullptr, nullptr);
        EXPECT_EQ(CalcAO(*ao), TCalcStatus::Done);
    }
    // The property and the arrays are still there and usable.
    EXPECT_EQ(yar->cfNOIArrYear[1], 14820);
    // The new price shows that CalcGO fills the same arrays afresh: month 1 must start at 210,000
    // and not at the earlier price.
    prop->DR.cfBuyerPrice = 210000;
    TPropGO go(prop.get(), ar.get(), yar.get(), &holder, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(go.StartYear, 0);
    EXPECT_EQ(CalcGO(go), TCalcStatus::Done);
    EXPECT_EQ(ar->cfAppreciatedPriceArrBeginMonth[1], 210000);
    EXPECT_EQ(holder.RRD, &prop->RRD);

    // Add sums the year arrays.
    auto other = TYearArrObj::Create();
    other->cfNOIArrYear[1] = 100;
    TAllObj a(prop.get(), ar.get(), yar.get(), nullptr, nullptr, nullptr);
    TAllObj b(prop.get(), ar.get(), other.get(), nullptr, nullptr, nullptr);
    // Read just before Add, because CalcGO has run again on these arrays since the 14,820 above.
    const double before = yar->cfNOIArrYear[1];
    // Writes into the arrays that a points to, so the caller's own yar changes; b supplies only
    // the 100 in year 1.
    a.Add(b);
    EXPECT_EQ(yar->cfNOIArrYear[1], before + 100);
}

TEST_F(ProjectionEntry, TreeItemAssignKeepsItsTypeTexts) {
    TPropTreeObj target(1, QStringLiteral("1 Main St"), QStringLiteral(""), QStringLiteral("Commercial"),
                        QStringLiteral("Fix and Flip"), 0);
    const TPropTreeObj source(42, QStringLiteral("9 Elm St"), QStringLiteral("Copy 2"),
                              QStringLiteral("Single-family"), QStringLiteral("Purchase and Hold"), 2);
    // Source differs from target in every field, so what was copied and what was kept can be told
    // apart. The two type texts stay those given to target's constructor.
    target.Assign(source);
    EXPECT_EQ(target.ID, 42);
    EXPECT_EQ(target.Address, QStringLiteral("9 Elm St"));
    EXPECT_EQ(target.CloneDesc, QStringLiteral("Copy 2"));
    EXPECT_EQ(target.Index, 2);
    EXPECT_EQ(target.PropTypeStr, QStringLiteral("Commercial"));
    EXPECT_EQ(target.AnalTypeStr, QStringLiteral("Fix and Flip"));
}

TEST_F(ProjectionEntry, SliderObjectOwnsItsRows) {
    TProperty p = referenceR4();
    TSliderObj s;
    s.OrigUnitMixSL = p.UnitMixRowSL;
    s.OrigIncomeRec = p.IR;
    // Emptying the property's rows after the assignment shows that the slider holds rows of its
    // own; both must still be there.
    p.UnitMixRowSL.clear();
    EXPECT_EQ(s.OrigUnitMixSL.count(), 2);
    EXPECT_FALSE(s.Sliding);
    EXPECT_EQ(s.OrigVacancyPctArr[9], 0);
}

}  // namespace
