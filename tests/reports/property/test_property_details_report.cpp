// The property details report: the boxes a property gets, their rows and
// escalated years, and the printed report of a large property read back with
// pdftotext -bbox (every box once, in order, never split over two pages).
#include "reports/property/property_details_report.h"

#include "model/mortgage_record.h"
#include "model/unit_mix_slots.h"
#include "reports/engine/rp_base.h"
#include "tests/model/income_test_support.h"
#include "tests/reports/property/print_test_support.h"

#include <algorithm>
#include <map>

namespace {

using T = TcfMtgType;

// The words of a PDF joined into lines (same page, same top), in reading order.
struct PdfLine {
    // Counts from 1.
    int page = 0;
    // The yMin of the line's first word; words joined later do not move it.
    double top = 0;
    QString text;
};

// Works on a sorted copy: by page, then top, then left edge. The joining loop then needs to
// compare a word with the last line only.
QList<PdfLine> pdfLines(const QList<PdfWord>& words) {
    QList<PdfWord> sorted = words;
    std::stable_sort(sorted.begin(), sorted.end(), [](const PdfWord& a, const PdfWord& b) {
        if (a.page != b.page)
            return a.page < b.page;
        // Words of one line can differ slightly in height, so tops up to 1.5 apart count as equal
        // and the left edge decides: 100.0 and 101.2 share a line, 100.0 and 102.0 do not.
        if (std::abs(a.yMin - b.yMin) > 1.5)
            return a.yMin < b.yMin;
        return a.xMin < b.xMin;
    });
    QList<PdfLine> lines;
    for (const PdfWord& w : sorted) {
        // The page is compared as well, since the last line of one page and the first of the next
        // could have the same top.
        if (lines.isEmpty() || lines.last().page != w.page || std::abs(lines.last().top - w.yMin) > 1.5)
            lines << PdfLine{w.page, w.yMin, w.text};
        else
            lines.last().text += QLatin1Char(' ') + w.text;
    }
    return lines;
}

// The static helpers build or alter a TProperty copy, which takes effect once a test passes it to
// useProperty(); boxes() then reads it through go.
class PropertyDetailsTest : public PropReportTest {
protected:
    // Builds a new list at each call, so it reflects the property as it is now. Keep the list in a
    // variable if a pointer from find() is to outlive the statement.
    QList<TDetailsBox> boxes() { return PropertyDetailsBoxes(go); }
    static QStringList titles(const QList<TDetailsBox>& bs) {
        QStringList out;
        for (const TDetailsBox& b : bs)
            out << b.Title;
        return out;
    }
    // Gives the first box whose title starts with the prefix, as a pointer into bs, or nullptr if
    // there is none. The list must stay alive and unchanged while the pointer is used.
    static const TDetailsBox* find(const QList<TDetailsBox>& bs, const QString& prefix) {
        for (const TDetailsBox& b : bs)
            if (b.Title.startsWith(prefix))
                return &b;
        return nullptr;
    }
    // Matches by prefix, so "Expenses: " counts the utilities, services and other expense boxes
    // together.
    static int count(const QList<TDetailsBox>& bs, const QString& prefix) {
        return int(std::count_if(bs.begin(), bs.end(), [&](const TDetailsBox& b) { return b.Title.startsWith(prefix); }));
    }

    // Itemized income with the slotCount defined (slot n at month 12 n + 1) and
    // two vacancy categories in use.
    static TProperty withSlots(int slotCount) {
        TProperty p = referenceR4();
        // Emptied first so that the names line up with the percent arrays: index 0 is "Vacant" and
        // index 3 is "Down".
        p.VacancyDescSL.clear();
        for (const char* d : {"Vacant", "Eviction", "Model", "Down", "Office", "Other"})
            p.VacancyDescSL.add(QString::fromLatin1(d));
        for (int n = 0; n < slotCount; ++n) {
            TUnitMixMonthDataRec& s = p.IR.cfUnitMixMonthDataArr[n];
            // Slots 0, 1 and 9 fall on months 1, 13 and 109.
            s.mxMonthNum = 12 * n + 1;
            s.mxEstVacancyPctArr[0] = 4 + n;
            // "Down" is used in slot 2 alone, so its row appears only from three slots up.
            s.mxEstVacancyPctArr[3] = n == 2 ? 1.5 : 0;
            // The total must follow the categories: slot 2 has 6 + 1.5 = 7.5.
            s.mxTotalVacancyPct = s.mxEstVacancyPctArr[0] + s.mxEstVacancyPctArr[3];
        }
        p.CO.InvalidateMixCalcGSI();
        return p;
    }

