/*
 * Checks dates and times held as one double: the whole part counts days from 30 December 1899 and
 * the fraction is the time of day. The tests go from encoding and decoding through arithmetic and
 * display to reading typed and stored texts, and then compare many of these functions with a
 * reference table. Tests that need a current date use the Dates fixture, which fixes the clock.
 * Some functions report bad input through testMessages(), while others return an error flag or an
 * empty text, so many tests also check that no message was sent.
 */
#include "common/services.h"
#include "common/time/dates.h"
#include "tests/common/reference_csv.h"
#include "tests/support/recording_messages.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();

// Expected values built with these two helpers come from the same library that is tested. The
// plain day numbers in the first tests and the reference table are what tie them to fixed values.
double dayOf(int y, int m, int d) { return tdEncodeSerial(QDate(y, m, d)); }
double at(int h, int m, int s = 0) { return tdTimeFraction(QTime(h, m, s)); }

// "This year" and "this month" are those of 10 March 2021, 3:05 PM.
class Dates : public testing::Test {
protected:
    // The clock is set before each test of this fixture, so a test may change it without affecting
    // the next one here.
    void SetUp() override { setFixedClock(QDateTime(QDate(2021, 3, 10), QTime(15, 5, 0))); }
};

}  // namespace

// ---------------------------------------------------------------------------
// Day numbers

TEST(DatesSerial, DayNumbersFromTheEndOf1899) {
    EXPECT_EQ(dayOf(1899, 12, 30), 0);
    // 31 December is 1 and 1 January is 2. Adding 31 days for January and 28 for February gives
    // 61.
    EXPECT_EQ(dayOf(1900, 3, 1), 61);  // no 29 February 1900
    EXPECT_EQ(tdEncodeDateSafe(1900, 2, 29), tdInvalidDate);
    EXPECT_EQ(tdEncodeDateSafe(2021, 3, 4), 44259);
    EXPECT_EQ(tdEncodeDateSafe(21, 3, 4), 44259);  // two-digit year made full
    // Before the epoch the fraction still counts the time forward: 29 Dec 1899, 6:00.
    EXPECT_EQ(tdEncodeSerial(QDate(1899, 12, 29), QTime(6, 0)), -1.25);
    QDate date;
    QTime time;
    // The whole part is cut towards zero and the size of the fraction is the time. Rounding down
    // instead would give day -2 and 18:00.
    ASSERT_TRUE(tdDecodeSerial(-1.25, date, time));
    EXPECT_EQ(date, QDate(1899, 12, 29));
    EXPECT_EQ(time, QTime(6, 0));
    // A fraction a hair below midnight rounds into the next day.
    ASSERT_TRUE(tdDecodeSerial(44259.9999999999, date, time));
    // The missing 0.0000000001 day is about 9 microseconds, far less than half a millisecond, so
    // the time rounds up to midnight and the date must move with it.
    EXPECT_EQ(date, QDate(2021, 3, 5));
    EXPECT_EQ(time, QTime(0, 0));
}

