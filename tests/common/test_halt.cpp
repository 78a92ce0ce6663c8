// The orderly halt and the headless message helpers.
#include "common/files/files.h"
#include "common/files/folders.h"
#include "common/halt.h"
#include "common/message_helpers.h"
#include "tests/common/folder_fixture.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// Fixture that puts a counter in place of the quit hook, so a halt leaves the test process running
// and each test can say how many quits were asked for.
class Halt : public FolderTest {
protected:
    void SetUp() override {
        FolderTest::SetUp();
        // Set after the base set-up, so nothing done there can replace it. The hook holds a
        // pointer to this fixture and must not be called once the fixture is gone.
        commonHooks().quitApplication = [this] { ++quits; };
    }
    int quits = 0;
};

TEST_F(Halt, HaltSetsTheFlagAndAsksForOneQuit) {
    EXPECT_FALSE(erProgramHalting);
    erHaltProgram();
    EXPECT_TRUE(erProgramHalting);
    EXPECT_EQ(quits, 1);
    // Clears the halting flag again, as a fresh start of the program would find it.
    restartProgramState();
    EXPECT_FALSE(erProgramHalting);
}

// A quit asked for before exec() is lost unless it is queued; a queued one is delivered as soon as
// the loop starts.
TEST_F(Halt, DefaultQuitIsQueuedSoItWorksBeforeTheLoopRuns) {
    restartProgramState();  // the program's own quit, not the fixture's counter
    erHaltProgram();  // before any event loop runs
    bool timedOut = false;
    QTimer::singleShot(5000, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    // The program's own quit ends the loop with 0, the timer with 1, so the code tells which of
    // them came first.
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(timedOut);
}

TEST_F(Halt, MessageLinesSkipEmptyLines) {
    // Each line kept gets its own line end and the empty one adds nothing, so three entries give
    // two lines of text.
    erShowMsgLinesAndHalt({"First line", "", "Third line"});
    ASSERT_EQ(testMessages().messages().size(), 1u);
    const RecordedMessage& m = testMessages().messages()[0];
    EXPECT_EQ(m.kind, MsgKind::Warning);
    EXPECT_EQ(str(m.text), "First line\nThird line\n");
    EXPECT_EQ(str(m.buttons), "OK");
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(testMessages().waitCalls().contains("busyOff"));

    // The halt above left the flag set. Cleared by hand, it shows that the beeping variant neither
    // sets it again nor adds to the one quit.
    erProgramHalting = false;
    erShowMsgLinesBeep({"Careful"});
    EXPECT_FALSE(erProgramHalting);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(str(testMessages().texts().last()), "Careful\n");
    // An empty string gets no line end, which agrees with the skipped middle line above.
    EXPECT_EQ(str(erAddCR("")), "");
    EXPECT_EQ(str(erAddCR("x")), "x\n");
}

TEST_F(Halt, HaltOnErrorShowsTheErrorWritesTheFlagAndQuits) {
    // The flag file goes into this folder, and the halt does not create the folder itself, as the
    // test without one shows.
    QDir().mkpath(paGetTempDataFilesPath());
    paHaltOnError("TcfTabFm.AppException", "Access violation");
    EXPECT_EQ(str(testMessages().texts()), "The following error just occurred:;;Caller: TcfTabFm.AppException;;"
                                           "Error: Access violation;;We are halting the program.");
    EXPECT_EQ(str(testMessages().messages()[0].caption), "Information");
    // value(0) gives an empty string on an empty list, so a missing wait call fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(str(testMessages().waitCalls().value(0)), "busyOffAll");
    EXPECT_EQ(readFile(paGetTempDataFilesPath() + "AppException.flg"), "abc\n");
    EXPECT_TRUE(erProgramHalting);
    EXPECT_EQ(quits, 1);

    // The next start keeps the flag for the start-up checks.
    writeFile(paGetTempDataFilesPath() + "Help.txt", "x");
    // The clean-up removes Help.txt but must spare the flag file, the trace of the failed run.
    EXPECT_TRUE(paCreateCleanTempPathsOnStartup());
    EXPECT_EQ(str(entries(paGetTempDataFilesPath())), "AppException.flg");
}

TEST_F(Halt, WithoutATemporaryFolderTheHaltStillHappens) {
    paHaltOnError("Caller", "Error");
    EXPECT_FALSE(exists(paGetTempDataFilesPath()));
    EXPECT_EQ(quits, 1);
}

// Three cases in sequence: the focus message is ignored, the next error halts, and a further one
// is dropped because the flag is by then set. The order matters, since the last case relies on the
// halt of the second.
TEST_F(Halt, UnhandledErrors) {
    erOnUnhandledException("Cannot focus a disabled or invisible window");
    EXPECT_TRUE(testMessages().texts().isEmpty());
    EXPECT_FALSE(erProgramHalting);
    EXPECT_EQ(quits, 0);

    erOnUnhandledException("List index out of bounds (5)");
    EXPECT_EQ(testMessages().texts().size(), 1);
    EXPECT_TRUE(testMessages().texts()[0].contains("Caller: TcfTabFm.AppException;;Error: List index out of bounds (5)"));
    EXPECT_EQ(quits, 1);

    // Already halting: nothing more.
    erOnUnhandledException("Second error");
    EXPECT_EQ(testMessages().texts().size(), 1);
    EXPECT_EQ(quits, 1);
}

// ---------------------------------------------------------------------------
// Message helpers

TEST(MessageHelpers, NoticesGoToTheMessageDialog) {
    // Requests land here instead of in the recorder, because the show service itself is replaced.
    std::vector<MessageRequest> seen;
    commonServices().messages.show = [&seen](const MessageRequest& r) {
        seen.push_back(r);
        return 1;
    };
    viInfo("Saved.");
    viInfoNoBeep("Quiet.");
    // A condition that holds shows nothing, so four calls leave three requests.
    EXPECT_TRUE(viAssert(true, "never shown"));
    EXPECT_FALSE(viAssert(false, "Shown."));
    ASSERT_EQ(seen.size(), 3u);
    // Runs parallel to the texts below; the one false belongs to viInfoNoBeep.
    const bool beeps[] = {true, false, true};
    const char* texts[] = {"Saved.", "Quiet.", "Shown."};
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].kind, MsgKind::Dialog);
        EXPECT_EQ(str(seen[i].caption), "Information");
        EXPECT_EQ(str(seen[i].text), texts[i]);
        EXPECT_EQ(str(seen[i].buttons), "&OK");
        EXPECT_EQ(seen[i].cancelButton, 0);
        EXPECT_EQ(seen[i].icon, MsgIcon::Information);
        EXPECT_EQ(seen[i].beep, beeps[i]);
    }
}

TEST(MessageHelpers, BusyAndPleaseWaitCallsReachTheWindow) {
    viBusyOn();
    viPleaseWait("Reading;Properties");
    viPleaseWaitOff();
    viBusyOff();
    viBusyOffAll();
    EXPECT_EQ(str(testMessages().waitCalls()),
              "busyOn | pleaseWait: Reading;Properties | pleaseWaitOff | busyOff | busyOffAll");
    // Without a window nothing happens.
    commonServices().messages.wait = PleaseWaitCalls{};
    // Nothing is compared here: the test passes when each helper checks for an unset call before
    // using it.
    viBusyOn();
    viPleaseWait("x");
    viPleaseWaitOff();
    viBusyOff();
    viBusyOffAll();
}

}  // namespace
