// The existing-loan editor on real widgets (offscreen): the purchase and
// refinance forms, the balance estimate, the remaining term, OK's and Save's
// checks, and the write of the returned record into a real database file.
// Today is fixed at March 1, 2024.
#include "common/services.h"
#include "common/time/dates.h"
#include "entry/mortgage/ed_mtg_seller.h"
#include "entry/mortgage/seller_mtg_edits.h"
#include "model/mortgage_amounts.h"
#include "model/seller_mortgage.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/entry/mortgage/live_editor_fixture.h"

#include <QCheckBox>
#include <QDateTime>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

using T = TcfMtgType;

double day(int y, int m, int d) { return tdEncodeSerial(QDate(y, m, d)); }

// An owned property bought on March 1, 2022 for 250,000 with 50,000 down;
// mortgage mtgNum at 6 % over 30 years, its balance 190,000.
TcfDataRec ownedRecord(int mtgNum = 1, T type = T::FixedFullyAmortized) {
    TcfDataRec dr = purchaseRecord(0);
    dr.cfAnalType = TcfAnalType::cfPortfolio;
    dr.cfSellerPrice = 250000;
    dr.cfSellerPurchaseDate = day(2022, 3, 1);
    dr.cfSellerCurrentValue = 300000;
    dr.cf100PctDown = true;  // the editor clears it in its copy
    TMortgage& m = dr.cfMtgArr[mtgNum];
    m.MtgType = type;
    m.MtgDownPmtDollar = 50000;
    m.MtgLoanAmountNotInclude = 200000;
    m.MtgInterest = 6;
    m.MtgAmortPeriod = 30;
    m.MtgTerm = 28;
    m.MtgSellerLoanBalance = 190000;
    if (mtgNum == 2) {
        TMortgage& first = dr.cfMtgArr[1];
        first.MtgLoanAmountNotInclude = 40000;
        first.MtgInterest = 4;
        first.MtgAmortPeriod = 15;
        first.MtgTerm = 10;
        first.MtgSellerLoanBalance = 30000;
    }
    return dr;
}