TEST(DatesSerial, ImpossiblePartsGiveTheInvalidDate) {
    struct Case {
        int y, m, d;
    };
    for (const Case c : {Case{2021, 2, 29}, Case{2021, 2, 30}, Case{2021, 13, 1}, Case{2021, 0, 1}, Case{2021, 4, 31},
                         Case{2021, 1, 0}, Case{10000, 1, 1}, Case{-5, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        // The literal -2 pins the value behind tdInvalidDate, which callers may meet as a plain
        // number.
        EXPECT_EQ(tdEncodeDateSafe(c.y, c.m, c.d), -2);
    }
    EXPECT_EQ(tdEncodeDateSafe(2020, 2, 29), dayOf(2020, 2, 29));
}

TEST(DatesSerial, YmdOfNumbersThatAreNoDate) {
    int y = 1, m = 1, d = 1;
    tdDateToYMD(44259.75, y, m, d);
    // Packing the parts into one number compares them together: 2021 * 10000 + 3 * 100 + 4 is
    // 20210304. The time of day, 0.75, has no effect.
    EXPECT_EQ(y * 10000 + m * 100 + d, 20210304);
    EXPECT_TRUE(testMessages().texts().isEmpty());
    for (const double bad : {1e12, -1e12, nan_, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        // Cleared on each pass, so the list below holds just the message of this value.
        testMessages().clear();
        // The parts start at 7 to show that zeros are really written when the number is no date.
        y = m = d = 7;
        tdDateToYMD(bad, y, m, d);
        EXPECT_EQ(y, 0);
        EXPECT_EQ(m, 0);
        EXPECT_EQ(d, 0);
        EXPECT_EQ(testMessages().texts(), QStringList{"tdDateToYMD: Exception"});
    }
}

// ---------------------------------------------------------------------------
// Tests and arithmetic

TEST(DatesTests, BlankInvalidAndEmpty) {
    // Blank means a whole part of 0 or -1, or not a number: -1.5 is cut to -1 and is blank. -2 is
    // not blank, because it marks an invalid date.
    for (const double d : {0.0, 0.75, -0.5, -1.0, -1.5, nan_})
        EXPECT_TRUE(tdDateIsBlank(d) && tdDateIsBlankPrim(d)) << d;
    for (const double d : {1.0, -2.0, 44259.0})
        EXPECT_FALSE(tdDateIsBlank(d)) << d;
    EXPECT_TRUE(tdDateIsInvalid(-2));
    EXPECT_TRUE(tdDateIsInvalid(-2.5));
    EXPECT_FALSE(tdDateIsInvalid(-1));
    // The limit is 35: day numbers below it count as empty, 35 itself does not.
    EXPECT_TRUE(tdDateIsEmpty(34.99));
    EXPECT_FALSE(tdDateIsEmpty(35));
    // The limit 0.000002 is included. It lies above 0.000001, which tdStrToTime returns for a
    // blank text, so such a time counts as empty.
    EXPECT_TRUE(tdTimeIsEmpty(0.000002));
    EXPECT_TRUE(tdTimeIsEmpty(0.000001));
    EXPECT_FALSE(tdTimeIsEmpty(0.0000021));
    // Whole parts are compared, not the distance: these two are 0.98 apart on one day, the next
    // two just 0.02 apart but on different days.
    EXPECT_TRUE(tdSameDay(44259.01, 44259.99));
    EXPECT_FALSE(tdSameDay(44259.99, 44260.01));
    EXPECT_TRUE(tdInRange(5, 5, 6));
    EXPECT_TRUE(tdInRange(6, 5, 6));
    EXPECT_FALSE(tdInRange(6.01, 5, 6));
}

TEST(DatesTests, MonthsAndYearsBetween) {
    const double a = dayOf(2021, 3, 4);
    // 400 days are one year of 365, counted as 12 months, and 35 days more. Those are divided by
    // 30.5, giving 13.1475 months.
    EXPECT_NEAR(tdMonthsBetween(a, a + 400), 12 + 35 / 30.5, 1e-12);
    EXPECT_NEAR(tdMonthsBetween(a + 400, a), 13.1475, 0.0001);  // either order
    EXPECT_EQ(tdMonthsBetween(a, a), 0);
    EXPECT_EQ(tdMonthsBetween(a, a + 365), 12);
    EXPECT_NEAR(tdMonthsBetween(a, a + 61), 2, 1e-12);
    EXPECT_NEAR(tdYearsBetween(a, a + 400), (12 + 35 / 30.5) / 12, 1e-12);
}

TEST(DatesTests, FullYearWindow) {
    // Years 0 to 78 belong to the 2000s and 79 to 99 to the 1900s. Values outside 0 to 99 stay as
    // they are. The rows sit on both sides of each edge, and both functions must agree.
    const std::pair<int, int> cases[] = {{0, 2000},  {21, 2021}, {78, 2078}, {79, 1979},
                                         {99, 1999}, {100, 100}, {-1, -1},   {2021, 2021}};
    for (const auto& [year, full] : cases) {
        EXPECT_EQ(tdFullYear(year), full) << year;
        EXPECT_EQ(tdFullYear2(year), full) << year;
    }
}

// ---------------------------------------------------------------------------
// Current date and time

TEST_F(Dates, TodayAndNowComeFromTheClock) {
    EXPECT_EQ(tdGetToday(), dayOf(2021, 3, 10));
    EXPECT_EQ(tdGetTime(), at(15, 5));
    EXPECT_EQ(tdGetNow(), dayOf(2021, 3, 10) + at(15, 5));
    EXPECT_EQ(tdTodayStr(), "Mar 10, 21");
    EXPECT_EQ(tdNowTimeStr(), "3:05p");
    // The hours 0 and 12 both show as 12, so only the letter tells midnight from noon.
    const std::pair<QTime, const char*> clocks[] = {
        {QTime(0, 5), "12:05a"}, {QTime(12, 0), "12:00p"}, {QTime(9, 30), "9:30a"}, {QTime(23, 59), "11:59p"}};
    for (const auto& [time, text] : clocks) {
        setFixedClock(QDateTime(QDate(2021, 3, 10), time));
        EXPECT_EQ(tdNowTimeStr(), text);
    }
}

// ---------------------------------------------------------------------------
// Texts

TEST(DatesTexts, BlankAndInvalidDatesShowNothing) {
    // tdDateToStrLong treats -1 as blank. The three functions in the next loop are checked without
    // it, because the short picture shows -1 as a real day.
    for (const double d : {0.0, -1.0, -2.0, nan_})
        EXPECT_EQ(tdDateToStrLong(d), "") << d;
    for (const double d : {0.0, -2.0, nan_}) {
        EXPECT_EQ(tdDateToStrShort(d), "") << d;
        EXPECT_EQ(tdDateToStrMMDDYY(d), "") << d;
        EXPECT_EQ(tdDigDateFullYear(d), "") << d;
    }
    // Only exactly 0 is blank for the short pictures.
    EXPECT_EQ(tdDateToStrShort(-1), "12/29/99");
    EXPECT_EQ(tdDateToStrShort(0.5), "12/30/99");
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST(DatesTexts, NumbersThatAreNoDate) {
    EXPECT_EQ(tdDigDateFullYear(1e12), "");
    EXPECT_EQ(testMessages().texts(), QStringList{"Exception: tdDigDateFullYear, Date = 1,000,000,000,000"});
    testMessages().clear();
    // Three million days are more than 8,200 years, so this falls long before year 1 and is
    // refused like a number that is too large.
    EXPECT_EQ(tdDigDateFullYear(-3e6), "");
    EXPECT_EQ(testMessages().texts(), QStringList{"Exception: tdDigDateFullYear, Date = -3,000,000"});
    testMessages().clear();
    // These functions give an empty text without a message, unlike tdDigDateFullYear above.
    for (const double d : {1e12, std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(tdDateToStrLong(d), "");
        EXPECT_EQ(tdDateToStrShort(d), "");
        EXPECT_EQ(tdDateTimeToFileStamp(d), "");
        EXPECT_EQ(tdDateToISOStr(d), "");
        EXPECT_EQ(tdTimeToStr(d), "");
    }
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST(DatesTexts, TimesAndDateTimes) {
    EXPECT_EQ(tdTimeToStr(0), "");  // midnight shows nothing
    EXPECT_EQ(tdTimeToStr(0.000002), "");
    EXPECT_EQ(tdTimeToStr(0.5), "12:00 PM");
    EXPECT_EQ(tdTimeToStr(at(15, 5)), "3:05 PM");
    EXPECT_EQ(tdTimeToStr(at(0, 30)), "12:30 AM");
    EXPECT_EQ(tdTimeToStr(44259 + at(9, 7)), "9:07 AM");
    // A whole day number has midnight as its time, so it shows no time either.
    EXPECT_EQ(tdTimeToStr(44259), "");
    EXPECT_EQ(tdDateTimeToStr(44259 + at(15, 5)), "Mar 4, 2021  3:05 PM");
    EXPECT_EQ(tdDateTimeToFileStamp(dayOf(2021, 3, 4) + at(14, 5, 9)), "2021-03-04_14-05-09");
    // A time late in the day does not round the date up to the next day.
    EXPECT_EQ(tdDateToISOStr(dayOf(2021, 3, 4) + 0.99), "2021-03-04");
    // Fractions are rounded to the millisecond, never truncated: every minute shows itself.
    for (int minute = 1; minute < 24 * 60; ++minute) {
        // The expected time is built from whole seconds, so it does not pass through a fraction.
        // The loop starts at 1 because minute 0 is midnight, which shows nothing.
        const QTime t = QTime(0, 0).addSecs(minute * 60);
        ASSERT_EQ(tdTimeToStr(minute / 1440.0), QLocale().toString(t, "h:mm AP")) << minute;
    }
}

TEST(DatesTexts, EverySecondOfADaySurvivesTheFileStamp) {
    const double day = dayOf(2021, 3, 4);
    for (int second = 0; second < 86400; ++second) {
        // Second 50709, for example, gives 14 hours, 5 minutes and 9 seconds. Whole-number
        // arithmetic keeps the expected texts free of rounding.
        const int h = second / 3600, m = second / 60 % 60, s = second % 60;
        char stamp[32], stored[32];
        std::snprintf(stamp, sizeof stamp, "2021-03-04_%02d-%02d-%02d", h, m, s);
        std::snprintf(stored, sizeof stored, "2021-03-04 %02d:%02d:%02d", h, m, s);
        ASSERT_EQ(tdDateTimeToFileStamp(day + second / 86400.0), QLatin1String(stamp)) << second;
        // The comparison is exact: the value read from the stored text must equal the day plus the
        // fraction to the last bit.
        ASSERT_EQ(tdSQLStrToDateTime(QLatin1String(stored)), day + at(h, m, s)) << second;
    }
}

// ---------------------------------------------------------------------------
// Reading dates

TEST_F(Dates, ReadsTheShapesUsersType) {
    struct Case {
        const char* text;
        QDate date;
    };
    // Missing parts come from the fixed clock: "3/4" takes its year, "5" its year and month. A
    // month name alone means day 1. Two-digit years follow the window of tdFullYear, so 78 is 2078
    // and 79 is 1979.
    const Case cases[] = {
        {"3/4/21", {2021, 3, 4}},      {"3/4", {2021, 3, 4}},  // this year
        {"5", {2021, 3, 5}},                                   // this month
        {"20210304", {2021, 3, 4}},    {"Mar 4 2021", {2021, 3, 4}},
        {"mar 4, 2021", {2021, 3, 4}}, {"March 4 2021", {2021, 3, 4}},
        {"Mar", {2021, 3, 1}},         {"Dec 25", {2021, 12, 25}},
        {"4 Mar 2021", {2021, 3, 4}},  // the first number is the day
        {"3-4-2021", {2021, 3, 4}},    {"03.04.21", {2021, 3, 4}},
        {"2/29/00", {2000, 2, 29}},    {"12/31/78", {2078, 12, 31}},
        {"1/1/79", {1979, 1, 1}},      {"Thursday, March 4, 2021", {2021, 3, 4}},  // the locale's long format
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The flag starts as true to show that a successful read clears it.
        bool error = true;
        EXPECT_EQ(tdStrToDateErr(c.text, error), tdEncodeSerial(c.date));
        EXPECT_FALSE(error);
        EXPECT_EQ(tdStrToDate(c.text), tdEncodeSerial(c.date));
    }
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST_F(Dates, BlankTextsAndUnreadableDates) {
    // Texts made up of zeros, spaces and punctuation mean no date. They give 0 and are not an
    // error.
    for (const char* blank : {"", "0", "000", "0.0", " ", ".,", "0 0"}) {
        bool error = true;
        EXPECT_EQ(tdStrToDateErr(blank, error), 0) << blank;
        EXPECT_FALSE(error) << blank;
    }
    // Parts that form no date, and texts that nothing reads, set the flag.
    for (const char* bad : {"2/30/21", "Feb 30 2021", "Mar 0 2021", "13/4/21", "20211340", "3/45/21", "xyz", "Mar 45",
                            "3/4/3001", "Smarch 4 2021"}) {
        bool error = false;
        // 0 is also the result for a blank text, so the flag alone tells an unreadable date from a
        // missing one. Parts are not swapped to make them fit: "13/4/21" is an error, not 13
        // April.
        EXPECT_EQ(tdStrToDateErr(bad, error), 0) << bad;
        EXPECT_TRUE(error) << bad;
    }
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST(DatesReading, MonthNames) {
    EXPECT_EQ(tdMonthNameToNum("Mar"), 3);
    EXPECT_EQ(tdMonthNameToNum("march"), 3);
    EXPECT_EQ(tdMonthNameToNum("DECEMBER"), 12);
    EXPECT_EQ(tdMonthNameToNum(" Jan "), 1);
    // Two letters are too few, since "Ma" could begin March or May. An unknown name gives -2, not
    // 0.
    EXPECT_EQ(tdMonthNameToNum("Ma"), -2);
    EXPECT_EQ(tdMonthNameToNum("Xyz"), -2);
    EXPECT_EQ(tdParseYYYYMMDD("20210304"), "03/04/2021");
}

// ---------------------------------------------------------------------------
// Reading times

TEST(DatesReading, TimesWithAndWithoutAmPm) {
    struct Case {
        const char* text;
        double time;
    };
    // With AM or PM, hour 12 is the start of its half day: 12:30 AM is 0:30 and 12:00 PM is 0.5.
    // Hour 0 is also accepted with AM. Quotation marks around the text are ignored.
    const Case cases[] = {
        {"3:05 pm", at(15, 5)},
        {"3:05a", at(3, 5)},
        {"3:05 PM", at(15, 5)},
        {"12:00 PM", 0.5},
        {"12:30 AM", at(0, 30)},
        {"0:00 AM", 0},
        {"00:00:00 AM", 0},
        {"\"3:05 PM\"", at(15, 5)},
        {"3:05:30 PM", at(15, 5, 30)},
        // Without AM or PM: the 24-hour clock.
        {"15:05", at(15, 5)},
        {"3:05", at(3, 5)},
        {"0:30", at(0, 30)},
        {"23:59:59", at(23, 59, 59)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tdStrToTime(c.text), c.time) << c.text;
    // A blank text gives 0.000001 rather than 0, which keeps it apart from a midnight that was
    // typed in.
    EXPECT_EQ(tdStrToTime(""), 0.000001);
    EXPECT_EQ(tdStrToTime("  "), 0.000001);
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST(DatesReading, UnreadableTimesAreReported) {
    // Minutes need two digits and hour 13 cannot take PM. The result 0 is also midnight, so the
    // message is what shows the failure.
    for (const char* bad : {"25:00", "3:5", "abc", "13:05 PM", "3:75 pm", "15:05:61"}) {
        testMessages().clear();
        EXPECT_EQ(tdStrToTime(bad), 0) << bad;
        EXPECT_EQ(testMessages().texts(), QStringList{QStringLiteral("Error: tdStrToTime, St = ") + bad});
    }
}

TEST(DatesReading, HHMMOnTheTwentyFourHourClock) {
    const std::pair<const char*, double> cases[] = {
        {"1430", at(14, 30)}, {"1200", 0.5},        {"0930", at(9, 30)},    {"0000", 0},
        {"0030", at(0, 30)},  {"2359", at(23, 59)}, {"'1430'", at(14, 30)}, {"\"0705\"", at(7, 5)},
    };
    for (const auto& [text, time] : cases)
        EXPECT_EQ(tdHHMMToTime(text), time) << text;
    EXPECT_TRUE(testMessages().texts().isEmpty());
    EXPECT_EQ(tdHHMMToTime("2460"), 0);
    // The message shows the route: tdHHMMToTime builds a 12-hour text and passes it to
    // tdStrToTime, which refuses minute 60 and reports it under its own name.
    EXPECT_EQ(testMessages().texts(), QStringList{"Error: tdStrToTime, St = 12:60 PM"});
}

TEST(DatesReading, StoredDateTimes) {
    bool error = true;
    EXPECT_EQ(tdSQLStrToDateTime("2021-03-04 14:05:09", error), dayOf(2021, 3, 4) + at(14, 5, 9));
    EXPECT_FALSE(error);
    EXPECT_EQ(tdSQLStrToDateTime("2021-03-04 14:05", error), dayOf(2021, 3, 4) + at(14, 5));
    EXPECT_FALSE(error);
    EXPECT_EQ(tdSQLStrToDateTime("2021-03-04", error), dayOf(2021, 3, 4));  // midnight
    EXPECT_FALSE(error);
    // On a day before the epoch the fraction is taken away from the negative day number, so the
    // expected value comes from tdEncodeSerial instead of a sum.
    EXPECT_EQ(tdSQLStrToDateTime("1850-06-01 06:00:00", error), tdEncodeSerial(QDate(1850, 6, 1), QTime(6, 0)));
    EXPECT_FALSE(error);
    EXPECT_EQ(tdSQLStrToDateTime("", error), 0);
    EXPECT_FALSE(error);
    // A date needs all three parts in digits. A time may be absent or lack its seconds, but an
    // hour alone is refused.
    for (const char* bad : {"x", "2021-13-40 25:99", "2021-02-29 10:00", "2021-03-04 25:00", "2021-03-04 10",
                            "2021-03-04 10:00:75", "2021-03", "20x1-03-04"}) {
        error = false;
        EXPECT_EQ(tdSQLStrToDateTime(bad, error), 0) << bad;
        EXPECT_TRUE(error) << bad;
    }
    // Bad stored texts set the flag and send no message, unlike tdStrToTime.
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

// ---------------------------------------------------------------------------
// The reference table: dates and day numbers computed without QDate.

TEST(DatesReference, EveryRowOfTheTable) {
    const auto rows = readReferenceCsv(QStringLiteral("dates_reference.csv"));
    // Without this check an empty table would let the test pass with nothing compared.
    ASSERT_GT(rows.size(), 20u);
    for (const CsvRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "line " << row.line << ": " << row["iso"].toStdString() << " "
                                        << row["time"].toStdString());
        const QStringList ymd = row["iso"].split(u'-');
        const int y = ymd[0].toInt(), m = ymd[1].toInt(), d = ymd[2].toInt();
        const double serial = row["serial"].toDouble();
        // Cut towards zero, as in the encoding; rounding down would miss by one day for times
        // before the epoch.
        const double day = std::trunc(serial);

        EXPECT_EQ(tdEncodeDateSafe(y, m, d), day);
        int yy = 0, mm = 0, dd = 0;
        tdDateToYMD(serial, yy, mm, dd);
        EXPECT_EQ(yy * 10000 + mm * 100 + dd, y * 10000 + m * 100 + d);

        EXPECT_EQ(tdDateToStrLong(serial), row["long"]);
        EXPECT_EQ(tdDateToStrShort(serial), row["short"]);
        EXPECT_EQ(tdDateToStrMMDDYY(serial), row["mmddyy"]);
        EXPECT_EQ(tdDigDateFullYear(serial), row["mmddyyyy"]);
        EXPECT_EQ(tdDateToISOStr(serial), row["iso"]);
        EXPECT_EQ(tdDateTimeToFileStamp(serial), row["stamp"]);
        EXPECT_EQ(tdTimeToStr(serial), row["time12"]);

        bool error = true;
        // The short form has a two-digit year, so it may read back in another century: 29 December
        // 1899 shows as 12/29/99 and reads as 1999. The table therefore has its own column for the
        // result.
        EXPECT_EQ(tdStrToDateErr(row["short"], error), row["short_reads_as"].toDouble());
        EXPECT_FALSE(error);
        // Set to false because the next read may have to fail, and it must raise the flag itself.
        error = false;
        const double digFull = tdStrToDateErr(row["mmddyyyy"], error);
        // Some dates can be written with a full year but are refused when read. For those rows the
        // long and yyyymmdd forms are not read either.
        if (row["mmddyyyy_reads_as"] == u"error") {
            EXPECT_TRUE(error);
        } else {
            EXPECT_EQ(digFull, row["mmddyyyy_reads_as"].toDouble());
            EXPECT_FALSE(error);
            EXPECT_EQ(tdStrToDate(row["long"]), day);
            EXPECT_EQ(tdStrToDate(QString(row["iso"]).remove(u'-')), day);  // yyyymmdd
        }
        const double stored = tdSQLStrToDateTime(row["iso"] + u' ' + row["time"], error);
        // After a refused date the flag is still true from the read before, so the stored form
        // must clear it.
        EXPECT_FALSE(error);
        // The tolerance of 1e-9 day is about 86 microseconds. It allows for the decimal day number
        // in the table, and the stamp below still has to agree to the second.
        EXPECT_NEAR(stored, serial, 1e-9);
        EXPECT_EQ(tdDateTimeToFileStamp(stored), row["stamp"]);
    }
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST(DatesTexts, FileNamesDoNotFollowTheLocale) {
    // The default locale belongs to the whole process, so it has to be set back before the test
    // ends, or later tests would run with German month names.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const double d = tdEncodeSerial(QDate(2021, 3, 4), QTime(14, 5, 9));
    EXPECT_EQ(tdDateTimeToFileStamp(d), "2021-03-04_14-05-09");
    EXPECT_EQ(tdDateToISOStr(d), "2021-03-04");
    EXPECT_EQ(tdSQLStrToDateTime("2021-03-04 14:05:09"), d);
    // The long form does follow the default locale, so the expected text is built with that locale
    // instead of written out.
    EXPECT_EQ(tdDateToStrLong(d), QLocale().toString(QDate(2021, 3, 4), "MMM d, yyyy"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(tdDateToStrLong(d), "Mar 4, 2021");
}
