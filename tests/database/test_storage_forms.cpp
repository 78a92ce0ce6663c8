/*
 * Pins down how day numbers, stored texts and typed values convert into one another, without a
 * database. A day number counts days from 1899-12-30 as day 0, and its fraction is the time of
 * day. The first test goes from number to text and back, the second reads looser spellings of
 * dates, and the third reads one stored value as several types.
 */
#include "database/sql_value.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>

TEST(StorageForms, DayNumbersAndStoredTexts) {
    struct Case {
        double day;
        const char* dateTime;
        const char* date;
    };
    // For 2.75, two days after 1899-12-30 is 1900-01-01 and 0.75 of a day is 18:00. Rounding to
    // whole seconds happens before the date is split off, so 36526.999999999 moves the date-only
    // text on as well.
    const Case cases[] = {
        {45358.5, "2024-03-07 12:00:00", "2024-03-07"},
        {45358.0 + (14 * 3600 + 5 * 60 + 9) / 86400.0, "2024-03-07 14:05:09", "2024-03-07"},
        {1.0, "1899-12-31 00:00:00", "1899-12-31"},
        {2.75, "1900-01-01 18:00:00", "1900-01-01"},
        {-1.25, "1899-12-29 06:00:00", "1899-12-29"},  // time counts forward from the day it names
        {36526.999999999, "2000-01-02 00:00:00", "2000-01-02"},  // rounds to the next day
        {2958465.5, "9999-12-31 12:00:00", "9999-12-31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dateTime);
        EXPECT_EQ(dayNumberToSqlText(c.day, false), c.dateTime);
        EXPECT_EQ(dayNumberToSqlText(c.day, true), c.date);
        bool ok = false;
        // The text holds whole seconds, so the way back may differ from the original by up to half
        // a second.
        EXPECT_NEAR(sqlTextToDayNumber(c.dateTime, &ok), c.day, 0.5 / 86400);
        EXPECT_TRUE(ok);
        EXPECT_EQ(sqlFromDayNumber(c.day, false), SqlValue(c.dateTime));
    }
    EXPECT_TRUE(sqlFromDayNumber(0.0, false).isNull());  // blank = NULL
    EXPECT_TRUE(sqlFromDayNumber(0.0, true).isNull());
    // Without its time, 0.75 has nothing left but day 0, which means blank. With the time kept,
    // the same number is a real stamp, as the 18:00 check below shows.
    EXPECT_TRUE(sqlFromDayNumber(0.75, true).isNull());  // a blank date: whole part 0 or -1
    EXPECT_TRUE(sqlFromDayNumber(-1.0, true).isNull());
    EXPECT_EQ(sqlFromDayNumber(0.75, false), SqlValue("1899-12-30 18:00:00"));
    EXPECT_TRUE(sqlFromDayNumber(std::nan(""), true).isNull());
    EXPECT_EQ(sqlFromDayNumber(9e6, false), SqlValue(9e6));  // past year 9999: kept as a number
    // The 999 milliseconds are cut off, not rounded up to 12:00:01.
    EXPECT_DOUBLE_EQ(sqlDayNumberOf(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0, 999))), 45358.5);
}

TEST(StorageForms, DateTimeTextsAreReadLeniently) {
    const struct {
        const char* text;
        double day;
        bool ok;
    } cases[] = {
        {"2024-03-07", 45358.0, true},
        {"2024-03-07T12:00:00", 45358.5, true},
        {"2024-03-07 12:00", 45358.5, true},
        {"2024-3-7 6:00:00", 45358.25, true},
        {"2024-03-07 12:00:00.500", 45358.5 + 0.5 / 86400, true},
        {" 2024-03-07 12:00:00 ", 45358.5, true},
        {"2024-02-30", 0, false},
        {"2024-03-07 25:00:00", 0, false},
        {"07/03/2024", 0, false},
        {"", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as the opposite of the expected result, so the check fails if the function leaves
        // the flag untouched.
        bool ok = !c.ok;
        // The tolerance is about 0.09 milliseconds, tight enough to notice a lost half second in
        // the .500 case. Unreadable text must give 0.
        EXPECT_NEAR(sqlTextToDayNumber(c.text, &ok), c.day, 1e-9);
        EXPECT_EQ(ok, c.ok);
    }
}

TEST(StorageForms, EveryStoredFormReadsAsEveryType) {
    const QByteArray notUtf8("\xff\xfe", 2);
    struct Case {
        SqlValue v;
        qint64 i;
        double d;
        bool b;
        const char* text;
        double day;
    };
    // The readings of one value need not agree: "True" is 1 as an integer but 0 as a double, and a
    // date text is 0 as a number yet 45358.5 as a day.
    const Case cases[] = {
        {SqlValue(), 0, 0, false, "", 0},
        {SqlValue(qint64(1)), 1, 1, true, "1", 1},
        {SqlValue(qint64(0)), 0, 0, false, "0", 0},
        {SqlValue(45358.5), 45358, 45358.5, true, "45358.5", 45358.5},  // halves to even
        {SqlValue(2.5), 2, 2.5, true, "2.5", 2.5},
        {SqlValue(-0.0), 0, 0, false, "-0", 0},
        {SqlValue("True"), 1, 0, true, "True", 0},
        {SqlValue("false"), 0, 0, false, "false", 0},
        {SqlValue(" 42 "), 42, 42, true, " 42 ", 42},
        {SqlValue("2024-03-07 12:00:00"), 0, 0, false, "2024-03-07 12:00:00", 45358.5},
        {SqlValue::blob("12"), 12, 12, true, "12", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(sqlToText(c.v).toStdString());
        EXPECT_EQ(sqlToInt64(c.v), c.i);
        EXPECT_EQ(sqlToDouble(c.v), c.d);
        // Negative zero equals zero in the comparison above, so the sign needs its own check. Only
        // the text form keeps it, as "-0".
        EXPECT_FALSE(std::signbit(sqlToDouble(c.v)));
        EXPECT_EQ(sqlToBool(c.v), c.b);
        EXPECT_EQ(sqlToText(c.v), c.text);
        EXPECT_DOUBLE_EQ(sqlToDayNumber(c.v), c.day);
    }
    // Values too large for the target stop at its maximum instead of wrapping: 2 to the power of
    // 40 would otherwise leave 0 in its low 32 bits.
    EXPECT_EQ(sqlToInt(SqlValue(qint64(1) << 40)), 2147483647);
    EXPECT_EQ(sqlToInt64(SqlValue(1e300)), std::numeric_limits<qint64>::max());
    EXPECT_EQ(sqlToBytes(SqlValue("é")), QByteArray("\xc3\xa9"));
    // Blob bytes come back unchanged even when they are not valid UTF-8, whereas text is returned
    // as its UTF-8 bytes.
    EXPECT_EQ(sqlToBytes(SqlValue::blob(notUtf8)), notUtf8);
    EXPECT_EQ(sqlFromBool(true), SqlValue(qint64(1)));
    EXPECT_EQ(sqlFromBool(false), SqlValue(qint64(0)));
}
