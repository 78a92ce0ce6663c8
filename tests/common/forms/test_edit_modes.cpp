#include "common/forms/edit_modes.h"
#include "common/math/numeric.h"
#include "common/text/money_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

// One row per mode: a character typed into an empty box that stands (with the
// text it leaves), one that is refused (empty: the mode tests no character),
// a text on leaving and what it becomes, and the number read back from that.
struct ModeCase {
    TEdMode mode;
    QString accept;
    QString accepted;
    QString refuse;
    QString typed;
    QString shown;
    double readBack;
};

const ModeCase kModes[] = {
    {edInt, "5", "5", "a", "1234", "1234", 1234},
    {edIntComma, ",", ",", "x", "1234567", "1,234,567", 1234567},
    {edIntNb, "7", "7", ".", "", "0", 0},
    {edIntCommaNb, ",", ",", "-", "12345", "12,345", 12345},
    {edWord, "1", "1", "w", "42", "42", 42},
    {edDigit, "9", "9", "+", "abc", "0", 0},
    {edYears, "3", "3", "Y", "7", "7 Yrs", 7},
    {edDTC0Nb, "-", "-", "$", "1,234.5", "1,234", 1234},
    {edDTC1Nb, ".", ".", "%", "2.26", "2.3", 2.3},
    {edDTC2Nb, "+", "+", "a", "(12)", "-12.00", -12},
    {edDTC3Nb, ",", ",", "e", "0", "0.000", 0},
    {edDTC0, "1", "1", "/", "", "", 0},
    {edDTC1, "2", "2", "*", "-5", "-5.0", -5},
    {edDTC2, "3", "3", "(", "1.2.3", "", 0},
    {edDTC3, "4", "4", "x", "3.14159", "3.142", 3.142},
    {edDTC4, "5", "5", "y", "2", "2.0000", 2},
    {edDTC4Nb, "6", "6", "z", "", "0.0000", 0},
    {edcfDTM2Nb, "$", "$", "%", "($1,234)", "($1,234.00)", -1234},
    {edcfDTM2, "$", "$", "%", "1234.56", "$1,234.56", 1234.56},
    {edDTM2Nb, "$", "$", "%", "", "$0.00", 0},
    {edDTM2, "$", "$", "%", "-5", "($5.00)", -5},
    {edDTM0, "$", "$", "%", "1234.4", "$1,234", 1234},
    {edDTM0Nb, "$", "$", "%", "0", "$0", 0},
    {edDTM5Nb, "$", "$", "%", "0.123456", "$0.12346", 0.12346},
    {edDTM5, "$", "$", "%", "1.5", "$1.50", 1.5},
    {edDTPct0, "%", "%", "$", "12.4", "12%", 12},
    {edDTPct1, "%", "%", "$", "12.5%", "12.5%", 12.5},
    {edDTPct2, "%", "%", "$", "5", "5.00%", 5},
    {edDTPct3, "%", "%", "$", "0", "", 0},
    {edDTPct0Nb, "%", "%", "$", "", "0%", 0},
    {edDTPct1Nb, "%", "%", "$", "(12.5%)", "-12.5%", -12.5},
    {edDTPct2Nb, "%", "%", "$", "7.126", "7.13%", 7.13},
    {edDTPct3Nb, "%", "%", "$", "1.23456", "1.235%", 1.235},
    {edStr, "a", "a", "\t", "  x ", "  x ", kNoNumber},
    {edCapFirstWord, "a", "A", "\t", "abc def", "Abc def", kNoNumber},
    {edCapAllWords, "j", "J", "\t", "john smith", "John Smith", kNoNumber},
    {edCapAllChrs, "a", "A", "\t", "abc", "ABC", kNoNumber},
    {edWinPath, "/", "/", "*", "a b", "a b", kNoNumber},
    {edWebPath, "~", "~", "?", "x", "x", kNoNumber},
    {edDbName, "Z", "Z", " ", "db1", "db1", kNoNumber},
    {edIPOrHost, ".", ".", " ", "10.0.0.1", "10.0.0.1", kNoNumber},
    {edZip, "-", "-", "a", "12-34", "12-34", kNoNumber},
    {edSql, "x", "x", "'", "abc", "abc", kNoNumber},
    {edCategory, "x", "x", "\"", "abc", "abc", kNoNumber},
    {edCatTagDesc, QString(QChar(0xE9)), QString(QChar(0xE9)), "|", "tag", "Tag", kNoNumber},
    {edPages, ",", ",", " ", "1-3,5", "1-3,5", kNoNumber},
    {edDate, "m", "M", "", "Mar 4 2021", "Mar 4, 2021", kNoNumber},
    {edDigDate, "/", "/", "a", "3/4/21", "03/04/2021", kNoNumber},
    {edTime, "p", "p", "", "3:05 pm", "3:05 PM", kNoNumber},
    {edCustFld, "x", "x", "\t", "abc", "abc", kNoNumber},
    {edCustTxtVar, "x", "x", "\t", "abc", "abc", kNoNumber},
    {edCustNumVar, "5", "5", "x", "12", "12", kNoNumber},
    {edComboBox, "", "", "x", "abc", "abc", kNoNumber},
    {edNoEdit, "", "", "x", "abc", "abc", kNoNumber},
};

