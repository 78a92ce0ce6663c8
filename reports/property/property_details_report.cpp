/*
 * Describes a property's assumptions as a list of titled boxes, then prints that list on as many
 * pages as it needs. PropertyDetailsBoxes fixes the order and calls small builders, some of which
 * add no box or several, depending on how the property was entered. A box is plain data: headers,
 * rows of bar-joined cells, column widths and a row figure R. PrintPropertyDetails checks R
 * against the height left, starts a new page when needed, and loads the box into a print object. A
 * change in the number of rows must therefore be matched in R.
 */
#include "reports/property/property_details_report.h"

#include "common/math/numeric.h"
#include "common/forms/edit_modes.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/text/text_prims.h"
#include "common/text/words.h"
#include "model/analysis_bundles.h"
#include "model/data_rec.h"
#include "model/desc_amount.h"
#include "model/expense_month.h"
#include "model/income_month.h"
#include "model/mortgage_amounts.h"
#include "model/mortgage_record.h"
#include "model/property.h"
#include "model/result_arrays.h"
#include "model/unit_mix_slots.h"
#include "reports/engine/rp_base.h"
#include "reports/engine/rp_procs.h"
#include "reports/report_bundle.h"
#include "reports/writer/box_print.h"
#include "reports/writer/print_prim.h"
#include "state/cf_recs.h"

#include <functional>

