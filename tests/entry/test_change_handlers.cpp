// The notebook, track-bar, spin-box, cash-purchase and copy-description
// handlers on a real file with real widgets offscreen.
#include "common/forms/form_sizes.h"
#include "common/text/number_texts.h"
#include "entry/busy_scopes.h"
#include "entry/entry_services.h"
#include "model/mortgage_amounts.h"
#include "tests/entry/session_fixture.h"
#include "tests/support/recording_messages.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Waits inside an event loop instead of sleeping, because timers of the code under test fire only
// while events are being processed.
void waitMs(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The text is the position times five: position 8 gives 40.
TEST(TrackBarText, FiveYearsAStep) {
    EXPECT_EQ(TrackBarYearsText(1), "5 Years");
    EXPECT_EQ(TrackBarYearsText(2), "10 Years");
    EXPECT_EQ(TrackBarYearsText(8), "40 Years");
}

// The upper bound is the longer of the two terms, so 15 and 30 turn "31" into 30, and 40 and 0
// turn "45" into 40. With both terms zero the bound is 30. Text that is no number ends at the
// lower bound, 1, just as "0" does.
TEST(SpinBoxRange, HeldInOneToTheLongerTerm) {
    struct Case {
        double term1, term2;
        const char* typed;
        int value;
    };
    const Case cases[] = {
        {15, 30, "30", 30}, {15, 30, "31", 30}, {15, 30, "1", 1},  {15, 30, "0", 1},
        {40, 0, "45", 40},  {0, 0, "30", 30},   {0, 0, "45", 30},  {0, 0, "abc", 1},  {15, 30, "12", 12},
    };
    for (const Case& c : cases) {
        TcfDataRec dr;
        dr.cfMtgArr[1].MtgType = TcfMtgType::FixedFullyAmortized;
        dr.cfMtgArr[1].MtgTerm = c.term1;
        dr.cfMtgArr[2].MtgType = TcfMtgType::FixedFullyAmortized;
        dr.cfMtgArr[2].MtgTerm = c.term2;
        EXPECT_EQ(SpinBoxYearsInRange(c.typed, dr), c.value) << c.term1 << "/" << c.term2 << " " << c.typed;
    }
}

// Adds nothing to the session fixture; it gives the handler tests a suite name of their own.
class HandlersTest : public SessionTest {};

// One slider is moved through its widget, so the test also covers the connection from the slider
// to the handler. Position 6 must reach the stored state, the sliders in the table and their
// labels, as 6 x 5 = 30 years.
TEST_F(HandlersTest, OneTrackBarMovesAllSixAndTheirLabels) {
    auto* annual = m_win->findChild<QSlider*>("AnnualTrackBar");
    annual->setValue(6);
    EXPECT_EQ((*m_session->state().TrackbarPos), 6);
    for (const TYearTrackBar& pair : kYearTrackBars) {
        EXPECT_EQ(m_win->findChild<QSlider*>(pair.trackBar)->value(), 6) << pair.trackBar;
        EXPECT_EQ(m_win->findChild<QLabel*>(pair.label)->text(), "30 Years") << pair.label;
    }
    // False means nothing was done: 6 is the position already held. Without this answer, sliders
    // that set one another could keep calling the handler.
    EXPECT_FALSE(m_handlers->HandleYearTrackBarChange(6));
    EXPECT_TRUE(m_handlers->HandleYearTrackBarChange(2));
    (*m_session->flags().FInitialized) = false;
    // Before the window is initialized a new position is refused, and the stored one stays at 2.
    EXPECT_FALSE(m_handlers->HandleYearTrackBarChange(4));
    EXPECT_EQ((*m_session->state().TrackbarPos), 2);
}

// The spreadsheet load is delayed and restarted by a further change, while the income page is
// shown at once.
TEST_F(HandlersTest, SpreadsheetLoadsOnceAfterTheLastSpinChange) {
    int loads = 0;
    entryServices().showSpreadsheet = [&](int) { ++loads; };
    int incomePages = 0;
    entryServices().showIncomeTab = [&] { ++incomePages; };
    // The changes come 100 ms apart, closer together than the delay, so a new one arrives before
    // the load of the previous one is due. The handler still returns the number typed straight
    // away.
    for (const char* typed : {"5", "6", "7"}) {
        EXPECT_EQ(m_handlers->HandleSpinBoxChange(TYearSpinBox::Spreadsheet, typed), stStrToInt(typed));
        waitMs(100);
    }
    EXPECT_EQ(loads, 0);
    // Long enough for the delay after the last change to run out; three changes end in one load.
    waitMs(900);
    EXPECT_EQ(loads, 1);
    // 45 is held at 30, and the page is counted without any waiting in between.
    EXPECT_EQ(m_handlers->HandleSpinBoxChange(TYearSpinBox::EstInc, "45"), 30);
    EXPECT_EQ(incomePages, 1);
    (*m_session->flags().FLoadingEdits) = true;
    // No value at all, rather than a number, tells the caller that the change was ignored while
    // the boxes are being loaded.
    EXPECT_EQ(m_handlers->HandleSpinBoxChange(TYearSpinBox::EstInc, "5"), std::nullopt);
}

// Cancel must leave the box, the property and the file as they were. Confirming sets the flag,
// clears the loan amounts and writes to the file.
TEST_F(HandlersTest, CashPurchaseCancelledOrConfirmed) {
    const TcfDataRec before = m_session->prop().DR;
    const QStringList stored = storedRows(m_key);
    auto* box = m_win->findChild<QCheckBox*>("Buyer100PctDownCB");
    (*m_session->flags().FLoadingEdits) = true;
    // Ticked with the loading flag up, so the tick counts as the program's own change. The handler
    // is then called directly with the flag down.
    box->setChecked(true);
    (*m_session->flags().FLoadingEdits) = false;
    // Answers are button numbers counted from 1.
    testMessages().answer(2);  // "&Cancel"
    m_handlers->Handle100PctDownCBChange();
    ASSERT_EQ(testMessages().messages().size(), 1u);
    EXPECT_EQ(testMessages().messages()[0].caption, "100% Down Payment");
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(m_session->prop().DR == before);
    EXPECT_EQ(storedRows(m_key), stored);

    box->setChecked(true);
    testMessages().answer(1);  // "Use 100% Down Payment"
    int financingPages = 0;
    entryServices().showFinancingTab = [&] { ++financingPages; };
    m_handlers->Handle100PctDownCBChange();
    EXPECT_TRUE(m_session->prop().DR.cf100PctDown);
    // A purchase without a loan may not leave old amounts behind, as later figures would still
    // count them.
    EXPECT_TRUE(MtgLoanAmountsAllZero(m_session->prop().DR));
    EXPECT_EQ(financingPages, 1);
    // The write does not clear the mark, so the change can still be undone.
    EXPECT_TRUE(m_session->IsPropChanged());
    EXPECT_EQ(fileRows(m_path, QStringLiteral("select PctDown100 from prTbl1 where pr1ID=%1").arg(m_key)),
              QStringList{"1"});
    // The handler must not leave the loading flag up, or typing after it would be ignored.
    EXPECT_FALSE((*m_session->flags().FLoadingEdits));

    // Unticking stores the box from the page and writes at once.
    (*m_session->state().ThisDataEntryNotebookTabIndex) = deFinancingPage;
    box->setChecked(false);
    m_handlers->Handle100PctDownCBChange();
    EXPECT_FALSE(m_session->prop().DR.cf100PctDown);
    EXPECT_EQ(fileRows(m_path, QStringLiteral("select PctDown100 from prTbl1 where pr1ID=%1").arg(m_key)),
              QStringList{"0"});
}

TEST_F(HandlersTest, CopyDescriptionWritesOnlyAChangedText) {
    QString offered;
    QString answer = "Copy A";
    // Stands in for the text dialog: it checks what the handler asks for, notes the text offered
    // and hands back the scripted answer. Returning true means the user accepted.
    entryServices().editOneString = [&](const QString& caption, const QString& prompt, QString& text, int maxLength,
                                        TEdMode mode) {
        EXPECT_EQ(caption, "Description of Copy");
        EXPECT_EQ(prompt, "Describe the copy of the property");
        EXPECT_EQ(maxLength, 15);
        EXPECT_EQ(mode, edStr);
        offered = text;
        text = answer;
        return true;
    };
    m_session->prop().DR.cfCloneDesc = "Copy A";
    tick();
    // The stamp and the fill count are the witnesses: if both are unchanged, nothing was written
    // and nothing was shown again.
    const QString stamp = whenUpdated();
    const int fills = m_win->fills();
    m_handlers->EditCloneDesc();
    EXPECT_EQ(offered, "Copy A");
    // Accepting the same text is no change, even though the dialog returned true.
    EXPECT_EQ(whenUpdated(), stamp);
    EXPECT_EQ(m_win->fills(), fills);

    answer = "Seller financed copy";  // 20 characters: 15 are kept
    m_handlers->EditCloneDesc();
    EXPECT_EQ(fileRows(m_path, QStringLiteral("select CloneDesc from prTbl1 where pr1ID=%1").arg(m_key)),
              QStringList{"Seller financed"});
    EXPECT_EQ(m_win->findChild<QLabel*>("CloneDescEditBtn")->text(), "Seller financed");
    EXPECT_EQ(m_win->fills(), fills + 1);  // read again and shown
    // Unlike an edit on a page, this text goes to the file directly and leaves no mark.
    EXPECT_FALSE(m_session->IsPropChanged());
}

TEST_F(HandlersTest, AnalysisAndFixFlipTabsEndTheirBusyState) {
    int shown = 0;
    // The depth is read while the page is being shown, where the busy scope must be open. After
    // both handlers it has to be back at 0, or the window would stay busy.
    entryServices().showDataAnalysisTab = [&] {
        ++shown;
        EXPECT_EQ(AbsBusyScope::depth(), 1);
    };
    entryServices().showFixFlipTab = [&](const TcfDataRec&) { ++shown; };
    m_handlers->HandleDataAnalysisTabChange(3);
    m_handlers->HandleFixFlipTabChange(2);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(AbsBusyScope::depth(), 0);
    EXPECT_EQ((*m_session->state().ThisAnalysisNotebookTabIndex), 3);
    EXPECT_EQ((*m_session->state().ThisFixFlipNotebookTabIndex), 2);
}

// The order matters: the top row has to be saved before the grid is shown again, since showing may
// move it. Both calls get the new section, 4.
TEST_F(HandlersTest, SpreadsheetSectionChangeCarriesTheTopRow) {
    QStringList calls;
    entryServices().saveGridTopRow = [&](int s) { calls << QStringLiteral("save %1").arg(s); };
    entryServices().showSpreadsheet = [&](int s) { calls << QStringLiteral("show %1").arg(s); };
    m_handlers->HandleSpreadGridTabChange(4);
    EXPECT_EQ(calls, (QStringList{"save 4", "show 4"}));
}

}  // namespace