class SellerDialogTest : public LiveEditorTest<TcfEdMtgSellerFM> {
protected:
    void SetUp() override {
        LiveEditorTest::SetUp();
        setFixedClock(QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    }
    TcfEdMtgSellerFM& openSeller(const TcfDataRec& dr, int mtgNum = 1) {
        m_fm = std::make_unique<TcfEdMtgSellerFM>();
        m_fm->loadRecord(mtgNum, dr);
        m_fm->show();
        return *m_fm;
    }
    const TMortgage& fmtg() const { return m_fm->workingMtg(); }
};

TEST_F(SellerDialogTest, FirstDisplay) {
    openSeller(ownedRecord());
    EXPECT_EQ(text("lblLoanType"), "Loan Type: Fixed, Fully Amortized");
    EXPECT_EQ(text("FinSellerPurchasePriceLbl"), "$250,000.00");
    EXPECT_EQ(text("FinSellerPurchaseDateLbl"), "Mar 1, 2022");
    EXPECT_EQ(text("FinSellerCurrentValueLbl"), "$300,000.00");
    EXPECT_EQ(text("OriginalLoanAmountLbl"), "$200,000.00");
    EXPECT_EQ(text("DownPmtDollarEdit"), "$50,000.00");
    EXPECT_EQ(text("DownPmtPctEdit"), "20.00%");  // of the owner's price, 100 % down cleared
    EXPECT_EQ(text("InterestRateEdit"), "6.000%");
    EXPECT_EQ(text("AmortPeriodEdit"), "30.0");
    EXPECT_EQ(text("LoanBalanceEdit"), "$190,000.00");
    EXPECT_TRUE(m_fm->PurchaseLoanPnl->isVisibleTo(m_fm.get()));
    EXPECT_FALSE(m_fm->RefiLoanPnl->isVisibleTo(m_fm.get()));
    EXPECT_TRUE(m_fm->initialized());
    EXPECT_FALSE(m_fm->dataChanged());
    EXPECT_FALSE(m_fm->record().cf100PctDown);
}

TEST_F(SellerDialogTest, AutoCalculateLoanBalance) {
    // 200,000 at 6 % over 360 months after 24 payments, by the closed form.
    const double r = 0.005;
    const double payment = 200000 * r / (1 - std::pow(1 + r, -360));
    const double after24 = 200000 * std::pow(1 + r, 24) - payment * (std::pow(1 + r, 24) - 1) / r;
    ASSERT_NEAR(200000 - after24, 5063.53, 0.005);
    struct Case {
        const char* what;
        double purchaseDate;
        const char* amort;
        const char* shown;
        const char* message;
    } cases[] = {
        {"two years of payments", day(2022, 3, 1), "30", "$194,936", nullptr},
        {"bought after today", day(2024, 9, 1), "30", "$200,000", nullptr},
        {"bought 40 years ago", day(1984, 3, 1), "30", "$0", nullptr},
        {"half a year of amortisation", day(2022, 3, 1), "0.5", "$190,000.00", "Amort. Period must be at least 1 year"},
        {"no amortisation", day(2022, 3, 1), "0", "$190,000.00", "Amort. Period is blank"},
    };
    for (const Case& c : cases) {
        TcfDataRec dr = ownedRecord();
        dr.cfSellerPurchaseDate = c.purchaseDate;
        openSeller(dr);
        msgs().clear();
        typeInto("AmortPeriodEdit", QString::fromLatin1(c.amort));
        m_fm->AutoCalcBtn->click();
        EXPECT_EQ(text("LoanBalanceEdit"), c.shown) << c.what;
        EXPECT_EQ(msgs().texts(), c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{}) << c.what;
    }
    EXPECT_EQ(QString::fromLatin1("$194,936"), QStringLiteral("$%L1").arg(std::nearbyint(after24), 0, 'f', 0));

    // The blank edits are told in order; nothing changes.
    openSeller(ownedRecord());
    msgs().clear();
    typeInto("InterestRateEdit", "0");
    typeInto("DownPmtDollarEdit", "0");
    m_fm->AutoCalcBtn->click();
    typeInto("DownPmtDollarEdit", "50000");
    m_fm->AutoCalcBtn->click();
    EXPECT_EQ(msgs().texts(), (QStringList{"Down Payment is blank", "Interest Rate is blank"}));
    EXPECT_EQ(text("LoanBalanceEdit"), "$190,000.00");

    // The estimate is stored when the edits are next taken in.
    openSeller(ownedRecord());
    m_fm->AutoCalcBtn->click();
    m_fm->OkBtnClick();
    EXPECT_EQ(m_fm->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(fmtg().MtgSellerLoanBalance, 194936);
}

TEST_F(SellerDialogTest, TheTermIsTheAmortisationLeftToday) {
    struct Case {
        const char* what;
        double purchaseDate;
        double term;
    } cases[] = {
        {"bought 10.5 years ago", day(2013, 9, 1), 19.5},
        {"bought 35 years ago", day(1989, 3, 1), 0},
    };
    for (const Case& c : cases) {
        TcfDataRec dr = ownedRecord();
        dr.cfSellerPurchaseDate = c.purchaseDate;
        openSeller(dr);
        typeInto("InterestRateEdit", "6.5");
        m_fm->OkBtnClick();
        EXPECT_NEAR(fmtg().MtgTerm, c.term, 0.01) << c.what;
        EXPECT_DOUBLE_EQ(fmtg().MtgInterest, 6.5) << c.what;
    }
    // Refinanced: from the refinance date.
    TcfDataRec dr = ownedRecord();
    dr.cfSellerPurchaseDate = day(2000, 1, 1);
    TMortgage& m = dr.cfMtgArr[1];
    m.MtgSellerRefinanced = true;
    m.MtgSellerRefiLoanDate = day(2019, 3, 1);
    m.MtgSellerRefiLoanAmount = 180000;
    openSeller(dr);
    EXPECT_EQ(text("RefiLoanDateEdit"), "Mar 1, 2019");
    typeInto("RefiAmortPeriodEdit", "15");
    m_fm->OkBtnClick();
    EXPECT_NEAR(fmtg().MtgTerm, SellerMtgRemainingTerm(15, day(2019, 3, 1), day(2024, 3, 1)), 1e-12);
    EXPECT_NEAR(fmtg().MtgTerm, 10, 0.01);
}

TEST_F(SellerDialogTest, OkWritesOnlyAfterAChange) {
    // Untouched: False, the record as it was.
    const TcfDataRec original = ownedRecord(2);
    TcfDataRec dr = original;
    whenModalOfClass<TcfEdMtgSellerFM>([](TcfEdMtgSellerFM* fm) { fm->OkBtn->click(); });
    EXPECT_FALSE(ExecuteEdMtgSeller(2, dr));
    EXPECT_EQ(dr, original);

    // Only the refinance amortisation of a refinanced loan: True, stored.
    TcfDataRec refinanced = ownedRecord(2);
    refinanced.cfMtgArr[2].MtgSellerRefinanced = true;
    refinanced.cfMtgArr[2].MtgSellerRefiLoanDate = day(2021, 3, 1);
    refinanced.cfMtgArr[2].MtgSellerRefiLoanAmount = 210000;
    dr = refinanced;
    whenModalOfClass<TcfEdMtgSellerFM>([](TcfEdMtgSellerFM* fm) {
        typeIn(fm, "RefiAmortPeriodEdit", "25");
        fm->OkBtn->click();
    });
    ASSERT_TRUE(ExecuteEdMtgSeller(2, dr));
    EXPECT_DOUBLE_EQ(dr.cfMtgArr[2].MtgAmortPeriod, 25);
    EXPECT_NEAR(dr.cfMtgArr[2].MtgTerm, 22, 0.01);
    EXPECT_FALSE(dr.cf100PctDown);  // as written back by the editor
    EXPECT_EQ(dr.cfMtgArr[1], refinanced.cfMtgArr[1]);
    EXPECT_DOUBLE_EQ(GetMtgBaseLoanAmountFromDR(2, dr), 210000);

    TProperty back;
    ASSERT_TRUE(writeAndReadBack(dr, back));
    EXPECT_DOUBLE_EQ(back.DR.cfMtgArr[2].MtgAmortPeriod, 25);
    EXPECT_TRUE(back.DR.cfMtgArr[2].MtgSellerRefinanced);
    EXPECT_DOUBLE_EQ(back.DR.cfMtgArr[2].MtgSellerRefiLoanAmount, 210000);
    EXPECT_EQ(withoutKeys(back.DR.cfMtgArr[1]), withoutKeys(refinanced.cfMtgArr[1]));
}

TEST_F(SellerDialogTest, TickingRefinancedTakesInTheEmptyRefinanceEdits) {
    // Kept as designed: a never-refinanced loan ticked takes in the still
    // empty refinance edits; unticking takes the purchase edits back.
    openSeller(ownedRecord());
    m_fm->RefinancedCB->click();
    EXPECT_TRUE(m_fm->dataChanged());
    EXPECT_TRUE(m_fm->RefiLoanPnl->isVisibleTo(m_fm.get()));
    EXPECT_FALSE(m_fm->PurchaseLoanPnl->isVisibleTo(m_fm.get()));
    EXPECT_DOUBLE_EQ(fmtg().MtgInterest, 0);
    EXPECT_DOUBLE_EQ(fmtg().MtgAmortPeriod, 0);
    m_fm->RefinancedCB->click();
    EXPECT_DOUBLE_EQ(fmtg().MtgInterest, 6);
    EXPECT_DOUBLE_EQ(fmtg().MtgAmortPeriod, 30);
    m_fm->RefinancedCB->click();
    m_fm->OkBtnClick();
    EXPECT_EQ(m_fm->result(), QDialog::Accepted);
    EXPECT_TRUE(fmtg().MtgSellerRefinanced);
    EXPECT_DOUBLE_EQ(fmtg().MtgInterest, 0);
    EXPECT_DOUBLE_EQ(fmtg().MtgAmortPeriod, 0);
    EXPECT_DOUBLE_EQ(fmtg().MtgTerm, 0);
}

TEST_F(SellerDialogTest, PairExitsAndTheUnchangedValueTest) {
    openSeller(ownedRecord());
    // Passing through the percent of a dollar entry keeps the dollars.
    QLineEdit* pct = ed("DownPmtPctEdit");
    enter(pct);
    leave(pct);
    EXPECT_DOUBLE_EQ(fmtg().MtgDownPmtDollar, 50000);
    EXPECT_FALSE(m_fm->dataChanged());
    typeInto("DownPmtPctEdit", "30");
    EXPECT_EQ(text("DownPmtDollarEdit"), "$75,000.00");
    EXPECT_EQ(text("OriginalLoanAmountLbl"), "$175,000.00");  // the price less the new down payment
    EXPECT_DOUBLE_EQ(fmtg().MtgDownPmtDollar, 0);
    typeInto("ClosingCostsPctEdit", "2");
    EXPECT_EQ(text("ClosingCostsEdit"), "$5,000.00");
    // The points percent is of the current balance.
    typeInto("LoanPointsEdit", "1900");
    EXPECT_EQ(text("LoanPointsPctEdit"), "1.00%");
    const QString rate = text("InterestRateEdit");
    msgs().clear();
    typeInto("InterestRateEdit", "1.2.3");
    QApplication::processEvents();
    // Refused with a message where the second point is typed: the box shows
    // the rate it had, which stays.
    EXPECT_EQ(text("InterestRateEdit"), rate);
    EXPECT_EQ(msgs().texts(), QStringList{"\"1.2.\" can't be read as a number.;The value stays as it was."});
    m_fm->OkBtnClick();
    EXPECT_EQ(m_fm->result(), QDialog::Accepted);
    // Taken in as shown: both down-payment members, closing costs and points as dollars.
    EXPECT_DOUBLE_EQ(fmtg().MtgDownPmtDollar, 75000);
    EXPECT_DOUBLE_EQ(fmtg().MtgDownPmtPct, 30);
    EXPECT_DOUBLE_EQ(fmtg().MtgClosingCostsDollar, 5000);
    EXPECT_DOUBLE_EQ(fmtg().MtgClosingCostsPct, 0);
    EXPECT_DOUBLE_EQ(fmtg().MtgPointsDollar, 1900);
    EXPECT_DOUBLE_EQ(fmtg().MtgInterest, ownedRecord().cfMtgArr[1].MtgInterest);
}

TEST_F(SellerDialogTest, OkAndSaveRefuseNegativesAndABadLoanDate) {
    struct Case {
        const char* what;
        bool refinanced;
        const char* edit;
        const char* typed;
        double TMortgage::*stored;  // set to -5 before the editor opens
        const char* message;
    } cases[] = {
        // A negative number stored before (an older file), another box
        // changed; typed, its own box's exit refuses it already.
        {"a negative rate", false, "ClosingCostsEdit", "100", &TMortgage::MtgInterest,
         "Interest Rate can't be negative"},
        {"a negative balance", false, "ClosingCostsEdit", "100", &TMortgage::MtgSellerLoanBalance,
         "Current Loan Balance can't be negative"},
        {"negative amortisation", false, "ClosingCostsEdit", "100", &TMortgage::MtgAmortPeriod,
         "Amort. Period can't be negative"},
        {"a negative refinance amount", true, "RefiClosingCostsEdit", "100", &TMortgage::MtgSellerRefiLoanAmount,
         "Loan Amount can't be negative"},
        {"a loan date that is no date", true, "RefiLoanDateEdit", "13/45/2020", nullptr,
         "\"13/45/2020\" can't be read as a date.;The value stays as it was.|Loan Date is not a valid date"},
    };
    for (const Case& c : cases) {
        TcfDataRec dr = ownedRecord();
        dr.cfMtgArr[1].MtgSellerRefinanced = c.refinanced;
        if (c.stored)
            dr.cfMtgArr[1].*c.stored = -5;
        openSeller(dr);
        msgs().clear();
        typeInto(c.edit, QString::fromLatin1(c.typed));
        const TMortgage before = fmtg();
        m_fm->OkBtnClick();
        EXPECT_EQ(msgs().texts(), QString::fromLatin1(c.message).split(QLatin1Char('|'))) << c.what;
        EXPECT_TRUE(m_fm->isVisible()) << c.what;
        EXPECT_EQ(fmtg(), before) << c.what;
    }
    EXPECT_EQ(text("RefiLoanDateEdit"), "???");

    // Cancel after a change asks; Save acts as OK with its checks.
    TcfDataRec negativeRate = ownedRecord();
    negativeRate.cfMtgArr[1].MtgInterest = -2;
    openSeller(negativeRate);
    typeInto("ClosingCostsEdit", "100");
    msgs().clear();
    msgs().answer(1);  // "&Save the changes"
    m_fm->CancelBtnClick();
    ASSERT_EQ(msgs().messages().size(), 2u);
    EXPECT_EQ(msgs().messages()[0].caption, "Data Changed");
    EXPECT_EQ(msgs().messages()[0].text, "You clicked the \"Cancel\" button,;but you changed the data on this form.");
    EXPECT_EQ(msgs().messages()[1].text, "Interest Rate can't be negative");
    EXPECT_TRUE(m_fm->isVisible());
    typeInto("InterestRateEdit", "7");
    msgs().answer(1);
    m_fm->CancelBtnClick();
    EXPECT_EQ(m_fm->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(fmtg().MtgInterest, 7);

    // Discard leaves the caller's record untouched.
    const TcfDataRec original = ownedRecord();
    TcfDataRec dr = original;
    whenModalOfClass<TcfEdMtgSellerFM>([this](TcfEdMtgSellerFM* fm) {
        typeIn(fm, "InterestRateEdit", "8");
        msgs().answer(2);  // "&Discard the changes"
        fm->CancelBtn->click();
    });
    EXPECT_FALSE(ExecuteEdMtgSeller(1, dr));
    EXPECT_EQ(dr, original);
}

TEST_F(SellerDialogTest, HelpByTypeAndCaptions) {
    std::vector<int> topics;
    commonServices().upward.showHelpNum = [&](int n) { topics.push_back(n); };
    openSeller(ownedRecord(1, T::FixedInterestOnly));
    EXPECT_EQ(text("lblLoanType"), "Loan Type: Fixed, Interest-only");
    m_fm->HelpBtn->click();
    openSeller(ownedRecord(1, T::FixedFullyAmortized));
    m_fm->HelpBtn->click();
    for (const char* name : {"FinSellerPurchaseDateDescLbl", "LoanBalanceDescLbl", "InterestRateDescLbl"}) {
        auto* l = m_fm->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_TRUE(l) << name;
        clickAt(l, QPoint(2, 2));
    }
    EXPECT_EQ(topics, (std::vector<int>{1098, 1097, 304, 315, 317}));
}

TEST(SellerMtgEditsTest, TheFormInForceIsTakenIn) {
    TcfDataRec dr;
    dr.cfAnalType = TcfAnalType::cfPortfolio;
    dr.cfSellerPurchaseDate = day(2014, 3, 1);
    const double today = day(2024, 3, 1);
    SellerMtgEdits e;
    e.loanBalance = 150000;
    e.downPmtDollar = 40000;
    e.downPmtPct = 20;
    e.closingCosts = 3000;
    e.loanPoints = 1500;
    e.interestRate = 5;
    e.amortPeriod = 30;
    e.refiLoanDate = day(2020, 3, 1);
    e.refiLoanAmount = 170000;
    e.refiClosingCosts = 2000;
    e.refiLoanPoints = 800;
    e.refiInterestRate = 3.5;
    e.refiAmortPeriod = 20;
    TMortgage m;
    m.MtgClosingCostsPct = 2;
    m.MtgPointsPct = 1;
    MoveSellerEditsToMtg(e, m, dr, today);
    EXPECT_FALSE(m.MtgSellerRefinanced);
    EXPECT_DOUBLE_EQ(m.MtgClosingCostsDollar, 3000);
    EXPECT_DOUBLE_EQ(m.MtgClosingCostsPct, 0);
    EXPECT_DOUBLE_EQ(m.MtgPointsPct, 0);
    EXPECT_DOUBLE_EQ(m.MtgInterest, 5);
    EXPECT_NEAR(m.MtgTerm, 20, 0.01);
    EXPECT_DOUBLE_EQ(m.MtgSellerRefiLoanAmount, 0);

    e.refinanced = true;
    MoveSellerEditsToMtg(e, m, dr, today);
    EXPECT_TRUE(m.MtgSellerRefinanced);
    EXPECT_DOUBLE_EQ(m.MtgSellerRefiLoanDate, day(2020, 3, 1));
    EXPECT_DOUBLE_EQ(m.MtgSellerRefiLoanAmount, 170000);
    EXPECT_DOUBLE_EQ(m.MtgClosingCostsDollar, 2000);
    EXPECT_DOUBLE_EQ(m.MtgInterest, 3.5);
    EXPECT_NEAR(m.MtgTerm, 16, 0.01);
    EXPECT_DOUBLE_EQ(m.MtgSellerLoanBalance, 150000);
    EXPECT_DOUBLE_EQ(m.MtgDownPmtDollar, 40000);
    EXPECT_DOUBLE_EQ(m.MtgDownPmtPct, 20);

    // A date that forms no date keeps the stored one; the check names it.
    e.refiLoanDateValid = false;
    e.refiLoanDate = 0;
    MoveSellerEditsToMtg(e, m, dr, today);
    EXPECT_DOUBLE_EQ(m.MtgSellerRefiLoanDate, day(2020, 3, 1));
    EXPECT_EQ(SellerMtgEditsProblem(e), "Loan Date is not a valid date");
    e.refiLoanDateValid = true;
    EXPECT_EQ(SellerMtgEditsProblem(e), "");
    // Only the form in force is checked.
    e.interestRate = -1;
    EXPECT_EQ(SellerMtgEditsProblem(e), "");
    e.refinanced = false;
    EXPECT_EQ(SellerMtgEditsProblem(e), "Interest Rate can't be negative");
}

}  // namespace

namespace {

TEST_F(SellerDialogTest, FreeingTheEditorWithTheFocusInAnEdit) {
    openSeller(ownedRecord());
    ASSERT_TRUE(showActive(m_fm.get()));
    QLineEdit* e = ed("ClosingCostsEdit");
    e->setFocus();
    ASSERT_TRUE(waitUntil([e] { return e->hasFocus(); }));
    typeText(e, "5");
    m_fm.reset();
    EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();
}

}  // namespace

namespace {

// A new owned property as typed in from nothing: a price and a 20 % down
// payment, the loan's other fields still empty.
TcfDataRec newOwnedRecord() {
    TcfDataRec dr = purchaseRecord(0);
    dr.cfAnalType = TcfAnalType::cfPortfolio;
    dr.cfSellerPrice = 300000;
    dr.cfSellerPurchaseDate = day(2023, 6, 1);
    dr.cfSellerCurrentValue = 320000;
    TMortgage& m = dr.cfMtgArr[1];
    m = TMortgage{};
    m.MtgType = T::FixedFullyAmortized;
    PutMtgDownPmtPct(m, 20);
    return dr;
}

}  // namespace

// Cancel by mouse with nothing typed closes the editor without a question,
// the focus leaving the box it stood in; the record stays as it was.
TEST_F(SellerDialogTest, CancelWithNothingChangedAsksNothing) {
    const std::pair<TcfDataRec, int> cases[] = {{ownedRecord(), 1}, {ownedRecord(2), 2}, {newOwnedRecord(), 1}};
    for (const auto& [original, mtgNum] : cases) {
        SCOPED_TRACE(mtgNum);
        TcfDataRec dr = original;
        msgs().clear();
        bool changed = true;
        whenModalOfClass<TcfEdMtgSellerFM>([&changed](TcfEdMtgSellerFM* fm) {
            QApplication::processEvents();
            QTest::mouseClick(fm->CancelBtn, Qt::LeftButton);
            changed = fm->dataChanged();
            if (fm->isVisible())
                fm->done(QDialog::Rejected);
        });
        EXPECT_FALSE(ExecuteEdMtgSeller(mtgNum, dr));
        EXPECT_FALSE(changed);
        EXPECT_TRUE(msgs().messages().empty()) << msgs().messages().front().caption.toStdString();
        EXPECT_EQ(dr, original);
    }
}

namespace {

// Every number box of both forms refuses a number no existing loan can have
// as it is left: the message names the range, the box shows what it held,
// nothing is stored and nothing counts as a change, so OK afterwards hands
// nothing back. Bought for $250,000.
TEST_F(SellerDialogTest, EveryBoxRefusesANumberOutsideItsRange) {
    struct Case {
        bool refinanced;
        const char* edit;
        const char* typed;
        const char* low;
        const char* high;
    };
    const Case cases[] = {
        {false, "DownPmtDollarEdit", "300000", "$0.00", "$250,000.00"},
        {false, "DownPmtPctEdit", "150", "0.00%", "100.00%"},
        {false, "ClosingCostsEdit", "2000000000000", "$0.00", "$1,000,000,000,000.00"},
        {false, "ClosingCostsPctEdit", "150", "0.00%", "100.00%"},
        {false, "LoanPointsEdit", "2000000000000", "$0.00", "$1,000,000,000,000.00"},
        {false, "LoanPointsPctEdit", "101", "0.00%", "100.00%"},
        {false, "InterestRateEdit", "150", "0.00%", "100.00%"},
        {false, "AmortPeriodEdit", "200", "0.0", "100.0"},
        {false, "LoanBalanceEdit", "2000000000000", "$0.00", "$1,000,000,000,000.00"},
        {true, "DownPmtPctEdit", "150", "0.00%", "100.00%"},
        {true, "RefiLoanAmountEdit", "2000000000000", "$0.00", "$1,000,000,000,000.00"},
        {true, "RefiClosingCostsEdit", "2000000000000", "$0.00", "$1,000,000,000,000.00"},
        {true, "RefiLoanPointsEdit", "2000000000000", "$0.00", "$1,000,000,000,000.00"},
        {true, "RefiInterestRateEdit", "150", "0.00%", "100.00%"},
        {true, "RefiAmortPeriodEdit", "200", "0.0", "100.0"},
    };
    for (const bool refinanced : {false, true}) {
        SCOPED_TRACE(refinanced ? "refinanced" : "purchase loan");
        TcfDataRec dr = ownedRecord();
        dr.cfMtgArr[1].MtgSellerRefinanced = refinanced;
        dr.cfMtgArr[1].MtgSellerRefiLoanAmount = 180000;
        openSeller(dr);
        const TMortgage opened = fmtg();
        for (const Case& c : cases) {
            if (c.refinanced != refinanced)
                continue;
            SCOPED_TRACE(c.edit);
            const QString before = text(c.edit);
            msgs().clear();
            typeInto(c.edit, QString::fromLatin1(c.typed));
            EXPECT_EQ(msgs().texts(), QStringList{QStringLiteral("\"%1\" is not possible here: the value must lie "
                                                                 "between %2 and %3.;The value stays as it was.")
                                                      .arg(c.typed, c.low, c.high)});
            EXPECT_EQ(text(c.edit), before);
            EXPECT_EQ(fmtg(), opened);
            EXPECT_FALSE(m_fm->dataChanged());
        }
        msgs().clear();
        m_fm->OkBtnClick();
        EXPECT_FALSE(m_fm->isVisible());
        EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();
        // No refused number reaches the loan. (A refinanced loan's OK works
        // its months left out again from the refinance date.)
        if (!refinanced) {
            EXPECT_EQ(m_fm->result(), QDialog::Rejected);
        }
        const TMortgage after = fmtg();
        EXPECT_DOUBLE_EQ(after.MtgInterest, opened.MtgInterest);
        EXPECT_DOUBLE_EQ(after.MtgAmortPeriod, opened.MtgAmortPeriod);
        EXPECT_DOUBLE_EQ(after.MtgSellerLoanBalance, opened.MtgSellerLoanBalance);
        EXPECT_DOUBLE_EQ(after.MtgSellerRefiLoanAmount, opened.MtgSellerRefiLoanAmount);
    }

    // The ends are taken; OK refuses a rate stored outside its range (from a
    // file written before) with the same message until it is mended.
    TcfDataRec old = ownedRecord();
    old.cfMtgArr[1].MtgInterest = 150;
    openSeller(old);
    msgs().clear();
    typeInto("DownPmtDollarEdit", "250000");
    typeInto("AmortPeriodEdit", "100");
    EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();
    m_fm->OkBtnClick();
    EXPECT_TRUE(m_fm->isVisible());
    EXPECT_EQ(msgs().texts(), QStringList{"\"150.000%\" is not possible here: the value must lie between 0.00% and "
                                          "100.00%.;The value stays as it was."});
    typeInto("InterestRateEdit", "6.5");
    m_fm->OkBtnClick();
    EXPECT_EQ(m_fm->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(fmtg().MtgInterest, 6.5);
    EXPECT_DOUBLE_EQ(fmtg().MtgDownPmtDollar, 250000);
    EXPECT_DOUBLE_EQ(fmtg().MtgAmortPeriod, 100);
}

// A negative number is refused as its box is left, as OK would refuse it:
// the message names the box's range (an amount "can't be negative"), the box
// shows what it held and nothing is stored or counts as a change. With the
// focus in the box, OK runs that exit and stays open; the loan keeps its
// numbers. Bought for $250,000.
TEST_F(SellerDialogTest, ANegativeNumberIsRefusedAsItsBoxIsLeft) {
    struct Case {
        bool refinanced;
        const char* edit;
        const char* typed;
        const char* low;  // nullptr: an amount, which "can't be negative"
        const char* high;
    };
    const Case cases[] = {
        {false, "DownPmtDollarEdit", "-1000", "$0.00", "$250,000.00"},
        {false, "DownPmtPctEdit", "-5", "0.00%", "100.00%"},
        {false, "ClosingCostsEdit", "-5", nullptr, nullptr},
        {false, "ClosingCostsPctEdit", "-1", "0.00%", "100.00%"},
        {false, "LoanPointsEdit", "-10", nullptr, nullptr},
        {false, "LoanPointsPctEdit", "-0.5", "0.00%", "100.00%"},
        {false, "InterestRateEdit", "-5", "0.00%", "100.00%"},
        {false, "AmortPeriodEdit", "-30", "0.0", "100.0"},
        {false, "LoanBalanceEdit", "-5", nullptr, nullptr},
        {true, "DownPmtDollarEdit", "-1000", "$0.00", "$250,000.00"},
        {true, "LoanBalanceEdit", "-5", nullptr, nullptr},
        {true, "RefiLoanAmountEdit", "-100", nullptr, nullptr},
        {true, "RefiClosingCostsEdit", "-5", nullptr, nullptr},
        {true, "RefiLoanPointsEdit", "-10", nullptr, nullptr},
        {true, "RefiInterestRateEdit", "-5", "0.00%", "100.00%"},
        {true, "RefiAmortPeriodEdit", "-30", "0.0", "100.0"},
    };
    const auto message = [](const char* typed, const char* low, const char* high) {
        const QString head = QStringLiteral("\"%1\" is not possible here: ").arg(QString::fromLatin1(typed));
        const QString tail = QStringLiteral(";The value stays as it was.");
        if (!low)
            return head + QStringLiteral("the value can't be negative.") + tail;
        return head + QStringLiteral("the value must lie between %1 and %2.").arg(low, high) + tail;
    };
    for (const bool refinanced : {false, true}) {
        SCOPED_TRACE(refinanced ? "refinanced" : "purchase loan");
        TcfDataRec dr = ownedRecord();
        dr.cfMtgArr[1].MtgSellerRefinanced = refinanced;
        dr.cfMtgArr[1].MtgSellerRefiLoanAmount = 180000;
        openSeller(dr);
        const TMortgage opened = fmtg();
        for (const Case& c : cases) {
            if (c.refinanced != refinanced)
                continue;
            SCOPED_TRACE(c.edit);
            const QString before = text(c.edit);
            msgs().clear();
            typeInto(c.edit, QString::fromLatin1(c.typed));
            EXPECT_EQ(msgs().texts(), QStringList{message(c.typed, c.low, c.high)});
            EXPECT_EQ(text(c.edit), before);
            EXPECT_EQ(fmtg(), opened);
            EXPECT_FALSE(m_fm->dataChanged());
        }
    }

    // OK with the focus in the rate box holding -5, after a change elsewhere:
    // the exit refuses it and the dialog stays open; the next OK takes the
    // change and the old rate.
    openSeller(ownedRecord());
    ASSERT_TRUE(showActive(m_fm.get()));
    typeInto("ClosingCostsEdit", "100");
    QLineEdit* rate = ed("InterestRateEdit");
    const QString shown = rate->text();
    rate->setFocus();
    ASSERT_TRUE(waitUntil([rate] { return rate->hasFocus(); }));
    enter(rate);
    rate->selectAll();
    typeText(rate, "-5");
    msgs().clear();
    m_fm->OkBtnClick();
    EXPECT_EQ(msgs().texts(), QStringList{message("-5", "0.00%", "100.00%")});
    EXPECT_TRUE(m_fm->isVisible());
    EXPECT_EQ(rate->text(), shown);
    msgs().clear();
    m_fm->OkBtnClick();
    EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();
    EXPECT_EQ(m_fm->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(fmtg().MtgInterest, 6);
    EXPECT_DOUBLE_EQ(fmtg().MtgClosingCostsDollar, 100);
}

}  // namespace

namespace {

// A house bought on March 15, 2018 for 400,000 with 20 % down: 320,000 at
// 4.5 % over 30 years. On December 17, 2026 (the clock), 105 payments of
// 1,621.39 have been made; by hand (the closed form of a level-payment loan)
// they leave 265,900.05, and 360 - 105 = 255 payments are left.
TEST_F(SellerDialogTest, TheBalanceAndTheTermLeftCountTheSamePayments) {
    setFixedClock(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    const double i = 4.5 / 1200;
    const double payment = 320000 * i / (1 - std::pow(1 + i, -360));
    const double g = std::pow(1 + i, 105);
    const double byHand = 320000 * g - payment * (g - 1) / i;
    ASSERT_NEAR(payment, 1621.39, 0.005);
    ASSERT_NEAR(byHand, 265900.05, 0.01);

    TcfDataRec dr = ownedRecord();
    dr.cfSellerPrice = 400000;
    dr.cfSellerPurchaseDate = day(2018, 3, 15);
    openSeller(dr);
    typeInto("DownPmtPctEdit", "20");
    EXPECT_EQ(text("DownPmtDollarEdit"), "$80,000.00");
    typeInto("InterestRateEdit", "4.5");
    typeInto("AmortPeriodEdit", "30");
    m_fm->AutoCalcBtn->click();
    EXPECT_EQ(text("LoanBalanceEdit"), "$265,900");
    m_fm->OkBtnClick();
    EXPECT_DOUBLE_EQ(fmtg().MtgSellerLoanBalance, 265900);
    EXPECT_DOUBLE_EQ(fmtg().MtgTerm, 21.25);
    EXPECT_EQ(int(fmtg().MtgTerm * 12), 255);
}

// Tabbing through a box without typing leaves it showing what it showed:
// a zero closing cost stays "$0.00", not blank.
TEST_F(SellerDialogTest, ABoxTabbedThroughKeepsItsText) {
    openSeller(ownedRecord());
    for (const char* name : {"ClosingCostsEdit", "LoanPointsEdit", "DownPmtDollarEdit", "ClosingCostsPctEdit"}) {
        QLineEdit* e = edIn(m_fm.get(), name);
        const QString before = e->text();
        enter(e);
        leave(e);
        EXPECT_EQ(e->text(), before) << name;
    }
    EXPECT_EQ(text("ClosingCostsEdit"), "$0.00");
}

}  // namespace