namespace {

// Used both as the number of year columns in the itemized lists and as the base year named in
// their titles, so the two stay in step.
constexpr int kYearColumns = 5;
constexpr int kSlotsPerBox = 5;
constexpr double kBoxLineSpacing = 1.1;

using T = TcfMtgType;

// The caller states R up front, and boxFits reserves height from it without counting Rows. The
// widths W1 and W2 keep the type's defaults unless the caller sets them.
TDetailsBox box(const QString& title, int columns, int r) {
    TDetailsBox b;
    b.Title = title;
    b.Columns = columns;
    b.R = r;
    return b;
}

// The blank first header stands over the label column, so the list holds years + 1 entries.
// loadBox takes its columns from this list when there is one, so years must equal the box's
// Columns.
void yearHeaders(TDetailsBox& b, int years) {
    b.Headers << QStringLiteral(" ");
    for (int y = 1; y <= years; ++y)
        b.Headers << GetYearStr(y);
}

void addRow(TDetailsBox& b, const QStringList& cells) { b.Rows.add(stJoinBars(cells)); }

// Two decimals, or up to three where the value has them (as its box shows it).
QString pct2(double x) { return edFormatDblKeepingDecimals(edDTPct2Nb, x); }
QString pct3(double x) { return stDTPct3(x); }
// Zero becomes an empty text, which itemizedTitle tests for; where a unit is appended, only the
// unit is left.
QString num2(double x) { return stDblToStrCommasBlankZero(0, 2, x); }
QString num1(double x) { return stDblToStrCommasBlankZero(0, 1, x); }

// "<what> -- Future years use year 5 data with a 3.00% annual escalator"; a
// zero escalator has no number: "... with a% annual escalator".
QString itemizedTitle(const QString& what, double escalator) {
    const QString number = num2(escalator);
    // The blank before the number is added together with it, so a missing number leaves no double
    // space.
    return QStringLiteral("%1 -- Future years use year %2 data with a%3%4 annual escalator")
        .arg(what)
        .arg(kYearColumns)
        .arg(number.isEmpty() ? QString() : QStringLiteral(" ") + number, QStringLiteral("%"));
}

// ---- The boxes

TDetailsBox futureValue(const TProperty& prop, const TMonthArrObj* ar) {
    // Without result arrays the rate comes from the property alone, so the box can be built before
    // any arrays exist.
    const auto rate = [&](int y) { return ar ? GetFutureValueRateForYear(y, prop, *ar) : GetFutureValueForPeriod(y, prop); };
    const QString unit = GetFutureValueUnitStr(prop.DR);
    const QString title = QStringLiteral("Future Value Escalator");
    // This method shows one rate, that of year 1, and needs no year headers. Columns stays at 4,
    // so the box is as wide as the four-year form although its row fills only the first value
    // column.
    if (prop.DR.cfUseFutureValue == TUseFutureValue::cfUseSAppreciation) {
        TDetailsBox b = box(title, 4, 3);
        addRow(b, {QStringLiteral("Appreciation"), num2(rate(1)) + unit});
        return b;
    }
    TDetailsBox b = box(title, 4, 2);
    yearHeaders(b, 4);
    QStringList cells{GetFutureValueMethodStr(prop.DR)};
    for (int y = 1; y <= 4; ++y)
        cells << num2(rate(y)) + unit;
    addRow(b, cells);
    return b;
}

// Income that is not itemized has a single percent and one small box. Itemized income gets a table
// of categories by month, split over several boxes when there are more slots than columns.
void vacancy(const TProperty& prop, QList<TDetailsBox>& out) {
    if (!UsesItemizedIncome(prop)) {
        TDetailsBox b = box(QStringLiteral("Vacancy Percent"), 1, 2);
        addRow(b, {QStringLiteral("Vacancy Percent"), pct2(GetVacancyPctAtHightestMonthNum(prop))});
        out << b;
        return;
    }
    // Slot indexes start at 0, so the highest index plus one is the number of slots to cover.
    const int slotCount = GetUnitMixHighestMonthIndex(prop) + 1;
    // The categories with a percent in some slot, by their index in the
    // property's descriptions.
    QList<int> categories;
    // One nonzero percent is enough to list a category, and the break keeps it from being listed
    // twice. The search covers all MixSlotCount slots, not just the first slotCount.
    for (int c = 0; c < VacancyCategoryCount; ++c)
        for (int n = 0; n < MixSlotCount; ++n)
            if (!maIsZero(GetMixVacancyPctForCategory(prop, n, c))) {
                categories << c;
                break;
            }
    // The division is done in double so that a partly filled last box is counted: 7 slots give
    // 1.4, rounded up to 2 boxes, holding slots 0 to 4 and 5 to 6. Integer division would give 1
    // and lose the last two.
    const int boxes = maCeilToInt(double(slotCount) / kSlotsPerBox);
    for (int k = 0; k < boxes; ++k) {
        TDetailsBox b = box(QStringLiteral("Vacancy Percent -- C:Calculate or U:Use data until next month"),
                            kSlotsPerBox, int(categories.size()) + 2);
        QList<int> group;
        // Undefined slots are left out and later ones do not move up to replace them, so a box may
        // show fewer than five months. The min stops the last box at slotCount.
        for (int n = k * kSlotsPerBox; n < std::min(slotCount, (k + 1) * kSlotsPerBox); ++n)
            if (UnitMixMonthIsDefined(prop, n))
                group << n;
        // The month names go in as the first data row, not as Headers, so loadBox takes the
        // headerless path and sets the widths from Columns.
        QStringList first{QStringLiteral("Description")};
        for (int n : group)
            first << QStringLiteral("Month %1").arg(GetUnitMixMonthNumberFromProp(prop, n));
        addRow(b, first);
        for (int c : categories) {
            // The same index c picks the description and the percents; filtering the categories
            // has not renumbered them.
            QStringList cells{prop.VacancyDescSL.line(c)};
            for (int n : group)
                cells << stDTPct1(GetMixVacancyPctForCategory(prop, n, c)) + QStringLiteral(" U");
            addRow(b, cells);
        }
        out << b;
    }
}

// The five years of one itemized list: the entered years up to `entered`,
// later years escalated from the year before.
using TAmountOf = std::function<double(int year, int row)>;
// With 2 entered years of 1000 and 1200 and an escalator of 3, the row holds 1000, 1200, 1236,
// 1273.08 and 1311.27. Each escalated year builds on the unrounded value before it, as only the
// cell text is formatted.
TDetailsBox itemizedList(const QString& title, const TdaDescArr& descs, const TAmountOf& amount, int entered,
                         double escalator) {
    TDetailsBox b = box(title, kYearColumns, daCountDescs(descs) + 2);
    yearHeaders(b, kYearColumns);
    for (int i = 1; i <= DescAmountRowCount; ++i) {
        // The description decides whether a row appears: an amount without one is not printed.
        if (stBlank(descs[i]))
            continue;
        QStringList cells{descs[i]};
        double value = 0;
        for (int y = 1; y <= kYearColumns; ++y) {
            // The first year must be an entered one. With entered at 0, value would start from 0
            // and every year would stay 0, which is why the callers pass at least 1.
            value = y <= entered ? amount(y, i) : value * (1 + escalator / 100);
            cells << stDTM2(value);
        }
        addRow(b, cells);
    }
    return b;
}

void otherIncome(const TProperty& prop, QList<TDetailsBox>& out) {
    if (!UsesItemizedIncome(prop))
        return;
    const double esc = prop.IR.cfItmOIncomeEscPct;
    out << itemizedList(itemizedTitle(QStringLiteral("Other Income"), esc), prop.IR.cfOtherIncomeDescArr,
                        [&](int y, int i) { return prop.OIRA[y][i]; }, std::max(1, GetOtherIncomeYearCount(prop.OIRA)),
                        esc);
}

void expenses(const TProperty& prop, QList<TDetailsBox>& out) {
    if (!UsesItemizedExpenses(prop))
        return;
    // One year count serves all three lists, so utilities, services and other expenses switch from
    // entered to escalated amounts at the same year.
    const int entered = std::max(1, GetItemizedExpenseYearCount(prop.ERA));
    const double esc = prop.ER.cfItmExpenseEscPct;
    const double titleEsc = GetExpenseEscalatorPct(prop);
    out << itemizedList(itemizedTitle(QStringLiteral("Expenses: Utilities"), titleEsc), prop.ER.cfUtilitiesDescArr,
                        [&](int y, int i) { return prop.ERA[y].cfUtilitiesAmountArr[i]; }, entered, esc);
    out << itemizedList(itemizedTitle(QStringLiteral("Expenses: Services"), titleEsc), prop.ER.cfServicesDescArr,
                        [&](int y, int i) { return prop.ERA[y].cfServicesAmountArr[i]; }, entered, esc);
    out << itemizedList(itemizedTitle(QStringLiteral("Expenses: Other"), titleEsc), prop.ER.cfOtherExpensesDescArr,
                        [&](int y, int i) { return prop.ERA[y].cfOtherExpensesAmountArr[i]; }, entered, esc);
}

// The row figure follows the list, so a caller may leave rows out without adjusting anything. The
// extra line is for the title.
TDetailsBox oneColumn(const QString& title, const QList<QPair<QString, QString>>& rows) {
    TDetailsBox b = box(title, 1, int(rows.size()) + 1);
    for (const auto& r : rows)
        addRow(b, {r.first, r.second});
    return b;
}

// The format needs two markers: the first arg fills %1 with the month and the second fills %2 with
// the percent.
QString adjustment(const char* format, int month, double pct) {
    return QString::fromLatin1(format).arg(month).arg(pct3(pct));
}

// Adds a box for each of the two mortgages that has valid data and is not fixed rate, so the
// result may be none, one or two. The rows depend on the loan type.
void loans(const TcfDataRec& dr, QList<TDetailsBox>& out) {
    for (int n = 1; n <= 2; ++n) {
        const TMortgage& m = dr.cfMtgArr[n];
        if (!MtgDataValidNoMsg(n, dr) || MtgTypeIsFixedRate(m.MtgType))
            continue;
        // R starts at 0 because the number of rows is known only after the type tests below.
        TDetailsBox b = box(QStringLiteral("Loan Type: ") + GetMtgTypeStr(m.MtgType), 1, 0);
        // The long labels need a wider first column: 2.8 plus one value column of 1.4 makes the
        // box 4.2 wide.
        b.W1 = 2.8;
        b.W2 = 1.4;
        const auto row = [&](const QString& label, const QString& value) { addRow(b, {label, value}); };
        // A loan that starts with a fixed period prints its index, margin and limits further down,
        // after the fixed terms and with the year the index takes over.
        if (m.MtgType != T::InterimArmFixedFirst) {
            row(QStringLiteral("Initial Index"), pct3(m.MtgArmIndex));
            row(QStringLiteral("Margin"), pct3(m.MtgArmMargin));
            // The rate is the plain sum, before floor or cap: an index of 4.5 and a margin of 2.25
            // show as 6.75.
            row(QStringLiteral("Fully Indexed Rate"), pct3(m.MtgArmIndex + m.MtgArmMargin));
            row(QStringLiteral("Lifetime Floor"), pct3(m.MtgArmFloor));
            row(QStringLiteral("Lifetime Cap"), pct3(m.MtgArmCap));
        }
        // The label already holds the figure, so the value cell stays empty; it is still passed to
        // keep two cells in the row.
        if (m.MtgType == T::InterimArmInterestOnlyFirst)
            row(QStringLiteral("Interest-only First %1 Months").arg(m.MtgInterestOnlyMonths), QString());
        if (m.MtgType == T::OptionArmMinPayment) {
            row(QStringLiteral("Minimum Payment Start Rate"), pct3(m.MtgArmMinPmtStartRate));
            row(QStringLiteral("Payment Adjusts Every"), QStringLiteral("%1 Months").arg(m.MtgArmPmtAdjustMonths));
            row(QStringLiteral("Payment Change Cap"), pct3(m.MtgArmPmtChangeCap));
            row(QStringLiteral("Payment Recast Period"), QStringLiteral("%1 Years").arg(m.MtgArmPmtRecastYears));
            row(QStringLiteral("Negative Amortization Cap"), pct3(m.MtgArmNegAmortCapPct));
        }
        if (m.MtgType == T::InterimArmFixedFirst) {
            // The index applies from the year after the fixed period, so 5 fixed years give 6 in
            // the labels below.
            const int boy = m.MtgArmFixedYears + 1;
            row(QStringLiteral("Fixed for the First %1 Years").arg(m.MtgArmFixedYears), QString());
            row(QStringLiteral("Fixed Rate"), pct3(m.MtgArmFixedYearsRate));
            row(QStringLiteral("BOY %1 Estimated Index").arg(boy), pct3(m.MtgArmIndex));
            row(QStringLiteral("Margin"), pct3(m.MtgArmMargin));
            row(QStringLiteral("BOY %1 Fully Indexed Rate").arg(boy), pct3(m.MtgArmIndex + m.MtgArmMargin));
            row(QStringLiteral("Lifetime Floor"), pct3(m.MtgArmFloor));
            row(QStringLiteral("Lifetime Cap"), pct3(m.MtgArmCap));
        }
        // The adjustment rows stand outside the type tests, so every loan that gets a box has
        // them.
        row(QStringLiteral("Month of First Index Adjustment"),
            adjustment("Month: %1,  %2", m.MtgArmAdjMonth1, m.MtgArmAdjPct1));
        row(QStringLiteral("Month of Second Index Adjustment"),
            adjustment("Month: %1,  %2", m.MtgArmAdjMonth2, m.MtgArmAdjPct2));
        row(QStringLiteral("Months Between All Subsequent Adjustments"),
            adjustment("Months: %1,  %2", m.MtgArmAdjMonth3, m.MtgArmAdjPct3));
        // Must follow the last row added, or boxFits would reserve too little height.
        b.R = b.Rows.count();
        out << b;
    }
}

// ---- Printing

void loadBox(TBoxPrintObj& obj, const TDetailsBox& b) {
    // One print object serves all the boxes, so each load begins by initialising it before adding
    // its own columns.
    obj.Initialize();
    // The title spans the label column and all value columns. With W1 at 2, W2 at 1 and four
    // columns it would be 6 wide.
    obj.LoadBoxHeader(b.Title, b.W1 + b.Columns * b.W2);
    // Both branches set up one label column and then the value columns; a box without headers
    // still needs their widths and justification.
    if (!b.Headers.isEmpty()) {
        obj.LoadColHeader(pjLeft, b.Headers[0], b.W1);
        for (int i = 1; i < b.Headers.size(); ++i)
            obj.LoadColHeader(pjCenter, b.Headers[i], b.W2);
    } else {
        obj.LoadColWidthAndJustifySL(pjLeft, b.W1);
        for (int i = 0; i < b.Columns; ++i)
            obj.LoadColWidthAndJustifySL(pjCenter, b.W2);
    }
    // The data has its own justification list, one entry per column: labels left and values right,
    // while the headers above the values are centred.
    QString justify;
    rpPrintJustifyToStr(justify, pjLeft);
    obj.DataJustifySL.add(justify);
    rpPrintJustifyToStr(justify, pjRight);
    for (int i = 0; i < b.Columns; ++i)
        obj.DataJustifySL.add(justify);
    obj.DataSL = b.Rows;
}

// The room a box of r rows needs: its lines at the box spacing (so that a
// box that is let through is never cut by the footer) and the footer.
bool boxFits(TBaseReport& R, const TPropReportRec& PRR, int r) {
    const double footer = GetPageFooterHeight(R);
    // Set before FontHeight is read, so the line height is that of the font the rows are printed
    // in.
    rpSetFont(R, PRR.prDataFontName, PRR.prDataFontSize, 0);
    const double line = kBoxLineSpacing * 0.9 * R.FontHeight();
    // Two lines are added to the box's own figure. With a font height of 0.2 a line takes 0.198,
    // so R = 3 needs 5 lines or 0.99, plus the footer. The small tolerance lets a box that fits
    // exactly pass despite rounding.
    return (r + 2) * line + footer <= rpGetHeightLeft(R) + 1e-9;
}

}  // namespace

