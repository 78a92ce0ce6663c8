/*
 * Checks the plain message helpers and the busy cursor. Messages go through the shared recorder,
 * which keeps them in call order with kind and buttons. The cursor value is held apart from the
 * platform hook, so it changes even when no hook is set.
 */
#include "common/messages.h"
#include "common/math/numeric.h"
#include "common/message_helpers.h"
#include "common/reset_list.h"
#include "common/services.h"
#include "tests/support/recording_messages.h"

#include <gtest/gtest.h>

TEST(PlainMessages, TextsAndPrefixes) {
    viErrorMsg("fmGetCtrlTextWidth, invalid Obj");
    viExceptionMsg(" ,. ");
    // Only this variant tests for blankness, and it counts commas and full stops as blank; seven
    // calls therefore leave five messages.
    viExceptionMsgIfNotBlank(" ,. ");  // blank: nothing
    viExceptionMsgIfNotBlank("CalcAO");
    viUnderConstruction("Reports");
    viStatusMsg("Opening Tables");  // never shown
    viPlainMsg("ReplacePrim, DEL in Target");
    EXPECT_EQ(testMessages().texts(),
              QStringList({"Error: fmGetCtrlTextWidth, invalid Obj", "Exception:  ,. ", "Exception: CalcAO",
                           "\"Reports\" is under construction.", "ReplacePrim, DEL in Target"}));
    for (const auto& m : testMessages().messages()) {
        EXPECT_EQ(m.kind, MsgKind::Plain);
        EXPECT_EQ(m.buttons, QStringList{"OK"});
    }
}

TEST(BusyCursor, ValueChangesWithOrWithoutHook) {
    EXPECT_EQ(crCursor(), CursorShape::Default);
    commonServices().upward.setCursor = nullptr;  // no platform cursor service
    crSetHourGlassCursor();
    EXPECT_EQ(crCursor(), CursorShape::HourGlass);

    QList<bool> handed;
    commonServices().upward.setCursor = [&](bool hourGlass) { handed << hourGlass; };
    crSetDefaultCursor();
    crSetHourGlassCursor();
    EXPECT_EQ(crCursor(), CursorShape::HourGlass);
    // One entry per change, in call order: default, then hourglass.
    EXPECT_EQ(handed, QList<bool>({false, true}));
    runAllResets();
    EXPECT_EQ(crCursor(), CursorShape::Default);
}
