/*
 * Scripts the user's answers and reads back what the question and notice helpers would have shown.
 * A test queues button numbers with testMessages(), calls a helper, then compares its result and
 * the recorded caption, text, buttons and icon. Button numbers count from 1, and each box shown
 * uses the next queued answer. Recorded messages pile up until clear(), so tests that count them
 * clear between their parts.
 */
#include "common/forms/message_questions.h"
#include "common/message_helpers.h"
#include "tests/support/recording_messages.h"

#include <gtest/gtest.h>

namespace {

// Needs at least one recorded message, since back() on an empty container is undefined.
const RecordedMessage& last() { return testMessages().messages().back(); }

}  // namespace

TEST(MessageQuestions, YesNoAsksWithOneQuestionMarkAndEscapeIsNo) {
    testMessages().answer(1);
    EXPECT_TRUE(viYesNo("Delete it??"));
    const RecordedMessage& q = last();
    EXPECT_EQ(q.kind, MsgKind::Dialog);
    EXPECT_EQ(q.caption, "Confirmation");
    EXPECT_EQ(q.text, "Delete it?");
    EXPECT_EQ(q.buttons, (QStringList{"&Yes", "&No"}));
    EXPECT_EQ(q.cancelButton, 2);
    EXPECT_EQ(q.icon, MsgIcon::Confirmation);
    // Unscripted, the recorder answers the cancel button: No.
    EXPECT_FALSE(viYesNo("Go on"));
    EXPECT_EQ(last().text, "Go on?");
    EXPECT_FALSE(viYesNoNoBeep("Quiet"));
    EXPECT_EQ(last().text, "Quiet?");
    // Only the run at the end shrinks to one mark; the inner "?" stays.
    EXPECT_EQ(viAddQuestionMark("a?b???"), "a?b?");
}

TEST(MessageQuestions, AskDeleteHasNoEscapeAnswer) {
    testMessages().answer(1);
    EXPECT_TRUE(viAskDelete("Smith"));
    EXPECT_EQ(last().caption, "Dudare Delete");
    EXPECT_EQ(last().text, "Delete Smith?");
    EXPECT_EQ(last().buttons, (QStringList{"&Yes", "&No"}));
    // Buttons count from 1, so 0 names none of them; viYesNo passes 2, its &No.
    EXPECT_EQ(last().cancelButton, 0);
}

TEST(MessageQuestions, AskDeleteTwiceAsksTheSecondQuestionOnlyAfterYes) {
    testMessages().answer(2);
    EXPECT_FALSE(viAskDeleteTwice("Smith"));
    // The first No settles it: no second box appears.
    EXPECT_EQ(testMessages().messages().size(), 1u);

    testMessages().clear();
    testMessages().answers({1, 1});
    EXPECT_TRUE(viAskDeleteTwice("Smith"));
    ASSERT_EQ(testMessages().messages().size(), 2u);
    EXPECT_EQ(last().caption, "Confirmation");
    // The semicolon is recorded as it was passed, not turned into a line break.
    EXPECT_EQ(last().text, "Are you sure you want to delete;Smith?");

    testMessages().clear();
    testMessages().answers({1, 2});
    EXPECT_FALSE(viAskDeleteTwice("Smith"));
}

TEST(MessageQuestions, AskSaveChanges) {
    // Unchanged data gives 2, the same result as Discard, without asking.
    EXPECT_EQ(fmAskSaveChanges(false), 2);
    EXPECT_TRUE(testMessages().messages().empty());

    testMessages().answer(1);
    EXPECT_EQ(fmAskSaveChanges(true), 1);
    EXPECT_EQ(last().caption, "Data Changed");
    EXPECT_EQ(last().text, "You clicked the \"Cancel\" button,;but you changed the data on this form.");
    EXPECT_EQ(last().buttons, (QStringList{"&Save the changes", "&Discard the changes"}));
    EXPECT_EQ(last().cancelButton, 2);
    testMessages().answer(2);
    EXPECT_EQ(fmAskSaveChanges(true), 2);
    // The queued 2 is used up, so the recorder picks cancel button 2: escaping discards the
    // changes.
    EXPECT_EQ(fmAskSaveChanges(true), 2);  // Escape
}