QString GetPropertyDetailsTitle() { return QStringLiteral("Property Details, %1").arg(GetYearStr(1)); }

// The list order is the print order. Without a property the list is empty. Nothing is drawn here,
// so the boxes can be examined without a report.
QList<TDetailsBox> PropertyDetailsBoxes(const TPropGO& GO) {
    QList<TDetailsBox> out;
    if (!GO.Prop)
        return out;
    const TProperty& prop = *GO.Prop;
    const TcfDataRec& dr = prop.DR;
    out << futureValue(prop, GO.AR);
    vacancy(prop, out);
    otherIncome(prop, out);
    out << oneColumn(QStringLiteral("Income Escalators"),
                     {{QStringLiteral("Gross Scheduled Income"), pct2(GetRentEscalatorPct(prop))},
                      {QStringLiteral("Other Income"), pct2(GetOtherIncomeEscalatorPct(prop))}});
    expenses(prop, out);
    out << oneColumn(QStringLiteral("Expense Escalators"),
                     {{QStringLiteral("Expenses"), pct2(GetExpenseEscalatorPct(prop))}});
    out << oneColumn(QStringLiteral("Cost Recovery Period"),
                     {{QStringLiteral("Improvements Years"), num1(dr.cfImprovCostRecoveryYrs)},
                      {QStringLiteral("Personal Property Years"), num1(dr.cfPersonalCostRecoveryYrs)}});
    // Built as a list first because the tax row is dropped when the analysis hides taxes;
    // oneColumn then sizes the box from what remains.
    QList<QPair<QString, QString>> other;
    if (!GetAnalHidesTaxes(prop))
        other << qMakePair(QStringLiteral("Tax Bracket"), pct2(dr.cfInvestorTaxPct));
    other << qMakePair(QStringLiteral("Cost to Sell Property"), pct2(dr.cfCostToSellPct))
          << qMakePair(QStringLiteral("NPV Discount Rate"), pct2(dr.cfNpvDiscountRate));
    out << oneColumn(QStringLiteral("Other Assumptions"), other);
    out << oneColumn(QStringLiteral("Investment Comparisons"),
                     {{QStringLiteral("Bank CD Rate"), pct2(dr.cfBankCDPct)},
                      {QStringLiteral("Mutual Fund"), pct2(dr.cfMutualFundPct)}});
    loans(dr, out);
    return out;
}

