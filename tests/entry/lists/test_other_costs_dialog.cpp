// The other costs and buyer-funded reserves dialog on real widgets
// (offscreen): credits in the totals, the reserve box, Cancel and the total
// handed back.
#include "common/math/numeric.h"
#include "common/ui/grid_obj.h"
#include "entry/lists/other_costs_dialog.h"
#include "model/rep_reserves_data.h"
#include "tests/common/ui/grid_test_support.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/support/recording_messages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Grid cells are addressed as column, then row. Column 1 holds the description, and row n belongs
// to recs[n].
constexpr int kAmountCol = 2;

class OtherCostsDialogTest : public testing::Test {
protected:
    RecordingMessages& msgs() { return testMessages(); }
};

// Tells whether Cancel asked about saving, by the caption of the question among the recorded
// messages.
bool askedDataChanged(const RecordingMessages& m) {
    for (const RecordedMessage& r : m.messages())
        if (r.caption == "Data Changed")
            return true;
    return false;
}

// What one run of the dialog leaves behind: the list, total and reserve after it closed, and
// whether it returned True.
struct CostsRun {
    TdaDescAmountRecArr recs;
    double total = 0;
    TRepReservesData rrd;
    bool ok = false;
};

// Runs the dialog modally on copies of the arguments. The action has to be registered first,
// because ExecuteEdCosts does not return until the dialog closes; for that reason each action must
// end by clicking OK or Cancel. The holder points at r.rrd, so a reserve the dialog stores arrives
// in the result.
CostsRun run(TdaDescAmountRecArr recs, double total, double reserve, std::function<void(TEdCostsFM*)> action) {
    CostsRun r;
    r.recs = recs;
    r.total = total;
    r.rrd.BuyerUpFrontDollars = reserve;
    TRepReserves holder(&r.rrd);
    whenModalOfClass<TEdCostsFM>([action](TEdCostsFM* fm) {
        QApplication::processEvents();
        action(fm);
    });
    r.ok = ExecuteEdCosts(r.recs, r.total, holder);
    return r;
}

// Types a reserve as a user does: the second tab is brought up first so that the box can take the
// focus, and the focus then moves to OK, without clicking it, so that the box is left and its text
// taken.
void typeReserve(TEdCostsFM* fm, const QString& text) {
    fm->Notebook->setCurrentIndex(1);
    QApplication::processEvents();
    QLineEdit* box = fm->RepResBuyerFundingEdit;
    box->setFocus();
    box->selectAll();
    typeText(box, text);
    fm->OKBtn->setFocus();
    QApplication::processEvents();
}

}  // namespace

TEST_F(OtherCostsDialogTest, CreditLowersBothTotals) {
    RoundDollarsScope cents(false);
    TdaDescAmountRecArr recs;
    recs[1] = {"Points", 1000};
    QStringList before, after;
    // The texts are copied out while the dialog exists and compared after it has closed. A credit
    // is a negative line: 1000 - 500 gives 500, and with the 250 reserve the grand total falls
    // from 1250 to 750. The reserve is in the grand total only, not in the total handed back.
    const CostsRun r = run(recs, 1000, 250, [&](TEdCostsFM* fm) {
        EXPECT_EQ(fm->windowTitle(), "Other Initial Investment Costs");
        before = {fm->OtherCostsTotalLbl->text(), fm->BuyerFundingPanel->text(), fm->GrandTotalPanel->text()};
        EXPECT_TRUE(typeIntoCell(fm->DescAmountGrid, 1, 2, "Seller credit"));
        EXPECT_TRUE(typeIntoCell(fm->DescAmountGrid, kAmountCol, 2, "-500"));
        after = {fm->OtherCostsTotalLbl->text(), fm->BuyerFundingPanel->text(), fm->GrandTotalPanel->text()};
        fm->OKBtn->click();
    });
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(before, (QStringList{"$1,000.00", "$250.00", "$1,250.00"}));
    EXPECT_EQ(after, (QStringList{"$500.00", "$250.00", "$750.00"}));
    EXPECT_EQ(r.recs[2], (TdaDescAmountRec{"Seller credit", -500}));
    EXPECT_EQ(r.total, 500.0);
    EXPECT_EQ(r.rrd.BuyerUpFrontDollars, 250.0);
}

