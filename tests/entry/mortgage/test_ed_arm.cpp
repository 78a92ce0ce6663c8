// The three ARM editors on real widgets (offscreen): the linked pairs, the
// fully indexed rate, OK only after a change, OK's checks, the copy-back that
// keeps untouched fields as stored, the interim ARM's month checks, and the
// caller's projection of the loan entered. Also the editors' tables headless.
#include "common/text/money_texts.h"
#include "entry/mortgage/arm_editor_table.h"
#include "entry/mortgage/ed_arm.h"
#include "entry/mortgage/ed_arm6.h"
#include "entry/mortgage/ed_arm7.h"
#include "entry/mortgage/ed_mtg_hard_money.h"
#include "model/calc_entry.h"
#include "model/mortgage_amounts.h"
#include "model/mortgage_rates.h"
#include "model/result_arrays.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/entry/mortgage/live_editor_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include <cmath>
#include <functional>
#include <span>

namespace {

using T = TcfMtgType;

// A purchase at the price with mortgage 1 of the type and nothing entered.
TcfDataRec armRecord(T type, double price = 200000) { return purchaseRecord(price, type); }

// A complete loan: 20 % down, index 3 + margin 2.5, 30 years.
TcfDataRec completeArm(T type) {
    TcfDataRec dr = armRecord(type, 200000);
    // Mortgages count from 1; number 2 stays at NoLoan.
    TMortgage& m = dr.cfMtgArr[1];
    m.MtgDownPmtPct = 20;
    // Stored beside the down payment and has to agree with it: 20 % of 200,000 is 40,000, which
    // leaves 160,000.
    m.MtgLoanAmountNotInclude = 160000;
    m.MtgArmIndex = 3;
    m.MtgArmMargin = 2.5;
    m.MtgAmortPeriod = 30;
    m.MtgTerm = 30;
    return dr;
}

// The caller's projection of a record.
struct Projected {
    // Keeps the property and the month and year arrays alive together, so that a test can read the
    // projection after it has run.
    TProperty prop;
    std::unique_ptr<TMonthArrObj> ar = TMonthArrObj::Create();
    std::unique_ptr<TYearArrObj> yar = TYearArrObj::Create();
    // The reserves holder and the bundle are needed only while CalcAO runs. They point into the
    // members, and the results stay behind in ar and yar.
    explicit Projected(const TcfDataRec& dr) {
        prop.DR = dr;
        TRepReserves holder(&prop.RRD);
        TAllObj ao(&prop, ar.get(), yar.get(), &holder, nullptr, nullptr);
        CalcAO(ao);
    }
};

// The base fixture's open() loads a record alone; these editors also need to know which mortgage
// to edit, hence openArm. One pointer of the plain ARM editor's type holds any of the three
// editors, so the inherited helpers work by control name on whichever is open.
class ArmDialogTest : public LiveEditorTest<TcfEdARMForm> {
protected:
    template <class Form = TcfEdARMForm>
    Form& openArm(const TcfDataRec& dr) {
        // Opens an editor on mortgage 1 without a modal loop. The reference is taken before the
        // move because fm is empty afterwards. The editor opened before is destroyed here, so
        // references and edit pointers from it end with this call.
        auto fm = std::make_unique<Form>();
        Form& ref = *fm;
        m_fm = std::move(fm);
        m_fm->loadRecord(1, dr);
        m_fm->show();
        return ref;
    }
    // The editor's working copy of the mortgage. The record given to openArm is not written back,
    // so tests that press OK read the outcome here.
    const TMortgage& fmtg() const { return m_fm->workingMtg(); }
    QCheckBox* box(const char* name) const { return m_fm->findChild<QCheckBox*>(QString::fromLatin1(name)); }
};

TEST_F(ArmDialogTest, TwentyFivePercentDownAndTheFullyIndexedRate) {
    const TcfDataRec original = armRecord(T::ArmFullyAmortized);
    TcfDataRec dr = original;
    // The periods are filled in beforehand, so the down payment, the index and the margin are all
    // that OK still needs.
    dr.cfMtgArr[1].MtgAmortPeriod = 30;
    dr.cfMtgArr[1].MtgTerm = 30;
    const TcfDataRec opened = dr;
    whenModalOfClass<TcfEdARMForm>([](TcfEdARMForm* fm) {
        EXPECT_EQ(fm->windowTitle(), "Adjustable Rate Mortgage");
        EXPECT_EQ(fm->lblLoanType->text(), "Loan Type: ARM, Fully Amortized");
        EXPECT_FALSE(fm->InterestOnlyGB->isVisibleTo(fm));
        typeIn(fm, "DownPmtPctEdit", "25");
        // The linked box follows at once: 25 % of 200,000. The fully indexed rate below is index
        // plus margin, 3.5 + 2.25.
        EXPECT_EQ(edIn(fm, "DownPmtDollarEdit")->text(), "$50,000.00");
        EXPECT_EQ(edIn(fm, "DownPmtPctEdit")->text(), "25.00%");
        typeIn(fm, "IndexEdit", "3.5");
        typeIn(fm, "MarginEdit", "2.25");
        EXPECT_EQ(fm->FullyIndexedLbl->text(), "5.750%");
        fm->OkBtn->click();
    });
    ASSERT_TRUE(ExecuteEdARM(1, dr));
    const TMortgage& m = dr.cfMtgArr[1];
    EXPECT_DOUBLE_EQ(m.MtgDownPmtPct, 25);
    // Of the pair, only the member typed is stored. The dollar box showed $50,000.00, but its
    // field stays 0 and the percent stays the source.
    EXPECT_DOUBLE_EQ(m.MtgDownPmtDollar, 0);
    EXPECT_DOUBLE_EQ(m.MtgLoanAmountNotInclude, 150000);
    EXPECT_DOUBLE_EQ(m.MtgArmIndex, 3.5);
    EXPECT_DOUBLE_EQ(m.MtgArmMargin, 2.25);
    // The expected record is the one opened plus the four fields that were to change. Comparing
    // whole records also shows that the keys, the second mortgage and the stored cfIRR are left
    // alone.
    TcfDataRec expected = opened;
    TMortgage& e = expected.cfMtgArr[1];
    e.MtgDownPmtPct = 25;
    e.MtgLoanAmountNotInclude = 150000;
    e.MtgArmIndex = 3.5;
    e.MtgArmMargin = 2.25;
    EXPECT_EQ(dr, expected);
    EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();

    // Writes the edited record to a new database file and reads it back. The keys are left out of
    // the comparison because the database gives its own.
    TProperty back;
    ASSERT_TRUE(writeAndReadBack(dr, back));
    EXPECT_EQ(withoutKeys(back.DR.cfMtgArr[1]), withoutKeys(dr.cfMtgArr[1]));
}

TEST_F(ArmDialogTest, OkOnlyAfterAChangeAndCancelAsks) {
    const TcfDataRec original = completeArm(T::ArmFullyAmortized);
    TcfDataRec dr = original;
    // A complete, valid loan is not enough for True: with nothing changed, OK returns False like
    // Cancel.
    whenModalOfClass<TcfEdARMForm>([](TcfEdARMForm* fm) { fm->OkBtn->click(); });
    EXPECT_FALSE(ExecuteEdARM(1, dr));
    EXPECT_EQ(dr, original);

    // A "Financed" toggle alone is a change.
    whenModalOfClass<TcfEdARMForm>([](TcfEdARMForm* fm) {
        fm->ClosingCostsIncludeCB->click();
        fm->OkBtn->click();
    });
    ASSERT_TRUE(ExecuteEdARM(1, dr));
    EXPECT_TRUE(dr.cfMtgArr[1].MtgClosingCostsInclude);
    TcfDataRec expected = original;
    expected.cfMtgArr[1].MtgClosingCostsInclude = true;
    EXPECT_EQ(dr, expected);

    // Cancel after a change: discard leaves the record, save acts as OK.
    dr = original;
    whenModalOfClass<TcfEdARMForm>([this](TcfEdARMForm* fm) {
        typeIn(fm, "MarginEdit", "3");
        msgs().answer(2);  // "&Discard the changes"
        fm->CancelBtn->click();
    });
    EXPECT_FALSE(ExecuteEdARM(1, dr));
    EXPECT_EQ(dr, original);
    // The discard run asks once and says nothing else; the unchanged OK and the toggle before it
    // recorded no message.
    ASSERT_EQ(msgs().messages().size(), 1u);
    EXPECT_EQ(msgs().messages()[0].caption, "Data Changed");
    whenModalOfClass<TcfEdARMForm>([this](TcfEdARMForm* fm) {
        typeIn(fm, "MarginEdit", "3");
        msgs().answer(1);  // "&Save the changes"
        fm->CancelBtn->click();
    });
    ASSERT_TRUE(ExecuteEdARM(1, dr));
    EXPECT_DOUBLE_EQ(dr.cfMtgArr[1].MtgArmMargin, 3);
}

TEST_F(ArmDialogTest, InterestOnlyArmRunsAtIndexPlusMarginInTheProjection) {
    TcfDataRec dr = armRecord(T::ArmInterestOnly, 125000);
    dr.cfRoundDollars = false;
    dr.cfMtgArr[1].MtgAmortPeriod = 30;  // left from another type: not used by this one
    whenModalOfClass<TcfEdARMForm>([](TcfEdARMForm* fm) {
        // The 30 years left in the record are shown as 0.0, since this type has no amortization.
        EXPECT_EQ(edIn(fm, "AmortPeriodEdit")->text(), "0.0");
        EXPECT_FALSE(fm->InterestOnlyGB->isVisibleTo(fm));
        typeIn(fm, "DownPmtPctEdit", "20");
        typeIn(fm, "IndexEdit", "3");
        typeIn(fm, "MarginEdit", "2.5");
        typeIn(fm, "TermEdit", "10");
        fm->OkBtn->click();
    });
    ASSERT_TRUE(ExecuteEdARM(1, dr));
    EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();
    Projected p(dr);
    const double balance = p.ar->MMArr[1].MtgLoanBalanceArrBeginMonth[1];
    EXPECT_DOUBLE_EQ(balance, 100000);
    const double interest = p.ar->MMArr[1].MtgInterestArrMonth[1];
    EXPECT_NEAR(interest, 458.33, 0.005);
    // The same interest is worked out again from the rate function. 1200 turns a yearly percent
    // into a monthly fraction: 100 for the percent, 12 for the months.
    EXPECT_NEAR(interest, balance * GetMtgInterestPctAtMonth(1, p.prop.DR, 1) / 1200, 0.005);

    // The counterpart of the hidden group above: a type that begins with interest-only months does
    // show it.
    openArm(completeArm(T::InterimArmInterestOnlyFirst));
    EXPECT_TRUE(m_fm->InterestOnlyGB->isVisibleTo(m_fm.get()));
}

TEST_F(ArmDialogTest, PairsKeepTheMemberLastStoredAndUntouchedFieldsKeepTheirDigits) {
    TcfDataRec dr = completeArm(T::ArmFullyAmortized);
    // Four decimals, while the box shows three. If OK read every box back, the stored index would
    // lose its last digit.
    dr.cfMtgArr[1].MtgArmIndex = 3.1255;
    openArm(dr);
    // Points of 1 % on the 160,000 loan come to 1,600. Raising the down payment to 30 % cuts the
    // loan to 140,000, yet the dollar box keeps its old text. What counts is the stored percent,
    // and 1 % of the new loan gives the 1,400 checked below.
    typeInto("LoanPointsPctEdit", "1");
    EXPECT_EQ(text("LoanPointsDollarEdit"), "$1,600.00");
    typeInto("DownPmtPctEdit", "30");
    EXPECT_EQ(text("LoanPointsDollarEdit"), "$1,600.00");  // not rewritten until left again
    m_fm->OkBtnClick();
    ASSERT_EQ(m_fm->result(), QDialog::Accepted);
    // The dialog ran without its Execute function, so dr is still as opened. The working mortgage
    // is put into a copy to ask for the points of the edited loan.
    TcfDataRec ret = dr;
    ret.cfMtgArr[1] = fmtg();
    EXPECT_DOUBLE_EQ(fmtg().MtgPointsPct, 1);
    EXPECT_DOUBLE_EQ(fmtg().MtgPointsDollar, 0);
    EXPECT_DOUBLE_EQ(fmtg().MtgLoanAmountNotInclude, 140000);
    EXPECT_DOUBLE_EQ(GetMtgPointsDollarFromDR(1, ret), 1400);
    EXPECT_DOUBLE_EQ(fmtg().MtgArmIndex, 3.1255);
    EXPECT_DOUBLE_EQ(fmtg().MtgDownPmtPct, 30);
    EXPECT_DOUBLE_EQ(fmtg().MtgDownPmtDollar, 0);
}

// Each faulty loan must bring exactly one message, leave the dialog open and leave the working
// mortgage unchanged. Faults come in two ways: typed into a box (a 0 passes the box's own exit) or
// already in the stored record, in which case the typing goes into another box just to make OK run
// its checks.
TEST_F(ArmDialogTest, OkChecksTheLoan) {
    struct Case {
        const char* what;
        const char* edit;
        const char* typed;
        double TMortgage::*stored;  // set to -5 before the editor opens
        const char* message;
    } cases[] = {
        {"no term", "TermEdit", "0", nullptr, "Term (Due Date) is missing"},
        {"no down payment", "DownPmtPctEdit", "0", nullptr, "Down Payment is missing"},
        // A negative number stored before (an older file), another box
        // changed; typed, its own box's exit refuses it already.
        {"negative amortization", "MarginEdit", "2", &TMortgage::MtgAmortPeriod, "Amort. Period can't be negative"},
        {"negative closing costs", "MarginEdit", "2", &TMortgage::MtgClosingCostsDollar,
         "Cap. Closing Costs can't be negative"},
    };
    for (const Case& c : cases) {
        TcfDataRec dr = completeArm(T::ArmFullyAmortized);
        if (c.stored)
            dr.cfMtgArr[1].*c.stored = -5;
        openArm(dr);
        msgs().clear();
        typeInto(c.edit, QString::fromLatin1(c.typed));
        // Taken after the typing, so the comparison covers only what the refused OK does.
        const TMortgage before = fmtg();
        m_fm->OkBtnClick();
        EXPECT_EQ(msgs().texts(), QStringList{QString::fromLatin1(c.message)}) << c.what;
        EXPECT_TRUE(m_fm->isVisible()) << c.what;
        EXPECT_EQ(fmtg(), before) << c.what;
    }
    // A falling index is no fault.
    openArm(completeArm(T::ArmFullyAmortized));
    msgs().clear();
    // Adjustments may be negative because an index can fall, unlike the amounts and periods above.
    typeInto("MtgArmAdjPct1Edit", "-0.5");
    m_fm->OkBtnClick();
    EXPECT_EQ(m_fm->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(fmtg().MtgArmAdjPct1, -0.5);
    // A text that is no number is refused with a message; the box shows the stored floor again.
    openArm(completeArm(T::ArmFullyAmortized));
    const double floor = fmtg().MtgArmFloor;
    const QString shown = text("FloorEdit");
    msgs().clear();
    // The second decimal point is refused where it is typed.
    typeInto("FloorEdit", "1.2.3");
    QApplication::processEvents();
    EXPECT_EQ(text("FloorEdit"), shown);
    EXPECT_EQ(msgs().texts(), QStringList{"\"1.2.\" can't be read as a number.;The value stays as it was."});
    m_fm->OkBtnClick();
    EXPECT_DOUBLE_EQ(fmtg().MtgArmFloor, floor);
}

TEST_F(ArmDialogTest, HelpAndDebugPopulate) {
    std::vector<int> topics;
    commonServices().upward.showHelpNum = [&](int n) { topics.push_back(n); };
    openArm(completeArm(T::ArmInterestOnly));
    // Each editor has its own help topic, and a click on a label asks for that label's topic. The
    // expected list is in order: the ARM editor's button, its index label, the option ARM's
    // button, the interim ARM's button.
    m_fm->HelpBtn->click();
    clickAt(m_fm->findChild<QLabel*>("IndexDescLbl"), QPoint(2, 2));
    openArm<TcfEdARM6Form>(completeArm(T::OptionArmMinPayment));
    m_fm->HelpBtn->click();
    openArm<TcfEdARM7Form>(completeArm(T::InterimArmFixedFirst));
    m_fm->HelpBtn->click();
    EXPECT_EQ(topics, (std::vector<int>{1102, 1131, 1103, 1104}));
    // The editor now open is the interim one, and it has no debug button at all: the pointer is
    // null. In the ARM editor below the button exists and is merely hidden.
    EXPECT_FALSE(m_fm->DebugBtn);

    openArm(completeArm(T::ArmFullyAmortized));
    EXPECT_FALSE(m_fm->DebugBtn->isVisibleTo(m_fm.get()));
    // The parameter decides at opening whether the button shows. It is cleared before the click,
    // so the filling runs without it and later tests do not inherit it.
    sySetParams({QStringLiteral("Debugging")});
    openArm(completeArm(T::ArmFullyAmortized));
    EXPECT_TRUE(m_fm->DebugBtn->isVisibleTo(m_fm.get()));
    sySetParams({});
    m_fm->DebugBtn->click();
    // Filling by the button counts as a change, as typing does.
    EXPECT_TRUE(m_fm->dataChanged());
    EXPECT_EQ(text("DownPmtPctEdit"), "20.00%");
    EXPECT_EQ(text("IndexEdit"), "4.000%");
    EXPECT_EQ(text("MtgArmAdjMonth1Edit"), "120");
    EXPECT_EQ(text("MtgArmAdjMonth3Edit"), "24");
    // Index 4 plus a margin of 1: the label is worked out again after the filling.
    EXPECT_EQ(text("FullyIndexedLbl"), "5.000%");
    EXPECT_DOUBLE_EQ(fmtg().MtgInterest, 6);
}

TEST_F(ArmDialogTest, OptionArm) {
    TcfDataRec dr = completeArm(T::OptionArmMinPayment);
    dr.cfMtgArr[1].MtgArmIndex = 4;
    // This editor has no box for the interest-only months, as checked further down, so the 7
    // stored here must come through OK untouched.
    dr.cfMtgArr[1].MtgInterestOnlyMonths = 7;
    openArm<TcfEdARM6Form>(dr);
    EXPECT_EQ(text("lblLoanType"), "Loan Type: Option ARM, Minimum Paid");
    EXPECT_EQ(text("IndexEdit"), "4.000%");
    QLineEdit* index = ed("IndexEdit");
    enter(index);
    leave(index);
    EXPECT_EQ(text("IndexEdit"), "4.000%");  // the rate shows "%" again once left, as in the ARM editor
    QLineEdit* cap = ed("PmtChangeCapEdit");
    EXPECT_EQ(cap->text(), "0.000%");
    // Unlike a box that falls back to its old text, the cleared cap stays empty when it is left.
    cap->clear();
    leave(cap);
    EXPECT_EQ(cap->text(), "");
    typeInto("MinPmtStartRateEdit", "1.5");
    typeInto("PmtAdjustsMonthsEdit", "12");
    typeInto("PmtRecastPeriodEdit", "5");
    // The cap on negative amortization is a share of the original loan, so a useful value lies
    // above 100: 110 lets the balance grow to 110 % of it.
    typeInto("NegAmCapEdit", "110");
    typeInto("PmtChangeCapEdit", "7.5");
    EXPECT_FALSE(m_fm->findChild<QLineEdit*>("MtgArmInterestOnlyMonthsEdit"));
    m_fm->OkBtnClick();
    ASSERT_EQ(m_fm->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(fmtg().MtgArmIndex, 4);
    EXPECT_DOUBLE_EQ(fmtg().MtgArmMinPmtStartRate, 1.5);
    EXPECT_EQ(fmtg().MtgArmPmtAdjustMonths, 12);
    EXPECT_EQ(fmtg().MtgArmPmtRecastYears, 5);
    EXPECT_DOUBLE_EQ(fmtg().MtgArmNegAmortCapPct, 110);
    EXPECT_DOUBLE_EQ(fmtg().MtgArmPmtChangeCap, 7.5);
    EXPECT_EQ(fmtg().MtgInterestOnlyMonths, 7);

    // An empty cap stays empty and stores 0.
    openArm<TcfEdARM6Form>(completeArm(T::OptionArmMinPayment));
    // Looked up again, because openArm has just destroyed the dialog that the old pointer belonged
    // to.
    cap = ed("PmtChangeCapEdit");
    cap->clear();
    leave(cap);
    m_fm->OkBtnClick();
    EXPECT_DOUBLE_EQ(fmtg().MtgArmPmtChangeCap, 0);

    // Needed only while the editor opens and cleared before the click, so that it does not carry
    // over into other tests.
    sySetParams({QStringLiteral("CreateBlankDb")});
    TcfDataRec rich = completeArm(T::OptionArmMinPayment);
    // Starts from values other than 0, so that the blank texts expected after the click can only
    // come from the filling. Rates go back to 0.000% and months and years to empty boxes, while
    // the down payment percent keeps its 20.
    rich.cfMtgArr[1].MtgArmMinPmtStartRate = 2;
    rich.cfMtgArr[1].MtgArmPmtAdjustMonths = 12;
    openArm<TcfEdARM6Form>(rich);
    sySetParams({});
    m_fm->DebugBtnClick();
    EXPECT_EQ(text("MinPmtStartRateEdit"), "0.000%");
    EXPECT_EQ(text("PmtAdjustsMonthsEdit"), "");
    EXPECT_EQ(text("PmtRecastPeriodEdit"), "");
    EXPECT_EQ(text("IndexEdit"), "0.000%");
    EXPECT_EQ(text("FullyIndexedLbl"), "0.000%");
    EXPECT_DOUBLE_EQ(fmtg().MtgDownPmtPct, 20);
}

TEST_F(ArmDialogTest, InterimArmCaptionsAndMonthChecks) {
    TcfDataRec dr = completeArm(T::InterimArmFixedFirst);
    // With five fixed years the index first matters at the beginning of year 6, hence the 6 in the
    // captions. The first adjustment must come after month 5 * 12 = 60.
    dr.cfMtgArr[1].MtgArmFixedYears = 5;
    dr.cfMtgArr[1].MtgArmFixedYearsRate = 4;
    openArm<TcfEdARM7Form>(dr);
    EXPECT_EQ(text("EstIndexLbl"), "Estimated Index BOY 6 %");
    EXPECT_EQ(text("FullIndexLbl"), "Fully Indexed Rate BOY 6 %");
    EXPECT_EQ(text("FixedYearsEdit"), "5");
    typeInto("MarginEdit", "2.5");
    // Working on the margin changes the wording of both captions; the year in them stays the same.
    EXPECT_EQ(text("EstIndexLbl"), "BOY 6 Estimated Index %");
    EXPECT_EQ(text("FullIndexLbl"), "BOY 6 Fully Indexed Rate %");
    typeInto("FixedYearsEdit", "5");
    EXPECT_EQ(text("FixedYearsEdit"), "5");

    // The limits are exclusive: month 60 is refused and 61 taken. The second adjustment must lie
    // after the fixed years and after the first one. 70 fails against a first adjustment at 72,
    // while 48 after 61 is measured against the 60 fixed months, so its message names 60 and not
    // 61.
    struct Case {
        const char* month1;
        const char* month2;
        QStringList messages;
    } cases[] = {
        {"60", "", {"\"First Index Adjustment\" must be greater than 60"}},
        {"61", "", {}},
        {"72", "70", {"\"Second Index Adjustment\" must be greater than 72"}},
        {"61", "48", {"\"Second Index Adjustment\" must be greater than 60"}},
        {"61", "73", {}},
    };
    for (const Case& c : cases) {
        openArm<TcfEdARM7Form>(dr);
        msgs().clear();
        // Month 1 goes in first, because the check of month 2 compares with it.
        typeInto("MtgArmAdjMonth1Edit", QString::fromLatin1(c.month1));
        if (*c.month2)
            typeInto("MtgArmAdjMonth2Edit", QString::fromLatin1(c.month2));
        EXPECT_EQ(msgs().texts(), c.messages) << c.month1 << " " << c.month2;
        // OK stays without effect while a check fails, without telling it twice.
        m_fm->OkBtnClick();
        // A failed check has already been told as its box was left. OK is held back without a
        // second message, so the recorded texts are the same before and after it.
        EXPECT_EQ(m_fm->result() == QDialog::Accepted, c.messages.isEmpty()) << c.month1 << " " << c.month2;
        EXPECT_EQ(msgs().texts(), c.messages) << c.month1 << " " << c.month2;
    }

    // Fixed years raised after a passed month check: OK and Save check again.
    openArm<TcfEdARM7Form>(dr);
    typeInto("MtgArmAdjMonth1Edit", "61");
    // Seven fixed years move the limit to 84, and the 61 accepted earlier no longer passes.
    // Leaving this box does not bring that up, so OK has to check the months again.
    typeInto("FixedYearsEdit", "7");
    msgs().clear();
    m_fm->OkBtnClick();
    EXPECT_EQ(msgs().texts(), QStringList{"\"First Index Adjustment\" must be greater than 84"});
    EXPECT_TRUE(m_fm->isVisible());
    msgs().clear();
    msgs().answer(1);  // "&Save the changes"
    m_fm->CancelBtnClick();
    // Cancel first records its own question, so the refusal is the last text. Choosing to save
    // goes through the same checks as OK and keeps the dialog open.
    EXPECT_EQ(msgs().texts().last(), "\"First Index Adjustment\" must be greater than 84");
    EXPECT_TRUE(m_fm->isVisible());
    typeInto("MtgArmAdjMonth1Edit", "85");
    m_fm->OkBtnClick();
    EXPECT_EQ(m_fm->result(), QDialog::Accepted);
    EXPECT_EQ(fmtg().MtgArmFixedYears, 7);
    EXPECT_EQ(fmtg().MtgArmAdjMonth1, 85);
}

TEST_F(ArmDialogTest, InterimArmRateInTheCallersProjection) {
    TcfDataRec dr = armRecord(T::InterimArmFixedFirst);
    whenModalOfClass<TcfEdARM7Form>([](TcfEdARM7Form* fm) {
        typeIn(fm, "DownPmtPctEdit", "20");
        typeIn(fm, "AmortPeriodEdit", "30");
        typeIn(fm, "FixedYearsEdit", "5");
        typeIn(fm, "FixedRateEdit", "4");
        typeIn(fm, "IndexEdit", "3");
        typeIn(fm, "MarginEdit", "2.5");
        fm->OkBtn->click();
    });
    ASSERT_TRUE(ExecuteEdARM7(1, dr));
    EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();
    Projected p(dr);
    // Months 1 to 60 run at the fixed 4 %, and from month 61 at index 3 plus margin 2.5. The month
    // array and the single-month function must agree. The assertions stop at the first wrong month
    // instead of reporting hundreds.
    for (int m = 1; m <= 360; ++m) {
        const double pct = p.ar->MMArr[1].MtgInterestPctArrMonth[m];
        ASSERT_DOUBLE_EQ(pct, GetMtgInterestPctAtMonth(1, p.prop.DR, m)) << m;
        ASSERT_DOUBLE_EQ(pct, m <= 60 ? 4 : 5.5) << m;
    }
}

TEST(ArmEditorTable, TheThreeTables) {
    // The edit names of one editor's table, in table order. The checks below ask only whether a
    // name is present, so rows can be reordered.
    const auto names = [](TArmEditorKind kind) {
        QStringList n;
        for (const ArmControlSpec& s : ArmControlTable(kind))
            n << s.edit;
        return n;
    };
    const QStringList arm = names(TArmEditorKind::Arm);
    const QStringList option = names(TArmEditorKind::OptionArm);
    const QStringList interim = names(TArmEditorKind::InterimArm);
    EXPECT_TRUE(arm.contains("MtgArmInterestOnlyMonthsEdit"));
    EXPECT_FALSE(option.contains("MtgArmInterestOnlyMonthsEdit"));
    EXPECT_FALSE(interim.contains("MtgArmInterestOnlyMonthsEdit"));
    for (const char* e :
         {"MinPmtStartRateEdit", "PmtAdjustsMonthsEdit", "PmtChangeCapEdit", "PmtRecastPeriodEdit", "NegAmCapEdit"})
        EXPECT_TRUE(option.contains(e) && !arm.contains(e)) << e;
    for (const char* e : {"FixedYearsEdit", "FixedRateEdit"})
        EXPECT_TRUE(interim.contains(e) && !arm.contains(e)) << e;
    for (const ArmControlSpec& s : ArmControlTable(TArmEditorKind::Arm)) {
        if (s.field == ArmField::Index) {
            EXPECT_EQ(s.typing, edDTPct3);
        }
        if (s.field == ArmField::AdjMonth1) {
            EXPECT_EQ(s.typing, edIntNb);
        }
        if (s.field == ArmField::DownPmtDollar) {
            EXPECT_EQ(s.length, 14);
        }
    }
    for (const ArmControlSpec& s : ArmControlTable(TArmEditorKind::OptionArm)) {
        // The option ARM types its rates and the down payment percent with edDTC3, whereas the
        // plain ARM's index uses edDTPct3. The edit's name is printed so that a failure tells
        // which row differs.
        if (s.group == ArmGroup::Rate || s.field == ArmField::DownPmtPct) {
            EXPECT_EQ(s.typing, edDTC3) << s.edit.toStdString();
        }
    }
    // The rates are not range-checked; amounts, periods and months are.
    for (const ArmControlSpec& s : ArmControlTable(TArmEditorKind::InterimArm)) {
        // The comparison works both ways: a rate row must have no check name, and each of the
        // other rows must have one.
        const bool rate = s.fill == ArmFill::Pct3;
        EXPECT_EQ(s.checkName.isEmpty(), rate) << s.edit.toStdString();
    }
    // A month of 0 means that no adjustment was entered, so no problem is reported, although 0 is
    // below the limit of 60.
    EXPECT_EQ(ArmFirstAdjustmentProblem(5, 0), "");  // no forecast
    EXPECT_EQ(ArmSecondAdjustmentProblem(5, 61, "61", 0), "");
}

}  // namespace

namespace {

// Freeing an editor while the focus is in one of its edits runs no exit on
// the half-destroyed dialog.
TEST_F(ArmDialogTest, FreeingAnEditorWithTheFocusInAnEdit) {
    // The editors are built by functions, so each case gets a fresh dialog that the test itself
    // owns and can free at a chosen moment.
    struct Case {
        const char* what;
        std::function<QDialog*()> make;
        const char* edit;
    } cases[] = {
        {"ARM",
         [] {
             auto* fm = new TcfEdARMForm;
             fm->loadRecord(1, completeArm(T::ArmFullyAmortized));
             return static_cast<QDialog*>(fm);
         },
         "ClosingCostsDollarEdit"},
        {"interim ARM",
         [] {
             auto* fm = new TcfEdARM7Form;
             fm->loadRecord(1, completeArm(T::InterimArmFixedFirst));
             return static_cast<QDialog*>(fm);
         },
         "MtgArmAdjMonth1Edit"},
        {"hard money",
         [] {
             TcfDataRec dr = completeArm(T::HardMoney);
             // This editor takes the mortgage number in its constructor; the ARM editors take it
             // with the record.
             auto* fm = new TcfEdMtgHardMoneyFm(1);
             fm->loadRecord(dr);
             return static_cast<QDialog*>(fm);
         },
         "InterestRateEdit"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QDialog> fm(c.make());
        // An edit can take real focus only in an active window, and the focus may come late, so
        // both are waited for before anything is typed.
        ASSERT_TRUE(showActive(fm.get())) << c.what;
        auto* e = fm->findChild<QLineEdit*>(QString::fromLatin1(c.edit));
        e->setFocus();
        ASSERT_TRUE(waitUntil([e] { return e->hasFocus(); })) << c.what;
        // Leaves a typed text that no exit has taken yet, which is the state in which losing the
        // focus would run the box's checks.
        typeText(e, "1");
        // The point of the test: the dialog goes while its edit has the focus and unstored text.
        // There is no value to compare; getting past this line is the result.
        fm.reset();
        SUCCEED() << c.what;
    }
}

}  // namespace

namespace {

// Every box of the three ARM editors refuses a number no loan can have as it
// is left: the message names the range, the box shows what it held, nothing
// is stored and nothing counts as a change, so OK afterwards hands nothing
// back. A loan of $200,000 price with a 30-year term.
TEST_F(ArmDialogTest, EveryBoxRefusesANumberOutsideItsRange) {
    // The bounds are given as the message prints them, so their format is checked too: dollars
    // with cents, percents with two decimals, years with one, months plain.
    struct Case {
        const char* edit;
        const char* typed;
        const char* low;
        const char* high;
    };
    // Some limits follow the loan. The down payment in dollars may not exceed the price of
    // 200,000, while closing costs and points in dollars have a fixed upper bound, which takes a
    // typed value of two trillion to pass.
    const Case loan[] = {
        {"DownPmtPctEdit", "150", "0.00%", "100.00%"},
        {"DownPmtDollarEdit", "250000", "$0.00", "$200,000.00"},
        {"ClosingCostsPctEdit", "150", "0.00%", "100.00%"},
        {"ClosingCostsDollarEdit", "2000000000000", "$0.00", "$1,000,000,000,000.00"},
        {"LoanPointsPctEdit", "100.5", "0.00%", "100.00%"},
        {"LoanPointsDollarEdit", "2000000000000", "$0.00", "$1,000,000,000,000.00"},
        {"AmortPeriodEdit", "200", "0.0", "100.0"},
        {"TermEdit", "100.5", "0.0", "100.0"},
    };
    // The adjustments run from -100 to 100 because an index can fall; the other rates begin at 0.
    // The months end at 360, twelve times the 30-year term.
    const Case rates[] = {
        {"IndexEdit", "150", "0.00%", "100.00%"},   {"IndexEdit", "-1", "0.00%", "100.00%"},
        {"MarginEdit", "150", "0.00%", "100.00%"},  {"FloorEdit", "150", "0.00%", "100.00%"},
        {"CapEdit", "150", "0.00%", "100.00%"},     {"MtgArmAdjPct1Edit", "150", "-100.00%", "100.00%"},
        {"MtgArmAdjPct2Edit", "-150", "-100.00%", "100.00%"}, {"MtgArmAdjPct3Edit", "101", "-100.00%", "100.00%"},
        {"MtgArmAdjMonth1Edit", "361", "0", "360"}, {"MtgArmAdjMonth2Edit", "361", "0", "360"},
        {"MtgArmAdjMonth3Edit", "400", "0", "360"},
    };
    const Case armOnly[] = {{"MtgArmInterestOnlyMonthsEdit", "361", "0", "360"}};
    const Case optionOnly[] = {
        {"MinPmtStartRateEdit", "150", "0.00%", "100.00%"}, {"PmtAdjustsMonthsEdit", "361", "0", "360"},
        {"PmtChangeCapEdit", "150", "0.00%", "100.00%"},    {"PmtRecastPeriodEdit", "31", "0", "30"},
        // The balance may grow to a share of the loan amount: 110 % is taken, 150 % is not.
        {"NegAmCapEdit", "150", "0.00%", "125.00%"},
    };
    const Case interimOnly[] = {{"FixedYearsEdit", "31", "0", "30"}, {"FixedRateEdit", "150", "0.00%", "100.00%"}};
    struct Editor {
        const char* name;
        std::function<void(const TcfDataRec&)> open;
        T type;
        std::vector<Case> cases;
    };
    // Puts the shared lists and an editor's own list into one vector. The cases are copied, and
    // they hold only pointers to string literals, so the vector does not depend on the arrays it
    // was made from.
    const auto join = [&](std::initializer_list<std::span<const Case>> parts) {
        std::vector<Case> all;
        for (std::span<const Case> p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // Each editor gets a loan type of its own. The plain ARM is opened on the type with
    // interest-only months first, the type that shows the group for them, since that box is among
    // its cases.
    const Editor editors[] = {
        {"ARM", [this](const TcfDataRec& dr) { openArm(dr); }, T::InterimArmInterestOnlyFirst,
         join({loan, rates, armOnly})},
        {"option ARM", [this](const TcfDataRec& dr) { openArm<TcfEdARM6Form>(dr); }, T::OptionArmMinPayment,
         join({loan, rates, optionOnly})},
        {"interim ARM", [this](const TcfDataRec& dr) { openArm<TcfEdARM7Form>(dr); }, T::InterimArmFixedFirst,
         join({loan, rates, interimOnly})},
    };
    for (const Editor& editor : editors) {
        SCOPED_TRACE(editor.name);
        TcfDataRec dr = completeArm(editor.type);
        dr.cfMtgArr[1].MtgArmFixedYears = 5;
        editor.open(dr);
        // Compared with the mortgage as the editor loaded it. One copy serves all cases, because a
        // refused number must leave nothing behind for the next box.
        const TMortgage opened = fmtg();
        for (const Case& c : editor.cases) {
            SCOPED_TRACE(c.edit);
            const QString before = text(c.edit);
            msgs().clear();
            typeInto(c.edit, QString::fromLatin1(c.typed));
            // Exactly one message is expected, and it quotes the text as it was typed, without any
            // formatting.
            EXPECT_EQ(msgs().texts(), QStringList{QStringLiteral("\"%1\" is not possible here: the value must lie "
                                                                 "between %2 and %3.;The value stays as it was.")
                                                      .arg(c.typed, c.low, c.high)});
            EXPECT_EQ(text(c.edit), before);
            EXPECT_EQ(fmtg(), opened);
            EXPECT_FALSE(m_fm->dataChanged());
        }
        // OK: nothing was changed, nothing goes back.
        msgs().clear();
        m_fm->OkBtnClick();
        // Closes as if cancelled: after refused entries alone there is no change to hand back, and
        // no question is asked.
        EXPECT_EQ(m_fm->result(), QDialog::Rejected);
        EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();
        EXPECT_EQ(fmtg(), opened);
    }
}

// A number at the end of its range is taken; OK refuses a loan that holds a
// number outside the range (from a file written before), with the same
// message, until it is mended.
TEST_F(ArmDialogTest, TheEndsOfTheRangesAreTakenAndOkRefusesAStoredNumberOutside) {
    openArm<TcfEdARM6Form>(completeArm(T::OptionArmMinPayment));
    msgs().clear();
    // Exactly the price, which is the upper end of the down payment's range.
    typeInto("DownPmtDollarEdit", "200000");
    typeInto("NegAmCapEdit", "110");
    typeInto("MtgArmAdjMonth1Edit", "360");
    // The term must be raised before the next entry. The month limit follows it, 100 * 12 = 1200,
    // so with the 30-year term the 1200 would be refused.
    typeInto("TermEdit", "100");
    typeInto("MtgArmAdjMonth2Edit", "1200");
    EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();
    EXPECT_EQ(text("NegAmCapEdit"), "110.000%");

    TcfDataRec old = completeArm(T::ArmFullyAmortized);
    // Written straight into the record: loading does not refuse it, so only OK can catch it.
    old.cfMtgArr[1].MtgArmCap = 150;
    openArm(old);
    // A change in another box is needed, because OK without a change closes the dialog without
    // reaching the checks.
    typeInto("MarginEdit", "2");
    msgs().clear();
    m_fm->OkBtnClick();
    EXPECT_TRUE(m_fm->isVisible());
    // The message quotes the box's formatted text with its three decimals, since nothing was typed
    // there, while the bounds have two.
    EXPECT_EQ(msgs().texts(), QStringList{"\"150.000%\" is not possible here: the value must lie between 0.00% and "
                                          "100.00%.;The value stays as it was."});
    // Once the cap is within its range the same dialog can be accepted, and the margin changed
    // before the refusal is still there.
    typeInto("CapEdit", "12");
    m_fm->OkBtnClick();
    EXPECT_EQ(m_fm->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(fmtg().MtgArmCap, 12);
    EXPECT_DOUBLE_EQ(fmtg().MtgArmMargin, 2);
}

// A negative number is refused as its box is left, as OK would refuse it:
// the message names the box's range (an amount "can't be negative"), the box
// shows what it held and nothing is stored or counts as a change. With the
// focus in the box, OK runs that exit and stays open; the loan keeps its
// numbers. A loan of $200,000 price with a 30-year term.
TEST_F(ArmDialogTest, ANegativeNumberIsRefusedAsItsBoxIsLeft) {
    struct Case {
        const char* edit;
        const char* typed;
        const char* low;  // nullptr: an amount, which "can't be negative"
        const char* high;
    };
    // Amounts with no limit tied to the loan say only that they can't be negative. The down
    // payment in dollars names a range because the price bounds it. The index adjustments are not
    // listed, since negative values are allowed there.
    const Case loan[] = {
        {"DownPmtPctEdit", "-5", "0.00%", "100.00%"},
        {"DownPmtDollarEdit", "-1000", "$0.00", "$200,000.00"},
        {"ClosingCostsPctEdit", "-1", "0.00%", "100.00%"},
        {"ClosingCostsDollarEdit", "-5", nullptr, nullptr},
        {"LoanPointsPctEdit", "-0.5", "0.00%", "100.00%"},
        {"LoanPointsDollarEdit", "-10", nullptr, nullptr},
        {"AmortPeriodEdit", "-5", "0.0", "100.0"},
        {"TermEdit", "-1", "0.0", "100.0"},
        {"IndexEdit", "-5", "0.00%", "100.00%"},
        {"MarginEdit", "-2", "0.00%", "100.00%"},
        {"FloorEdit", "-1", "0.00%", "100.00%"},
    };
    // (A box of whole months or years takes no "-" as it is typed.)
    const Case armOnly[] = {{"CapEdit", "-12", "0.00%", "100.00%"}};
    const Case optionOnly[] = {
        {"MinPmtStartRateEdit", "-1", "0.00%", "100.00%"},
        {"PmtChangeCapEdit", "-7.5", "0.00%", "100.00%"},
        {"NegAmCapEdit", "-10", "0.00%", "125.00%"},
    };
    const Case interimOnly[] = {{"FixedRateEdit", "-5", "0.00%", "100.00%"}};
    // Builds the expected text from the case: the typed text first, then the range or, when low is
    // null, the wording for amounts. The edit's name is not used, so it can be left empty.
    const auto message = [](const Case& c) {
        const QString head = QStringLiteral("\"%1\" is not possible here: ").arg(QString::fromLatin1(c.typed));
        const QString tail = QStringLiteral(";The value stays as it was.");
        if (!c.low)
            return head + QStringLiteral("the value can't be negative.") + tail;
        return head + QStringLiteral("the value must lie between %1 and %2.").arg(c.low, c.high) + tail;
    };
    struct Editor {
        const char* name;
        std::function<void(const TcfDataRec&)> open;
        T type;
        std::vector<Case> cases;
    };
    const auto join = [&](std::span<const Case> a, std::span<const Case> b) {
        std::vector<Case> all(a.begin(), a.end());
        all.insert(all.end(), b.begin(), b.end());
        return all;
    };
    const Editor editors[] = {
        {"ARM", [this](const TcfDataRec& dr) { openArm(dr); }, T::InterimArmInterestOnlyFirst, join(loan, armOnly)},
        {"option ARM", [this](const TcfDataRec& dr) { openArm<TcfEdARM6Form>(dr); }, T::OptionArmMinPayment,
         join(loan, optionOnly)},
        {"interim ARM", [this](const TcfDataRec& dr) { openArm<TcfEdARM7Form>(dr); }, T::InterimArmFixedFirst,
         join(loan, interimOnly)},
    };
    for (const Editor& editor : editors) {
        SCOPED_TRACE(editor.name);
        TcfDataRec dr = completeArm(editor.type);
        dr.cfMtgArr[1].MtgArmFixedYears = 5;
        editor.open(dr);
        // As loaded, and the same for all cases of this editor: a refused value may change neither
        // the mortgage nor the changed flag.
        const TMortgage opened = fmtg();
        for (const Case& c : editor.cases) {
            SCOPED_TRACE(c.edit);
            const QString before = text(c.edit);
            msgs().clear();
            typeInto(c.edit, QString::fromLatin1(c.typed));
            EXPECT_EQ(msgs().texts(), QStringList{message(c)});
            EXPECT_EQ(text(c.edit), before);
            EXPECT_EQ(fmtg(), opened);
            EXPECT_FALSE(m_fm->dataChanged());
        }

        // OK with the focus in a box holding a negative number, after a
        // change elsewhere: the exit refuses it and the dialog stays open;
        // the next OK takes the change and the old amortization.
        ASSERT_TRUE(showActive(m_fm.get()));
        // A real change, so that the second OK has something to hand back and ends as accepted.
        typeInto("MarginEdit", "2");
        QLineEdit* amort = ed("AmortPeriodEdit");
        const QString shown = amort->text();
        // The box is entered and typed into but not left by the test, so the exit that refuses the
        // -5 can only come from OK.
        amort->setFocus();
        ASSERT_TRUE(waitUntil([amort] { return amort->hasFocus(); }));
        enter(amort);
        amort->selectAll();
        typeText(amort, "-5");
        msgs().clear();
        m_fm->OkBtnClick();
        EXPECT_EQ(msgs().texts(), QStringList{message({"", "-5", "0.0", "100.0"})});
        EXPECT_TRUE(m_fm->isVisible());
        // The old text is back in the box although the dialog stays open, so the next OK finds a
        // valid amortization there.
        EXPECT_EQ(amort->text(), shown);
        msgs().clear();
        // The same click now goes through without a message. The margin of 2 is stored, and the
        // amortization is still the 30 years from before the refused entry.
        m_fm->OkBtnClick();
        EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();
        EXPECT_EQ(m_fm->result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(fmtg().MtgArmMargin, 2);
        EXPECT_DOUBLE_EQ(fmtg().MtgAmortPeriod, 30);
    }
}

}  // namespace
