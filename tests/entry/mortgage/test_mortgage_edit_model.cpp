// The working state of the live mortgage editors, without widgets: stores,
// pair rules, texts, checks, clearing, printing and writing back.
#include "entry/mortgage/mortgage_edit_model.h"
#include "entry/mortgage/mtg_buyer1_table.h"
#include "model/analysis_bundles.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "tests/entry/mortgage/mortgage_test_support.h"

#include <stdexcept>

namespace {

using F = MtgEditField;
using S = MtgEditShow;
using T = TcfMtgType;

// Owns the single model that a test works on. A test reaches it through the reference that open()
// returns or through m_model, and both name the same object until the next open().
class MortgageEditModelTest : public MortgageEditorTest {
protected:
    // A first-mortgage model on the record, refreshed once.
    MortgageEditModel& open(const TcfDataRec& dr) {
        // Replacing the pointer destroys the previous model, so a reference kept from an earlier
        // open() is dead from here on. Loops therefore take a fresh reference in each round.
        m_model = std::make_unique<MortgageEditModel>(1);
        // Set before load() and the first recalc(), so no projection that a test sees runs without
        // it.
        m_model->setKeepsBaseLoanWithDownPmt(true);
        m_model->load(dr);
        m_model->recalc();
        return *m_model;
    }
    // An exit: the number stored, then the refresh's projection.
    void exitWith(F f, double v) {
        // store() must come first: recalc() derives the loan, the payment and the other pair
        // member from the stored numbers, and the tests read those right afterwards.
        m_model->store(f, v);
        m_model->recalc();
    }
    std::unique_ptr<MortgageEditModel> m_model;
};

// The down payment is a pair of which one member is stored and the other worked out for display.
// Here 25 % is stored, $50,000.00 is 25 % of 200,000, and the dollar field on the mortgage stays
// 0. The base loan follows as 200,000 - 50,000 = 150,000.
TEST_F(MortgageEditModelTest, TwentyFivePercentDownSetsTheBaseLoanAndTheFiguresFollow) {
    MortgageEditModel& m = open(purchaseRecord(200000));
    exitWith(F::DownPmtPct, 25);
    EXPECT_EQ(m.text(F::DownPmtDollar, S::Money), "$50,000.00");
    EXPECT_EQ(m.text(F::DownPmtPct, S::Pct2), "25.00%");
    EXPECT_EQ(m.initialLoanAmountText(), "$150,000.00");
    EXPECT_DOUBLE_EQ(m.mtg().MtgLoanAmountNotInclude, 150000);
    EXPECT_DOUBLE_EQ(m.mtg().MtgDownPmtDollar, 0);
    // With 6 % a year the monthly rate is 0.005; over 30 years, or 360 payments, a loan of 150,000
    // costs 899.33 a month. The loan-to-value of 75 % is 150,000 / 200,000.
    exitWith(F::InterestRate, 6);
    exitWith(F::AmortPeriod, 30);
    EXPECT_DOUBLE_EQ(m.mtg().MtgTerm, 30);  // the term was 0
    EXPECT_EQ(m.text(F::Term, S::Years), "30.0");
    EXPECT_EQ(m.text(F::InterestRate, S::Pct3), "6.000%");
    EXPECT_EQ(m.ltvText(), "75.00%");
    EXPECT_EQ(m.monthlyDebtServiceText(), "$899.33");
    EXPECT_EQ(m.totalLoanAmountText(), "$150,000.00");

    // Dollars typed afterwards switch the pair back.
    exitWith(F::DownPmtDollar, 40000);
    // The percent is zeroed because dollars are now the stored member. The 20.00% shown is worked
    // out as 40,000 / 200,000, and the base loan moves to 160,000.
    EXPECT_DOUBLE_EQ(m.mtg().MtgDownPmtPct, 0);
    EXPECT_EQ(m.text(F::DownPmtPct, S::Pct2), "20.00%");
    EXPECT_DOUBLE_EQ(m.mtg().MtgLoanAmountNotInclude, 160000);
}

TEST_F(MortgageEditModelTest, WholeDollarsWhenThePropertyRoundsDollars) {
    TcfDataRec dr = purchaseRecord(200000);
    // The flag belongs to the record, so it has to be set before open() loads it. The amounts are
    // the same as with cents; just the format changes.
    dr.cfRoundDollars = true;
    MortgageEditModel& m = open(dr);
    exitWith(F::DownPmtPct, 25);
    EXPECT_EQ(m.text(F::DownPmtDollar, S::Money), "$50,000");
    EXPECT_EQ(m.initialLoanAmountText(), "$150,000");
}

// The base loan must come from the number stored, not from the rounded text of its partner. 17.5 %
// of 123,457 is 21,604.975, which leaves 101,852.025, while the text $21,604.98 would leave
// 101,852.02. With 100 % down the loan is 0 whatever percent was entered.
TEST_F(MortgageEditModelTest, OkTakesTheBaseLoanFromTheStoredPairMember) {
    struct Case {
        const char* name;
        bool pct;
        double entry;
        bool hundredPctDown;
        double expected;
    } cases[] = {
        {"percent, unrounded", true, 17.5, false, 101852.025},  // not 123,457 - 21,604.98 (the text)
        {"dollars", false, 21604.97, false, 101852.03},
        {"100 % down", true, 17.5, true, 0},
    };
    for (const Case& c : cases) {
        TcfDataRec dr = purchaseRecord(123457);
        dr.cf100PctDown = c.hundredPctDown;
        MortgageEditModel& m = open(dr);
        exitWith(c.pct ? F::DownPmtPct : F::DownPmtDollar, c.entry);
        // A value that no case expects, so a passing check proves that the next call computed the
        // loan itself.
        m.mtg().MtgLoanAmountNotInclude = 1;  // whatever the exits left
        m.storeBaseLoanFromDownPmt();
        // The tolerance is far below the half cent that separates the exact result from one taken
        // from the rounded text.
        EXPECT_NEAR(m.mtg().MtgLoanAmountNotInclude, c.expected, 1e-9) << c.name;
    }
    // A new record is opened because the last round left a model with 100 % down. The half cent in
    // 21,604.975 is rounded up in the text.
    open(purchaseRecord(123457));
    exitWith(F::DownPmtPct, 17.5);
    EXPECT_EQ(m_model->text(F::DownPmtDollar, S::Money), "$21,604.98");
}

// Storing the amortization copies it to the term when the term is 0, so 0 becomes 30. A term
// already there stays, whether shorter (15) or longer (40) than the amortization.
TEST_F(MortgageEditModelTest, AmortizationFillsOnlyAZeroTerm) {
    struct Case {
        double term, amort, expectedTerm;
    } cases[] = {{0, 30, 30}, {15, 30, 15}, {40, 30, 40}};
    for (const Case& c : cases) {
        MortgageEditModel& m = open(purchaseRecord());
        // A zero term is not stored but taken from the record, whose term starts at 0.
        if (c.term != 0)
            exitWith(F::Term, c.term);
        exitWith(F::AmortPeriod, c.amort);
        EXPECT_DOUBLE_EQ(m.mtg().MtgAmortPeriod, c.amort);
        EXPECT_DOUBLE_EQ(m.mtg().MtgTerm, c.expectedTerm) << c.term;
    }
    // Leaving the term edit stores the term alone.
    MortgageEditModel& m = open(purchaseRecord());
    // The rule works in one direction: a typed term of 10 leaves the amortization at 0.
    exitWith(F::Term, 10);
    EXPECT_DOUBLE_EQ(m.mtg().MtgAmortPeriod, 0);
}

// The typed insurance percents stay on the mortgage for both types, but the texts and the loan
// total use them for the fully amortized type alone. There 1 % up front on the 150,000 loan is
// 1,500, which brings the total to 151,500.
TEST_F(MortgageEditModelTest, InsuranceCountsOnlyForTheFullyAmortizedType) {
    for (T type : {T::FixedFullyAmortized, T::FixedInterestOnly}) {
        MortgageEditModel& m = open(completeRecord(type));
        exitWith(F::MtgInsUpFrontPct, 1);
        exitWith(F::MtgInsMonthlyPct, 0.5);
        EXPECT_DOUBLE_EQ(m.mtg().MtgPMIUpFrontPct, 1) << "stored as typed";
        if (type == T::FixedFullyAmortized) {
            EXPECT_EQ(m.text(F::MtgInsUpFrontDollar, S::Money), "$1,500.00");
            EXPECT_EQ(m.totalLoanAmountText(), "$151,500.00");
        } else {
            // The mortgage still holds the typed 1 and 0.5 here. All four texts read zero because
            // of the type, and the total stays at the base loan.
            for (F f : {F::MtgInsUpFrontPct, F::MtgInsMonthlyPct})
                EXPECT_EQ(m.text(f, S::Pct2), "0.00%");
            for (F f : {F::MtgInsUpFrontDollar, F::MtgInsMonthlyDollar})
                EXPECT_EQ(m.text(f, S::Money), "$0.00");
            EXPECT_EQ(m.totalLoanAmountText(), "$150,000.00");
        }
    }
}

// Financing is a flag separate from the cost itself, and like a stored number it needs a recalc()
// before the figures show it. The plus sign in the caption marks a cost that is added to the loan.
TEST_F(MortgageEditModelTest, FinancedClosingCostsAreInTheLoanAndTheCaption) {
    MortgageEditModel& m = open(completeRecord());
    exitWith(F::ClosingCostsPct, 2);
    m.setClosingCostsFinanced(true);
    m.recalc();
    // The 2 % is taken of the price, not of the loan: 2 % of 200,000 is 4,000, so the total is
    // 154,000 and the loan-to-value 154,000 / 200,000 = 77 %.
    EXPECT_EQ(m.totalLoanAmountText(), "$154,000.00");
    EXPECT_EQ(m.closingCostsCaption(), "+ Cap. Closing Costs");
    // Kept from the financed state so that the payment without the closing costs can be compared
    // with it below.
    const double financedService = m.monthlyDebtService();
    const QString financedLtv = m.ltvText();
    EXPECT_EQ(financedLtv, "77.00%");
    m.setClosingCostsFinanced(false);
    m.recalc();
    EXPECT_EQ(m.totalLoanAmountText(), "$150,000.00");
    EXPECT_EQ(m.closingCostsCaption(), "Cap Closing Costs");
    EXPECT_EQ(m.ltvText(), "75.00%");
    EXPECT_LT(m.monthlyDebtService(), financedService);
    EXPECT_EQ(m.pointsCaption(), "Loan Points");
    m.setPointsFinanced(true);
    m.recalc();
    EXPECT_EQ(m.pointsCaption(), "+ Loan Points");
}

// enterEdit() remembers the value an edit had on entry, and the comparison works in cents. A
// difference of 0.001 vanishes in rounding and counts as unchanged, while a full cent counts as a
// change. Going to 0 is a change as well.
TEST_F(MortgageEditModelTest, UnchangedToTheCent) {
    MortgageEditModel& m = open(purchaseRecord());
    m.enterEdit(50000);
    EXPECT_TRUE(m.editValueUnchanged(50000));
    EXPECT_TRUE(m.editValueUnchanged(50000.001));
    EXPECT_FALSE(m.editValueUnchanged(50000.01));
    EXPECT_FALSE(m.editValueUnchanged(0));
}

TEST_F(MortgageEditModelTest, InterestOnlyMonthsShowAtLeastOne) {
    MortgageEditModel& m = open(purchaseRecord(200000, T::FixedInterestOnlyFirst));
    EXPECT_EQ(m.text(F::InterestOnlyMonths, S::Months), "1");
    exitWith(F::InterestOnlyMonths, 36);
    EXPECT_EQ(m.mtg().MtgInterestOnlyMonths, 36);
    EXPECT_EQ(m.text(F::InterestOnlyMonths, S::Months), "36");
}

TEST_F(MortgageEditModelTest, TitleAndPriceCaptions) {
    MortgageEditModel& m = open(purchaseRecord());
    // The blanks at both ends and the double blank before the mortgage number are part of the
    // expected text.
    EXPECT_EQ(m.titleText(), " Fixed, Fully Amortized  1st Mtg. ");
    EXPECT_EQ(m.priceCaption(), "Purchase Price");
    EXPECT_FALSE(m.marketPriceShown());
    TcfDataRec dr = purchaseRecord();
    dr.cfAnalType = TcfAnalType::cfDiscount;
    dr.cfAcquirePrice = 180000;
    dr.cfMarketPrice = 200000;
    // This destroys the model behind m, so from here on only d may be used.
    MortgageEditModel& d = open(dr);
    EXPECT_EQ(d.priceCaption(), "Disc. Purchase Price");
    EXPECT_TRUE(d.marketPriceShown());
    EXPECT_EQ(d.acquirePriceText(), "$180,000.00");
    EXPECT_EQ(d.marketPriceText(), "$200,000.00");
}

// Each case starts from a complete record, which passes, and spoils one thing in it, so the one
// message expected can be traced to that change. The last two cases hold unusual but permitted
// values: a balloon term and interest-only months beyond the term must pass without a message.
TEST_F(MortgageEditModelTest, OkChecksMissingDataThenNegativeValues) {
    struct Case {
        const char* name;
        T type;
        std::function<void(TMortgage&)> change;
        const char* message;  // nullptr: passes
    } cases[] = {
        {"complete", T::FixedFullyAmortized, [](TMortgage&) {}, nullptr},
        {"no down payment", T::FixedFullyAmortized, [](TMortgage& m) { m.MtgDownPmtPct = 0; },
         "Down Payment is missing"},
        {"no amortization", T::FixedFullyAmortized, [](TMortgage& m) { m.MtgAmortPeriod = 0; },
         "Amortization Period is missing"},
        {"no rate, interest only", T::FixedInterestOnly, [](TMortgage& m) { m.MtgInterest = 0; },
         "Interest Rate is missing"},
        {"no rate, to accrue", T::FixedInterestToAccrue, [](TMortgage& m) { m.MtgInterest = 0; },
         "Interest Rate is missing"},
        {"no term", T::FixedInterestOnlyFirst, [](TMortgage& m) { m.MtgTerm = 0; }, "Term (Due Date) is missing"},
        {"negative rate", T::FixedFullyAmortized, [](TMortgage& m) { m.MtgInterest = -1; },
         "Interest Rate can't be negative"},
        {"negative term", T::FixedFullyAmortized, [](TMortgage& m) { m.MtgTerm = -5; },
         "Term (Due Date) can't be negative"},
        {"negative closing costs", T::FixedFullyAmortized, [](TMortgage& m) { m.MtgClosingCostsDollar = -100; },
         "Cap. Closing Costs can't be negative"},
        {"negative months", T::FixedInterestOnlyFirst, [](TMortgage& m) { m.MtgInterestOnlyMonths = -3; },
         "Interest-only Months can't be negative"},
        {"down payment above the price", T::FixedFullyAmortized,
         [](TMortgage& m) {
             // The percent is zeroed so that dollars become the stored member of the pair. The
             // base loan has to be set by hand, as no recalc() runs after the change: 200,000 -
             // 250,000 = -50,000.
             m.MtgDownPmtPct = 0;
             m.MtgDownPmtDollar = 250000;
             m.MtgLoanAmountNotInclude = -50000;
         },
         "Initial Loan Amount can't be negative"},
        {"balloon: term shorter than amortization", T::FixedFullyAmortized, [](TMortgage& m) { m.MtgTerm = 7; },
         nullptr},
        {"interest-only months beyond the term", T::FixedInterestOnlyFirst,
         [](TMortgage& m) { m.MtgInterestOnlyMonths = 400; }, nullptr},
    };
    for (const Case& c : cases) {
        MortgageEditModel& m = open(completeRecord(c.type));
        // Writes straight into the mortgage, past store() and its pair and term rules, so the
        // check sees exactly the values of the case.
        c.change(m.mtg());
        // Drops whatever opening the record may have reported, so the count below covers the check
        // alone.
        msgs().clear();
        const bool passed = m.checkForOk(MtgBuyer1EditSpecs());
        EXPECT_EQ(passed, c.message == nullptr) << c.name;
        if (c.message) {
            // Asserted rather than expected, because the next lines read the first message and
            // must not run on an empty list.
            ASSERT_EQ(msgs().messages().size(), 1u) << c.name;
            EXPECT_EQ(msgs().messages()[0].text, c.message) << c.name;
            EXPECT_EQ(msgs().messages()[0].caption, "Information") << c.name;
        } else {
            EXPECT_TRUE(msgs().messages().empty()) << c.name << ": " << msgs().texts().join('|').toStdString();
        }
    }
}

// The model works on a private copy of the record, and writing back may carry over the first
// mortgage and nothing else. The IRR and the address are changed in the private copy to show that
// such changes stay there.
TEST_F(MortgageEditModelTest, WriteBackChangesMortgageOneOnly) {
    const TcfDataRec caller = purchaseRecord();
    MortgageEditModel& m = open(caller);
    exitWith(F::DownPmtPct, 25);
    exitWith(F::InterestRate, 6);
    exitWith(F::AmortPeriod, 30);
    m.prop().DR.cfIRR = 0;  // what a private projection might leave in the private record
    m.prop().DR.cfAddress = QStringLiteral("elsewhere");
    TcfDataRec back = caller;
    m.writeBackMortgage(back);
    EXPECT_EQ(back.cfMtgArr[1], m.mtg());
    // Built from the caller's record with the one mortgage replaced. Comparing whole records
    // catches a change in any other field that the comparison covers, without naming the fields.
    TcfDataRec expected = caller;
    expected.cfMtgArr[1] = m.mtg();
    EXPECT_EQ(back, expected);
    EXPECT_EQ(back.cfMtgArr[1].mtID, 7);
    EXPECT_EQ(back.cfMtgArr[1].MtgType, T::FixedFullyAmortized);
}

// The expected mortgage is a default one with four fields filled in, so the comparison shows both
// that the two IDs, the number and the type survive and that the rest is back at its defaults.
TEST_F(MortgageEditModelTest, ClearKeepsKeysNumberAndType) {
    MortgageEditModel& m = open(completeRecord(T::FixedInterestOnlyFirst));
    m.clearMtg();
    TMortgage expected;
    expected.mtID = 7;
    expected.MtgNum = 1;
    expected.mtTbl1ID = 3;
    expected.MtgType = T::FixedInterestOnlyFirst;
    EXPECT_EQ(m.mtg(), expected);
}

// The figures common to the types are checked for each case: 20 % down on 200,000 gives a base
// loan of 160,000. Amortization and interest-only months depend on the type. The adjustable type
// gets the common figures too, but with an error message and both of those left at 0.
TEST_F(MortgageEditModelTest, DebugSampleByType) {
    struct Case {
        T type;
        double amort;
        int ioMonths;
        bool error;
    } cases[] = {{T::FixedFullyAmortized, 30, 0, false},
                 {T::FixedInterestOnly, 0, 0, false},
                 {T::FixedInterestOnlyFirst, 30, 24, false},
                 {T::FixedInterestToAccrue, 0, 0, false},
                 {T::ArmFullyAmortized, 0, 0, true}};
    for (const Case& c : cases) {
        TcfDataRec dr = purchaseRecord(200000, c.type);
        dr.cfMtgArr[1].MtgExtraPayment = 99;  // cleared first
        MortgageEditModel& m = open(dr);
        // Cleared after open(), so the error looked for below can only come from filling the
        // sample.
        msgs().clear();
        m.fillDebugSample();
        const TMortgage& s = m.mtg();
        EXPECT_DOUBLE_EQ(s.MtgDownPmtPct, 20);
        EXPECT_DOUBLE_EQ(s.MtgLoanAmountNotInclude, 160000);
        EXPECT_DOUBLE_EQ(s.MtgClosingCostsPct, 2);
        EXPECT_FALSE(s.MtgClosingCostsInclude);
        EXPECT_DOUBLE_EQ(s.MtgPointsPct, 1);
        EXPECT_FALSE(s.MtgPointsInclude);
        EXPECT_DOUBLE_EQ(s.MtgInterest, 6);
        EXPECT_DOUBLE_EQ(s.MtgTerm, 30);
        EXPECT_DOUBLE_EQ(s.MtgExtraPayment, 0);
        EXPECT_DOUBLE_EQ(s.MtgAmortPeriod, c.amort) << MtgTypeCode(c.type);
        EXPECT_EQ(s.MtgInterestOnlyMonths, c.ioMonths) << MtgTypeCode(c.type);
        EXPECT_EQ(s.MtgType, c.type);
        EXPECT_EQ(msgs().has("Error: cfEdMtgBuyer, InvalidMtgType"), c.error) << MtgTypeCode(c.type);
    }
}

// A nonzero amortization decides and the term is ignored; without one the term decides, and with
// both at 0 the table runs 30 years. Fractions are cut, not rounded: 15.7 gives 15 and 7.5 gives
// 7.
TEST_F(MortgageEditModelTest, AmortTableYears) {
    struct Case {
        double amort, term;
        int years;
    } cases[] = {{30, 30, 30}, {15.7, 30, 15}, {0, 10, 10}, {0, 7.5, 7}, {0, 0, 30}};
    for (const Case& c : cases)
        EXPECT_EQ(MortgageEditModel::amortTableYears(c.amort, c.term), c.years) << c.amort << "/" << c.term;
}

// The print record holds the flag and the years as they stood during the report call, while the
// global flag is read after the call returns. Together they show that the flag is set just around
// the report. The mortgage must come out of printing unchanged.
TEST_F(MortgageEditModelTest, PrintingSetsTheFlagAroundTheReportAndClearsItOnEveryPath) {
    MortgageEditModel& m = open(completeRecord());
    const TMortgage before = m.mtg();
    m.printAmortTable(30);
    ASSERT_EQ(recordedAmortPrints().size(), 1u);
    const AmortPrintRecord& r = recordedAmortPrints()[0];
    EXPECT_EQ(r.mtgSelector, 1);
    EXPECT_EQ(r.option, 0);
    EXPECT_TRUE(r.printingAmortTable);
    EXPECT_EQ(r.printingAmortTableYears, 30);
    EXPECT_EQ(r.mtg1, before);
    EXPECT_FALSE(amortTablePrinting().PrintingAmortTable);
    EXPECT_EQ(m.mtg(), before);

    // Replaces the report with one that throws, to show that the flag is cleared when an exception
    // leaves printAmortTable() and that the exception still reaches the caller.
    mortgageEditorServices().printMtgAmortization = [](int, int, TPropGO&) {
        throw std::runtime_error("printer on fire");
    };
    EXPECT_THROW(m.printAmortTable(10), std::runtime_error);
    EXPECT_FALSE(amortTablePrinting().PrintingAmortTable);
}

// Depending on the analysis type, the help opens a topic, shows a message, or does nothing at all,
// as for the quick analysis.
TEST_F(MortgageEditModelTest, PriceHelpByAnalysisType) {
    std::vector<int> topics;
    commonServices().upward.showHelpNum = [&](int n) { topics.push_back(n); };
    struct Case {
        TcfAnalType type;
        int topic;           // 0: none
        const char* message;  // nullptr: none
    } cases[] = {
        {TcfAnalType::cfPurchase, 353, nullptr},
        {TcfAnalType::cfDiscount, 680, nullptr},
        {TcfAnalType::cfFixFlip, 680, nullptr},
        {TcfAnalType::cfRentVsBuy, 0, "\"Rent vs. Buy\" is under construction."},
        {TcfAnalType::cfSpecHome, 0, "\"Spec Home\" is under construction."},
        {TcfAnalType::cfRefinance, 0, "Refinance"},
        {TcfAnalType::cfQuickAnalysis, 0, nullptr},
    };
    for (const Case& c : cases) {
        TcfDataRec dr = purchaseRecord();
        dr.cfAnalType = c.type;
        // A model of its own without recalc() is enough, since the help depends on the loaded
        // analysis type and not on projected figures.
        MortgageEditModel m(1);
        m.load(dr);
        topics.clear();
        msgs().clear();
        m.openPriceHelp();
        // A topic of 0 stands for an empty list, so a call with any number, even 0, fails the
        // cases that expect no help.
        EXPECT_EQ(topics, c.topic ? std::vector<int>{c.topic} : std::vector<int>{}) << int(c.type);
        EXPECT_EQ(msgs().texts(), c.message ? QStringList{c.message} : QStringList{}) << int(c.type);
    }
}

TEST_F(MortgageEditModelTest, TypeControlsOfTheFourFixedTypes) {
    const auto ffa = MtgBuyer1TypeControlsOf(T::FixedFullyAmortized);
    // Asserted first because the result is dereferenced next; a type without controls yields an
    // empty result, as the last loop shows.
    ASSERT_TRUE(ffa);
    EXPECT_TRUE(ffa->amortEditShown);
    EXPECT_EQ(ffa->amortYearsCaption, "Years");
    EXPECT_FALSE(ffa->interestOnlyMonthsShown);
    const auto fio = MtgBuyer1TypeControlsOf(T::FixedInterestOnly);
    EXPECT_FALSE(fio->amortEditShown);
    EXPECT_EQ(fio->amortYearsCaption, "N/A");
    EXPECT_FALSE(fio->debtServiceNA);
    EXPECT_TRUE(MtgBuyer1TypeControlsOf(T::FixedInterestOnlyFirst)->interestOnlyMonthsShown);
    const auto accrue = MtgBuyer1TypeControlsOf(T::FixedInterestToAccrue);
    EXPECT_TRUE(accrue->debtServiceNA);
    EXPECT_EQ(accrue->amortYearsCaption, "N/A");
    // A sample of other types, adjustable, none and hard money among them, for which there is no
    // set of controls.
    for (T t : {T::ArmFullyAmortized, T::NoLoan, T::HardMoney, T::InterimArmFixedFirst})
        EXPECT_FALSE(MtgBuyer1TypeControlsOf(t)) << MtgTypeCode(t);
}

}  // namespace
