/*
 * Builds and prints the annual report page of a property. BuildAnnualReportBlocks turns one year's
 * record into titled blocks of finished text rows, and PrintAnnualReport then lays those blocks
 * out on the page. Section totals are taken from the record, while the property's data supplies
 * descriptions, itemized amounts and the conditions that decide which rows apply. The layout
 * functions share one PRR, so a block that changes its tab columns must put the two-column setting
 * back for the block after it. Money is formatted while the blocks are built, under the property's
 * rounding setting, so printing only places text.
 */
#include "reports/property/annual_report.h"
#include "reports/property/print_run.h"

#include "analysis/core/prop_rec.h"
#include "state/cf_recs.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/math/numeric.h"
#include "common/text/text_prims.h"
#include "model/analysis_bundles.h"
#include "model/data_rec.h"
#include "model/desc_amount.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "model/property_enums.h"
#include "model/reserves.h"
#include "model/result_arrays.h"
#include "model/tax_texts.h"
#include "model/unit_mix_slots.h"
#include "reports/engine/rp_base.h"
#include "reports/engine/rp_fast.h"
#include "common/picture/picture_decode.h"
#include "reports/engine/rp_procs.h"
#include "reports/writer/print_prim.h"

#include <cmath>

namespace {

// Widths in inches, as the amenities width is used with a characters-per-inch figure. Label and
// value together, 2.4 + 1.1, equal the single amenities column of 3.5, so both layouts fill the
// same page column.
constexpr double kLabelWidth = 2.4;
constexpr double kValueWidth = 1.1;
constexpr double kAmenitiesWidth = 3.5;

using Kind = TAnnualBlockKind;

TAnnualReportBlock block(const QString& title, Kind kind = Kind::TwoColumns) {
    TAnnualReportBlock b;
    b.Kind = kind;
    b.Title = title;
    return b;
}

// "+ <description>" rows of a 25-row list; blank descriptions are skipped,
// zero amounts left out by the line builder.
template <class DescAt, class AmountAt>
void addItemRows(StringList& rows, DescAt desc, AmountAt amount) {
    // The lists are read from index 1 to 25, and both callbacks get the same index, so a
    // description and its amount must sit at the same position in their arrays.
    for (int i = 1; i <= 25; ++i)
        if (!stBlank(desc(i)))
            AddMoneyLine(rows, QStringLiteral("+ ") + stTrim(desc(i)), amount(i));
}

// ---- Sections

TAnnualReportBlock physicalData(const TProperty& prop) {
    const TcfDataRec& dr = prop.DR;
    TAnnualReportBlock b = block(QStringLiteral("Physical Data"));
    StringList& r = b.Rows;
    // Occupancy and the per-unit and per-square-foot prices are shown only for two units or more;
    // a single-unit property starts with its rentable area.
    if (dr.cfNumUnits > 1) {
        AddNumberLine(r, QStringLiteral("Number of Units"), dr.cfNumUnits);
        AddNumberLine(r, QStringLiteral("Number Occupied"), GetOccupiedUnitsMonth1(prop));
        AddNumberLine(r, QStringLiteral("Number Vacant"), GetVacantUnitsMonth1(prop));
        // One price serves both divisions below. With a price of 400,000, 4 units and 5,000 sq ft
        // the rows show 100,000 per unit and 80 per sq ft.
        const double price = GetMarketPriceOrCurrentValueDblFromDR(dr);
        AddMoneyLine(r, QStringLiteral("Price Per Unit"), maSafeDiv(price, dr.cfNumUnits));
        AddMoneyLine(r, QStringLiteral("Price Per Sq Ft"), maSafeDiv(price, dr.cfSqFt));
    }
    AddNumberLine(r, QStringLiteral("Rentable Sq Ft"), dr.cfSqFt);
    AddNumberLine(r, QStringLiteral("Year Built"), dr.cfYearBuilt);
    AddTextLine(r, QStringLiteral("Land Area"), dr.cfLandArea);
    // A count of 0 or 1 says nothing worth a row, so it is left out: 1 story prints nothing, 2
    // stories print "Stories".
    const auto countOver1 = [&](const char* label, double v) {
        if (v > 1)
            AddNumberLine(r, QString::fromLatin1(label), v);
    };
    countOver1("Buildings", dr.cfBuildings);
    countOver1("Stories", dr.cfStories);
    countOver1("Electric Meters", dr.cfElectricMeters);
    countOver1("Gas Meters", dr.cfGasMeters);
    countOver1("Parking Spaces", dr.cfParking);
    AddTextLine(r, QStringLiteral("Roof"), dr.cfRoof);
    AddTextLine(r, QStringLiteral("Zoning"), dr.cfZoning);
    return b;
}

// Price rows that open both forms of the financing section. A seller's analysis shows current
// value and past purchase price, a discount analysis shows the way from price to acquire price,
// and other analyses show one row with the record's own label. The acquire price is read from the
// record in the last two cases, not worked out from the discount.
void addPriceRows(StringList& r, const TcfDataRec& dr, const TprPropRec& rec) {
    if (AnalTypeIsSeller(dr.cfAnalType)) {
        AddMoneyLine(r, QStringLiteral("Current Value"), dr.cfSellerCurrentValue);
        AddMoneyLine(r, QStringLiteral("Purchase Price"), dr.cfSellerPrice);
    } else if (dr.cfAnalType == TcfAnalType::cfDiscount) {
        AddMoneyLine(r, GetMarketPriceOrCurrentValueStrFromDR(dr), GetMarketPriceOrCurrentValueDblFromDR(dr));
        AddMoneyLine(r, QStringLiteral("- Discount"), dr.cfDiscountDollars);
        AddMoneyLine(r, GetAcquirePriceStrFromDR(dr), rec.prAcquirePrice);
    } else {
        AddMoneyLine(r, rec.prAcquirePriceStr, rec.prAcquirePrice);
    }
}

TAnnualReportBlock financing(const TcfDataRec& dr, const TprPropRec& rec, const TAnnualReportOptions& o) {
    // A cash purchase gets its own title and ends here, so no loan balance or payment rows appear.
    // Its amount is the record's down payment.
    if (rec.prPropIs100PctDown) {
        TAnnualReportBlock b = block(QStringLiteral("Proposed Financing, Cash Purchase"));
        addPriceRows(b.Rows, dr, rec);
        AddMoneyLine(b.Rows, QStringLiteral("Cash Purchase"), rec.prDownPmt);
        return b;
    }
    const int withDown = CountMtgsWithDownPmt(dr);
    // The title carries a count only from two mortgages up: 2 gives "Proposed Financing, 2
    // Mortgages", while 0 or 1 gives the plain title.
    TAnnualReportBlock b = block(withDown > 1 ? QStringLiteral("Proposed Financing, %1 Mortgages").arg(withDown)
                                              : QStringLiteral("Proposed Financing"));
    StringList& r = b.Rows;
    addPriceRows(r, dr, rec);
    AddMoneyLine(r, QStringLiteral("Down Payment"), rec.prDownPmt);
    AddMoneyLine(r, QStringLiteral("Loan Balance"), rec.prAllMtgLoanBalanceBeginYear);
    AddMoneyLine(r, QStringLiteral("Annual Loan Payment"), rec.prTotalDebtSvc);
    if (o.MonthlyValues)
        AddMoneyLine(r, QStringLiteral("Monthly Loan Payment"), rec.prTotalDebtSvc / 12);
    return b;
}

// Lists what makes up the initial investment and closes with the record's own total. The rows are
// not summed here, so a cost newly included in that total also needs a row of its own, or the
// section no longer adds up.
TAnnualReportBlock initialInvestment(const TcfDataRec& dr, const TprPropRec& rec, const TAnnualReportOptions& o) {
    TAnnualReportBlock b = block(GetInitialInvestmentLabelFromDR(dr));
    StringList& r = b.Rows;
    AddMoneyLine(r, QStringLiteral("Down Payment"), rec.prDownPmt);
    AddMoneyLine(r, QStringLiteral("+ Closing Costs"), rec.prClosingCosts);
    // Loan points and upfront mortgage insurance belong to a loan, so they are left out when the
    // whole price is paid down.
    if (!Get100PctDownFromDR(dr)) {
        AddMoneyLine(r, QStringLiteral("+ Loan Points"), rec.prLoanPointsDollars);
        AddMoneyLine(r, QStringLiteral("+ Mtg. Ins. Upfront"), rec.prPMIUpFrontDollars);
    }
    AddMoneyLine(r, QStringLiteral("+ Other Costs"), rec.prOtherInitInvestmentCosts);
    // This tests the record's figure, not the itemized list: at zero, neither the list nor the
    // single total row is printed, even if the list has entries.
    if (rec.prRehabCosts != 0) {
        if (o.IncExpRehabDetails) {
            addItemRows(
                r, [&](int i) { return dr.ffRehabRecArr[i].daDesc; }, [&](int i) { return dr.ffRehabRecArr[i].daAmount; });
            // The listed rows are whole; the part a loan finances comes off
            // so that the section adds up to what the buyer brings.
            const double financed = daSumRecArr(dr.ffRehabRecArr) - rec.prRehabCosts;
            // Example: listed rehab items of 30,000 against a record figure of 10,000 leave 20,000
            // financed. The rows then read 30,000 in items less 20,000, which is the 10,000
            // counted in the total below.
            if (!maIsZero(financed))
                AddMoneyLine(r, QStringLiteral("- Financed in Mortgage 1"), financed);
        } else
            AddMoneyLine(r, QStringLiteral("+ Rehab Costs"), rec.prRehabCosts);
    }
    AddMoneyLine(r, QStringLiteral("= Initial Investment"), rec.prInitialInvestment);
    return b;
}

TAnnualReportBlock income(const TProperty& prop, int y, const TprPropRec& rec, const TAnnualReportOptions& o) {
    TAnnualReportBlock b = block(QStringLiteral("Income"));
    StringList& r = b.Rows;
    AddMoneyLine(r, QStringLiteral("Gross Scheduled Income"), rec.prGrossSchedIncome);
    // The sign in a label is only text. The amount goes in as the record holds it and is not
    // negated to match the "-".
    AddMoneyLine(r, QStringLiteral("- Vacancy @ ") + stDTPct1Nb(rec.prVacancyPct), rec.prVacancy);
    // This figure is worked out here rather than read from the record: 100,000 scheduled less
    // 5,000 vacancy gives 95,000.
    AddMoneyLine(r, QStringLiteral("= Effective Rental Income"), rec.prGrossSchedIncome - rec.prVacancy);
    if (rec.prOtherIncome != 0) {
        // The itemized amounts used are those of year 1, so they can stand for the record's total
        // only in a year 1 report. In later years the single total row is printed even when
        // details are asked for.
        if (o.IncExpRehabDetails && y == 1)
            addItemRows(
                r, [&](int i) { return prop.IR.cfOtherIncomeDescArr[i]; }, [&](int i) { return prop.OIRA[1][i]; });
        else
            AddMoneyLine(r, QStringLiteral("+ Other Income"), rec.prOtherIncome);
    }
    AddMoneyLine(r, QStringLiteral("= Annual Gross Operating Income"), rec.prGrossOpIncome);
    if (o.MonthlyValues)
        AddMoneyLine(r, QStringLiteral("= Monthly Gross Operating Income"), rec.prGrossOpIncome / 12);
    return b;
}

TAnnualReportBlock expenses(const TProperty& prop, int y, const TprPropRec& rec, const TAnnualReportOptions& o) {
    TAnnualReportBlock b = block(QStringLiteral("Expenses"));
    StringList& r = b.Rows;
    // Without itemized expenses there is just one estimated total, with its monthly twelfth if
    // wanted, and the owner and category rows below do not apply.
    if (!UsesItemizedExpenses(prop)) {
        AddMoneyLine(r, QStringLiteral("Estimated Annual Expenses"), rec.prTotalExpenses);
        if (o.MonthlyValues)
            AddMoneyLine(r, QStringLiteral("Estimated Monthly Expenses"), rec.prTotalExpenses / 12);
        return b;
    }
    // Taxes, insurance and repairs get a row only when the owner pays them. The management fee
    // below has no such condition.
    if (OwnerPaysTaxes(prop))
        AddMoneyLine(r, QStringLiteral("Taxes"), rec.prTaxes);
    if (OwnerPaysInsurance(prop))
        AddMoneyLine(r, QStringLiteral("+ Insurance"), rec.prInsurance);
    AddMoneyLine(r, QStringLiteral("+ Property Management @ ") + stDTPct1Nb(rec.prMgtPct), rec.prMgtFee);
    if (OwnerPaysRepairMaint(prop)) {
        // With monthly values on, the label itself carries the monthly share while the amount
        // column keeps the year's figure: 2,400 a year puts 200 in the label.
        const QString label = o.MonthlyValues
                                  ? QStringLiteral("+ Maint. & Repair (/Month %1)").arg(stcfDTMNb(rec.prRepairMaint / 12))
                                  : QStringLiteral("+ Maintenance & Repair");
        AddMoneyLine(r, label, rec.prRepairMaint);
    }
    // Amounts of year 1, which is why the category rows below are itemized only when y is 1.
    const TExpenseRecYear& first = prop.ERA[1];
    // Prints one expense category as its items or as a single total row. The choice rests on the
    // detail option and the year, the same rule as for other income.
    const auto category = [&](double total, const char* totalLabel, const TdaDescArr& descs,
                              const TdaAmountArr& amounts) {
        // A zero total from the record drops the category altogether, so its descriptions are not
        // looked at.
        if (total == 0)
            return;
        if (o.IncExpRehabDetails && y == 1)
            addItemRows(
                r, [&](int i) { return descs[i]; }, [&](int i) { return amounts[i]; });
        else
            AddMoneyLine(r, QString::fromLatin1(totalLabel), total);
    };
    category(rec.prUtilities, "+ Utilities", prop.ER.cfUtilitiesDescArr, first.cfUtilitiesAmountArr);
    category(rec.prServices, "+ Services", prop.ER.cfServicesDescArr, first.cfServicesAmountArr);
    category(rec.prOtherExpenses, "+ Other Expenses", prop.ER.cfOtherExpensesDescArr, first.cfOtherExpensesAmountArr);
    AddMoneyLine(r, QStringLiteral("= Annual Operating Expenses"), rec.prTotalExpenses);
    if (o.MonthlyValues)
        AddMoneyLine(r, QStringLiteral("= Monthly Operating Expenses"), rec.prTotalExpenses / 12);
    return b;
}

// Gross operating income, expenses and their difference all come from the record. Only the monthly
// row is derived here, as a twelfth of the annual figure.
TAnnualReportBlock netOperatingIncome(const TprPropRec& rec, const TAnnualReportOptions& o) {
    TAnnualReportBlock b = block(QStringLiteral("Net Operating Income"));
    AddMoneyLine(b.Rows, QStringLiteral("Annual Gross Operating Income"), rec.prGrossOpIncome);
    AddMoneyLine(b.Rows, QStringLiteral("- Annual Operating Expenses"), rec.prTotalExpenses);
    AddMoneyLine(b.Rows, QStringLiteral("= Annual Net Operating Income"), rec.prNetOpIncome);
    if (o.MonthlyValues)
        AddMoneyLine(b.Rows, QStringLiteral("= Monthly Net Operating Income"), rec.prNetOpIncome / 12);
    return b;
}

TAnnualReportBlock cashFlow(const TYearArrObj& yar, const TprPropRec& rec, const TAnnualReportOptions& o) {
    TAnnualReportBlock b = block(QStringLiteral("Cash Flow"));
    StringList& r = b.Rows;
    const double cfbt = rec.prCashFlowBT;
    AddMoneyLine(r, QStringLiteral("Net Operating Income"), rec.prNetOpIncome);
    AddMoneyLine(r, QStringLiteral("- Annual Debt Service "), rec.prAnnualPayment);
    // Funded reserves and capital additions are alternatives: when reserves are funded, the
    // reserve and shortfall rows take the place of the capital additions row. The same flag picks
    // the shorter label of the monthly row.
    const bool reserves = RepResFundedInYears(yar);
    if (reserves) {
        AddMoneyLine(r, QStringLiteral("- Annual Funded Reserves"), rec.prRepReserves);
        AddMoneyLine(r, QStringLiteral("- Funded Reserves Shortfall"), rec.prRepReservesShortfall);
    } else {
        AddMoneyLine(r, QStringLiteral("- Capital Additions"), rec.prCapAddCashFlow);
    }
    AddMoneyLine(r, QStringLiteral("= Annual Cash Flow Before Tax"), cfbt);
    if (o.MonthlyValues)
        AddMoneyLine(r, reserves ? QStringLiteral("= Monthly Flow Before Tax")
                                 : QStringLiteral("= Monthly Cash Flow Before Tax"),
                     cfbt / 12);
    // When the analysis hides taxes the section ends with the before-tax rows. The after-tax rows
    // must stay below this return.
    if (rec.prAnalHidesTaxes)
        return b;
    // The record holds the tax with its sign turned (a liability negative).
    AddMoneyLine(r, QStringLiteral("- Tax Liability (Savings) @ ") + stDblToStrCommas0(rec.prTaxBracketPct) +
                        QStringLiteral(" %"),
                 -rec.prTaxLiability);
    AddMoneyLine(r, QStringLiteral("= Annual Cash Flow After Tax"), rec.prCashFlowAT);
    if (o.MonthlyValues)
        AddMoneyLine(r, QStringLiteral("= Monthly Cash Flow After Tax"), rec.prCashFlowAT / 12);
    return b;
}

TAnnualReportBlock proceeds(const TprPropRec& rec) {
    TAnnualReportBlock b = block(QStringLiteral("Proceeds from Sale"));
    AddMoneyLine(b.Rows, QStringLiteral("End of Year Property Value"), rec.prApprecPriceEndYear);
    AddMoneyLine(b.Rows, QStringLiteral("Gross Equity Before Tax"), rec.prGrossEquityEndYear);
    // The reserves never spent come back with the sale.
    if (!maIsZero(rec.prReplacementReserveBalance))
        AddMoneyLine(b.Rows, QStringLiteral("+ Reserve Balance"), rec.prReplacementReserveBalance);
    // The selling cost rate goes into the label and the amount into the value column. The net
    // figure that follows is the record's and is not computed from these rows.
    AddMoneyLine(b.Rows, QStringLiteral("- %1 % Cost of Sale").arg(stDblToStrCommas2(rec.prCostToSellPct)),
                 rec.prCostToSellEndYear);
    AddMoneyLine(b.Rows, QStringLiteral("= Proceeds from Sale Before Tax"), rec.prNetEquityEndYear);
    return b;
}

// The return on the initial (or the accumulated) investment, the figures of
// the ROI page: the base is the record's initial investment (that of the
// calculation, which is also the accumulated investment of year 1) or the
// accumulated investment of the year; each percent is of the amount as
// shown (whole dollars under dollar rounding), the tax's of the tax itself;
// the total is the year's total return.
TAnnualReportBlock returnOnInvestment(const TPropGO& go, int y, const TprPropRec& rec, const TAnnualReportOptions& o) {
    // Prop is used without a check here. BuildAnnualReportBlocks has already returned if it is
    // null, so another caller would have to make sure of that first.
    const TProperty& prop = *go.Prop;
    const bool initial = o.ApodROIUseInitialInvestment;
    TAnnualReportBlock b = block(initial ? QStringLiteral("Return on Initial Investment")
                                         : QStringLiteral("Return on Accumulated Investment"),
                                 Kind::ThreeColumns);
    StringList& r = b.Rows;
    const double base = initial ? rec.prInitialInvestment : rec.prAccumulatedInvestment;
    // Percent of the chosen base, rounded to two decimals: 1,234 on a base of 50,000 is 2.468,
    // shown as 2.47.
    const auto pct = [&](double amount) { return maRoundTo2(maSafeDiv(amount, base) * 100); };
    // Formats the amount and reads the text back, so the percent agrees with the figure the reader
    // sees. With dollar rounding on and a base of 1,000, an amount of 100.60 shows as 101 and
    // gives 10.1 percent, not 10.06. This needs the rounding scope that BuildAnnualReportBlocks
    // holds open.
    const auto shownPct = [&](double amount) { return pct(stFmtStrToDbl(stcfDTMNb(amount))); };
    AddMoneyTextLine(r, initial ? QStringLiteral("Initial Investment") : QStringLiteral("Accumulated Investment"),
                     QStringLiteral("Return %"), base);
    const double cfbt = rec.prCashFlowBT;
    const double apprec = rec.prApprecEquity;
    const double principal = rec.prLoanEquity;
    AddMoneyPctLine(r, QStringLiteral("Cash Flow Before Tax"), cfbt, shownPct(cfbt));
    // Without an AR object the appreciation label shows a rate of 0; the amount and its percent
    // are unaffected, since they come from the record.
    const double rate = go.AR ? GetFutureValueRateForYear(y, prop, *go.AR) : 0;
    AddMoneyPctLine(r, QStringLiteral("+ Appreciation @ ") + stDTPct1Nb(rate), apprec, shownPct(apprec));
    AddMoneyPctLine(r, QStringLiteral("+ Principal Reduction"), principal, shownPct(principal));
    if (!rec.prAnalHidesTaxes) {
        // Turns the record's sign back: a stored -3,000 becomes a tax of 3,000, and a stored
        // saving becomes negative. The label is chosen from this turned value, so the sign must be
        // changed before the call.
        const double tax = -rec.prTaxLiability;
        AddMoneyPctLine(r, GetTaxLabelSigned(tax) + QStringLiteral(" @ ") + stDTPct2Nb(rec.prTaxBracketPct), tax,
                        pct(tax));
    }
    // The total is not the sum of the rows above, and its percent is taken from the total itself,
    // so the rounded percents above may differ slightly from it when added.
    const double total = rec.prTotalInvestmentReturn;
    AddMoneyPctLine(r, QStringLiteral("= Total Return"), total, shownPct(total));
    return b;
}

TAnnualReportBlock indicators(const TprPropRec& rec) {
    TAnnualReportBlock b = block(QStringLiteral("Financial Indicators"));
    AddPctLine(b.Rows, QStringLiteral("Cap Rate"), rec.prCapRateBeginYear);
    AddNumberLine2Dec(b.Rows, QStringLiteral("Gross Rent Multiplier"), rec.prGRMBeginYear);
    AddPctLine(b.Rows, QStringLiteral("Cash on Cash"), rec.prCashFlowPct);
    AddNumberLine2Dec(b.Rows, QStringLiteral("Debt Coverage Ratio"), rec.prDCRBeginYear);
    AddPctLine(b.Rows, QStringLiteral("Default Ratio (Break Even)"), rec.prDefaultRatioBeginYear);
    return b;
}

// ---- Layout

void printAmenities(TBaseReport& R, const TPrintBundle& bundle, TPropReportRec& PRR, const TAnnualReportBlock& b) {
    // Amenities are free text without values, so the two tab columns are exchanged for a single
    // wide one while they print.
    SetPrinting1TabCol(PRR, kAmenitiesWidth);
    InitColHeader(PRR, b.Title);
    StringList lines;
    // The wrap uses the characters per inch of the data font set in PRR, so the line breaks follow
    // the font the rows are printed in.
    slWrapLinesTo(b.Rows, lines, false, kAmenitiesWidth, frGetCharsPerInch(PRR.prDataFontName, PRR.prDataFontSize));
    for (const QString& line : lines)
        PrintTextLineGO(R, &bundle, PRR, line);
    // PRR is passed on to the next block, which expects two columns; without this its rows would
    // be set in the single wide column.
    SetPrinting2TabCol(PRR, kLabelWidth, kValueWidth);
}

void printBlock(TBaseReport& R, const TPrintBundle& bundle, TPropReportRec& PRR, TAnnualReportBlock b) {
    if (b.Kind == Kind::Amenities) {
        printAmenities(R, bundle, PRR, b);
        return;
    }
    const bool three = b.Kind == Kind::ThreeColumns;
    // The three columns, 1.7 + 1.0 + 0.8, add up to the same 3.5 as the usual two, so the block
    // keeps to the page column.
    if (three)
        SetPrinting3TabCol(PRR, 1.7, 1.0, 0.8);
    // The title goes into PRR first, then room is requested for the whole row list, and only then
    // are rows printed. Keep this order, as the later calls work from the same PRR.
    InitColHeader(PRR, b.Title);
    EnsureRoomForSL(b.Rows, R, &bundle, PRR);
    three ? PrintThreeColSL(R, PRR, b.Rows) : PrintTwoColSL(R, PRR, b.Rows);
    // Puts the two-column widths back, as printAmenities does, so the order of the blocks does not
    // matter to the layout.
    if (three)
        SetPrinting2TabCol(PRR, kLabelWidth, kValueWidth);
}

}  // namespace