    // Itemized other income and expenses: n lines in each list, amounts in
    // the first `years` years.
    static void itemize(TProperty& p, int n, int years) {
        p.IR.cfUseItemizedIncome = true;
        p.ER.cfUseItemizedExpenses = true;
        // Lines count from 1, so the arrays must have an element n. The two-digit numbers keep one
        // name from being the start of another, as "Income1" would be of "Income10".
        for (int i = 1; i <= n; ++i) {
            p.IR.cfOtherIncomeDescArr[i] = QStringLiteral("Income%1").arg(i, 2, 10, QLatin1Char('0'));
            p.ER.cfUtilitiesDescArr[i] = QStringLiteral("Util%1").arg(i, 2, 10, QLatin1Char('0'));
            p.ER.cfServicesDescArr[i] = QStringLiteral("Serv%1").arg(i, 2, 10, QLatin1Char('0'));
            p.ER.cfOtherExpensesDescArr[i] = QStringLiteral("Other%1").arg(i, 2, 10, QLatin1Char('0'));
            for (int y = 1; y <= years; ++y) {
                p.OIRA[y][i] = 100 * i + y;
                p.ERA[y].cfUtilitiesAmountArr[i] = 10 * i + y;
                p.ERA[y].cfServicesAmountArr[i] = 20 * i + y;
                p.ERA[y].cfOtherExpensesAmountArr[i] = 30 * i + y;
            }
        }
        // The totals are stored beside the amounts and have to be set too, since the report looks
        // at them to tell which years have entries. With one line, year 1 totals 11 + 21 + 31 =
        // 63.
        for (int y = 1; y <= years; ++y) {
            TExpenseRecYear& e = p.ERA[y];
            e.cfUtilitiesTotal = daSumAmountArr(e.cfUtilitiesAmountArr);
            e.cfServicesTotal = daSumAmountArr(e.cfServicesAmountArr);
            e.cfOtherExpensesTotal = daSumAmountArr(e.cfOtherExpensesAmountArr);
            e.cfItemizedAnnualExpensesYearTotal = e.cfUtilitiesTotal + e.cfServicesTotal + e.cfOtherExpensesTotal;
        }
    }

    // Fills the same values whatever the type, so that differences between the loan boxes come
    // from the type alone.
    static void arm(TMortgage& m, TcfMtgType type) {
        m.MtgType = type;
        // Index 3 plus margin 2.25 gives the 5.250% expected as the fully indexed rate.
        m.MtgArmIndex = 3;
        m.MtgArmMargin = 2.25;
        m.MtgArmFloor = 4;
        m.MtgArmCap = 11;
        m.MtgArmAdjMonth1 = 61;
        m.MtgArmAdjPct1 = 2;
        m.MtgArmAdjMonth2 = 73;
        m.MtgArmAdjPct2 = 1;
        m.MtgArmAdjMonth3 = 12;
        m.MtgArmAdjPct3 = 0.5;
        m.MtgInterestOnlyMonths = 24;
        // Five fixed years make year 6 the first indexed one, hence the "BOY 6" row.
        m.MtgArmFixedYears = 5;
        m.MtgArmFixedYearsRate = 4.5;
        m.MtgArmMinPmtStartRate = 1.5;
        m.MtgArmPmtAdjustMonths = 12;
        m.MtgArmPmtChangeCap = 7.5;
        m.MtgArmPmtRecastYears = 5;
        m.MtgArmNegAmortCapPct = 110;
    }
};

TEST_F(PropertyDetailsTest, EstimatedIncomeAndExpensesGiveTheShortReport) {
    const QList<TDetailsBox> bs = boxes();
    // The whole list is compared, order included; bs[0] and bs[1] below rely on that order.
    EXPECT_EQ(titles(bs), (QStringList{"Future Value Escalator", "Vacancy Percent", "Income Escalators",
                                       "Expense Escalators", "Cost Recovery Period", "Other Assumptions",
                                       "Investment Comparisons"}));
    const TDetailsBox& vacancy = bs[1];
    EXPECT_EQ(vacancy.R, 2);
    EXPECT_EQ(vacancy.Rows[0], QStringLiteral("Vacancy Percent|5.00%"));
    // One appreciation rate: no column headers, r = 3.
    EXPECT_TRUE(bs[0].Headers.isEmpty());
    EXPECT_EQ(bs[0].R, 3);
    EXPECT_EQ(bs[0].Rows[0], QStringLiteral("Appreciation|3.00%"));
    const TDetailsBox* other = find(bs, "Other Assumptions");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->R, 4);
    EXPECT_EQ(other->Rows[0], QStringLiteral("Tax Bracket|28.00%"));
    EXPECT_EQ(find(bs, "Investment Comparisons")->Rows,
              (StringList{QStringLiteral("Bank CD Rate|2.00%"), QStringLiteral("Mutual Fund|7.00%")}));
    EXPECT_EQ(find(bs, "Cost Recovery Period")->Rows[0], QStringLiteral("Improvements Years|27.5"));

