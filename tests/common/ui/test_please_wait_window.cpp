/*
 * Drives the please-wait window through the vi functions and through the call table in
 * commonServices(), and checks what the user would see. Both routes end in the same window and
 * share pleaseWaitState(), so the fixture resets that state around each test. A plain message
 * shows the window without bar and button; a progress run adds both and makes it taller.
 * Cancelling goes through modal boxes, whose answers have to be arranged before the click that
 * opens them.
 */
#include "common/forms/form_sizes.h"
#include "common/message_helpers.h"
#include "common/forms/please_wait.h"
#include "common/ui/please_wait_window.h"
#include "common/ui/qt_message_service.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/support/test_env.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class PleaseWaitWindow : public testing::Test {
protected:
    // The message service is installed before a test uses calls(). If no window comes back, the
    // ASSERT in SetUp keeps the test body from running with a null win.
    void SetUp() override {
        resetFormSizeRecs(1920, 1080);
        pleaseWaitState().reset();
        installQtMessageService();
        win = uVideoFm();
        ASSERT_NE(win, nullptr);
    }
    // Runs after a failed test too, so a wait left open by an early exit doesn't carry over into
    // the next one.
    void TearDown() override {
        pleaseWaitState().busyOffAll();
        pleaseWaitState().reset();
        resetFormSizeRecs(0, 0);
    }
    PleaseWaitCalls& calls() { return commonServices().messages.wait; }
    TuVideoFm* win = nullptr;
};

}  // namespace

TEST_F(PleaseWaitWindow, AsDesigned) {
    EXPECT_EQ(win->objectName(), "uVideoFm");
    EXPECT_EQ(win->windowTitle(), "Please wait...");
    EXPECT_FALSE(win->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(win->WorkingLbl->text(), "Working...");
    EXPECT_EQ(win->CancelBtn->text(), "Cancel");
    EXPECT_EQ(win->ProgressBar->geometry(), QRect(18, 175, 351, 14));
    EXPECT_EQ(win->CancelBtn->geometry(), QRect(142, 200, 80, 26));
    EXPECT_EQ(win->Rectangle1->geometry(), QRect(18, 51, 351, 118));
    EXPECT_FALSE(win->isVisible());
}

TEST_F(PleaseWaitWindow, PleaseWaitShowsTwoLinesWithoutTheBar) {
    // The semicolon separates lines: "a;b" reaches the label as "a\nb".
    viPleaseWait("a;b");
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(win->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(win->size(), QSize(386, 227));
    EXPECT_EQ(win->MsgLbl->text(), "a\nb");
    // isVisibleTo(win) tells whether the child would show along with win, so the answer doesn't
    // depend on win itself being on screen.
    EXPECT_FALSE(win->ProgressBar->isVisibleTo(win));
    EXPECT_FALSE(win->CancelBtn->isVisibleTo(win));
    viPleaseWaitOff();
    EXPECT_FALSE(win->isVisible());
}

TEST_F(PleaseWaitWindow, ARunShowsBarAndCancelAtTheDesignHeight) {
    // A plain message comes first to leave the window in its low form, 227 high without bar and
    // button. The run then has to bring both back and restore the height of 237.
    calls().pleaseWait("first a message");
    calls().pleaseWaitOff();
    // The first %d takes the step and the second the total, so step 4 reads "Checking Record 4 of
    // 10".
    calls().progressBegin("Checking Record %d of %d", 10);
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(win->size(), QSize(386, 237));
    EXPECT_TRUE(win->ProgressBar->isVisibleTo(win));
    EXPECT_TRUE(win->CancelBtn->isVisibleTo(win));
    EXPECT_TRUE(win->CancelBtn->isEnabled());
    calls().progressStep(4);
    EXPECT_EQ(win->ProgressBar->maximum(), 10);
    EXPECT_EQ(win->ProgressBar->value(), 4);
    EXPECT_EQ(win->MsgLbl->text(), "Checking Record 4 of 10");
    calls().progressEnd();
    EXPECT_FALSE(win->isVisible());
}

TEST_F(PleaseWaitWindow, CancelStopsALongLoop) {
    int n = 0;
    QImage grabbed;
    QString grabPath;
    QStringList asked;
    // The total is written into the text here, leaving one %d for the step.
    viProgressBegin("Checking Record %d of 100", 100, n);
    while (n < 100) {
        // Nothing else in the loop changes n, so this call has to advance it; otherwise the loop
        // could not reach 30 or end.
        viProgressStep(n);
        if (n == 30) {
            // Grabbed before Cancel is pressed, so the picture shows the run in progress, with no
            // message box involved.
            grabbed = win->grab().toImage();
            grabPath = testHome() + "/grabs";
            QDir().mkpath(grabPath);
            grabPath += "/please_wait_progress.png";
            grabbed.save(grabPath);
            if (const char* keep = std::getenv("QA_KEEP_GRABS")) {
                QDir().mkpath(keep);
                grabbed.save(QString(keep) + "/please_wait_progress.png");
            }
            // The user presses Cancel, says Yes, then reads the notice.
            whenModalOfClass<QMessageBox>([&](QMessageBox* box) {
                asked << box->text();
                // The notice appears only after Yes, so its handler is set up inside the first
                // one, before that button is clicked.
                whenModalOfClass<QMessageBox>([&](QMessageBox* notice) {
                    asked << notice->text();
                    notice->findChild<QPushButton*>("Button1")->click();
                });
                box->findChild<QPushButton*>("Button1")->click();
            });
            // The click is queued, not made here, because it opens a modal box. It is delivered
            // when events are next processed, which is why n ends above 30.
            QTimer::singleShot(0, win->CancelBtn, &QPushButton::click);
        }
        if (viStopRequested())
            break;
    }
    EXPECT_LT(n, 100);
    EXPECT_GT(n, 30);
    EXPECT_EQ(win->ProgressBar->value(), n);
    // Once the stop is accepted, Cancel can't be pressed a second time.
    EXPECT_FALSE(win->CancelBtn->isEnabled());
    EXPECT_EQ(asked, (QStringList{"Cancel", "It may be a few seconds before the process stops."}));
    viProgressEnd();
    EXPECT_FALSE(win->isVisible());

    EXPECT_EQ(grabbed.size(), QSize(386, 237));
    EXPECT_TRUE(hasSeveralColours(grabbed));
    EXPECT_TRUE(QFile::exists(grabPath));
}

TEST_F(PleaseWaitWindow, NoToCancelKeepsTheRunGoing) {
    calls().progressBegin("run", 5);
    // "Button2" is No here, as "Button1" is Yes in the cancel test. The click below returns only
    // after the box is answered, so the checks can follow directly.
    whenModalOfClass<QMessageBox>([](QMessageBox* box) { box->findChild<QPushButton*>("Button2")->click(); });
    win->CancelBtn->click();
    EXPECT_TRUE(win->CancelBtn->isEnabled());
    EXPECT_FALSE(calls().stopRequested());
    calls().progressEnd();
}

TEST_F(PleaseWaitWindow, EscapeDoesNotCloseIt) {
    calls().pleaseWait("busy");
    // Escape dismisses an ordinary QDialog; this window has to stay up until pleaseWaitOff().
    sendKey(win, Qt::Key_Escape);
    EXPECT_TRUE(win->isVisible());
    calls().pleaseWaitOff();
}