TEST_F(OtherCostsDialogTest, EmptyListWithReserve) {
    RoundDollarsScope cents(false);
    QStringList shown;
    // With no lines the reserve alone makes up the grand total, and the returned total stays 0.
    const CostsRun r = run(TdaDescAmountRecArr{}, 0, 2000, [&](TEdCostsFM* fm) {
        shown = {fm->OtherCostsTotalLbl->text(), fm->BuyerFundingPanel->text(), fm->GrandTotalPanel->text()};
        fm->OKBtn->click();
    });
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(shown, (QStringList{"$0.00", "$2,000.00", "$2,000.00"}));
    EXPECT_EQ(r.total, 0.0);
    EXPECT_EQ(r.rrd.BuyerUpFrontDollars, 2000.0);
}

TEST_F(OtherCostsDialogTest, ReturnedTotalIsTheSumAndUntouchedAmountsStayExact) {
    RoundDollarsScope wholeDollars(true);
    TdaDescAmountRecArr recs;
    recs[1] = {"Inspection", 100.4};
    recs[2] = {"Survey", 199.6};
    // The 999 passed in disagrees with the list on purpose: OK hands back the sum, 100.4 + 199.6.
    // Whole-dollar display must not round the stored amounts or the reserve of 1234.56.
    const CostsRun r = run(recs, 999, 1234.56, [](TEdCostsFM* fm) { fm->OKBtn->click(); });
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.recs, recs);
    EXPECT_EQ(r.total, 100.4 + 199.6);
    EXPECT_EQ(r.rrd.BuyerUpFrontDollars, 1234.56);
}

TEST_F(OtherCostsDialogTest, CancelAsksOnlyAfterTyping) {
    RoundDollarsScope cents(false);
    struct Case {
        const char* name;
        std::function<void(TEdCostsFM*)> edit;
        int answer;  // 0: no question expected
        bool ok;
        double reserve;
        double amount1;
    };
    // Answer 1 saves and makes Cancel return True, answer 2 discards. Switching tabs alone is no
    // change and raises no question.
    const Case cases[] = {
        {"tabs only",
         [](TEdCostsFM* fm) {
             fm->Notebook->setCurrentIndex(1);
             fm->Notebook->setCurrentIndex(0);
         },
         0, false, 2000, 1000},
        {"reserve typed, saved", [](TEdCostsFM* fm) { typeReserve(fm, "3500"); }, 1, true, 3500, 1000},
        {"reserve typed, discarded", [](TEdCostsFM* fm) { typeReserve(fm, "3500"); }, 2, false, 2000, 1000},
        {"cell typed, saved",
         [](TEdCostsFM* fm) {
             // Edits row 1 in place. Return ends the cell edit, so the 750 is in the list before
             // Cancel is clicked.
             auto* le = qobject_cast<QLineEdit*>(editCell(fm->DescAmountGrid, kAmountCol, 1));
             ASSERT_NE(le, nullptr);
             le->selectAll();
             typeText(le, "750");
             pressKey(le, Qt::Key_Return);
             QApplication::processEvents();
         },
         1, true, 2000, 750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msgs().clear();
        // An answer is queued only where the question is expected, so one left over cannot reach
        // the next case.
        if (c.answer)
            msgs().answer(c.answer);
        TdaDescAmountRecArr recs;
        recs[1] = {"Points", 1000};
        const CostsRun r = run(recs, 1000, 2000, [&](TEdCostsFM* fm) {
            c.edit(fm);
            fm->CancelBtn->click();
        });
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(askedDataChanged(msgs()), c.answer != 0);
        EXPECT_TRUE(msgs().unscripted().isEmpty());
        EXPECT_EQ(r.rrd.BuyerUpFrontDollars, c.reserve);
        EXPECT_EQ(r.recs[1].daAmount, c.amount1);
        // The list has a single line, so the total equals its amount: 1000 if nothing was saved
        // there, 750 after the saved cell.
        EXPECT_EQ(r.total, c.amount1 == 1000 ? 1000.0 : c.amount1);
    }
}
