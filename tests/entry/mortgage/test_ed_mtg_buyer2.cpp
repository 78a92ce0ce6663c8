// The second-mortgage editor on real widgets (offscreen): the loan typed as an
// amount, closing costs and points in dollars with their "Financed" boxes, the
// first mortgage's amount, the figures against the engine, OK's checks and the
// write into a real database file.
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "entry/mortgage/ed_mtg_buyer2.h"
#include "model/calc_entry.h"
#include "model/mortgage_amounts.h"
#include "model/result_arrays.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/entry/mortgage/live_editor_fixture.h"

#include <QCheckBox>
#include <QPushButton>

#include <cmath>

namespace {

using T = TcfMtgType;

// Price 300,000; mortgage 1 with 60,000 down at 6 % over 30 years; mortgage 2
// of the type with nothing entered.
TcfDataRec secondMortgageRecord(T type = T::FixedFullyAmortized) {
    TcfDataRec dr = purchaseRecord(300000);
    TMortgage& m1 = dr.cfMtgArr[1];
    m1.MtgDownPmtDollar = 60000;
    m1.MtgLoanAmountNotInclude = 240000;
    m1.MtgInterest = 6;
    m1.MtgAmortPeriod = 30;
    m1.MtgTerm = 30;
    m1.MtgClosingCostsPct = 2;
    m1.MtgClosingCostsInclude = true;  // financed: not part of "1st Mtg. Loan Amount" here
    dr.cfMtgArr[2].MtgType = type;
    return dr;
}

class Buyer2DialogTest : public LiveEditorTest<TcfEdMtgBuyer2Fm> {
protected:
    TcfEdMtgBuyer2Fm& open(const TcfDataRec& dr) {
        return LiveEditorTest::open(std::make_unique<TcfEdMtgBuyer2Fm>(), dr);
    }
};

TEST_F(Buyer2DialogTest, FortyThousandWithFinancedClosingCostsAgainstTheEngine) {
    const TcfDataRec original = secondMortgageRecord();
    TcfDataRec dr = original;
    TMortgage shown;
    whenModalOfClass<TcfEdMtgBuyer2Fm>([&](TcfEdMtgBuyer2Fm* fm) {
        const auto label = [fm](const char* name) { return fm->findChild<QLabel*>(name)->text(); };
        EXPECT_EQ(label("lblLoanType"), " Fixed, Fully Amortized  2nd Mtg. ");
        EXPECT_EQ(label("Mtg1LoanAmountLbl"), "$240,000.00");
        EXPECT_EQ(label("PriceLbl"), "$300,000.00");
        typeIn(fm, "LoanAmountEdit", "40000");
        EXPECT_EQ(fm->LoanAmountEdit->text(), "$40,000.00");
        typeIn(fm, "ClosingCostsDollarEdit", "1000");
        auto* financed = fm->findChild<QCheckBox*>("ClosingCostsIncludeCB");
        if (!financed->isChecked())
            financed->click();
        EXPECT_EQ(label("TotalLoanAmountLbl"), "$41,000.00");
        EXPECT_EQ(label("ClosingCostsDescLbl"), "+ Cap. Closing Costs");
        financed->click();
        EXPECT_EQ(label("TotalLoanAmountLbl"), "$40,000.00");
        EXPECT_EQ(label("ClosingCostsDescLbl"), "Cap Closing Costs");
        typeIn(fm, "InterestRateEdit", "7");
        EXPECT_DOUBLE_EQ(fm->model().mtg().MtgTerm, 0);
        typeIn(fm, "AmortPeriodEdit", "15");
        EXPECT_EQ(fm->TermEdit->text(), "15.0");
        EXPECT_EQ(label("Mtg1LoanAmountLbl"), "$240,000.00");  // unchanged by mortgage 2
        // The figures the engine gives for the record the dialog returns.
        TcfDataRec ret = fm->model().dr();
        TProperty prop;
        prop.DR = ret;
        auto ar = TMonthArrObj::Create();
        auto yar = TYearArrObj::Create();
        TRepReserves holder(&prop.RRD);
        TAllObj ao(&prop, ar.get(), yar.get(), &holder, nullptr, nullptr);
        CalcAO(ao);
        EXPECT_EQ(label("LTVLbl"), stDTPct2Nb(GetMtgLTVFromDR(2, ret)));
        EXPECT_EQ(label("LTVLbl"), "13.33%");
        EXPECT_EQ(label("MonthlyDebtServiceLbl"), stcfDTMNb(ar->MMArr[2].MtgDebtSvcArrMonth[1]));
        // 40,000 at 7 % over 180 months by the closed form: 359.53.
        const double r = 0.07 / 12;
        EXPECT_EQ(label("MonthlyDebtServiceLbl"),
                  stcfDTMNb(std::round(40000 * r / (1 - std::pow(1 + r, -180)) * 100) / 100));
        shown = fm->model().mtg();
        fm->OkBtn->click();
    });
    ASSERT_TRUE(ExecuteEdMtgBuyer2(dr));
    EXPECT_EQ(dr.cfMtgArr[2], shown);
    TcfDataRec expected = original;
    expected.cfMtgArr[2] = shown;
    EXPECT_EQ(dr, expected);
    EXPECT_DOUBLE_EQ(dr.cfMtgArr[2].MtgLoanAmountNotInclude, 40000);
    EXPECT_DOUBLE_EQ(dr.cfMtgArr[2].MtgTerm, 15);
    EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();

    TProperty back;
    ASSERT_TRUE(writeAndReadBack(dr, back));
    EXPECT_DOUBLE_EQ(back.DR.cfMtgArr[2].MtgLoanAmountNotInclude, 40000);
    EXPECT_DOUBLE_EQ(back.DR.cfMtgArr[2].MtgClosingCostsDollar, 1000);
    EXPECT_FALSE(back.DR.cfMtgArr[2].MtgClosingCostsInclude);
    EXPECT_EQ(withoutKeys(back.DR.cfMtgArr[1]), withoutKeys(original.cfMtgArr[1]));
}

TEST_F(Buyer2DialogTest, ZeroLoanAmountIsNoLoanAndABiggerOneThanThePriceLeavesIsRefused) {
    // A second loan is what the user types: a zero amount is no loan (not the
    // whole price on top of the first loan), and OK says it is missing.
    open(secondMortgageRecord());
    typeInto("LoanAmountEdit", "0");
    EXPECT_EQ(text("LoanAmountEdit"), "$0.00");
    EXPECT_DOUBLE_EQ(mtg().MtgLoanAmountNotInclude, 0);
    // With the first loan, the two may finance the price, no more.
    const double room = 300000 - GetMtgBaseLoanAmountFromDR(1, secondMortgageRecord());
    msgs().clear();
    typeInto("LoanAmountEdit", "300,000");
    EXPECT_EQ(text("LoanAmountEdit"), "$0.00");
    EXPECT_DOUBLE_EQ(mtg().MtgLoanAmountNotInclude, 0);
    EXPECT_EQ(msgs().texts(), QStringList{QStringLiteral("\"300,000\" is not possible here: the value must lie between "
                                                         "$0.00 and %1.;The value stays as it was.")
                                              .arg(stcfDTMNb(room))});
    msgs().clear();
    typeInto("LoanAmountEdit", "40,000");
    EXPECT_DOUBLE_EQ(mtg().MtgLoanAmountNotInclude, 40000);
    EXPECT_TRUE(msgs().messages().empty());

    TcfDataRec allDown = secondMortgageRecord();
    allDown.cfMtgArr[2].MtgDownPmtPct = 100;
    allDown.cfMtgArr[2].MtgInterest = 7;
    allDown.cfMtgArr[2].MtgAmortPeriod = 15;
    allDown.cfMtgArr[2].MtgTerm = 15;
    open(allDown);
    typeInto("LoanAmountEdit", "0");
    EXPECT_EQ(text("LoanAmountEdit"), "$0.00");
    m_fm->OkBtnClick();
    EXPECT_EQ(msgs().texts(), QStringList{"Loan Amount is missing"});
    EXPECT_TRUE(m_fm->isVisible());
    EXPECT_EQ(m_fm->result(), 0);
}

// A value refused as its box is left changes nothing: Cancel then asks no
// question; a value taken does mark the form.
TEST_F(Buyer2DialogTest, RefusedValuesLeaveNothingToAskOnCancel) {
    open(secondMortgageRecord());
    ASSERT_FALSE(m_fm->changed());
    typeInto("LoanAmountEdit", "300,000");  // more than the price leaves
    typeInto("InterestRateEdit", "5-");      // no number
    EXPECT_EQ(msgs().texts().size(), 2) << msgs().texts().join('|').toStdString();
    EXPECT_FALSE(m_fm->changed());
    // The focus back in the loan box after the message, then leaving it for
    // Cancel: the exit rewrites the box's text, which is no change either.
    enter(ed("LoanAmountEdit"));
    leave(ed("LoanAmountEdit"));
    EXPECT_FALSE(m_fm->changed());
    msgs().clear();
    m_fm->CancelBtnClick();
    EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();
    EXPECT_FALSE(m_fm->isVisible());

    open(secondMortgageRecord());
    typeInto("LoanAmountEdit", "40,000");
    typeInto("InterestRateEdit", "5-");
    EXPECT_TRUE(m_fm->changed());
}

TEST_F(Buyer2DialogTest, OkChecksMortgageTwoAndRefusesNegatives) {
    struct Case {
        const char* what;
        const char* edit;
        const char* typed;
        const char* message;
    } cases[] = {
        {"no term", "TermEdit", "0", "Term (Due Date) is missing"},
        {"no amortization", "AmortPeriodEdit", "0", "Amortization Period is missing"},
        // A negative number is refused by its exit already, with the field's range.
        {"a negative rate", "InterestRateEdit", "-2",
         "\"-2\" is not possible here: the value must lie between 0.00% and 100.00%.;The value stays as it was."},
        {"a negative amount", "LoanAmountEdit", "-5000",
         "\"-5000\" is not possible here: the value must lie between $0.00 and $60,000.00.;The value stays as it was."},
        {"negative points", "LoanPointsDollarEdit", "-10",
         "\"-10\" is not possible here: the value can't be negative.;The value stays as it was."},
    };
    for (const Case& c : cases) {
        TcfDataRec dr = secondMortgageRecord();
        TMortgage& m2 = dr.cfMtgArr[2];
        m2.MtgLoanAmountNotInclude = 40000;
        m2.MtgInterest = 7;
        m2.MtgAmortPeriod = 15;
        m2.MtgTerm = 15;
        open(dr);
        msgs().clear();
        typeInto(c.edit, QString::fromLatin1(c.typed));
        if (std::string(c.edit) == "AmortPeriodEdit") {
            EXPECT_DOUBLE_EQ(mtg().MtgTerm, 15) << c.what;  // a set term stays
        }
        m_fm->OkBtnClick();
        EXPECT_EQ(msgs().texts(), QStringList{QString::fromLatin1(c.message)}) << c.what;
        // A number refused as its box was left leaves the loan as it was: OK takes that.
        EXPECT_EQ(m_fm->isVisible(), QByteArray(c.what).startsWith("no ")) << c.what;
    }
    // Save after Cancel runs the same check on mortgage 2.
    TcfDataRec noTerm = secondMortgageRecord();
    noTerm.cfMtgArr[2].MtgLoanAmountNotInclude = 40000;
    noTerm.cfMtgArr[2].MtgInterest = 7;
    noTerm.cfMtgArr[2].MtgAmortPeriod = 15;
    open(noTerm);
    msgs().clear();
    typeInto("InterestRateEdit", "6.5");
    msgs().answer(1);  // "&Save the changes"
    m_fm->CancelBtnClick();
    EXPECT_EQ(msgs().texts(), (QStringList{"You clicked the \"Cancel\" button,;but you changed the data on this form.",
                                           "Term (Due Date) is missing"}));
    EXPECT_TRUE(m_fm->isVisible());
}

TEST_F(Buyer2DialogTest, TypeControlsPrintAndDebugSample) {
    open(secondMortgageRecord(T::FixedInterestToAccrue));
    EXPECT_EQ(text("MonthlyDebtServiceLbl"), "N/A");
    EXPECT_EQ(text("AmortYearsLbl"), "N/A");
    EXPECT_FALSE(ed("AmortPeriodEdit")->isVisibleTo(m_fm.get()));
    EXPECT_FALSE(ed("InterestOnlyMonthsEdit")->isVisibleTo(m_fm.get()));

    TcfDataRec dr = secondMortgageRecord(T::FixedInterestOnlyFirst);
    dr.cfMtgArr[2].MtgLoanAmountNotInclude = 40000;
    dr.cfMtgArr[2].MtgAmortPeriod = 20;
    open(dr);
    EXPECT_TRUE(ed("InterestOnlyMonthsEdit")->isVisibleTo(m_fm.get()));
    m_fm->PrintMtgBtn->click();
    ASSERT_EQ(recordedAmortPrints().size(), 1u);
    EXPECT_EQ(recordedAmortPrints()[0].mtgSelector, 2);
    EXPECT_EQ(recordedAmortPrints()[0].printingAmortTableYears, 20);
    EXPECT_EQ(recordedAmortPrints()[0].mtg2, mtg());
    EXPECT_FALSE(amortTablePrinting().PrintingAmortTable);

    m_fm->DebugBtnClick();
    EXPECT_DOUBLE_EQ(mtg().MtgDownPmtPct, 20);
    EXPECT_EQ(mtg().MtgInterestOnlyMonths, 24);
    EXPECT_DOUBLE_EQ(mtg().MtgAmortPeriod, 30);
    EXPECT_EQ(text("LoanAmountEdit"), "$240,000.00");  // 300,000 less mortgage 2's 20 %

    msgs().answer(1);  // Yes
    m_fm->ClearBtn->click();
    EXPECT_DOUBLE_EQ(mtg().MtgDownPmtPct, 0);
    EXPECT_EQ(mtg().MtgType, T::FixedInterestOnlyFirst);

    open(secondMortgageRecord(T::HardMoney));
    EXPECT_EQ(msgs().count("Error: cfEdMtgBuyer, InvalidMtgType"), 1);
    typeInto("TermEdit", "5");
    EXPECT_EQ(msgs().count("Error: cfEdMtgBuyer, InvalidMtgType"), 2);
}

TEST_F(Buyer2DialogTest, TabLeavesTheEditWithItsExit) {
    open(secondMortgageRecord());
    ASSERT_TRUE(showActive(m_fm.get()));
    QLineEdit* amount = ed("LoanAmountEdit");
    amount->setFocus();
    ASSERT_TRUE(waitUntil([amount] { return amount->hasFocus(); }));
    amount->selectAll();
    typeText(amount, "40000");
    pressKey(amount, Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([this] { return ed("ClosingCostsDollarEdit")->hasFocus(); }));
    EXPECT_EQ(amount->text(), "$40,000.00");
    EXPECT_DOUBLE_EQ(mtg().MtgLoanAmountNotInclude, 40000);
    EXPECT_TRUE(m_fm->changed());
}

}  // namespace
