/*
 * These tests drive the modal form that tdPickDate opens and check both what it shows and the date
 * it hands back. Each test registers a callback with whenModalOfClass before calling tdPickDate,
 * because the form has to be worked while that call is still running. The callback copies texts
 * and dates into locals, and most checks on them follow once the call has returned. The date
 * argument is both the starting value and the result.
 */
#include "common/time/dates.h"
#include "common/services.h"
#include "common/ui/date_picker.h"
#include "tests/common/ui/input_events.h"
#include "tests/common/ui/modal_helpers.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class DatePicker : public testing::Test {
protected:
    // Pins the clock to Mar 4, 2021, 15:05, so the "today" label and the day preselected for a
    // blank date are the same on every run.
    void SetUp() override { setFixedClock(QDateTime(QDate(2021, 3, 4), QTime(15, 5))); }
};

// Types the text into the date box as the user would.
void typeDate(TPopDateFm* fm, const QString& text) {
    fm->DateEdit->setFocus();
    // ASSERT leaves only this helper on failure; the calling callback carries on and still clicks
    // its button.
    ASSERT_TRUE(waitUntil([fm] { return fm->DateEdit->hasFocus(); }));
    // With everything selected, the first key replaces the old text instead of adding to it.
    fm->DateEdit->selectAll();
    typeText(fm->DateEdit, text);
}

}  // namespace

TEST_F(DatePicker, BlankDateShowsTodayAndStaysBlank) {
    // 0 is the blank date, as the last check confirms: the calendar marks today, yet accepting the
    // empty box must not turn that into a chosen date.
    double date = 0;
    QDate calendar;
    QString box, today;
    whenModalOfClass<TPopDateFm>([&](TPopDateFm* fm) {
        EXPECT_EQ(fm->windowTitle(), "Select Date");
        EXPECT_TRUE(fm->OkBtn->isDefault());
        calendar = fm->Calendar->selectedDate();
        box = fm->DateEdit->text();
        today = fm->TodayLbl->text();
        fm->OkBtn->click();
    });
    ASSERT_TRUE(tdPickDate(date));
    EXPECT_EQ(calendar, QDate(2021, 3, 4));
    EXPECT_TRUE(box.isEmpty());
    EXPECT_EQ(today, "Today is Mar 4, 2021");
    EXPECT_TRUE(tdDateIsBlank(date));
}

TEST_F(DatePicker, ImpossibleDateKeepsItOpenThenTheCorrectedOneIsTaken) {
    double date = 0;
    bool openAfterBadDate = false;
    QString badText, goodText;
    QDate calendar;
    whenModalOfClass<TPopDateFm>([&](TPopDateFm* fm) {
        typeDate(fm, "2/30/21");
        fm->OkBtn->click();
        // February 30 doesn't exist, so the first OK must leave the form open with the text
        // untouched, ready for a second try in this same callback.
        openAfterBadDate = fm->isVisible();
        badText = fm->DateEdit->text();
        typeDate(fm, "3/1/21");
        fm->OkBtn->click();
        // Read after the accepted click, which rewrites "3/1/21" as "Mar 1, 2021" and moves the
        // calendar to that day.
        goodText = fm->DateEdit->text();
        calendar = fm->Calendar->selectedDate();
    });
    ASSERT_TRUE(tdPickDate(date));
    EXPECT_TRUE(openAfterBadDate);
    EXPECT_EQ(badText, "2/30/21");
    EXPECT_EQ(goodText, "Mar 1, 2021");
    EXPECT_EQ(calendar, QDate(2021, 3, 1));
    EXPECT_EQ(date, tdEncodeSerial(QDate(2021, 3, 1)));
}

TEST_F(DatePicker, DayClickedReplacesTheTypedText) {
    double date = tdEncodeSerial(QDate(2020, 7, 4));
    QDate shownFirst;
    QString firstText, afterClick;
    whenModalOfClass<TPopDateFm>([&](TPopDateFm* fm) {
        shownFirst = fm->Calendar->selectedDate();
        firstText = fm->DateEdit->text();
        typeDate(fm, "Mar 9");
        // Moving the focus first means the typed "Mar 9" has already been left behind when the day
        // changes, so the later choice, March 15, has to win.
        fm->Calendar->setFocus();  // leaving the box
        fm->Calendar->setSelectedDate(QDate(2021, 3, 15));
        afterClick = fm->DateEdit->text();
        fm->OkBtn->click();
    });
    ASSERT_TRUE(tdPickDate(date));
    EXPECT_EQ(shownFirst, QDate(2020, 7, 4));
    EXPECT_EQ(firstText, "Jul 4, 2020");
    EXPECT_EQ(afterClick, "Mar 15, 2021");
    EXPECT_EQ(date, tdEncodeSerial(QDate(2021, 3, 15)));
}

TEST_F(DatePicker, CancelKeepsTheDate) {
    double date = tdEncodeSerial(QDate(2020, 7, 4));
    whenModalOfClass<TPopDateFm>([&](TPopDateFm* fm) {
        // Changes the form's date first; otherwise an unchanged result would prove nothing about
        // Cancel.
        fm->Calendar->setSelectedDate(QDate(2021, 1, 1));
        fm->CancelBtn->click();
    });
    EXPECT_FALSE(tdPickDate(date));
    EXPECT_EQ(date, tdEncodeSerial(QDate(2020, 7, 4)));
}

TEST_F(DatePicker, TypingCapitalisesTheMonth) {
    double date = 0;
    QString typed;
    whenModalOfClass<TPopDateFm>([&](TPopDateFm* fm) {
        typeDate(fm, "mar 4 21");
        // Read before OK is clicked, so the capital M comes from the typing itself and not from
        // the formatting on acceptance.
        typed = fm->DateEdit->text();
        fm->OkBtn->click();
    });
    ASSERT_TRUE(tdPickDate(date));
    EXPECT_EQ(typed, "Mar 4 21");
    EXPECT_EQ(date, tdEncodeSerial(QDate(2021, 3, 4)));
}