    // Hidden taxes: no tax bracket.
    prop.DR.cfAnalHidesTaxes = true;
    const QList<TDetailsBox> hidden = boxes();
    other = find(hidden, "Other Assumptions");
    // Without the tax bracket row R goes down by one, from 4 to 3.
    EXPECT_EQ(other->R, 3);
    EXPECT_FALSE(other->Rows.contains(QStringLiteral("Tax Bracket|28.00%")));

    // A rate typed with a third decimal prints it, as its box shows it.
    prop.DR.cfBankCDPct = 2.125;
    EXPECT_EQ(find(boxes(), "Investment Comparisons")->Rows[0], QStringLiteral("Bank CD Rate|2.125%"));
}

TEST_F(PropertyDetailsTest, FutureValueByYearHasYearColumns) {
    prop.DR.cfUseFutureValue = TUseFutureValue::cfUseAppreciation;
    // The third year is zero on purpose: it prints as a bare "%", not as "0.00%".
    prop.FV = TFutureValueRec{3, 3.5, 0, 4};
    const TDetailsBox b = boxes()[0];
    EXPECT_EQ(b.R, 2);
    EXPECT_EQ(b.Headers, (QStringList{" ", "Year 1", "Year 2", "Year 3", "Year 4"}));
    EXPECT_EQ(b.Rows[0], QStringLiteral("Appreciation|3.00%|3.50%|%|4.00%"));
}

// The cases sit at the edges of a box: 5 slots fill one, the 6th opens a second with a single
// month, and 10 fill two.
TEST_F(PropertyDetailsTest, VacancyBoxesHoldFiveSlotsEach) {
    struct Case {
        int slotCount;
        int boxes;
        int monthsInLast;
    };
    for (const Case c : {Case{1, 1, 1}, Case{5, 1, 5}, Case{6, 2, 1}, Case{10, 2, 5}}) {
        useProperty(withSlots(c.slotCount));
        const QList<TDetailsBox> bs = boxes();
        // An ASSERT, since the pointer and the index below need that many boxes to exist.
        ASSERT_EQ(count(bs, "Vacancy Percent -- C:Calculate or U:Use data until next month"), c.boxes) << c.slotCount;
        const TDetailsBox* first = find(bs, "Vacancy Percent --");
        // Steps from the first vacancy box to the last, which requires them to be next to each
        // other in the list.
        const TDetailsBox& last = first[c.boxes - 1];
        const QStringList head = last.Rows[0].split(QLatin1Char('|'));
        // The months stand in the first row, after "Description", and not in Headers; so one field
        // is taken off. With 6 slots the last box has the single month 12 * 5 + 1 = 61.
        EXPECT_EQ(head.size() - 1, c.monthsInLast) << c.slotCount;
        EXPECT_EQ(head[0], "Description");
        EXPECT_EQ(head.last(), QStringLiteral("Month %1").arg(12 * (c.slotCount - 1) + 1));
        // The categories in use (two once slot 2 is defined), r = c + 2.
        const int categories = c.slotCount > 2 ? 2 : 1;
        // R counts one more than Rows holds: two categories give three rows with the heading row,
        // and R = 4.
        EXPECT_EQ(last.R, categories + 2);
        EXPECT_EQ(last.Rows.count(), categories + 1);
        EXPECT_TRUE(last.Headers.isEmpty());
        // Stays 5 even when the last box has one month.
        EXPECT_EQ(last.Columns, 5);
    }
    // The ten-slot property of the last case is still in use, so the first box shows slots 0 to 4,
    // at 4 to 8 percent. A zero percentage leaves just its " U".
    const QList<TDetailsBox> shown = boxes();
    const TDetailsBox* first = find(shown, "Vacancy Percent --");
    EXPECT_EQ(first->Rows[1], QStringLiteral("Vacant|4.0% U|5.0% U|6.0% U|7.0% U|8.0% U"));
    EXPECT_EQ(first->Rows[2], QStringLiteral("Down| U| U|1.5% U| U| U"));
}

