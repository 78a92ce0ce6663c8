/*
 * Checks the texts built from money and percent values, and the readers that turn such texts back
 * into doubles. Tables pair a computed text with the wanted one and go through expectRows, while
 * testMessages() shows which calls reported an error. The dollar-rounding flag is shared state:
 * the stcfDTM forms consult it on each call, so it has to be set before a table is built. The last
 * test joins both directions, reading back what each form wrote and comparing it with the rounded
 * value.
 */
#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "tests/common/locale_cases.h"
#include "tests/support/recording_messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// No test reads the parameter, so one set of wanted texts has to hold in every run: commas between
// thousands and a point before the decimals.
class MoneyTexts : public LocaleCases {};
QA_LOCALE_CASES(MoneyTexts);

// The text is already computed when the braces are evaluated, before expectRows is entered.
// Whatever flag is in force at that moment decides the row.
struct Row {
    QString got;
    const char* want;
};

// A failure is reported at the line inside this helper, the same for every table, so the row index
// counted from 0 is what tells the rows apart. EXPECT_EQ lets the later rows run after a failure.
void expectRows(std::initializer_list<Row> rows) {
    int i = 0;
    for (const auto& r : rows) {
        EXPECT_EQ(r.got, QString::fromUtf8(r.want)) << "row " << i << ": got '" << r.got.toStdString() << "'";
        ++i;
    }
}

// Offers setText and nothing more, so the ToCtrl calls can be tested without a real widget.
struct FakeEdit {
    QString text;
    void setText(const QString& t) { text = t; }
};

}  // namespace

TEST_P(MoneyTexts, DollarRoundingSelectsTheDecimals) {
    // Expects the flag to be off, hence two decimals. The Nb forms show zero as "$0.00" where
    // stcfDTM leaves it blank, and a zero divisor counts as a zero result instead of reaching the
    // division.
    expectRows({{stcfDTMNb(1234.5), "$1,234.50"},
                {stcfDTMNb(1235.5), "$1,235.50"},
                {stcfDTMNb(-1234.5), "($1,234.50)"},
                {stcfDTMNb(0), "$0.00"},
                {stcfDTM(0.000001), ""},
                {stcfDTC(-12), "-12.00"},
                {stcfDTMNbDiv(10, 4), "$2.50"},
                {stcfDTMNbDiv(10, 0), "$0.00"}});
    // Lasts to the end of the test body, so the control check below gets whole dollars too. Halves
    // go to the even dollar: 10 / 4 is 2.5 and becomes "$2", as -2.5 becomes "($2)".
    RoundDollarsScope on(true);
    expectRows({{stcfDTMNb(1234.5), "$1,234"},  // the half to the even dollar
                {stcfDTMNb(1235.5), "$1,236"},
                {stcfDTMNb(0), "$0"},
                {stcfDTC(-12.4), "-12"},
                {stcfDTMNbDiv(10, 4), "$2"},
                {stcfDTMNbDiv(-10, 4), "($2)"}});
    // 99.5 lies halfway between 99 and 100, and 100 is the even one.
    FakeEdit e;
    stcfDTMNbToCtrl(e, 99.5);
    EXPECT_EQ(e.text, "$100");
}

TEST_P(MoneyTexts, MoneyForms) {
    // Whether stDTM0 leaves a blank depends on the value before rounding: 0.000001 counts as zero
    // and gives nothing, while 0.3 still gives "$0". The UpTo5 forms drop trailing zeros but keep
    // at least two decimals, so 12.5 ends as "$12.50" and 2.1234 keeps all four.
    expectRows({
        {stDTM0Nb(-0.3), "($0)"},
        {stDTM0Nb(0), "$0"},
        {stDTM0Nb(1234567.5), "$1,234,568"},
        {stDTM0(0.000001), ""},
        {stDTM0(0.3), "$0"},
        {stDTM2Nb(-0.001), "($0.00)"},  // the sign of the unrounded value
        {stDTM2Nb(0), "$0.00"},
        {stDTM2(0), ""},
        {stDTM2(12.346), "$12.35"},
        {stDTM2(12.345), "$12.34"},  // 12.345 lies just below the half in binary
        {stDTM2Div(10, 0), ""},
        {stDTM2Div(10, 4), "$2.50"},
        {stDTM2NbDiv(10, 0), "$0.00"},
        {stDTM2NbDiv(-10, 3), "($3.33)"},
        {stDTMUpTo5Nb(12.5), "$12.50"},
        {stDTMUpTo5Nb(2.1234), "$2.1234"},
        {stDTMUpTo5Nb(0.123456), "$0.12346"},
        {stDTMUpTo5Nb(0), "$0.00"},
        {stDTMUpTo5Nb(-3), "($3.00)"},
        {stDTMUpTo5(0), ""},
        {stDeleteTrailingZeros("1.5000", 3), "1.5"},
        {stDeleteTrailingZeros("100", 5), "1"},
        {stAddDollarSign("-5", -5), "($5)"},
        {stAddDollarSign("5", 5), "$5"},
        {stDTM2Nb(2e12), "$2,000,000,000,000.00"},
        {stListLineMoney("Price", 1500), "    Price: $1,500.00"},
        {stListLineInt("Units", -4), "    Units: -4"},
        {stLabelInt("Year", 7), "Year: 7"},
    });
}

