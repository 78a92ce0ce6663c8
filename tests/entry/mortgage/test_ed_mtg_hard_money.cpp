// The hard-money editor on real widgets (offscreen): either mortgage, the
// pairs without an unchanged-value test, the down payment keeping the base
// loan in step, OK's check on the edited mortgage and the write-back of that
// mortgage alone.
#include "common/text/money_texts.h"
#include "entry/mortgage/ed_mtg_hard_money.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "model/returns.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/entry/mortgage/live_editor_fixture.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

using T = TcfMtgType;

// Price 200,000: mortgage 1 complete (25 % down, 6 %, 30 years), and a
// hard-money loan as mortgage mtgNum with 20 % down, 9 % over 2 years.
TcfDataRec hardMoneyRecord(int mtgNum) {
    TcfDataRec dr = completeRecord();
    TMortgage& m = dr.cfMtgArr[mtgNum];
    // The reset below returns every field to its default, so the slot's mtID is carried across it.
    // What the test record holds beyond the id is therefore just what is set here, and a test that
    // needs a stored base loan sets it itself.
    const int id = m.mtID;
    m = TMortgage{};
    m.mtID = id;
    m.MtgNum = mtgNum;
    m.mtTbl1ID = 3;
    m.MtgType = T::HardMoney;
    m.MtgDownPmtPct = 20;
    m.MtgInterest = 9;
    m.MtgAmortPeriod = 2;
    m.MtgTerm = 2;
    return dr;
}

// Opens the editor for a chosen mortgage number on a given record. The form stays owned by the
// fixture, so a test can still read its mortgage and result after OK has closed it.
class HardMoneyDialogTest : public LiveEditorTest<TcfEdMtgHardMoneyFm> {
protected:
    TcfEdMtgHardMoneyFm& open(int mtgNum, const TcfDataRec& dr) {
        // The base's name is spelled out because this open hides it; an unqualified call would
        // find only the overload taking a mortgage number and would not compile.
        return LiveEditorTest::open(std::make_unique<TcfEdMtgHardMoneyFm>(mtgNum), dr);
    }
    double shownDollars(const char* name) const { return stFmtStrToDbl(text(name)); }
};

// Runs the whole modal path for mortgage 2: type, press OK, compare the caller's record, then send
// it through a database file.
TEST_F(HardMoneyDialogTest, OnMortgageTwo) {
    TcfDataRec dr = hardMoneyRecord(2);
    // With the term at 0, typing the amortization must fill it in: 2 years typed gives a term of
    // 2, shown as "2.0". The copy in original is taken after this, so it equals what the editor
    // receives.
    dr.cfMtgArr[2].MtgTerm = 0;
    const TcfDataRec original = dr;
    TMortgage shown;
    // Registered before the editor is started, because ExecuteEdMtgHardMoney does not return until
    // its dialog closes; the steps in here run during that call.
    whenModalOfClass<TcfEdMtgHardMoneyFm>([&](TcfEdMtgHardMoneyFm* fm) {
        EXPECT_EQ(fm->lblLoanType->text(), " Hard Money  2nd Mtg. ");
        EXPECT_EQ(fm->windowTitle(), "Edit Hard Money");
        typeIn(fm, "AmortPeriodEdit", "2");
        EXPECT_DOUBLE_EQ(fm->model().mtg().MtgTerm, 2);
        EXPECT_EQ(edIn(fm, "TermEdit")->text(), "2.0");
        typeIn(fm, "ClosingCostsPctEdit", "2");
        typeIn(fm, "LoanPointsPctEdit", "1");
        auto* ccFinanced = fm->findChild<QCheckBox*>("ClosingCostsIncludeCB");
        auto* ptsFinanced = fm->findChild<QCheckBox*>("PointsIncludeCB");
        // click() is used instead of setChecked() because only a click emits clicked as a user
        // would. The test on the state keeps it from toggling a box that already stands right.
        if (!ccFinanced->isChecked())
            ccFinanced->click();
        if (ptsFinanced->isChecked())
            ptsFinanced->click();
        const double price = GetAcquirePriceFromDRDbl(fm->model().dr());
        // Closing costs are financed and points are not, so the total exceeds the initial loan by
        // the costs alone: 2 % of the price, 4,000 on 200,000, not 2 % of the loan.
        EXPECT_DOUBLE_EQ(stFmtStrToDbl(fm->TotalLoanAmountLbl->text()) -
                             stFmtStrToDbl(fm->InitialLoanAmountLbl->text()),
                         0.02 * price);
        EXPECT_EQ(fm->InitialLoanAmountLbl->text(), "$160,000.00");
        // Copied before OK, so the base loan that OK stores is not in it yet and has to be added
        // to the expected record below.
        shown = fm->model().mtg();
        fm->OkBtn->click();
    });
    ASSERT_TRUE(ExecuteEdMtgHardMoney(2, dr));
    EXPECT_EQ(dr.cfMtgArr[1], original.cfMtgArr[1]);
    // Comparing the whole record, not just slot 2, shows that no field outside the edited mortgage
    // was changed.
    TcfDataRec expected = original;
    expected.cfMtgArr[2] = shown;
    expected.cfMtgArr[2].MtgLoanAmountNotInclude = 160000;  // OK's store from the down payment
    EXPECT_EQ(dr, expected);
    EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();

    TProperty back;
    ASSERT_TRUE(writeAndReadBack(dr, back));
    EXPECT_EQ(withoutKeys(back.DR.cfMtgArr[2]), withoutKeys(dr.cfMtgArr[2]));
    EXPECT_EQ(withoutKeys(back.DR.cfMtgArr[1]), withoutKeys(original.cfMtgArr[1]));
}