// The filter for one character typed at the end of a box.
EdFilterResult typeAtEnd(const QString& box, const QString& ch, TEdMode mode, int maxLength = 0) {
    const QString after = box + ch;
    return edFilterChange(box, after, int(after.size()), mode, maxLength);
}

// Types the characters one at a time; counts the beeps.
QString typeAll(const QString& chars, TEdMode mode, int& beeps, int& caret, int maxLength = 0) {
    QString box;
    beeps = 0;
    for (QChar c : chars) {
        const EdFilterResult r = typeAtEnd(box, QString(c), mode, maxLength);
        beeps += r.beep ? 1 : 0;
        box = r.text;
        caret = r.caret;
    }
    return box;
}

class EditModes : public testing::Test {
protected:
    RoundDollarsScope rounding{false};
};

}  // namespace

TEST_F(EditModes, EveryModeAcceptsRefusesFormatsAndReadsBack) {
    ASSERT_EQ(std::size(kModes), size_t(edModeCount));
    for (size_t i = 0; i < std::size(kModes); ++i) {
        const ModeCase& c = kModes[i];
        SCOPED_TRACE(edModeName(c.mode).toStdString());
        ASSERT_EQ(int(c.mode), int(i)) << "the table follows the codes";
        EXPECT_EQ(edModeFromCode(int(i)), c.mode);
        if (!c.accept.isEmpty()) {
            const EdFilterResult r = typeAtEnd({}, c.accept, c.mode);
            EXPECT_FALSE(r.refused);
            EXPECT_EQ(r.text, c.accepted);
        }
        if (!c.refuse.isEmpty()) {
            const EdFilterResult r = typeAtEnd(QStringLiteral("1"), c.refuse, c.mode);
            EXPECT_TRUE(r.refused);
            EXPECT_TRUE(r.beep);
            EXPECT_EQ(r.text, "1");
            EXPECT_EQ(r.caret, 1);
        }
        const QString shown = edFormatStrByEdMode(c.typed, c.mode);
        EXPECT_EQ(shown, c.shown);
        if (!std::isnan(c.readBack)) {
            EXPECT_DOUBLE_EQ(stFmtStrToDbl(shown), c.readBack);
        }
    }
}

TEST_F(EditModes, GroupsCoverTheCodes) {
    struct Group {
        bool (*test)(TEdMode);
        int low, high;
    };
    const Group groups[] = {{edIntModes, 0, 6},    {edDTCModes, 7, 16},   {edMoneyModes, 17, 24},
                            {edPctModes, 25, 32},  {edTextModes, 33, 45}, {edDateModes, 46, 47},
                            {edTimeModes, 48, 48}, {edNumberModes, 0, 32}};
    for (const Group& g : groups)
        for (int code = 0; code < edModeCount; ++code)
            EXPECT_EQ(g.test(TEdMode(code)), code >= g.low && code <= g.high) << code;
    EXPECT_EQ(edModeName(edDTM5), "edDTM5");
    EXPECT_EQ(edModeFromCode(54), edStr);
}