TEST_P(MoneyTexts, MoneyDescriptions) {
    // A blank or empty sign adds nothing in front, not even a space. The amount keeps its own
    // parentheses beside any sign, so -250 with "=" reads "= ($250.00)".
    expectRows({
        {stcfDTM2NbGrid("-", 250), "- $250.00"},
        {stcfDTM2NbGrid("=", -250), "= ($250.00)"},
        {stcfDTM2NbGrid("+", 5), "+ $5.00"},
        {stcfDTM2NbGrid(" ", -5), "($5.00)"},
        {stcfDTM2NbGrid("", 5), "$5.00"},
        {stDTMDesc("1", 1), "$1"},
        {stDTMDescEq("-1", -1), "= ($1)"},
        {stDTMDescPlus("-1", -1), "+ ($1)"},
        {stDTMDescMinus("1", 1), "- $1"},
    });
    // Checked before the bad sign is passed, so that the one message found afterwards must come
    // from "x". The amount is still returned then, but without its dollar sign.
    EXPECT_TRUE(testMessages().texts().isEmpty());
    EXPECT_EQ(stcfDTM2NbGrid("x", 250), "250.00");
    EXPECT_EQ(testMessages().texts(), QStringList{"Error: stcfDTM2NbGrid, invalid DescSign"});
}

TEST_P(MoneyTexts, PercentForms) {
    // Unlike stDTM0, these blank forms go by the rounded value: 0.04 at one decimal is 0.0 and
    // gives nothing. Halves go to the even digit, so 7.5 becomes "8%" and 7.125, exact in binary,
    // becomes "7.12%".
    expectRows({
        {stDTPct1(12.5), "12.5%"},
        {stDTPct1(-12.5), "-12.5%"},
        {stDTPct1Paren(-12.5), "(12.5%)"},
        {stDTPct1Paren(0), ""},
        {stDTPct2Paren(0), ""},
        {stDTPct1(0.04), ""},
        {stDTPct1Paren(-0.04), ""},
        {stDTPct1NbParen(0), "0.0%"},
        {stDTPct1NbParen(-3), "(3.0%)"},
        {stDTPct0(7.5), "8%"},
        {stDTPct2(7.125), "7.12%"},
        {stDTPct3(1234.5678), "1,234.568%"},
        {stDTPct0Nb(0), "0%"},
        {stDTPct2Nb(0), "0.00%"},
        {stDTPct2Nb(-12.5), "-12.50%"},
        {stDTPct3Nb(1), "1.000%"},
        {stDTPct2Paren(-7.5), "(7.50%)"},
        {stDTPctNbNumDec(2, 5), "5.00%"},
        {stDTPctNbNumDec(0, 5), "5%"},
        {stListLinePct2("Rate", 6.25), "    Rate: 6.25%"},
    });
    // The text is changed in place. Percent signs already in it are removed before one is added at
    // the end, and a negative value trades the minus for parentheses.
    QString t = "12%.5%";
    stAddPctSign(t, 12.5);
    EXPECT_EQ(t, "12.5%");
    t = "-3";
    stAddPctSign(t, -3);
    EXPECT_EQ(t, "(3%)");
    FakeEdit e;
    stDTPct2ParenToCtrl(e, -1);
    EXPECT_EQ(e.text, "(1.00%)");

    EXPECT_TRUE(testMessages().texts().isEmpty());
    // Decimals outside the accepted range give an empty text and one message for each call, so two
    // bad calls leave two entries.
    EXPECT_EQ(stDTPctNbNumDec(4, 5), "");
    EXPECT_EQ(stDTPctNbNumDec(-1, 5), "");
    EXPECT_EQ(testMessages().texts(),
              QStringList({"stDTPctNbNumDec, invalid NumDec", "stDTPctNbNumDec, invalid NumDec"}));
}