TEST_F(PropertyDetailsTest, LaterYearsOfItemizedListsEscalateFromTheLastEnteredYear) {
    TProperty p = withSlots(1);
    itemize(p, 1, 2);
    p.IR.cfItmOIncomeEscPct = 3;
    // Replaces the 102 that itemize() wrote, so it must come after it. Year 2 is the last entered
    // year, and years 3 to 5 grow from it by 3 percent: 1,030.00, 1,060.90, 1,092.73.
    p.OIRA[2][1] = 1000;
    p.ER.cfItmExpenseEscPct = 0;
    useProperty(p);
    const QList<TDetailsBox> bs = boxes();
    const TDetailsBox* income = find(bs, "Other Income --");
    ASSERT_TRUE(income);
    EXPECT_EQ(income->Title, "Other Income -- Future years use year 5 data with a 3.00% annual escalator");
    EXPECT_EQ(income->R, 3);
    EXPECT_EQ(income->Headers, (QStringList{" ", "Year 1", "Year 2", "Year 3", "Year 4", "Year 5"}));
    EXPECT_EQ(income->Rows[0], QStringLiteral("Income01|$101.00|$1,000.00|$1,030.00|$1,060.90|$1,092.73"));
    // A zero escalator: "with a%", the last entered year repeated.
    const TDetailsBox* util = find(bs, "Expenses: Utilities");
    ASSERT_TRUE(util);
    EXPECT_TRUE(util->Title.endsWith(QStringLiteral("with a% annual escalator"))) << util->Title.toStdString();
    EXPECT_EQ(util->Rows[0], QStringLiteral("Util01|$11.00|$12.00|$12.00|$12.00|$12.00"));
    EXPECT_EQ(count(bs, "Expenses: "), 3);

    // Itemized expenses whose years all total zero: year 1 as entered, then escalated.
    for (int y = 1; y <= 5; ++y) {
        TExpenseRecYear& e = p.ERA[y];
        // Only year 1 keeps an amount, while every total is zero, so the totals name no last
        // entered year.
        e.cfUtilitiesAmountArr[1] = y == 1 ? 200 : 0;
        e.cfUtilitiesTotal = e.cfServicesTotal = e.cfOtherExpensesTotal = e.cfItemizedAnnualExpensesYearTotal = 0;
        e.cfServicesAmountArr[1] = e.cfOtherExpensesAmountArr[1] = 0;
    }
    p.ER.cfItmExpenseEscPct = 10;
    // p is this test's own copy, so its edits have to be handed over again. At 10 percent, 200
    // becomes 220, 242, 266.20 and 292.82.
    useProperty(p);
    EXPECT_EQ(find(boxes(), "Expenses: Utilities")->Rows[0], QStringLiteral("Util01|$200.00|$220.00|$242.00|$266.20|$292.82"));
}

TEST_F(PropertyDetailsTest, OnlyAdjustableLoansGetABox) {
    useProperty(referenceR4());  // fixed first, ArmFullyAmortized second
    QList<TDetailsBox> bs = boxes();
    ASSERT_EQ(count(bs, "Loan Type: "), 1);
    const TDetailsBox* loan = find(bs, "Loan Type: ");
    EXPECT_EQ(loan->Title, QStringLiteral("Loan Type: ") + GetMtgTypeStr(T::ArmFullyAmortized));
    EXPECT_EQ(loan->R, 8);
    EXPECT_EQ(loan->Rows.count(), 8);
    EXPECT_DOUBLE_EQ(loan->W1, 2.8);
    EXPECT_DOUBLE_EQ(loan->W2, 1.4);
    EXPECT_EQ(loan->Rows[2], QStringLiteral("Fully Indexed Rate|5.500%"));
    EXPECT_EQ(loan->Rows[5], QStringLiteral("Month of First Index Adjustment|Month: 61,  2.000%"));
    EXPECT_EQ(loan->Rows[7], QStringLiteral("Months Between All Subsequent Adjustments|Months: 12,  0.500%"));

    struct Case {
        TcfMtgType type;
        int rows;
        const char* row;
    };
    // Each case names one row that depends on its type, and how many rows the box has.
    for (const Case c : {Case{T::InterimArmInterestOnlyFirst, 9, "Interest-only First 24 Months|"},
                         Case{T::InterimArmFixedFirst, 10, "BOY 6 Fully Indexed Rate|5.250%"},
                         Case{T::OptionArmMinPayment, 13, "Payment Recast Period|5 Years"},
                         Case{T::ArmInterestOnly, 8, "Lifetime Cap|11.000%"}}) {
        // A new copy for each case, so nothing set for one type carries over. Only the second
        // mortgage is armed; the first stays fixed, so the box found is the second one's.
        TProperty p = referenceR4();
        arm(p.DR.cfMtgArr[2], c.type);
        useProperty(p);
        // The list lives as long as the pointer into it.
        bs = boxes();
        loan = find(bs, "Loan Type: ");
        ASSERT_TRUE(loan) << int(c.type);
        EXPECT_EQ(loan->R, c.rows) << int(c.type);
        EXPECT_EQ(loan->Rows.count(), c.rows);
        const QString row = QString::fromLatin1(c.row);
        // Looks through all rows, because a row's place differs between the types.
        EXPECT_TRUE(std::any_of(loan->Rows.begin(), loan->Rows.end(),
                                [&](const QString& r) { return r.startsWith(row); }))
            << c.row;
    }
}

