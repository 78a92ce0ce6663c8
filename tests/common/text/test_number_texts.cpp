/*
 * Checks how doubles and integers become texts, with and without thousands separators, and how
 * whole numbers are read back. Most tests run a table of inputs through one function, and the
 * recorded messages show whether a failure was reported or passed over in silence. The double
 * forms share one rule for halves: they go to the even digit, judged on the binary value, so a
 * decimal that only looks like a half may go the other way.
 */
#include "common/text/number_texts.h"
#include "tests/common/locale_cases.h"
#include "tests/support/recording_messages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

class NumberTexts : public LocaleCases {};
QA_LOCALE_CASES(NumberTexts);

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The first three members follow the argument order of stDblToStrCommas. A width of 0 asks for no
// filling.
struct DblRow {
    int width, decimals;
    double x;
    const char* text;
};

}  // namespace

TEST_P(NumberTexts, DblToStrCommas) {
    // A value that rounds to zero loses its minus (-0.001 is "0.00"), and rounding can add a digit
    // and with it a separator (999.9995 is "1,000.000"). -1e20 lies beyond even a signed 64-bit
    // integer, which ends near 9.2e18, and still has to come out in full.
    const DblRow rows[] = {
        {0, 2, 1234567.891, "1,234,567.89"},
        {0, 0, -1234.5, "-1,234"},
        {0, 2, -0.5, "-0.50"},
        {0, 2, -0.001, "0.00"},
        {0, 2, 0.125, "0.12"},
        {0, 2, 0.375, "0.38"},
        {12, 2, 1234.5, "    1,234.50"},
        {12, 2, -1234.5, "-    1,234.50"},  // the sign goes in front of the filled width
        {0, 0, 0, "0"},
        {0, 3, 999.9995, "1,000.000"},
        {0, 1, 123, "123.0"},
        {0, 5, 0.123456, "0.12346"},
        {0, 9, 1.5, "1.500000000"},  // unknown selector: unrounded
        // Mended: a longer text is never cut.
        {5, 2, 1234567.89, "1,234,567.89"},
        // Mended: whole parts of 2^31 and more go through 64 bits.
        {0, 2, 2e12, "2,000,000,000,000.00"},
        {0, 0, -3e9, "-3,000,000,000"},
        {0, 2, 2147483648.5, "2,147,483,648.50"},
        {0, 0, 1e17, "100,000,000,000,000,000"},
        {0, 0, -1e20, "-100,000,000,000,000,000,000"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(stDblToStrCommas(r.width, r.decimals, r.x), r.text) << r.width << " " << r.decimals << " " << r.x;
    // None of these inputs, however large or unusual, may take the path that reports a failure.
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST_P(NumberTexts, NotANumberTakesTheFailurePath) {
    EXPECT_EQ(stDblToStrCommas(0, 2, kNaN), "");
    EXPECT_EQ(stDblToStrCommas(0, 2, kInf), "");
    // The minus is put in front of whatever the number part gave, and that part is empty after the
    // failure.
    EXPECT_EQ(stDblToStrCommas(0, 2, -kInf), "-");
    // One message for each of the three calls above.
    EXPECT_EQ(testMessages().count("Exception: stDblToStrCommas"), 3);
    // The silent forms fall back to "0" or, for what counts as zero, nothing.
    EXPECT_EQ(stDblToStrCommasBlankZero(0, 2, kInf), "0");
    EXPECT_EQ(stDblToStrCommasBlankZero(0, 2, kNaN), "");
    EXPECT_EQ(stDblToStr(0, 2, kNaN), "0");
    EXPECT_EQ(stDblToStr(0, 2, kInf), "0");
    // Still three, which proves that the four calls in between reported nothing.
    EXPECT_EQ(testMessages().messages().size(), 3u);
    // Stands after the count, so that messages from these calls cannot upset it.
    for (const QString& t : {stDblToStrCommas2(kNaN), stDblToStr(0, 1, kNaN), stDblToStrCommas2Parens(kNaN)})
        EXPECT_FALSE(t.contains("nan", Qt::CaseInsensitive));
}

TEST_P(NumberTexts, BlankZeroAndParens) {
    // The value is rounded first and then tested for zero: 0.004 becomes 0.00 and is blank, while
    // 0.006 becomes 0.01 and is shown.
    EXPECT_EQ(stDblToStrCommasBlankZero(0, 2, 0.004), "");
    EXPECT_EQ(stDblToStrCommasBlankZero(0, 2, 0.006), "0.01");
    EXPECT_EQ(stDblToStrCommasBlankZero(0, 2, -1234.5), "-1,234.50");
    EXPECT_EQ(stDblToStrCommas2Parens(-1234.5), "(1,234.50)");
    EXPECT_EQ(stDblToStrCommas2Parens(0), "");
    EXPECT_EQ(stDblToStrCommas2Parens(-0.001), "");
    EXPECT_EQ(stDblToStrCommas1Parens(12.34), "12.3");
    EXPECT_EQ(stDblToStrCommas3Parens(-0.0005), "");  // rounds to the even 0.000
    EXPECT_EQ(stDblToStrCommas3Parens(-0.0015), "(0.002)");
    EXPECT_EQ(stDblToStrCommasParens(0, 2, -1234.5), "(1,234.50)");
    EXPECT_EQ(stDblToStrCommasParens(0, 2, -0.001), "(0.00)");  // the sign of the unrounded value
    EXPECT_EQ(stDblToStrCommasParens(0, 0, 5), "5");
    // A value this close to zero does not count as negative. An empty text stays empty below, so a
    // blanked zero never turns into "()".
    EXPECT_EQ(stParensIfNeg("x", -0.000001), "x");
    EXPECT_EQ(stParensIfNeg("", -5), "");
    EXPECT_EQ(stParensIfNeg("5", -5), "(5)");
    EXPECT_EQ(stDblToStrCommas0(2.5), "2");
    EXPECT_EQ(stDblToStrCommas1(0.25), "0.2");
    // 1.005 is stored slightly below the half, so it goes down. By contrast 0.25 above is an exact
    // half and goes to the even 0.2.
    EXPECT_EQ(stDblToStrCommas2(1.005), "1.00");
    EXPECT_EQ(stDblToStrCommas3(-1.2345), "-1.234");
    EXPECT_EQ(stDblToStrCommas0BlankZero(0.4), "");
    EXPECT_EQ(stDblToStrCommas1BlankZero(0.04), "");
    EXPECT_EQ(stDblToStrCommas2BlankZero(1234), "1,234.00");
    EXPECT_EQ(stDblToStrCommas3BlankZero(0.0004), "");
    EXPECT_EQ(stYearsToStr(2.5), "2.5 Years");
    EXPECT_EQ(stMonthsToStr(18), "18 Months");
}

TEST_P(NumberTexts, DblToStrWithoutSeparators) {
    EXPECT_EQ(stDblToStr(0, 2, 1234.567), "1234.57");
    // The sign counts as part of the width here: three spaces and "-12.2" make eight characters.
    // stDblToStrCommas puts it in front of the filled width instead.
    EXPECT_EQ(stDblToStr(8, 1, -12.25), "   -12.2");
    EXPECT_EQ(stDblToStr(2, 1, 1234.5), "1234.5");  // never cut
    EXPECT_EQ(stDblToStr(0, 2, -0.001), "0.00");
    // Above the range of 32 bits, so the whole part has to pass through a wider type in this
    // function too.
    EXPECT_EQ(stDblToStr(0, 0, 2e12), "2000000000000");
    EXPECT_EQ(stDblToStrBlankZero(0, 2, 0.004), "");
    EXPECT_EQ(stDblToStrBlankZero(0, 2, 0.006), "0.01");
    EXPECT_EQ(stDblToStr0BlankZero(0.4), "");
    EXPECT_EQ(stDblToStr0BlankZero(3.5), "4");
}

TEST_P(NumberTexts, AddCommas) {
    // The width counts the separators: "1,234" has five characters, so a width of 8 adds three
    // spaces. A negative width acts like 0.
    const struct {
        const char* in;
        int width;
        const char* out;
    } rows[] = {
        {"1234567.891", 0, "1,234,567.891"},
        {"-1234", 0, "1,234"},  // the sign goes
        {"$1234.5%", 0, "1,234.5"},
        {"(1234)", 0, "1,234"},
        {".50", 0, "50"},  // "." is trimmed from the ends too
        {"0.50", 0, "0.50"},
        {"abc", 0, "0"},  // letters stay, the reader finds no digits
        {"", 0, ""},
        {"  ", 0, "  "},  // nothing left: the text itself
        {"1234", 8, "   1,234"},
        {"1234567", 3, "1,234,567"},  // never cut
        {"1234", -3, "1,234"},
        {"3000000000", 0, "3,000,000,000"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(stAddCommas(r.in, r.width), r.out) << r.in;
    EXPECT_EQ(stAddCommasBlankZero("0", 0), "");
    // The test for zero looks at the text and not at its value, so "0" is blanked while "0.00"
    // stays.
    EXPECT_EQ(stAddCommasBlankZero("0.00", 0), "0.00");
    EXPECT_EQ(stAddCommasBlankZero("12", 0), "12");
}

TEST_P(NumberTexts, IntegerTexts) {
    EXPECT_EQ(stIntToStr(-42), "-42");
    // The smallest int has no positive counterpart, so its sign cannot be taken off by negating it
    // as an int.
    EXPECT_EQ(stIntToStr(std::numeric_limits<int>::min()), "-2147483648");
    EXPECT_EQ(stIntToStrWidth(7, 12), "         7");  // width at most 10
    EXPECT_EQ(stIntToStrWidth(7, 3), "  7");
    EXPECT_EQ(stIntToStrWidth(12345, 3), "12345");
    EXPECT_EQ(stIntToStrZeroPad(5, 3), "005");
    EXPECT_EQ(stIntToStrZeroPad(-5, 4), "00-5");  // kept: callers pad counts and months
    EXPECT_EQ(stIntToStrBlankZero(0), "");
    EXPECT_EQ(stIntToStrBlankZero(3), "3");
    // Blanking wins over padding: zero gives an empty text and not "000".
    EXPECT_EQ(stIntToStrZeroPadBlankZero(0, 3), "");
    EXPECT_EQ(stIntToStrZeroPadBlankZero(7, 2), "07");
    EXPECT_EQ(stIntToStrCommas(-1234567), "-1,234,567");
    EXPECT_EQ(stIntToStrCommas(999), "999");
    EXPECT_EQ(stIntToStrCommas(0), "0");
    // The digits stand for a number one above INT64_MAX, so they cannot be had by negating the
    // value in 64 signed bits.
    EXPECT_EQ(stIntToStrCommas(INT64_MIN), "-9,223,372,036,854,775,808");
    EXPECT_EQ(stIntToStrCommas(INT64_MAX), "9,223,372,036,854,775,807");
    EXPECT_EQ(stIntToStrSep(1234567, "."), "1.234.567");
    EXPECT_EQ(stIntToStrSep(-1000, " "), "-1 000");
    EXPECT_EQ(stIntToStrCommas2(1234567), "1,234,567");
    EXPECT_EQ(stIntToStrCommas2(-1234), "-1,234");  // mended: the sign stays
    EXPECT_EQ(stIntToStrCommasBlankZero(0), "");
    EXPECT_EQ(stIntToStrCommasBlankZero(-1234), "-1,234");
    EXPECT_EQ(stIntToStrCommasBlankZero(1000), "1,000");
}

TEST_P(NumberTexts, ReadingWholeNumbers) {
    const struct {
        // A QString and not a const char*, because one row holds NUL characters and a C string
        // would end at the first of them.
        QString in;
        int value;
        bool error;
    } rows[] = {
        {"  42  ", 42, false},
        {"-12", 12, false},  // kept: the sign is ignored
        {"1,234.9", 1234, false},
        {"12 Yrs", 12, false},
        {"", 0, false},
        {"abc", 0, false},
        {"2147483647", 2147483647, false},
        {"3000000000", 0, true},
        {"1234567890123456", 0, true},  // sixteen characters
        {"123456789012345", 0, true},   // fifteen digits: beyond 32 bits
        {QString(QChar(0)) + "7" + QChar(0), 7, false},
        {" . ", 0, false},
    };
    for (const auto& r : rows) {
        // Starts as the opposite of the wanted flag, so the function has to write it in every row,
        // good or bad.
        bool error = !r.error;
        EXPECT_EQ(stStrToIntErr(r.in, error), r.value) << r.in.toStdString();
        EXPECT_EQ(error, r.error) << r.in.toStdString();
        // The form without a flag gives the same values, so a caller cannot tell its 0 for a
        // number out of range from a real 0.
        EXPECT_EQ(stStrToInt(r.in), r.value);
    }
}
