/*
 * Checks the replaceable services: messages, network queries, clock and folder roots. Tests put
 * their own functions or values into shared state, and runAllResets brings the defaults back. The
 * recorder stands in for the user and lists the questions no script answered.
 */
#include "common/reset_list.h"
#include "common/services.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

TEST(Services, RecorderAnswersFromScriptAndListsUnscriptedQuestions) {
    MessageRequest q;
    q.kind = MsgKind::Dialog;
    q.caption = "Confirmation";
    q.text = "Delete it?";
    q.buttons = {"&Yes", "&No"};
    q.cancelButton = 2;
    // One scripted answer for two questions: the first call uses it up, the second falls back to
    // cancelButton, which is 2.
    testMessages().answer(1);
    EXPECT_EQ(showMessage(q), 1);
    EXPECT_EQ(showMessage(q), 2);  // unscripted: the cancel button
    ASSERT_EQ(testMessages().messages().size(), 2u);
    EXPECT_EQ(testMessages().unscripted(), QStringList{"Delete it?"});

    MessageRequest plain;
    plain.text = "Error: x";
    EXPECT_EQ(showMessage(plain), 1);
    EXPECT_TRUE(testMessages().has("Error: x"));
    // Still one: a plain message is answered with 1 and is not listed as an open question.
    EXPECT_EQ(testMessages().unscripted().size(), 1);
}

TEST(Services, DefaultsAreSafeAndResettable) {
    EXPECT_TRUE(ntIsUNCPath("\\\\server\\share"));
    // One leading backslash is not enough for a network path.
    EXPECT_FALSE(ntIsUNCPath("\\server"));
    EXPECT_EQ(ntGetDbLocationStr(), "on this Computer");
    commonServices().upward.ntGetDbLocationStr = [] { return QString("on the Network"); };
    EXPECT_EQ(ntGetDbLocationStr(), "on the Network");
    runAllResets();
    EXPECT_EQ(ntGetDbLocationStr(), "on this Computer");
}

TEST(Services, ClockCanBeFixed) {
    const QDateTime t(QDate(2021, 3, 10), QTime(15, 5, 0));
    setFixedClock(t);
    EXPECT_EQ(clockNow(), t);
    runAllResets();
    EXPECT_NE(clockNow(), t);
}

TEST(Services, FolderRootsLieUnderTheTestHome) {
    EXPECT_EQ(folderRoots().documents, QDir::cleanPath(testHome() + "/Documents"));
    setFolderRoots({"/tmp/x", "/tmp/y"});
    EXPECT_EQ(folderRoots().documents, "/tmp/x");
}