void PrintPropertyDetails(TBaseReport& R, TPropGO& GO, TPageRec& /*PageRec*/) {
    if (!GO.Prop)
        return;
    const QList<TDetailsBox> boxes = PropertyDetailsBoxes(GO);
    // Kept for the whole function, since the first page header and every later one take their data
    // from it.
    const TReportBundle bundle(GO.Prop);
    rpNewPage(R);
    TBoxPrintObj obj;
    TPropReportRec PRR;
    // Comes before the first header and the first boxFits, which reads the data font from this
    // record.
    InitPropReportRec(PRR, prSetFirstPass);
    PRR.prPageHeader = GetPropertyDetailsTitle();
    PrintLogoPhotoPageHeaderGO(R, bundle.get(), PRR.prPageHeader, PRR);
    for (const TDetailsBox& b : boxes) {
        // The test is made once per box and not repeated on the new page, so a box taller than a
        // page is still printed and cannot cause an endless run of new pages.
        if (!boxFits(R, PRR, b.R)) {
            NewPageWithHeaderGO(R, bundle.get(), PRR.prPageHeader, PRR);
        }
        // Set again because a page header may have been printed since boxFits chose the font.
        rpSetFont(R, PRR.prDataFontName, PRR.prDataFontSize, 0);
        loadBox(obj, b);
        obj.PrintBox(R, ShowBoxFrame);
    }
    PrintPageFooter(R, PRR);
    // The report is shared by all sections of a run, so the spacing goes back to the default
    // before the next section prints.
    rpSetLineSpacingDefault(R);
    rpEndPage(R);
}