TEST(MessageQuestions, DialogMacPassesEverythingOnAndAnswersFromOne) {
    testMessages().answer(3);
    EXPECT_EQ(DialogMac("Pick", "Which one?", mtWarning, {"&A", "&B", "&C"}, 1, viNotBeep), 3);
    EXPECT_EQ(last().caption, "Pick");
    EXPECT_EQ(last().icon, MsgIcon::Warning);
    EXPECT_EQ(last().cancelButton, 1);
    testMessages().answer(2);
    EXPECT_EQ(DialogMacSL("Pick", "x", mtCustom, StringList{"one", "two"}, 0, viBeep), 2);
    EXPECT_EQ(last().icon, MsgIcon::Custom);
    EXPECT_EQ(last().buttons, (QStringList{"one", "two"}));
    testMessages().answer(1);
    EXPECT_EQ(viAskDlg("Ask", "Sure?", {"&Yes", "&No"}, 2, viBeep), 1);
    EXPECT_EQ(last().icon, MsgIcon::Confirmation);
    testMessages().answer(1);
    // Here the caller's type sets the icon, while viAskDlg takes no type and shows Confirmation.
    EXPECT_EQ(viMsgDlg("Note", "Done", {"&OK"}, 0, viNotBeep, mtError), 1);
    EXPECT_EQ(last().icon, MsgIcon::Error);
}

TEST(MessageQuestions, MoreThanSevenCaptionsShowTheErrorAndSevenButtons) {
    QStringList eight;
    for (int i = 1; i <= 8; ++i)
        eight << QString("B%1").arg(i);
    // The error box comes first and takes this answer; without it the 7 meant for the question
    // would go to the wrong box.
    testMessages().answer(1);  // the error box
    testMessages().answer(7);
    EXPECT_EQ(DialogMac("Many", "Pick", mtInformation, eight, 0, viNotBeep), 7);
    ASSERT_EQ(testMessages().messages().size(), 2u);
    EXPECT_EQ(testMessages().messages()[0].text, "Error: DialogMac, ButtonCount of 8 has exceeded 7");
    // B1 to B7 remain and B8 is dropped.
    EXPECT_EQ(last().buttons, eight.mid(0, 7));
}

TEST(MessageQuestions, NoCaptionsGiveOneOkButton) {
    // Even with no captions and cancel button 0, the box can be closed and returns 1.
    EXPECT_EQ(DialogMac("Empty", "Nothing to press", mtInformation, {}, 0, viNotBeep), 1);
    EXPECT_EQ(last().buttons, QStringList{"&OK"});
}

TEST(MessageQuestions, InformationNoticesAndJoinedErrors) {
    viInfo("Saved");
    EXPECT_EQ(last().caption, "Information");
    EXPECT_EQ(last().buttons, QStringList{"&OK"});
    EXPECT_EQ(last().icon, MsgIcon::Information);
    // The condition itself is returned, and the text appears only when it is false.
    EXPECT_TRUE(viAssert(true, "never shown"));
    EXPECT_FALSE(testMessages().has("never shown"));
    EXPECT_FALSE(viAssert(false, "shown"));
    EXPECT_EQ(last().caption, "Information");
    EXPECT_EQ(last().text, "shown");

    testMessages().clear();
    // Spaces, commas and full stops alone count as blank.
    viInfoIfNotBlank(" ,. ");
    EXPECT_TRUE(testMessages().messages().empty());
    viInfoIfNotBlank("x");
    EXPECT_EQ(last().text, "x");

    viErrorSL({"first", " ", "", "second;third"});
    EXPECT_EQ(last().kind, MsgKind::Plain);
    // The blank and empty parts are dropped before joining with semicolons; a semicolon inside a
    // part is kept.
    EXPECT_EQ(last().text, "Error: first;second;third");
}
