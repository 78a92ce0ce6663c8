/*
 * Checks when the wait window shows and what lets it close. Plain messages, locks, absolute busy
 * marks and progress runs each hold the window or the hourglass in their own way, and each has its
 * own call to end it. The tests drive the one state from pleaseWaitState(), either directly or
 * through the vi helpers after installPleaseWaitCalls(), and read the outcome from shown(). The
 * last test skips that installation, so its calls land in the message recorder instead.
 */
#include "common/forms/please_wait.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "tests/support/recording_messages.h"

#include <gtest/gtest.h>

namespace {

// Keeps every state the window was asked to show.
class RecordingView : public PleaseWaitView {
public:
    // Stores a copy, so earlier entries keep their values when the state changes later.
    void pleaseWaitChanged(const PleaseWaitShown& shown) override { states.push_back(shown); }
    std::vector<PleaseWaitShown> states;
};

class PleaseWait : public testing::Test {
protected:
    // Headless: no window mirrors the state (a test that wants one sets its own).
    void SetUp() override { pleaseWaitState().setView(nullptr); }
    void TearDown() override { pleaseWaitState().setView(nullptr); }
    // Refers to the shared object, so changes made through the vi helpers are visible here too.
    PleaseWaitState& st = pleaseWaitState();
    bool visible() const { return st.shown().visible; }
};

}  // namespace

TEST_F(PleaseWait, NestedMessagesNeedOneOff) {
    installPleaseWaitCalls();
    viPleaseWait("first");
    viPleaseWait("second;line");
    EXPECT_TRUE(visible());
    EXPECT_EQ(st.shown().message, "second\nline");
    EXPECT_EQ(crCursor(), CursorShape::HourGlass);
    viBusyOff();  // an absolute message survives busyOff
    EXPECT_TRUE(visible());
    // One call ends both messages: showing is a flag, not a count.
    viPleaseWaitOff();
    EXPECT_FALSE(visible());
    EXPECT_EQ(crCursor(), CursorShape::Default);
    EXPECT_EQ(st.shown().message, "second\nline");  // kept while hidden
}

TEST_F(PleaseWait, LockedMessageWaitsForItsUnlock) {
    st.pleaseWaitLocked("Reading");
    // Neither of these releases a lock; only the matching unlock below hides the window.
    st.pleaseWaitOff();
    st.busyOff();
    EXPECT_TRUE(visible());
    st.pleaseWaitUnlock();
    EXPECT_FALSE(visible());
}

TEST_F(PleaseWait, PleaseWaitLayoutHidesBarAndCancel) {
    st.pleaseWait("a;b");
    EXPECT_EQ(st.shown().clientHeight, 227);
    EXPECT_EQ(st.shown().layout, shHideProgressBarHideCancelBtn);
    EXPECT_FALSE(st.shown().progressBarVisible);
    EXPECT_FALSE(st.shown().cancelVisible);
    EXPECT_TRUE(st.absShowing());
}

