// "Basis Adjustment" as a user meets it: six rows typed with their totals, the
// seller's funding on the buyer's or the owner's page, the grand total red
// when it is negative, OK always confirming; and the command that copies the
// rows to and from the property, after which the projection's basis at
// acquisition moves by the adjustments less the funding.
#include "entry/tax/ed_basis_adj.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/model_services.h"
#include "model/property.h"
#include "model/result_arrays.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/entry/entry_test_support.h"
#include "tests/entry/tax/tax_dialog_support.h"
#include "tests/support/recording_messages.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Results come back by two ways: the rows and their total in rec, the seller's funding directly in
// prop.RRD. The action is registered first because the call returns only after the dialog has
// closed.
bool runAdj(TcfItmRec& rec, TProperty& prop, std::function<void(TEdBasisAdjFM*)> action) {
    whenModalOfClass<TEdBasisAdjFM>(std::move(action));
    return ExecuteEdBasisAdj(rec, prop);
}

// A hidden page keeps its index and is still counted by count(), so hidden pages are filtered out
// here. For the same reason a position in this list is not the page's index in the notebook.
QStringList visibleTabs(const QTabWidget* tc) {
    QStringList t;
    for (int i = 0; i < tc->count(); ++i)
        if (tc->isTabVisible(i))
            t << tc->tabText(i);
    return t;
}

// Reads the label's palette, so it sees a colour set through the palette's WindowText role.
QColor textColour(const QLabel* l) { return l->palette().color(QPalette::WindowText); }

// Empties the message record before a test, and fails the test afterwards if a question came up
// without a scripted answer.
class BasisAdjDialog : public testing::Test {
protected:
    void SetUp() override { testMessages().clear(); }
    void TearDown() override { EXPECT_TRUE(testMessages().unscripted().isEmpty()); }
};