TEST_P(MoneyTexts, PercentDescriptions) {
    // The NoSpace forms leave out the percent sign as well as the spaces, which is why 12.5 with
    // "=" is just "=12.5".
    expectRows({
        {stPct1Desc("=", -3.2), " = (3.2 %)"},
        {stPct1Desc("+", 3.2), "+ 3.2 %"},
        {stPct1Desc("", 3.2), "3.2 %"},
        {stPct1Desc(" ", -3.2), "(3.2 %)"},
        {stPct2Desc("-", 3.2), "- 3.20 %"},
        {stPct3Desc("=", 3.2), "= 3.200 %"},
        {stPct1DescNoSpace("=", 12.5), "=12.5"},
        {stPct1DescNoSpace("", -12.5), "(12.5)"},
        {stPct2DescNoSpace("-", -1), "-(1.00)"},
        {ChkPctDesc("+", "-7", -7), "+ (7 %)"},
    });
    EXPECT_TRUE(testMessages().texts().isEmpty());
    // An unknown sign gives an empty text here, whereas stcfDTM2NbGrid still returns the number.
    // The message carries the name ChkPctDesc although stPct1Desc was called, so the sign is
    // checked there.
    EXPECT_EQ(stPct1Desc("x", 3.2), "");
    EXPECT_EQ(testMessages().texts(), QStringList{"Error: ChkPctDesc, invalid DescSign"});
}

TEST_P(MoneyTexts, ReadingBack) {
    // Plain letters are skipped, not interpreted: "1e3" is the digits 1 and 3, thus 13, and no
    // exponent. A text left without digits, such as "abc", is a quiet 0, but a lone "-" or "." is
    // an error, as is a letter above ASCII.
    const struct {
        const char* text;
        double value;
        bool error;
    } rows[] = {
        {"$1,234.50", 1234.5, false},
        {"($1,234.50)", -1234.5, false},
        {"-$5", -5, false},
        {"12.5%", 12.5, false},
        {"(12.5 %)", -12.5, false},
        {"+7", 7, false},
        {"3 Yrs", 3, false},
        {"abc", 0, false},
        {"", 0, false},
        {" ,. ", 0, false},
        {"1e3", 13, false},
        {"- $250.00", -250, false},
        {"(-5)", -5, false},
        {".5", 0.5, false},
        {"5.", 5, false},
        {"0.004", 0.004, false},
        {"-0.5", -0.5, false},
        {"007", 7, false},
        {"12345678901234567890123456789012345678901234567890123456789012.5", 1.2345678901234568e61, false},
        {"2,000,000,000,000.00", 2e12, false},
        // Not numbers: 0, and the flag for an edit to refuse them.
        {"1.2.3", 0, true},
        {"5-", 0, true},
        {"1-2", 0, true},
        {"()", 0, true},
        {"= ($250.00)", 0, true},
        {"--5", 0, true},
        {"-", 0, true},
        {".", 0, true},
        {"1\t2", 0, true},
        {"é5", 0, true},
        {"#", 0, true},
    };
    for (const auto& r : rows) {
        // Starts as the opposite of the wanted flag, so a reader that forgets to write it fails
        // the row.
        bool error = !r.error;
        EXPECT_DOUBLE_EQ(stFmtStrToDblErr(QString::fromUtf8(r.text), error), r.value) << r.text;
        EXPECT_EQ(error, r.error) << r.text;
        EXPECT_DOUBLE_EQ(stFmtStrToDbl(QString::fromUtf8(r.text)), r.value) << r.text;
    }
    // 400 nines exceed the largest double, about 1.8e308. The reader has to give 0 and not
    // infinity.
    EXPECT_DOUBLE_EQ(stFmtStrToDbl(QString(400, '9')), 0.0);  // out of range: 0
}

TEST_P(MoneyTexts, ArithmeticOnTexts) {
    // The result keeps as many decimals as the text had: "$100.5" has one, so twice it is "201.0",
    // and "10.00" / 4 is "2.50". Division by zero returns the text as it came.
    expectRows({
        {stMultiplyNumStr("1,234.50", 12), "14,814.00"},
        {stMultiplyNumStr("$100.5", 2), "201.0"},
        {stMultiplyNumStr("-5", 2), "-5"},
        {stMultiplyNumStr("abc", 2), "abc"},
        {stDivideNumStr("1,200", 12), "100"},
        {stDivideNumStr("1,200", 0), "1,200"},
        {stDivideNumStr("10.00", 4), "2.50"},
    });
    EXPECT_EQ(stDecimalCount("1.234"), 3);
    EXPECT_EQ(stDecimalCount("1234"), 0);
    EXPECT_EQ(stDecimalCount("1."), 0);
}

