/*
 * These tests call the helpers that read, write and format the text of a control handed over as a
 * plain object pointer. The helpers choose their behaviour by the control's kind: line edits,
 * combo boxes and labels are handled, while a push button serves as the kind that is refused with
 * a message. Formatting rewrites the box and may also return the number or date it now stands for.
 * One line edit is reused through most tests, so several checks depend on the text left by the
 * call before them.
 */
#include "common/math/numeric.h"
#include "common/ui/edit_get_put.h"
#include "tests/support/recording_messages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Returns the address of the caller's own edit, so filling the box and passing it on fit in one
// expression.
QLineEdit* editWith(QLineEdit& e, const QString& text) {
    e.setText(text);
    return &e;
}

}  // namespace

TEST(EditGetPut, NumberReaders) {
    QLineEdit e;
    struct Case {
        QString text;
        double value;
    };
    for (const Case& c : {Case{"($1,234.50)", -1234.5}, Case{"12.5%", 12.5}, Case{"7 Yrs", 7}, Case{"", 0},
                          Case{"1,234,567", 1234567}, Case{"???", 0}})
        EXPECT_DOUBLE_EQ(edGetDblFromSender(editWith(e, c.text)), c.value) << c.text.toStdString();
    EXPECT_EQ(edGetIntFromSender(editWith(e, "$1,235")), 1235);
    EXPECT_EQ(edGetIntFromSender(editWith(e, "")), 0);
    QLabel label("($12)");
    EXPECT_DOUBLE_EQ(edGetDblFromSender(&label), -12);
    EXPECT_EQ(edGetStrFromSender(nullptr), "");
}

TEST(EditGetPut, TextReaderAndWriterOverTheControlKinds) {
    QLineEdit e;
    edPutStrInSender(&e, "A long text that starts at the beginning");
    // QLineEdit::setText leaves the cursor at the end, which would scroll a long text out of view;
    // the writer has to move it back to the start.
    EXPECT_EQ(e.cursorPosition(), 0);
    EXPECT_EQ(edGetStrFromSender(&e), "A long text that starts at the beginning");

    // A list that can't be typed into is written by selecting the item with the same text, here
    // index 1.
    QComboBox list;
    list.addItems({"Estimated", "Itemized"});
    edPutStrInSender(&list, "Itemized");
    EXPECT_EQ(list.currentIndex(), 1);
    EXPECT_EQ(edGetStrFromSender(&list), "Itemized");
    edPutStrInSender(&list, "Nowhere");  // no such item: the choice stays
    EXPECT_EQ(edGetStrFromSender(&list), "Itemized");

    // This box has no items, so the text can only have gone into its edit line.
    QComboBox editable;
    editable.setEditable(true);
    edPutStrInSender(&editable, "typed");
    EXPECT_EQ(edGetStrFromSender(&editable), "typed");

    QLabel label;
    edPutStrInSender(&label, "label");
    EXPECT_EQ(edGetStrFromSender(&label), "label");
    // Nothing to compare here: the call only has to return when there is no control.
    edPutStrInSender(nullptr, "nothing");

    QPushButton button("Button");
    EXPECT_EQ(edGetStrFromSender(&button), "");
    edPutStrInSender(&button, "x");
    EXPECT_EQ(button.text(), "Button");
    EXPECT_TRUE(testMessages().has("Error: edGetStrFromSender, Invalid Sender Type"));
    EXPECT_TRUE(testMessages().has("Error: edPutStrInSender, Invalid Control Type"));
}