// Each case spoils one field of a loan that is otherwise complete, so exactly one message is
// expected and the dialog must stay open.
TEST_F(HardMoneyDialogTest, OkChecksTheEditedMortgage) {
    struct Case {
        int mtgNum;
        double downPct;
        double amort;
        double term;
        const char* message;
    } cases[] = {
        {2, 100, 2, 2, "Loan Amount is missing"},
        {1, 0, 2, 2, "Down Payment is missing"},
        {1, 20, 0, 2, "Amortization Period is missing"},
        {2, 20, 2, 0, "Term (Due Date) is missing"},
    };
    for (const Case& c : cases) {
        TcfDataRec dr = hardMoneyRecord(c.mtgNum);
        TMortgage& m = dr.cfMtgArr[c.mtgNum];
        // The values go into the record before the editor opens, so no edit's exit sees them and
        // only OK's own check can object.
        m.MtgDownPmtPct = c.downPct;
        m.MtgAmortPeriod = c.amort;
        m.MtgTerm = c.term;
        open(c.mtgNum, dr);
        msgs().clear();
        m_fm->OkBtnClick();
        EXPECT_EQ(msgs().texts(), QStringList{QString::fromLatin1(c.message)}) << c.mtgNum << " " << c.message;
        EXPECT_TRUE(m_fm->isVisible());
    }
    // Here the bad term is typed instead. The exit puts back the stored 2, so OK then finds a
    // complete loan and closes.
    open(1, hardMoneyRecord(1));
    typeInto("TermEdit", "-1");
    m_fm->OkBtnClick();
    // Refused by the term's exit, with its range.
    EXPECT_EQ(msgs().texts().last(),
              "\"-1\" is not possible here: the value must lie between 0.0 and 100.0.;The value stays as it was.");
    EXPECT_FALSE(m_fm->isVisible());  // OK takes the loan as it was
}

// The record holds 20 %, and the dollar edit shows the 40,000 worked out from it. Entering and
// leaving that edit, even without typing, makes the dollars the stored form and sets the percent
// to 0; since both mean the same amount, the loan and its debt service must not move.
TEST_F(HardMoneyDialogTest, TabbingThroughADollarEditStoresTheDollars) {
    open(1, hardMoneyRecord(1));
    const QString initial = text("InitialLoanAmountLbl");
    const QString service = text("MonthlyDebtServiceLbl");
    EXPECT_EQ(text("DownPmtDollarEdit"), "$40,000.00");
    QLineEdit* dollars = ed("DownPmtDollarEdit");
    enter(dollars);
    leave(dollars);
    EXPECT_DOUBLE_EQ(mtg().MtgDownPmtDollar, 40000);
    EXPECT_DOUBLE_EQ(mtg().MtgDownPmtPct, 0);
    EXPECT_EQ(text("DownPmtDollarEdit"), "$40,000.00");
    EXPECT_EQ(text("DownPmtPctEdit"), "20.00%");
    EXPECT_EQ(text("InitialLoanAmountLbl"), initial);
    EXPECT_EQ(text("MonthlyDebtServiceLbl"), service);
}