TEST_F(EditModes, FormatCases) {
    struct Case {
        QString typed;
        TEdMode mode;
        QString shown;
    };
    const Case cases[] = {
        {"", edInt, ""},
        {"", edIntNb, "0"},
        {"abc", edInt, ""},
        {"7", edYears, "7 Yrs"},
        {"1e3", edDTC0Nb, "13"},
        {"1.2.3", edDTC2, ""},  // no number: the zero form of the mode
        {"5-", edDTC2Nb, "0.00"},
        {"2/30/21", edDate, "???"},
        {"-3", edDate, ""},
        {"", edDate, ""},
        {"2/30/21", edDigDate, "???"},
        {"", edDigDate, ""},
        {"x", edStr, "x"},
        {"12-34", edZip, "12-34"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(edFormatStrByEdMode(c.typed, c.mode), c.shown) << c.typed.toStdString();
}

TEST_F(EditModes, MoneyFollowsTheRoundingFlag) {
    EXPECT_EQ(edFormatStrByEdMode("0", edcfDTM2Nb), "$0.00");
    EXPECT_EQ(edFormatStrByEdMode("($1,234)", edcfDTM2Nb), "($1,234.00)");
    RoundDollarsScope on(true);
    EXPECT_EQ(edFormatStrByEdMode("0", edcfDTM2Nb), "$0");
    EXPECT_EQ(edFormatStrByEdMode("($1,234)", edcfDTM2Nb), "($1,234)");
    EXPECT_DOUBLE_EQ(stFmtStrToDbl(edFormatStrByEdMode("($1,234)", edcfDTM2Nb)), -1234);
    EXPECT_EQ(edFormatStrByEdMode("1234.56", edcfDTM2), "$1,235");
    EXPECT_EQ(edFormatStrByEdMode("0", edcfDTM2), "");
}

TEST_F(EditModes, NumbersInTheirModes) {
    EXPECT_EQ(edFormatDblByEdMode(edYears, 7.9), "7 Yrs");
    EXPECT_EQ(edFormatDblByEdMode(edDigit, 7), "7");
    EXPECT_EQ(edFormatDblByEdMode(edIntNb, -7.9), "-7");  // cut toward zero
    EXPECT_EQ(edFormatDblByEdMode(edInt, 0.4), "");
    EXPECT_EQ(edFormatDblByEdMode(edIntNb, 1e300), "2147483647");
    EXPECT_EQ(edFormatDblByEdMode(edStr, 5), "");
    EXPECT_EQ(edFormatDblByEdMode(edDate, 44000), "");
    EXPECT_EQ(edFormatDblByEdMode(edDTM5, 0.123456), "$0.12346");
    EXPECT_EQ(edFormatTwoDbls(edDTPct2Nb, 5, edDTM0Nb, 1000), "5.00%  $1,000");
}

TEST_F(EditModes, BadNumberTexts) {
    EXPECT_TRUE(edNumberTextIsBad("1.2.3", edDTC2));
    EXPECT_TRUE(edNumberTextIsBad("5-", edDTM0));
    EXPECT_TRUE(edNumberTextIsBad("???", edInt));
    EXPECT_FALSE(edNumberTextIsBad("($1,234.50)", edDTM2));
    EXPECT_FALSE(edNumberTextIsBad("7 Yrs", edYears));
    EXPECT_FALSE(edNumberTextIsBad("", edDTC2));
    EXPECT_FALSE(edNumberTextIsBad("1.2.3", edStr));  // only number modes read numbers
}

TEST_F(EditModes, TypingCases) {
    int beeps = 0;
    int caret = 0;
    EXPECT_EQ(typeAll("12a", edInt, beeps, caret), "12");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(caret, 2);

    // A space alone stays (blank texts are not touched); a letter after it drops it.
    EdFilterResult r = typeAtEnd({}, " ", edStr);
    EXPECT_EQ(r.text, " ");
    r = typeAtEnd(r.text, "a", edStr);
    EXPECT_EQ(r.text, "a");
    EXPECT_EQ(r.caret, 1);

    EXPECT_EQ(typeAll("1234a", edZip, beeps, caret), "1234");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(typeAll("12-34", edZip, beeps, caret), "12-34");
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(typeAll("x y", edDbName, beeps, caret), "xy");
    EXPECT_EQ(beeps, 1);
    // Proper case while typing: the name rules (periods go), spaces at the end as typed.
    EXPECT_EQ(typeAll("mr. mcdonald", edCapAllWords, beeps, caret), "Mr McDonald");
    EXPECT_EQ(typeAll("main st ", edCapAllWords, beeps, caret), "Main St ");
    EXPECT_EQ(caret, 8);
    EXPECT_EQ(typeAll("abc", edCapAllChrs, beeps, caret), "ABC");
    EXPECT_EQ(typeAll("3/4/21", edDigDate, beeps, caret), "3/4/21");
    EXPECT_EQ(beeps, 0);
}

TEST_F(EditModes, PastesAndEditsInsideTheText) {
    // A paste with one refused character is refused whole, caret where it began.
    EdFilterResult r = edFilterChange("ab", "aba/b", 5, edDbName, 0);
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.text, "ab");
    EXPECT_EQ(r.caret, 2);
    // A character typed in the middle: the text before, the caret back at 2.
    r = edFilterChange("1234", "12x34", 3, edInt, 0);
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.text, "1234");
    EXPECT_EQ(r.caret, 2);
    // Characters already in the box are not tested again.
    r = edFilterChange("($1,234.00)", "($1,2354.00)", 7, edcfDTM2Nb, 12);
    EXPECT_FALSE(r.refused);
    EXPECT_EQ(r.text, "($1,2354.00)");
    EXPECT_EQ(r.caret, 7);
    r = edFilterChange("7 Yrs", "17 Yrs", 1, edYears, 0);
    EXPECT_FALSE(r.refused);
    // A selection replaced by a digit.
    r = edFilterChange("1234", "194", 2, edInt, 0);
    EXPECT_FALSE(r.refused);
    EXPECT_EQ(r.text, "194");
    // A paste into the whole-text modes gets the case rule over the whole text.
    r = edFilterChange("", "new york", 8, edCapFirstWord, 0);
    EXPECT_EQ(r.text, "New york");
    // Leading spaces go once the text is not blank; the caret follows.
    r = edFilterChange("  ", "  a", 3, edStr, 0);
    EXPECT_EQ(r.text, "a");
    EXPECT_EQ(r.caret, 1);
}

