// The blank data entry forms through the PDF sink, read back with poppler:
// the page counts, the titles, the choices to circle, the twelve "$" rows of
// the five list boxes and the details form's right column.
#include "reports/blank_forms.h"

#include "tests/reports/property/print_test_support.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include <cmath>

namespace {

constexpr double kPointsPerInch = 72;

class BlankFormsTest : public PropReportTest {};

TEST_F(BlankFormsTest, TheFixAndFlipFormHasTwoPagesTheQuickFormOne) {
    const QString flip = pdfOf(QStringLiteral("fixflip_form.pdf"), [] { PrintFixFlipBlankForm(); });
    const QString quick = pdfOf(QStringLiteral("quick_form.pdf"), [] { PrintQuickAnalysisBlankForm(); });
    EXPECT_EQ(pdfPageCount(flip), 2);
    EXPECT_EQ(pdfPageCount(quick), 1);
    const QString f = pdfText(flip);
    const QString q = pdfText(quick);
    for (const char* s : {"Fix and Flip Property Data Form", "Fix and Flip Property Details Form", "Property", "Financing",
                          "Initial Investment", "Hold", "Sell", "After Repair Value", "R.E. Commission on Sale",
                          "Additional Sale Fees", "Other Costs/Credits", "Rehab Costs", "Title and Escrow Sale Fees",
                          "Marketing Expenses"})
        EXPECT_TRUE(f.contains(QString::fromLatin1(s))) << s;
    EXPECT_FALSE(f.contains(QStringLiteral("Additional Sale Purchase Fees")));
    for (const char* s : {"Quick Analysis Data Entry Form", "Price and Loan", "Annual Values", "Gross Scheduled Income",
                          "Expenses (% of Rent)", "Interest-only Months", "Months", "Years"})
        EXPECT_TRUE(q.contains(QString::fromLatin1(s))) << s;
    EXPECT_FALSE(q.contains(QStringLiteral("Gross Schedule Income")));
    EXPECT_FALSE(q.contains(QStringLiteral("Expenses (% of Price)")));
    // The property of the report tests is never printed.
    EXPECT_FALSE(f.contains(prop.DR.cfAddress));
    EXPECT_FALSE(q.contains(prop.DR.cfAddress));
    EXPECT_TRUE(msgs().messages().empty());
}

TEST_F(BlankFormsTest, ChoicesAreSeparatedByThreeBlanksOnOneLine) {
    QStringList fields;
    for (const TBlankFormBox& b : QuickAnalysisDataFormBoxes())
        for (const auto& row : b.rows)
            fields << row.second;
    EXPECT_TRUE(fields.contains(QStringLiteral("Single-family   Multi-family   Commercial")));
    EXPECT_TRUE(fields.contains(QStringLiteral("Fully Amortized   Interest-only   Interest-only First 'n' Months")));

    const QList<PdfWord> words = pdfWords(pdfOf(QStringLiteral("quick_choices.pdf"), [] { PrintQuickAnalysisBlankForm(); }));
    const PdfWord single = pdfFindWord(words, QStringLiteral("Single-family"));
    const PdfWord multi = pdfFindWord(words, QStringLiteral("Multi-family"));
    const PdfWord commercial = pdfFindWord(words, QStringLiteral("Commercial"));
    ASSERT_NE(single.page, 0);
    EXPECT_NEAR(single.yMin, multi.yMin, 0.5);
    EXPECT_NEAR(single.yMin, commercial.yMin, 0.5);
    // Three blanks of a 10-point font: wider than one.
    EXPECT_GT(multi.xMin - single.xMax, 6.0);
    // The field column begins 1.8 in right of the labels.
    const PdfWord type = pdfFindWord(words, QStringLiteral("Type"));
    EXPECT_NEAR(single.xMin - type.xMin, 1.8 * kPointsPerInch, 2.0);
}

// The longest choice line prints whole: ink under the end of its last word.
TEST_F(BlankFormsTest, TheMortgageChoicesPrintWhole) {
    const QString pdf = pdfOf(QStringLiteral("quick_mortgage.pdf"), [] { PrintQuickAnalysisBlankForm(); });
    const QList<PdfWord> words = pdfWords(pdf);
    const PdfWord fully = pdfFindWord(words, QStringLiteral("Fully"));
    ASSERT_NE(fully.page, 0);
    PdfWord last;
    for (const PdfWord& w : words)
        if (w.text == QLatin1String("Months") && std::abs(w.yMin - fully.yMin) < 1)
            last = w;
    ASSERT_NE(last.page, 0);
    const QImage page = pdfPageImage(pdf, 1, 72);
    // Its last letter: the right end of the word's box.
    int dark = 0;
    for (int y = int(last.yMin) + 1; y < int(last.yMax); ++y)
        for (int x = int(last.xMax) - 4; x < int(last.xMax); ++x)
            dark += qGray(page.pixel(x, y)) < 160;
    EXPECT_GT(dark, 2) << "the end of \"Months\" at x " << last.xMax << " is not drawn";
    // And it ends within its box, with room to spare.
    const TBlankFormBox box = QuickAnalysisDataFormBoxes()[1];
    const PdfWord label = pdfFindWord(words, QStringLiteral("Mortgage"));
    EXPECT_LE(last.xMax + 6, label.xMin + (box.labelWidth + box.fieldWidth) * kPointsPerInch);
}

TEST_F(BlankFormsTest, TheDetailsFormHasTwelveDollarRowsInEachBoxAndItsRightColumnLower) {
    const QList<PdfWord> words =
        pdfWords(pdfOf(QStringLiteral("fixflip_details.pdf"), [] { PrintFixFlipBlankForm(); }));
    QList<PdfWord> dollars, twelves;
    for (const PdfWord& w : words) {
        if (w.page != 2)
            continue;
        if (w.text == QLatin1String("$"))
            dollars << w;
        if (w.text == QLatin1String("12"))
            twelves << w;
    }
    EXPECT_EQ(dollars.size(), 60);
    EXPECT_EQ(twelves.size(), 5);
    const PdfWord* other = nullptr;
    const PdfWord* title = nullptr;
    for (const PdfWord& w : words) {
        if (w.page == 2 && w.text == QLatin1String("Other") && !other)
            other = &w;
        if (w.page == 2 && w.text == QLatin1String("Title") && !title)
            title = &w;
    }
    ASSERT_NE(other, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->xMin - other->xMin, 4.25 * kPointsPerInch, 1.0);
    EXPECT_NEAR(title->yMin - other->yMin, 0.05 * kPointsPerInch, 0.5);
    const int left = int(std::count_if(dollars.begin(), dollars.end(),
                                       [&](const PdfWord& w) { return w.xMin < title->xMin; }));
    EXPECT_EQ(left, 24);  // two boxes on the left, three on the right
    EXPECT_EQ(FixFlipDetailsFormBoxes().size(), 5u);
    for (const TBlankFormBox& b : FixFlipDetailsFormBoxes()) {
        EXPECT_EQ(b.rows.size(), 12) << b.header.toStdString();
        EXPECT_DOUBLE_EQ(b.labelWidth, 2.25);
        EXPECT_DOUBLE_EQ(b.fieldWidth, 1.0);
    }
    for (const TBlankFormBox& b : FixFlipDataFormBoxes()) {
        EXPECT_DOUBLE_EQ(b.labelWidth, 2.5);
        EXPECT_DOUBLE_EQ(b.fieldWidth, 3.0);
    }
}

}  // namespace

namespace {

// A failure while a report or form is made or shown is reported with the
// routine's name and reason; nothing halts and the next report prints.
TEST_F(BlankFormsTest, AFailureIsReportedWithTheRoutinesNameAndTheNextReportPrints) {
    const struct {
        const char* routine;
        std::function<void()> print;
    } cases[] = {
        {"PrintFixFlipBlankForm", [] { PrintFixFlipBlankForm(); }},
        {"PrintQuickAnalysisBlankForm", [] { PrintQuickAnalysisBlankForm(); }},
    };
    for (const auto& c : cases) {
        msgs().clear();
        reportServices().outputSink = [](const RpDocument&) { throw std::runtime_error("the disk is full"); };
        EXPECT_NO_THROW(c.print());
        const QString shown = msgs().texts().join(QLatin1Char('\n'));
        EXPECT_TRUE(shown.contains(QStringLiteral("Exception: ") + QString::fromLatin1(c.routine))) << c.routine;
        EXPECT_TRUE(shown.contains(QStringLiteral("the disk is full"))) << c.routine;
        const QString pdf = pdfOf(QStringLiteral("after_failure.pdf"), c.print);
        EXPECT_GE(pdfPageCount(pdf), 1) << c.routine;
    }
}

}  // namespace