TEST_F(HardMoneyDialogTest, AStaleBaseLoanFollowsANewDownPayment) {
    // A base loan kept from an older price would freeze the loan; the down
    // payment sets it again, and so does OK.
    TcfDataRec dr = hardMoneyRecord(1);
    dr.cfBuyerPrice = 250000;
    // With no down payment stored, the base loan of 150,000 is what the form shows. Typing 30 % of
    // 250,000 takes off 75,000 and leaves 175,000.
    dr.cfMtgArr[1].MtgDownPmtPct = 0;
    dr.cfMtgArr[1].MtgLoanAmountNotInclude = 150000;
    open(1, dr);
    EXPECT_EQ(text("InitialLoanAmountLbl"), "$150,000.00");
    typeInto("DownPmtPctEdit", "30");
    EXPECT_EQ(text("InitialLoanAmountLbl"), "$175,000.00");
    EXPECT_DOUBLE_EQ(mtg().MtgLoanAmountNotInclude, 175000);

    TcfDataRec stale = hardMoneyRecord(1);
    stale.cfBuyerPrice = 250000;
    stale.cfMtgArr[1].MtgDownPmtPct = 30;
    stale.cfMtgArr[1].MtgLoanAmountNotInclude = 150000;
    open(1, stale);
    // Only the rate is typed, so no down payment exit runs and the 175,000 must come from OK
    // itself.
    typeInto("InterestRateEdit", "10");
    m_fm->OkBtnClick();
    EXPECT_EQ(m_fm->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(mtg().MtgLoanAmountNotInclude, 175000);
}

// Beside mortgage 1's loan of 150,000 (on a price of 200,000), a hard-money
// mortgage 2 with a down payment of its own lends what that down payment
// leaves: the two may lend the price, no more. Its own down payment counts
// once: the buyer brings the price less both loans.
TEST_F(HardMoneyDialogTest, TwoLoansLendAtMostThePrice) {
    open(2, hardMoneyRecord(2));
    struct Case {
        const char* edit;
        const char* typed;
        const char* refusal;  // empty: stored
    };
    // The rows share one open form and run in order, so each accepted value is the start of the
    // next row. Mortgage 1 leaves 50,000 to lend, hence at least 150,000 or 75 % down; 75 is
    // accepted because the limit itself is allowed.
    const Case cases[] = {
        {"DownPmtPctEdit", "20", "the value must lie between 75.00% and 100.00%"},
        {"DownPmtDollarEdit", "100,000", "the value must lie between $150,000.00 and $200,000.00"},
        {"DownPmtPctEdit", "75", ""},
        {"DownPmtPctEdit", "85", ""},
        {"DownPmtDollarEdit", "160,000", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const TMortgage before = mtg();
        msgs().clear();
        typeInto(c.edit, QString::fromLatin1(c.typed));
        if (*c.refusal) {
            EXPECT_EQ(msgs().texts(),
                      QStringList{QStringLiteral("\"%1\" is not possible here: the two loans together would lend more "
                                                 "than the price; %2.;The value stays as it was.")
                                      .arg(QLatin1String(c.typed), QLatin1String(c.refusal))});
            EXPECT_EQ(mtg(), before);
        } else {
            EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();
        }
    }
    // 160,000 down: a loan of 40,000 beside the first loan's 150,000.
    EXPECT_DOUBLE_EQ(mtg().MtgLoanAmountNotInclude, 40000);
    TProperty p;
    p.DR = m_fm->model().dr();
    p.DR.cfMtgArr[2] = mtg();
    // 200,000 less 150,000 and 40,000 leaves 10,000. Adding up the two down payments, 50,000 and
    // 160,000, would exceed the price.
    EXPECT_DOUBLE_EQ(GetPurchaseDownPayment(p.DR), 10000);
    EXPECT_DOUBLE_EQ(GetInitialInvestmentParts(p).downPayment, 10000);

    // Mortgage 1 beside a hard-money mortgage 2 of 40,000 (80 % down).
    TcfDataRec two = hardMoneyRecord(2);
    // The limit works the other way too: beside 40,000, mortgage 1 may lend 160,000, so 20 % down
    // is its least. At 10 % it would lend 180,000, or 220,000 together.
    two.cfMtgArr[2].MtgDownPmtPct = 80;
    two.cfMtgArr[2].MtgLoanAmountNotInclude = 40000;
    two.cfMtgArr[1].MtgType = T::HardMoney;
    open(1, two);
    msgs().clear();
    typeInto("DownPmtPctEdit", "10");
    EXPECT_EQ(msgs().texts(),
              QStringList{QStringLiteral("\"10\" is not possible here: the two loans together would lend more than "
                                         "the price; the value must lie between 20.00% and 100.00%.;The value stays "
                                         "as it was.")});
    msgs().clear();
    typeInto("DownPmtPctEdit", "20");
    EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();
}

TEST_F(HardMoneyDialogTest, TypeControlsAndDebugSample) {
    open(1, hardMoneyRecord(1));
    EXPECT_TRUE(ed("AmortPeriodEdit")->isVisibleTo(m_fm.get()));
    EXPECT_EQ(text("AmortYearsLbl"), "Years");
    EXPECT_EQ(text("TotalLoanAmountDescLbl"), "= Total Loan Amount");
    // The sample replaces the record's 2-year amortization and term with 30 years and must raise
    // no message.
    m_fm->DebugBtnClick();
    EXPECT_DOUBLE_EQ(mtg().MtgDownPmtPct, 20);
    EXPECT_DOUBLE_EQ(mtg().MtgClosingCostsPct, 2);
    EXPECT_DOUBLE_EQ(mtg().MtgPointsPct, 1);
    EXPECT_DOUBLE_EQ(mtg().MtgAmortPeriod, 30);
    EXPECT_DOUBLE_EQ(mtg().MtgTerm, 30);
    EXPECT_FALSE(mtg().MtgClosingCostsInclude);
    EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();

    // A mortgage of another type is not this editor's to handle; opening it must report the
    // invalid type exactly once.
    TcfDataRec other = hardMoneyRecord(1);
    other.cfMtgArr[1].MtgType = T::FixedFullyAmortized;
    open(1, other);
    EXPECT_EQ(msgs().count("Error: cfEdMtgBuyer, InvalidMtgType"), 1);
}

}  // namespace