TEST(EditGetPut, ExitRoutines) {
    // Switches dollar rounding off for the whole test, so the cents in "$1,234.56" don't depend on
    // a setting from elsewhere; the inner scope further down turns it on for its block only.
    RoundDollarsScope rounding(false);
    QLineEdit e;
    EXPECT_TRUE(edFormatSender(editWith(e, "1234.4"), edDTM0Nb));
    EXPECT_EQ(e.text(), "$1,234");
    EXPECT_FALSE(edFormatSender(editWith(e, "2/30/21"), edDate));
    EXPECT_EQ(e.text(), "???");
    EXPECT_TRUE(edFormatSender(editWith(e, "3/4/21"), edDigDate));
    EXPECT_EQ(e.text(), "03/04/2021");

    // A text that is no number shows "???", the exit says so, and the user
    // is told once (leaving "???" again says nothing more).
    double x = 99;
    for (const QString& bad : {QStringLiteral("1.2.3"), QStringLiteral("5-"),
                               QStringLiteral("Price: 455,000.75 dollars -12")}) {
        testMessages().clear();
        EXPECT_FALSE(edFormatSenderGetDbl(editWith(e, bad), edDTC2, x));
        EXPECT_EQ(e.text(), "???");
        // x starts at 99, so the first round shows that a failed read stores 0 rather than leaving
        // the old number.
        EXPECT_EQ(x, 0);
        EXPECT_TRUE(testMessages().has(QStringLiteral("\"%1\" can't be read as a number.;The value stays as it was.").arg(bad)))
            << bad.toStdString();
        testMessages().clear();
        EXPECT_FALSE(edFormatSender(&e, edcfDTM2));
        EXPECT_EQ(e.text(), "???");
        EXPECT_TRUE(testMessages().messages().empty());
    }
    int n = 5;
    EXPECT_FALSE(edFormatSenderGetInt(editWith(e, "1.2.3"), edInt, n));
    EXPECT_EQ(e.text(), "???");

    // The number returned is the one the box now shows.
    EXPECT_TRUE(edFormatSenderGetDbl(editWith(e, "1234.56"), edcfDTM2, x));
    EXPECT_EQ(e.text(), "$1,234.56");
    EXPECT_DOUBLE_EQ(x, 1234.56);
    {
        RoundDollarsScope on(true);
        // Rounding applies to the returned number as well: 1234.56 shows as "$1,235" and x becomes
        // 1235, so reading the box again gives the same value.
        EXPECT_TRUE(edFormatSenderGetDbl(editWith(e, "1234.56"), edcfDTM2, x));
        EXPECT_EQ(e.text(), "$1,235");
        EXPECT_DOUBLE_EQ(x, 1235);
        EXPECT_DOUBLE_EQ(edGetDblFromSender(&e), x);
    }
    EXPECT_TRUE(edFormatSenderGetInt(editWith(e, "7"), edYears, n));
    EXPECT_EQ(e.text(), "7 Yrs");
    EXPECT_EQ(n, 7);
    EXPECT_TRUE(edFormatSenderInt(editWith(e, "1234567"), edIntComma));
    EXPECT_EQ(e.text(), "1,234,567");
    EXPECT_TRUE(edFormatSender(editWith(e, "abc def"), edCapAllWords));
    EXPECT_EQ(e.text(), "Abc Def");

    double d = 1;
    EXPECT_TRUE(edFormatDateSenderGetDate(editWith(e, "Mar 4 2021"), d));
    EXPECT_EQ(e.text(), "Mar 4, 2021");
    // An empty box is a valid blank date: the call succeeds, stores 0 and leaves the box empty.
    EXPECT_TRUE(edFormatDateSenderGetDate(editWith(e, ""), d));
    EXPECT_EQ(d, 0);
    EXPECT_EQ(e.text(), "");
    EXPECT_FALSE(edFormatDateSender(editWith(e, "2/30/21")));
    EXPECT_EQ(e.text(), "2/30/21");
}