QString GetAnnualReportTitle(int Year) { return QStringLiteral("Annual Report, %1").arg(GetYearStr(Year)); }

// Returns the sections in print order. Rec has to be the record of the given Year, as nothing here
// checks that they match. Without a property or its year arrays the list is empty. The rounding
// scope lasts until the function returns, which covers all the section builders.
QList<TAnnualReportBlock> BuildAnnualReportBlocks(const TPropGO& GO, int Year, const TprPropRec& Rec,
                                                  const TAnnualReportOptions& o) {
    QList<TAnnualReportBlock> out;
    if (!GO.Prop || !GO.YAR)
        return out;
    const TProperty& prop = *GO.Prop;
    const TYearArrObj& yar = *GO.YAR;
    // Money texts in the property's own format (whole dollars while it rounds).
    const RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    // Keeps the year within 1 to 41: 0 becomes 1 and 45 becomes 41. The result decides whether
    // items are listed and which appreciation rate is looked up; the totals come from Rec whatever
    // the year.
    const int y = Year < 1 ? 1 : (Year > 41 ? 41 : Year);
    if (o.Amenities && !prop.PropSLObj.AmenitiesSL.isEmpty()) {
        TAnnualReportBlock a = block(QStringLiteral("Amenities and Features"), Kind::Amenities);
        a.Rows = prop.PropSLObj.AmenitiesSL;
        out << a;
    }
    if (o.PhysicalData)
        out << physicalData(prop);
    // These sections are always built, with options changing only their rows; amenities, physical
    // data, proceeds and return on investment are added only when switched on.
    out << financing(prop.DR, Rec, o) << initialInvestment(prop.DR, Rec, o) << income(prop, y, Rec, o)
        << expenses(prop, y, Rec, o) << netOperatingIncome(Rec, o) << cashFlow(yar, Rec, o);
    if (o.ApodProceeds)
        out << proceeds(Rec);
    if (o.ApodROI)
        out << returnOnInvestment(GO, y, Rec, o);
    out << indicators(Rec);
    // A section whose rows are all left out is not printed, not even its
    // title (an owner's initial investment of nothing, for one).
    out.removeIf([](const TAnnualReportBlock& b) { return b.Rows.isEmpty(); });
    return out;
}

