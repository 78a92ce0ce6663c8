// Cell texts of the spreadsheet rows.

#include "spreadsheets/cell_format.h"

#include "common/time/dates.h"
#include "tests/support/recording_messages.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

using K = TgrDollarPctYear;

// One row drives one call of formatCell: the label is used only for the sign that GetRowDescSign
// finds in it, while kind, value and roundDollars go in as they stand. The text must match to the
// last blank, because the spacing round the sign differs between kinds.
struct CellCase {
    const char* label;
    K kind;
    double value;
    bool roundDollars;
    const char* text;
};

// A negative value stands in parentheses behind the sign, so -50 under "+ Other Income" gives "+
// ($50)". Rounding drops the cents of dollar cells only: 2 as dpyPct1 stays "2.0 %" with
// roundDollars set. With "=", a dpyDbl2 cell has no blank after the sign, and a negative
// percentage has one in front of it.
TEST(CellFormat, TextsByKindSignAndRounding) {
    const CellCase cases[] = {
        {"= Net Operating Income", K::dpyDollar, -1234.25, false, "= ($1,234.25)"},
        {"= Net Operating Income", K::dpyDollar, -1234.25, true, "= ($1,234)"},
        {"  Gross Scheduled Income", K::dpyDollar, 24000, false, "$24,000.00"},
        {"- Vacancy", K::dpyDollar, 1200, true, "- $1,200"},
        {"+ Other Income", K::dpyDollar, -50, true, "+ ($50)"},
        {"  Cap Rate", K::dpyPct2, 7.5, false, "7.50 %"},
        {"- Vacancy", K::dpyPct2, 7.5, false, "- 7.50 %"},
        {"- Vacancy", K::dpyPct2, -7.5, false, "- (7.50 %)"},
        {"=", K::dpyPct2, -7.5, false, " = (7.50 %)"},
        {"=", K::dpyPct2, 7.5, false, "= 7.50 %"},
        {"  Points", K::dpyPct1, 2, true, "2.0 %"},
        {"  Interest Rate", K::dpyPct3, 1234.5, true, "1,234.500 %"},
        {"=", K::dpyDbl2, 1.25, false, "=1.25"},
        {"  DCR", K::dpyDbl2, -0.85, false, "(0.85)"},
        {"  GRM", K::dpyDbl1, 8.26, false, "8.3"},
        {"  Recast", K::dpyIntBool, 0, false, "No"},
        {"  Recast", K::dpyIntBool, 0.5, false, "Yes"},
        {"  Term", K::dpyYear, 30, false, "30.0 Yrs"},
        {"  Interest-only Months", K::dpyMonth, 60, false, "60 Months"},
        {"  Payment Adjusts Every", K::dpyMonth, 1, false, "1 Month"},
        {"  Date", K::dpyDate, 0, false, ""},
        // The sign is the first of + - = anywhere, so a hyphen in a word counts.
        {"  Up-front Costs", K::dpyDollar, 10, true, "- $10"},
    };
    for (const CellCase& c : cases) {
        const QString label = QString::fromLatin1(c.label);
        EXPECT_EQ(formatCell(c.kind, GetRowDescSign(label), c.value, c.roundDollars), QString::fromLatin1(c.text))
            << c.label << " " << c.value;
    }
    // A kind that formatCell rejects would leave a message here even if its text happened to
    // match.
    EXPECT_TRUE(testMessages().messages().empty());
}

TEST(CellFormat, DateCellsAreLongDates) {
    // The cell value is a day serial held in a double, so the date has to be encoded first.
    const double d = tdEncodeSerial(QDate(2024, 3, 5));
    EXPECT_EQ(formatCell(K::dpyDate, QString(), d, false), QStringLiteral("Mar 5, 2024"));
}

TEST(CellFormat, DescriptionSign) {
    EXPECT_EQ(GetRowDescSign(QStringLiteral("  Loan Amount")), QString());
    // The first sign from the left wins, so the later plus is ignored.
    EXPECT_EQ(GetRowDescSign(QStringLiteral("= Total + x")), QStringLiteral("="));
    EXPECT_EQ(GetRowDescSign(QStringLiteral("Cash + Loan")), QStringLiteral("+"));
}

TEST(CellFormat, InvalidKindsReportAndGiveEmptyCells) {
    // dpyInt is a named kind and still has no cell text. Together with the cast number it must
    // give two reports, one for each call.
    EXPECT_EQ(formatCell(K::dpyInt, QString(), 5, false), QString());
    EXPECT_EQ(formatCell(static_cast<K>(40), QString(), 5, false), QString());
    EXPECT_EQ(testMessages().count(QStringLiteral("Error: GetGridStrFromRowDescAndDbl, Invalid DollarPctYear")), 2);
}

TEST(CellFormat, RateLabels) {
    EXPECT_EQ(GridRateLabel(QStringLiteral(" - Cost of Sale"), 6), QStringLiteral(" - Cost of Sale @ 6.00%"));
    // A zero rate leaves the number out but keeps the "@" and the percent sign.
    EXPECT_EQ(GridRateLabel(QStringLiteral(" - Cost of Sale"), 0), QStringLiteral(" - Cost of Sale @ %"));
    EXPECT_EQ(GridRateLabel(QStringLiteral(" x"), 1234.5), QStringLiteral(" x @ 1,234.50%"));
    // A third decimal typed into the rate's box shows here too.
    EXPECT_EQ(GridRateLabel(QStringLiteral(" - Cost of Sale"), 6.125), QStringLiteral(" - Cost of Sale @ 6.125%"));
    EXPECT_EQ(GridRateLabel(QStringLiteral(" - State Tax on Gain"), 4.95), QStringLiteral(" - State Tax on Gain @ 4.95%"));
}

}  // namespace