TEST_F(EditModes, LongTextsAndLengths) {
    // 300 characters are tested in full: one tab in the middle refuses the paste.
    QString text(300, QLatin1Char('a'));
    EXPECT_FALSE(edFilterChange({}, text, 300, edStr, 0).refused);
    text[150] = QLatin1Char('\t');
    EXPECT_TRUE(edFilterChange({}, text, 300, edStr, 0).refused);
    // A character above 255 is in no set.
    EXPECT_TRUE(typeAtEnd("a", QString(QChar(0x20AC)), edCatTagDesc).refused);

    // Growth past the length is refused with a beep.
    EdFilterResult r = typeAtEnd("abcde", "f", edStr, 5);
    EXPECT_TRUE(r.refused);
    EXPECT_TRUE(r.beep);
    EXPECT_EQ(r.text, "abcde");
    // A longer text the program wrote is never cut: deleting from it stands,
    // adding to it does not.
    const QString program(30, QLatin1Char('x'));
    r = edFilterChange(program, program.left(29), 29, edStr, 25);
    EXPECT_FALSE(r.refused);
    EXPECT_EQ(r.text.size(), 29);
    r = typeAtEnd(program, "y", edStr, 25);
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.text, program);
}

TEST_F(EditModes, ModesNotTypedInto) {
    for (TEdMode m : {edComboBox, edNoEdit}) {
        const EdFilterResult r = typeAtEnd("a", "b", m);
        EXPECT_TRUE(r.refused);
        EXPECT_EQ(r.text, "a");
        EXPECT_EQ(r.error, QStringLiteral("edCheckChange, EdMode = %1").arg(int(m)));
    }
    // edDigDate is typed into: digits, "/" and space.
    const EdFilterResult r = typeAtEnd("3", "/", edDigDate);
    EXPECT_FALSE(r.refused);
    EXPECT_TRUE(r.error.isEmpty());
    // Deleting is never refused by the character test.
    EXPECT_FALSE(edFilterChange("12", "1", 1, edInt, 0).refused);
    EXPECT_FALSE(edFilterChange("12", "12", 2, edNoEdit, 0).refused);  // no change
}

// A box that keeps the decimals typed: the mode's decimals at least, three at
// most, and what is kept of a typed percent is what the text can show.
TEST_F(EditModes, NumbersKeepingTheirDecimals) {
    const struct {
        TEdMode mode;
        double x;
        const char* text;
    } cases[] = {
        {edDTPct1Nb, 4.95, "4.95%"},   {edDTPct1Nb, 5, "5.0%"},       {edDTPct1Nb, 6.125, "6.125%"},
        {edDTPct1Nb, 7.41463, "7.415%"}, {edDTPct1Nb, 0, "0.0%"},     {edDTPct1Nb, -2.25, "-2.25%"},
        {edDTPct0Nb, 32.5, "32.5%"},   {edDTPct0Nb, 32, "32%"},       {edDTPct2Nb, 5.125, "5.125%"},
        {edDTPct3Nb, 1.2346, "1.235%"}, {edDTPct1, 0, ""},            {edDTC1Nb, 6.25, "6.25"},
        {edDTC1Nb, 1234.5, "1,234.5"}, {edDTC2Nb, 8.125, "8.125"},    {edcfDTM2Nb, 8.126, "$8.13"},
    };
    RoundDollarsScope cents(false);
    for (const auto& c : cases)
        EXPECT_EQ(edFormatDblKeepingDecimals(c.mode, c.x).toStdString(), c.text) << c.x;
    EXPECT_DOUBLE_EQ(edReadNumberKeepingDecimals(QStringLiteral("4.9996%"), edDTPct1Nb), 5.0);
    EXPECT_DOUBLE_EQ(edReadNumberKeepingDecimals(QStringLiteral("6.125"), edDTPct1Nb), 6.125);
    EXPECT_DOUBLE_EQ(edReadNumberKeepingDecimals(QStringLiteral("1.23456"), edDTC2Nb), 1.23456);
}