TEST_P(MoneyTexts, NotANumberNeverShowsAsNan) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double v : {nan, inf, -inf}) {
        // One form of each kind, since each adds its own signs around a number text that may have
        // failed. The "$$" check below catches a dollar sign added twice.
        for (const QString& t : {stDTM0Nb(v), stDTM2Nb(v), stcfDTMNb(v), stDTMUpTo5Nb(v), stDTPct2Nb(v),
                                 stDTPct1NbParen(v), stcfDTM2NbGrid("=", v), stPct2Desc("+", v)}) {
            EXPECT_FALSE(t.contains("nan", Qt::CaseInsensitive)) << t.toStdString();
            EXPECT_FALSE(t.contains("inf", Qt::CaseInsensitive)) << t.toStdString();
            EXPECT_FALSE(t.contains("$$")) << t.toStdString();
        }
    }
    EXPECT_EQ(stDTM2Nb(nan), "$0.00");
    // Minus infinity ends as plain zero, with no parentheses left over from its sign.
    EXPECT_EQ(stcfDTMNb(-inf), "$0.00");
    EXPECT_TRUE(testMessages().has("Exception: stDblToStrCommas"));
}

// Every money and percent text reads back as its value rounded at the text's
// decimals, the sign included, with the dollar-rounding flag off and on.
TEST_P(MoneyTexts, RoundTrip) {
    // The decimals are a function and not a number because those of the stcf forms change with the
    // flag between the two passes. A value stored while the table is built would be right for one
    // pass only.
    struct Form {
        const char* name;
        std::function<QString(double)> text;
        std::function<int()> decimals;
    };
    // Returns a lambda holding its own copy of d, so it stays valid after this call has ended.
    auto fixed = [](int d) { return [d] { return d; }; };
    auto cf = [] { return stRoundDollars ? 0 : 2; };
    const Form forms[] = {
        {"stDTM0Nb", stDTM0Nb, fixed(0)},
        {"stDTM0", stDTM0, fixed(0)},
        {"stDTM2Nb", stDTM2Nb, fixed(2)},
        {"stDTM2", stDTM2, fixed(2)},
        {"stDTM2Div", [](double x) { return stDTM2Div(2 * x, 2); }, fixed(2)},
        {"stDTM2NbDiv", [](double x) { return stDTM2NbDiv(x, 1); }, fixed(2)},
        {"stDTMUpTo5Nb", stDTMUpTo5Nb, fixed(5)},
        {"stDTMUpTo5", stDTMUpTo5, fixed(5)},
        {"stcfDTMNb", stcfDTMNb, cf},
        {"stcfDTM", stcfDTM, cf},
        {"stcfDTMNbDiv", [](double x) { return stcfDTMNbDiv(x, 1); }, cf},
        {"stDTPct0", stDTPct0, fixed(0)},
        {"stDTPct1", stDTPct1, fixed(1)},
        {"stDTPct2", stDTPct2, fixed(2)},
        {"stDTPct3", stDTPct3, fixed(3)},
        {"stDTPct0Nb", stDTPct0Nb, fixed(0)},
        {"stDTPct1Nb", stDTPct1Nb, fixed(1)},
        {"stDTPct2Nb", stDTPct2Nb, fixed(2)},
        {"stDTPct3Nb", stDTPct3Nb, fixed(3)},
        {"stDTPct1Paren", stDTPct1Paren, fixed(1)},
        {"stDTPct2Paren", stDTPct2Paren, fixed(2)},
        {"stDTPct1NbParen", stDTPct1NbParen, fixed(1)},
    };
    // Holds zero, values that round to zero at some decimals, exact halves (0.125 at two decimals,
    // 2.5 at none), both signs, and 2e12, which needs more than 32 bits.
    const double values[] = {0, -0.3, 0.004, 0.125, 2.5, 1234.5, -1234.5, 1e9, 2e12};
    for (bool flag : {false, true}) {
        // Made anew in each pass, before any form is called, so that texts and wanted decimals see
        // the same flag.
        RoundDollarsScope scope(flag);
        for (const auto& f : forms) {
            for (double v : values) {
                const QString t = f.text(v);
                // At no decimals -0.3 reads "($0)" and rounds to zero. The comparison is exact,
                // but 0.0 and -0.0 are equal under ==, so the sign of that zero does not matter.
                const double want = maRoundToNumDec(f.decimals(), v);
                for (bool viaErr : {false, true}) {
                    // Starts true, so finding it false proves that the reader cleared it.
                    bool error = true;
                    const double got = viaErr ? stFmtStrToDblErr(t, error) : stFmtStrToDbl(t);
                    EXPECT_EQ(got, want) << f.name << "(" << v << ") = '" << t.toStdString() << "' flag " << flag;
                    if (viaErr) {
                        EXPECT_FALSE(error) << f.name << " '" << t.toStdString() << "'";
                    }
                }
            }
        }
    }
    EXPECT_TRUE(testMessages().texts().isEmpty());
}