TEST_F(PleaseWait, AProgressRunKeepsTheWindow) {
    // Starts at -5 to prove that viProgressBegin resets the caller's counter to 0.
    int n = -5;
    installPleaseWaitCalls();
    viProgressBegin("Checking Record %d of %d", 10, n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(st.shown().message, "Checking Record 0 of 10");
    // The counter goes up before the text is filled in, so 0 becomes 1 and the message reads
    // "Record 1 of 10".
    viProgressStep(n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(st.shown().progressPosition, 1);
    EXPECT_EQ(st.shown().progressMaximum, 10);
    EXPECT_EQ(st.shown().message, "Checking Record 1 of 10");

    st.pleaseWait("other");  // changes nothing, not even the message
    EXPECT_EQ(st.shown().message, "Checking Record 1 of 10");
    // A plain message during a run is not remembered, so it cannot hold the window open after the
    // run. A lock is remembered, as the next test shows.
    EXPECT_FALSE(st.absShowing());
    st.pleaseWaitOff();
    st.busyOff();
    EXPECT_TRUE(visible());

    // This form also advances the counter, from 1 to 2, but shows the given text as it is.
    viProgressStep("Updating to V12.18: 2 of 10", n);
    EXPECT_EQ(st.shown().message, "Updating to V12.18: 2 of 10");
    EXPECT_EQ(n, 2);
    viProgressEnd();
    EXPECT_FALSE(visible());
    EXPECT_FALSE(st.progressShowing());
}

TEST_F(PleaseWait, LockedDuringARunOutlivesTheRun) {
    st.progressBegin("Run", 3);
    st.progressStep("step 1", 1);
    // The lock is recorded while the run's text stays; "locked text" is not shown even after the
    // run ends.
    st.pleaseWaitLocked("locked text");
    EXPECT_EQ(st.shown().message, "step 1");
    EXPECT_TRUE(st.absLocked());
    st.progressEnd();
    EXPECT_TRUE(visible());
    EXPECT_EQ(st.shown().message, "step 1");
    st.pleaseWaitUnlock();
    EXPECT_FALSE(visible());
}

TEST_F(PleaseWait, ARunAfterAPleaseWaitMessageShowsBarAndCancelAgain) {
    st.pleaseWait("short");
    st.pleaseWaitOff();
    st.progressBegin("run", 5);
    // Ten more than the 227 of a plain message, whose hidden bar and button must not carry over
    // into a run.
    EXPECT_EQ(st.shown().clientHeight, 237);
    EXPECT_EQ(st.shown().layout, shShowProgressBarShowCancelBtn);
    EXPECT_TRUE(st.shown().progressBarVisible);
    EXPECT_TRUE(st.shown().cancelVisible);
    EXPECT_TRUE(st.shown().cancelEnabled);
}

TEST_F(PleaseWait, CancelAsksAndRecordsTheStop) {
    st.progressBegin("run", 5);
    testMessages().answer(2);  // No
    st.cancelClicked();
    EXPECT_TRUE(st.shown().cancelEnabled);
    EXPECT_FALSE(st.stopRequested());
    ASSERT_EQ(testMessages().messages().size(), 1u);
    const RecordedMessage& q = testMessages().messages()[0];
    EXPECT_EQ(q.kind, MsgKind::Plain);
    EXPECT_EQ(q.text, "Cancel");
    EXPECT_EQ(q.buttons, (QStringList{"Yes", "No"}));

    testMessages().answer(1);  // Yes
    // A Yes only records the request and disables the button. The working loop has to poll
    // viStopRequested() and leave by itself.
    st.cancelClicked();
    EXPECT_TRUE(testMessages().has("It may be a few seconds before the process stops."));
    EXPECT_FALSE(st.shown().cancelEnabled);
    EXPECT_TRUE(st.stopRequested());
    installPleaseWaitCalls();
    EXPECT_TRUE(viStopRequested());

    // The next run can be cancelled again.
    st.progressEnd();
    // Ending the run drops the request; otherwise the next run would stop at once.
    EXPECT_FALSE(st.stopRequested());
    st.progressBegin("run", 5);
    EXPECT_TRUE(st.shown().cancelEnabled);
}

TEST_F(PleaseWait, BusyOffAllClearsEveryFlag) {
    st.pleaseWaitLocked("x");
    st.progressBegin("run", 2);
    st.busyOnAbs();
    // Clears the lock, the run and the absolute mark together, though each normally needs its own
    // ending call.
    st.busyOffAll();
    EXPECT_FALSE(visible());
    EXPECT_FALSE(st.absLocked());
    EXPECT_FALSE(st.absShowing());
    EXPECT_FALSE(st.progressShowing());
    EXPECT_EQ(crCursor(), CursorShape::Default);
}

TEST_F(PleaseWait, AbsoluteBusyMarkAndTimedMessage) {
    st.busyOnAbs();
    EXPECT_FALSE(visible());  // it does not show the window
    EXPECT_EQ(crCursor(), CursorShape::HourGlass);
    // With a time of 0 the message ends at once, but the absolute mark keeps the window up.
    // Without the mark, the same call below leaves it hidden.
    st.showMsgForTime("Saved", 0);
    EXPECT_TRUE(visible());  // still marked absolutely showing
    st.busyOffAbs();
    EXPECT_FALSE(visible());
    st.showMsgForTime("Saved", 0);
    EXPECT_FALSE(visible());
    EXPECT_EQ(st.shown().message, "Saved");
}

TEST_F(PleaseWait, TheViewMirrorsEveryChange) {
    RecordingView view;
    st.setView(&view);
    // Attaching a view may already report a state, so the checks count from here.
    const size_t before = view.states.size();
    st.pleaseWait("one");
    st.pleaseWaitOff();
    ASSERT_GE(view.states.size(), before + 2);
    EXPECT_TRUE(view.states[before].visible);
    EXPECT_EQ(view.states[before].message, "one");
    EXPECT_FALSE(view.states.back().visible);
    // Detach while the local view still exists; TearDown runs only after it is destroyed.
    st.setView(nullptr);
}

TEST_F(PleaseWait, FillCount) {
    EXPECT_EQ(pwFillCount("Checking Record %d of %d", 3, 9), "Checking Record 3 of 9");
    // The first %d takes the position and a second one the maximum; with a single %d the maximum
    // is not used.
    EXPECT_EQ(pwFillCount("Checking Record %d of 100", 7, 100), "Checking Record 7 of 100");
    EXPECT_EQ(pwFillCount("No count", 7, 100), "No count");
}

TEST_F(PleaseWait, ProgressCallsGoThroughTheService) {
    int n = 0;
    // The recorder asks for a stop after two steps, so the loop breaks with n at 2 instead of
    // reaching 4.
    testMessages().stopAfterSteps(2);
    viProgressBegin("Checking Record %d of %d", 4, n);
    while (n < 4) {
        viProgressStep(n);
        if (viStopRequested())
            break;
    }
    viProgressEnd();
    EXPECT_EQ(n, 2);
    // The service receives the unfilled text and the maximum 4, so the counts are not filled in
    // before the call.
    EXPECT_EQ(testMessages().waitCalls(), (QStringList{"progressBegin: Checking Record %d of %d 4", "progressStep: 1",
                                                       "progressStep: 2", "progressEnd"}));
}