TEST(EditGetPut, GetAndPut) {
    QLineEdit e;
    double x = 1;
    edGetPutDTC2(edPut, &e, x);
    EXPECT_EQ(e.text(), "1 Year");
    x = 30;
    edGetPutDTC2(edPut, &e, x);
    EXPECT_EQ(e.text(), "30 Years");
    // Zero drops the digit but keeps the unit, leaving " Years" with its leading space; only
    // exactly 1 gets the singular, as above.
    x = 0;
    edGetPutDTC2(edPut, &e, x);
    EXPECT_EQ(e.text(), " Years");
    x = 6;
    edGetPutDTC2Months(edPut, &e, x);
    EXPECT_EQ(e.text(), "6 Months");
    // The assignment yields x itself, so it is zeroed and then passed by reference; the 6 can only
    // have come from "6 Months" in the box.
    edGetPutDTC2Months(edGet, &e, x = 0);
    EXPECT_EQ(x, 6);

    // The routines share one signature, so a function pointer lets a single loop run them all.
    struct Put {
        void (*routine)(TedGetPut, QObject*, double&);
        double value;
        QString shown;
    };
    // The exact halves here go to the even digit: 1234.5 shows as "1,234", 7.5 as "8%" and 7.25 as
    // "7.2%".
    for (const Put& p : {Put{edGetPutDTM0, 1234.56, "$1,235"}, Put{edGetPutDTM0, 0, "$0"},
                         Put{edGetPutDTC0, 1234.5, "1,234"}, Put{edGetPutDTC0, 0, "0"},
                         Put{edGetPutPct0, 7.5, "8%"}, Put{edGetPutPct1, 7.25, "7.2%"},
                         Put{edGetPutPct2, 0, "0.00%"}}) {
        double v = p.value;
        p.routine(edPut, &e, v);
        EXPECT_EQ(e.text(), p.shown);
        // Getting reads what is shown, not what was put: 1234.56 goes in as "$1,235" and comes
        // back as 1235. The -1 start exposes a routine that stores nothing.
        double back = -1;
        p.routine(edGet, &e, back);
        EXPECT_DOUBLE_EQ(back, edGetDblFromSender(&e));
    }

    int n = 0;
    // Unlike the money and percent routines, this one shows 0 as an empty box, and the empty box
    // reads back as 0 over the 9.
    edGetPutInt(edPut, &e, n);
    EXPECT_EQ(e.text(), "");
    n = 9;
    edGetPutInt(edGet, &e, n);
    EXPECT_EQ(n, 0);
    e.setText("abc");
    edGetPutInt(static_cast<TedGetPut>(7), &e, n);  // any other direction: nothing
    EXPECT_EQ(e.text(), "abc");

    // Not a line edit: the routine's message; a label is still written.
    QLabel label;
    x = 5;
    edGetPutDTM0(edPut, &label, x);
    EXPECT_TRUE(testMessages().has("edGetPutDTM0, Sender not TEdit"));
    EXPECT_EQ(label.text(), "$5");
    QPushButton button("B");
    // A button can't be read, so apart from the message nothing happens and n keeps the 3 assigned
    // in the call.
    edGetPutInt(edGet, &button, n = 3);
    EXPECT_TRUE(testMessages().has("edGetPutInt, Sender not TEdit"));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(button.text(), "B");
}

TEST(EditGetPut, BlankTests) {
    // Commas and periods count as blank along with spaces, so leftover punctuation doesn't pass
    // for an entry.
    QLineEdit a(" , . ");
    QLineEdit b("   ");
    QLabel c("");
    EXPECT_TRUE(edBlank(&a));
    EXPECT_FALSE(edNotBlank(&a));
    EXPECT_TRUE(edAllBlank({&a, &b, &c}));
    // With no controls there is none that holds text, so the answer is true.
    EXPECT_TRUE(edAllBlank({}));
    QLineEdit d("x");
    EXPECT_FALSE(edAllBlank({&a, &d}));

    QPushButton button;
    // For a control of the wrong kind both tests give false, so one can't be used as the negation
    // of the other.
    EXPECT_FALSE(edBlank(&button));
    EXPECT_FALSE(edNotBlank(&button));
    EXPECT_TRUE(testMessages().has("Error: edBlank, invalid control"));
    EXPECT_TRUE(testMessages().has("Error: edNotBlank, invalid control"));

    EXPECT_FALSE(edCheckNotBlank(&a, "Name"));
    EXPECT_TRUE(testMessages().has("Name can't be blank."));
    // Drops the message from the failed check, so the empty list below shows that a filled box
    // produces none.
    testMessages().clear();
    EXPECT_TRUE(edCheckNotBlank(&d, "Name"));
    EXPECT_TRUE(testMessages().texts().isEmpty());

    edMakeDummyEdit(&d);
    EXPECT_EQ(d.size(), QSize(1, 1));
}