TEST_F(PropertyDetailsTest, ALargePropertyPrintsEveryBoxOnceInOrderAndNeverSplit) {
    // Sized to need several pages: ten slots, lists of 25 lines, and both mortgages adjustable.
    TProperty p = withSlots(10);
    itemize(p, 25, 3);
    arm(p.DR.cfMtgArr[1], T::InterimArmInterestOnlyFirst);
    p.DR.cfMtgArr[1].MtgAmortPeriod = 30;
    arm(p.DR.cfMtgArr[2], T::OptionArmMinPayment);
    useProperty(p);
    const QList<TDetailsBox> bs = boxes();
    ASSERT_EQ(bs.size(), 14);  // 2 vacancy, other income, 3 expense and 2 loan boxes among them

    const QString pdf = pdfOf(QStringLiteral("details.pdf"), [&] {
        TBaseReport R;
        TPageRec rec;
        PrintPropertyDetails(R, go, rec);
        R.ShowReport();
    });
    const int pages = pdfPageCount(pdf);
    // With a single page the check for split boxes would prove nothing.
    EXPECT_GT(pages, 1);
    const QList<PdfLine> lines = pdfLines(pdfWords(pdf));
    std::map<int, int> headers;  // page -> "Property Details, Year 1" lines
    for (const PdfLine& l : lines)
        if (l.text == GetPropertyDetailsTitle())
            ++headers[l.page];
    for (int page = 1; page <= pages; ++page)
        EXPECT_EQ(headers[page], 1) << page;

    // Each box: its title line after the previous box, its last row on the
    // title's page, above that page's footer.
    std::map<int, double> footer;
    for (const PdfLine& l : lines)
        if (l.text == QStringLiteral("Prepared By"))
            footer[l.page] = l.top;
    // The place in the lines from which the next title is sought. It moves past the last row of
    // each box, so a box printed out of order is not found. It also pairs boxes of equal title
    // with successive printings.
    int at = 0;
    for (const TDetailsBox& b : bs) {
        int title = -1;
        for (int i = at; i < lines.size() && title < 0; ++i)
            if (lines[i].text == b.Title)
                title = i;
        ASSERT_GE(title, 0) << b.Title.toStdString();
        // The description alone, up to the first "|", since the printed line has spaces where the
        // row has separators.
        const QString lastDesc = b.Rows[b.Rows.count() - 1].section(QLatin1Char('|'), 0, 0);
        int last = -1;
        // Takes the first match after the title; if the box was split, that line is on a later
        // page and the page comparison fails.
        for (int i = title + 1; i < lines.size() && last < 0; ++i)
            if (lines[i].text.startsWith(lastDesc))
                last = i;
        ASSERT_GE(last, 0) << b.Title.toStdString();
        EXPECT_EQ(lines[last].page, lines[title].page) << b.Title.toStdString();
        // A page without a footer gets 0 from the map, so the comparison fails there instead of
        // passing unnoticed.
        EXPECT_LT(lines[last].top, footer[lines[last].page]) << b.Title.toStdString();
        at = last + 1;
    }
    // No title twice beyond its boxes.
    for (const TDetailsBox& b : bs) {
        // Compared with the number of boxes having that title, not with 1, because boxes may share
        // one.
        const int printed = int(std::count_if(lines.begin(), lines.end(), [&](const PdfLine& l) { return l.text == b.Title; }));
        EXPECT_EQ(printed, int(std::count_if(bs.begin(), bs.end(), [&](const TDetailsBox& o) { return o.Title == b.Title; })))
            << b.Title.toStdString();
    }
}

}  // namespace