// Prints the report as one run from new page to page end. A missing property returns before a page
// is started, while missing year arrays still give a page with header and footer but no sections.
void PrintAnnualReport(TBaseReport& R, TPropGO& GO, int Year, TPageRec& /*PageRec*/, const TprPropRec& Rec) {
    if (!GO.Prop)
        return;
    const TAnnualReportOptions o = GetAnnualReportOptions();
    const QList<TAnnualReportBlock> blocks = BuildAnnualReportBlocks(GO, Year, Rec, o);

    QImage picture;
    piDecodePicture(GO.Prop->PropImage, picture);
    TPrintBundle bundle;
    bundle.Prop = GO.Prop;
    // The bundle only points at the local picture, so both must live until the last print call. A
    // picture that could not be decoded is passed as null rather than as an empty image.
    bundle.PropImage = picture.isNull() ? nullptr : &picture;

    rpNewPage(R);
    TPropReportRec PRR;
    // Sets the two-column layout that printBlock relies on at its start and restores after a block
    // of another kind.
    InitPropReportRec2TabCol(PRR, prSetFirstPass, kLabelWidth, kValueWidth);
    PRR.prPageHeader = GetAnnualReportTitle(Year);
    PrintLogoPhotoPageHeaderGO(R, &bundle, PRR.prPageHeader, PRR);
    // The page column is begun after the logo, photo and page header have been printed, and before
    // the first block.
    BeginLeftPageColumn(R, PRR);
    for (const TAnnualReportBlock& b : blocks)
        printBlock(R, bundle, PRR, b);
    // The footer belongs to the current page, so it has to be printed before the page is ended.
    PrintPageFooter(R, PRR);
    rpEndPage(R);
}