// Follows one set of rows through three fundings, from the typed text to the totals on both pages
// and on to the stored values.
TEST_F(BasisAdjDialog, TotalsFollowTheRowsAndTheFunding) {
    struct Case {
        const char* funding;
        const char* upFront;
        const char* grand;
        bool red;
    };
    // The rows give 10000 - 2500 = 7500, and the grand total is that less the funding: 7500 - 5000
    // = 2500, 7500 - 7500 = 0, and 7500 - 10000 = -2500, the one case in red.
    const Case cases[] = {
        {"5000", "$5,000.00", "$2,500.00", false},
        {"7500", "$7,500.00", "", false},  // zero shows empty
        {"10000", "$10,000.00", "($2,500.00)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.funding);
        TProperty prop = purchaseWithTwoLoans();
        TcfItmRec rec;
        const bool ok = runAdj(rec, prop, [&](TEdBasisAdjFM* fm) {
            retype(fm->DescEdit[0], "survey fees");
            retype(fm->Edit[0], "10000");
            retype(fm->DescEdit[1], "easement");
            retype(fm->Edit[1], "-2500");
            EXPECT_EQ(fm->Edit[0]->text(), "$10,000.00");
            // A negative amount is typed with a minus sign but shown in parentheses.
            EXPECT_EQ(fm->Edit[1]->text(), "($2,500.00)");
            EXPECT_EQ(fm->BasisAdjTotalPanel->text(), "$7,500.00");
            // The funding edit is on the second page, which is brought to the front before
            // anything is typed there.
            fm->Notebook->setCurrentIndex(1);
            retype(fm->RepResSellerFundingEdit, c.funding);
            // The funding page repeats the rows' total in a panel of its own, which has to agree
            // with the one on the first page.
            EXPECT_EQ(fm->BasisAdjTotalPanel1->text(), "$7,500.00");
            EXPECT_EQ(fm->UpFrontTotalPanel->text(), c.upFront);
            EXPECT_EQ(fm->GrandTotalPanel->text(), c.grand);
            EXPECT_EQ(textColour(fm->GrandTotalPanel), c.red ? QColor(Qt::red) : QColor(Qt::black));
            fm->OKBtn->click();
        });
        ASSERT_TRUE(ok);
        // The record counts its rows from 1, the form's arrays from 0: Edit[0] arrives in Var(1)
        // and Edit[1] in Var(2).
        EXPECT_DOUBLE_EQ(rec.Var(1), 10000);
        EXPECT_DOUBLE_EQ(rec.Var(2), -2500);
        EXPECT_DOUBLE_EQ(rec.Total, 7500);
        // The descriptions were typed in small letters and come back with a capital first letter.
        EXPECT_EQ(rec.Desc(1), "Survey fees");
        EXPECT_EQ(rec.Desc(2), "Easement");
        // The funding is stored as typed, with a positive sign. It is subtracted only where the
        // grand total is formed.
        EXPECT_DOUBLE_EQ(prop.RRD.SellerUpFrontDollars, QString::fromLatin1(c.funding).toDouble());
    }
}

// The type of analysis decides which of the two funding pages is visible. The rest of the dialog
// works the same for both.
TEST_F(BasisAdjDialog, BuyersAndOwnersSeeTheirOwnFundingPage) {
    struct Case {
        TcfAnalType type;
        const char* fundingPage;
    };
    for (const Case c : {Case{TcfAnalType::cfPurchase, "Up-front Replacment Reserve Funding"},
                         Case{TcfAnalType::cfPortfolio, "Historical Replacement Reserve Funding"}}) {
        SCOPED_TRACE(c.fundingPage);
        TProperty prop = purchaseWithTwoLoans();
        prop.DR.cfAnalType = c.type;
        prop.RRD.SellerUpFrontDollars = 4000;
        TcfItmRec rec;
        // Row 3 of the record, so it has to appear in Edit[2] and DescEdit[2] below.
        rec.Var(3) = 1000;
        rec.Desc(3) = QStringLiteral("Legal");
        const bool ok = runAdj(rec, prop, [&](TEdBasisAdjFM* fm) {
            EXPECT_EQ(visibleTabs(fm->Notebook), (QStringList{"Basis Adjustment", c.fundingPage}));
            EXPECT_EQ(fm->Notebook->currentIndex(), 0);
            EXPECT_EQ(fm->fundingEdit()->text(), "$4,000.00");
            EXPECT_EQ(fm->Edit[2]->text(), "$1,000.00");
            EXPECT_EQ(fm->DescEdit[2]->text(), "Legal");
            // 1000 of adjustments less 4000 of funding is -3000, computed as the dialog opens and
            // before anything is typed.
            EXPECT_EQ(fm->GrandTotalPanel->text(), "($3,000.00)");
            EXPECT_TRUE(fm->BasisAdjMemo->isReadOnly());
            EXPECT_TRUE(fm->BasisAdjMemo->toPlainText().contains(
                "Type a minus sign in front of the Amount if the basis adjustment is negative."));
            // The owner's page has index 2 although it is the second visible tab, because the
            // hidden buyer's page still takes index 1.
            fm->Notebook->setCurrentIndex(c.type == TcfAnalType::cfPurchase ? 1 : 2);
            // fundingEdit() gives the edit that belongs to the visible funding page, so the same
            // lines serve both types.
            retype(fm->fundingEdit(), "2500");
            fm->OKBtn->click();
        });
        ASSERT_TRUE(ok);
        EXPECT_DOUBLE_EQ(prop.RRD.SellerUpFrontDollars, 2500);  // both pages edit the same funding
    }
}

TEST_F(BasisAdjDialog, OkConfirmsEvenUnchangedCancelAsksOnlyAfterAChange) {
    TProperty prop = purchaseWithTwoLoans();
    TcfItmRec rec;
    rec.Var(1) = 500;
    rec.Desc(1) = QStringLiteral("Survey");
    // OK untouched: True, the same rows back with their total.
    EXPECT_TRUE(runAdj(rec, prop, [](TEdBasisAdjFM* fm) { fm->OKBtn->click(); }));
    EXPECT_DOUBLE_EQ(rec.Var(1), 500);
    EXPECT_DOUBLE_EQ(rec.Total, 500);
    EXPECT_TRUE(testMessages().messages().empty());
    // Cancel untouched: no question.
    EXPECT_FALSE(runAdj(rec, prop, [](TEdBasisAdjFM* fm) { fm->CancelBtn->click(); }));
    EXPECT_TRUE(testMessages().messages().empty());
    // Cancel after typing: discarding keeps the rows, saving takes them.
    for (int answer : {2, 1}) {
        SCOPED_TRACE(answer);
        testMessages().clear();
        const bool ok = runAdj(rec, prop, [answer](TEdBasisAdjFM* fm) {
            retype(fm->Edit[0], "750");
            testMessages().answer(answer);
            fm->CancelBtn->click();
        });
        // Exactly one question per Cancel, whichever way it is answered.
        EXPECT_EQ(testMessages().messages().size(), 1u);
        EXPECT_EQ(ok, answer == 1);
        EXPECT_DOUBLE_EQ(rec.Var(1), answer == 1 ? 750 : 500);
    }
    // A second decimal point is refused where it is typed: the value stays.
    testMessages().clear();
    // This is the 750 saved by the last run of the loop.
    const double kept = rec.Var(1);
    EXPECT_TRUE(runAdj(rec, prop, [](TEdBasisAdjFM* fm) {
        const QString shown = fm->Edit[0]->text();
        retype(fm->Edit[0], "1.2.3");
        EXPECT_EQ(fm->Edit[0]->text(), shown);
        fm->OKBtn->click();
    }));
    EXPECT_DOUBLE_EQ(rec.Var(1), kept);
}

// Goes through the command instead of the dialog alone: rows out of the property, edited, copied
// back, and then seen by the calculation.
TEST_F(BasisAdjDialog, TheCommandMovesTheBasisAtAcquisition) {
    modelServices().calcInitialized = [] { return true; };
    TProperty prop = purchaseWithTwoLoans();
    auto ar = TMonthArrObj::Create();
    auto yar = TYearArrObj::Create();
    TRepReserves holder(&prop.RRD);
    // ao holds plain pointers to prop, the arrays and the holder, which belong to this test and
    // must outlive the second CalcAO. Because it points at prop itself, that second run sees the
    // edited rows without ao being built again.
    TAllObj ao{&prop, ar.get(), yar.get(), &holder, nullptr, nullptr};
    ASSERT_EQ(CalcAO(ao), TCalcStatus::Done);
    const double before = prop.CO.cfBasisAtAcquisition;
    // Makes sure that the first run produced a basis, so the difference taken at the end compares
    // two calculated values.
    ASSERT_GT(before, 0);

    whenModalOfClass<TEdBasisAdjFM>([](TEdBasisAdjFM* fm) {
        retype(fm->Edit[0], "10000");
        retype(fm->DescEdit[0], "Survey");
        // Row 5 is filled while rows 2 to 4 stay empty, so a row must keep its place and not move
        // up into a gap. It also gets no description.
        retype(fm->Edit[4], "-2500");
        fm->Notebook->setCurrentIndex(1);
        retype(fm->RepResSellerFundingEdit, "5000");
        fm->OKBtn->click();
    });
    ASSERT_TRUE(EditBasisAdjustments(prop));
    // The property's array is indexed from 1 like the record, so Edit[0] is found at 1 and Edit[4]
    // at 5.
    EXPECT_EQ(prop.DR.cfBasisAdjRecArr[1], (TcfBasisAdjRec{"Survey", 10000}));
    EXPECT_EQ(prop.DR.cfBasisAdjRecArr[5], (TcfBasisAdjRec{"", -2500}));
    EXPECT_DOUBLE_EQ(prop.DR.cfBasisAdjTotal, 7500);
    EXPECT_DOUBLE_EQ(prop.RRD.SellerUpFrontDollars, 5000);
    ASSERT_EQ(CalcAO(ao), TCalcStatus::Done);
    // The basis moves by 10000 - 2500 - 5000 = 2500. Half a cent is allowed for the rounding of
    // floating-point sums.
    EXPECT_NEAR(prop.CO.cfBasisAtAcquisition - before, 7500 - 5000, 0.005);

    // Cancelled: nothing of the property changes.
    whenModalOfClass<TEdBasisAdjFM>([](TEdBasisAdjFM* fm) { fm->CancelBtn->click(); });
    EXPECT_FALSE(EditBasisAdjustments(prop));
    EXPECT_DOUBLE_EQ(prop.DR.cfBasisAdjTotal, 7500);
}

}  // namespace
