/*
 * Turns a recalculated property and its month and year arrays into the texts, captions, tab index
 * and help topics of the income page, without touching a widget. BuildIncomePageFill runs the
 * steps in order, each adding to one TIncExpFill. The mode, monthly or annual, comes from the
 * "Using" text and decides which array an income line is read from. The itemized statistics take
 * their amounts back out of texts already placed in the fill, so the income lines have to be set
 * before them.
 */
#include "analysis/pages/income_page_fill.h"

#include "analysis/pages/property_page_fill.h"

#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "entry/page_movers.h"
#include "model/calendar.h"
#include "model/income_month.h"
#include "model/property.h"
#include "model/property_enums.h"
#include "model/result_arrays.h"
#include "model/unit_mix_slots.h"

#include <algorithm>

namespace {

QString qs(const char* s) { return QString::fromLatin1(s); }

bool isMonthly(const TMonthYearInfo& info) { return info.mode == TcfUseMonthYear::cfUseMonth; }

void setText(TIncExpFill& f, const char* name, const QString& text) { f.page.setText(qs(name), text); }
void setCaption(TIncExpFill& f, const char* name, const QString& caption) { f.page.setCaption(qs(name), caption); }

}  // namespace

// Both limits clamp instead of failing: a spin box value of 0 shows year 1, and one past the end
// shows year MaxYearArr.
int IncExpYearIndex(int y) { return std::clamp(y, 1, MaxYearArr); }
int IncExpMonthIndex(int m) { return std::clamp(m, 1, MaxMonthArr); }

void AddCapRateAndGRM(TIncExpFill& fill, const TProperty& prop, const TYearArrObj& yar, int year,
                      const QString& capCaption, const QString& grmCaption, const QString& capValue,
                      const QString& grmValue) {
    // Clamping twice changes nothing, so callers may pass a raw spin box value or one already
    // clamped.
    FillCapRateAndGRM(prop, yar, IncExpYearIndex(year), {capCaption, grmCaption, capValue, grmValue}, fill.page);
}

void AddIncomeChoices(TIncExpFill& fill, const TProperty& prop) {
    // One test decides both the "View" text and the tab index, so the combo and the shown tab page
    // cannot disagree.
    const bool itemized = UsesItemizedIncome(prop);
    setText(fill, "IncEstItmCombo", itemized ? QStringLiteral("Itemized Income") : QStringLiteral("Estimated Income"));
    setText(fill, "IncMonthlyAnnualCombo", GetIncMonthYearStrFromProp(prop));
    fill.page.tabIndex.insert(QStringLiteral("IncomeTabControl"), itemized ? 1 : 0);
}

void AddEstIncome(TIncExpFill& fill, const TProperty& prop, const TIncExpArrays& arrays, const QString& usingText,
                  int year) {
    // Held in a named local so that it lasts until the function returns; a temporary would end on
    // this line, before any amount below is turned into text.
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    const TMonthYearInfo info = GetMonthYearInfoFromCombo(usingText);
    const bool monthly = isMonthly(info);
    setCaption(fill, "IncEstGSIGBLbl", QStringLiteral(" Estimated %1 Income ").arg(info.word));
    setCaption(fill, "EstIncYearMonthLbl", info.columnWord);

    // The boxes the movers read: their texts in the page's mode.
    FillBoxes(prop, fill.page.values, IncomeBoxMovers());
    const auto& ar = arrays.ar;
    const auto& yar = arrays.yar;
    // The estimated income lines use element 1, the first month or first year, whatever year was
    // passed in. The year only selects figures in the statistics below.
    setText(fill, "EstVacancyDollarsData", stcfDTMNb(monthly ? ar.cfVacancyArrMonth[1] : yar.cfVacancyArrYear[1]));
    setText(fill, "EstEffRentData",
            stcfDTMNb(monthly ? ar.cfEffectiveRentalIncomeArrMonth[1] : yar.cfEffectiveRentalIncomeArrYear[1]));
    setText(fill, "EstGOIData", stcfDTMNb(monthly ? ar.cfGOIArrMonth[1] : yar.cfGOIArrYear[1]));

    setCaption(fill, "EstIncStatisticsLbl", QStringLiteral(" Estimated %1 Income Statistics ").arg(info.word));
    const int y = IncExpYearIndex(year);
    // cfEstGSI is an annual amount: 120,000 is shown as 10,000 in monthly mode. The cash flow is
    // treated the same way, so its monthly figure is a twelfth of year y and not the flow of one
    // particular month.
    const double rent = monthly ? prop.IR.cfEstGSI / 12 : prop.IR.cfEstGSI;
    const double cashFlow = monthly ? yar.cfBeforeTaxCashFlowArrYear[y] / 12 : yar.cfBeforeTaxCashFlowArrYear[y];
    setText(fill, "EstIncTotalUnitsData", stDblToStrCommas0(prop.DR.cfNumUnits));
    setText(fill, "EstIncSqFtData", stDblToStrCommas0(prop.DR.cfSqFt));
    setText(fill, "EstIncTotalRentData", stcfDTMNb(rent));
    // The averages follow the mode because rent already does: 120,000 a year over 10 units shows
    // 12,000 per unit in annual mode and 1,000 in monthly mode.
    setText(fill, "EstIncAveUnitData", stcfDTMNbDiv(rent, prop.DR.cfNumUnits));
    setText(fill, "EstIncAveSqFtData", stDTM2NbDiv(rent, prop.DR.cfSqFt));
    setText(fill, "EstIncCashFlowData", stcfDTMNb(cashFlow));
    // The mode is not passed on here, so these two lines are the figures of year y in monthly mode
    // as well.
    AddCapRateAndGRM(fill, prop, yar, y, QStringLiteral("EstIncCapRateLbl"), QStringLiteral("EstIncGrmLbl"),
                     QStringLiteral("EstIncCapRateData"), QStringLiteral("EstIncGrmData"));

    const bool commercial = prop.DR.cfPropType == TcfPropType::cfCommercial;
    setCaption(fill, "EstIncAveUnitLbl", commercial ? QStringLiteral("Ave Income/Unit") : QStringLiteral("Ave Rent/Unit"));
    setCaption(fill, "EstIncAveSqFtLbl", commercial ? QStringLiteral("Ave Income/SqFt") : QStringLiteral("Ave Rent/SqFt"));
    // The topics switch together with the captions, so that the help opened from a label matches
    // the wording it shows. The square-feet label has one topic for both kinds of property.
    fill.helpTopics.insert(QStringLiteral("EstIncAveUnitLbl"), commercial ? 1017 : 1014);
    fill.helpTopics.insert(QStringLiteral("EstIncAveSqFtLbl"), commercial ? 1018 : 1015);
    fill.helpTopics.insert(QStringLiteral("EstIncTotalUnitsLbl"), commercial ? 1016 : 1013);
    fill.helpTopics.insert(QStringLiteral("EstIncSqFtLbl"), 135);
}

namespace {

// The itemized statistics of n, with P, V and O read back from the texts the
// income lines show.
void addItmIncomeStats(TIncExpFill& fill, const TProperty& prop, const TYearArrObj& yar, bool monthly, int n) {
    // Reading the shown texts makes the statistics agree with the lines above them to the digit.
    // If 1,234.56 is shown rounded as 1,235, the averages below start from 1,235. The three texts
    // must already be in the fill.
    const double possible = stFmtStrToDbl(fill.page.text(QStringLiteral("ItmGSIDlg")));
    const double vacancyRent = stFmtStrToDbl(fill.page.text(QStringLiteral("ItmVacancyDlg")));
    const double occupied = stFmtStrToDbl(fill.page.text(QStringLiteral("ItmEffRentData")));
    // A percentage on the scale 0 to 100, not a fraction, as the divisions by 100 and the 100 - v
    // below rely on.
    const double v = monthly ? GetVacancyPctForMonth(prop, IncExpMonthIndex(n))
                             : GetAverageVacancyPctForYear(prop, IncExpYearIndex(n));
    const double units = prop.DR.cfNumUnits;
    const double sqFt = prop.DR.cfSqFt;
    // In monthly mode n is a month: its cash flow is a twelfth of the year it falls in.
    const int cashFlowYear = monthly ? IncExpYearIndex((IncExpMonthIndex(n) - 1) / 12 + 1) : IncExpYearIndex(n);
    // Month 12 gives (12 - 1) / 12 + 1 = year 1 and month 13 gives year 2. The result is clamped
    // once more, so it stays inside the year array whatever the month limit is.
    const double cashFlow = yar.cfBeforeTaxCashFlowArrYear[cashFlowYear];
    setText(fill, "ItmIncSqFtData", stDblToStrCommas0(sqFt));
    setText(fill, "ItmIncTotalUnitsData", stDblToStrCommas0(units));
    // One decimal is kept because the product is seldom whole: 5 percent of 30 units is 1.5 vacant
    // units.
    setText(fill, "ItmIncVacantUnitsData", stDblToStrCommas1(v * units / 100));
    setText(fill, "ItmIncOccupancyData", stDTPct1Nb(100 - v));
    setText(fill, "ItmIncVacancyData", stDTPct1Nb(v));
    setText(fill, "ItmIncPossibleRentData", stcfDTMNb(possible));
    setText(fill, "ItmIncVacancyRentData", stcfDTMNb(vacancyRent));
    setText(fill, "ItmIncOccupiedRentData", stcfDTMNb(occupied));
    setText(fill, "ItmIncCashFlowData", stcfDTMNb(monthly ? cashFlow / 12 : cashFlow));
    // Both averages divide the possible rent, not the occupied rent, so a higher vacancy does not
    // lower them.
    setText(fill, "ItmIncAveUnitData", stcfDTMNbDiv(possible, units));
    // A rent per square foot keeps its cents: whole dollars would round it to $1 or $0.
    setText(fill, "ItmIncAveSqFtData", stDTM2NbDiv(possible, sqFt));

    const bool commercial = prop.DR.cfPropType == TcfPropType::cfCommercial;
    setCaption(fill, "ItmIncAveUnitLbl", commercial ? QStringLiteral("Ave Income/Unit") : QStringLiteral("Ave Rent/Unit"));
    setCaption(fill, "ItmIncAveSqFtLbl", commercial ? QStringLiteral("Ave Income/SqFt") : QStringLiteral("Ave Rent/SqFt"));
    fill.helpTopics.insert(QStringLiteral("ItmIncAveUnitLbl"), commercial ? 1012 : 1011);
    fill.helpTopics.insert(QStringLiteral("ItmIncAveSqFtLbl"), commercial ? 699 : 30);
    fill.helpTopics.insert(QStringLiteral("ItmIncTotalUnitsLbl"), commercial ? 1022 : 1021);
    fill.helpTopics.insert(QStringLiteral("ItmIncSqFtLbl"), 1023);
}

}  // namespace

void AddItmIncome(TIncExpFill& fill, const TProperty& prop, const TIncExpArrays& arrays, const QString& usingText,
                  int n) {
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    const TMonthYearInfo info = GetMonthYearInfoFromCombo(usingText);
    const bool monthly = isMonthly(info);
    const auto& ar = arrays.ar;
    const auto& yar = arrays.yar;
    const int m = IncExpMonthIndex(n);
    const int y = IncExpYearIndex(n);
    setCaption(fill, "IncItmGSIGBLbl", QStringLiteral(" Itemized %1 Income ").arg(info.word));
    setCaption(fill, "ItmIncYearMonthLbl2", info.columnWord);
    setCaption(fill, "ItmIncSpinBoxLbl", info.columnWord);

    setText(fill, "ItmGSIDlg", stcfDTMNb(monthly ? ar.cfGSIArrMonth[m] : yar.cfGSIArrYear[y]));
    // In annual mode the months may differ, so the caption carries the average of the year, while
    // monthly mode shows the rate of month m itself.
    const double vacancyPct = monthly ? GetVacancyPctForMonth(prop, m) : GetAverageVacancyPctForYear(prop, y);
    setCaption(fill, "ItmVacancyDlgLbl", QStringLiteral("- Vacancy Loss @ %1%2").arg(stDblToStrCommas1(vacancyPct), QStringLiteral("%")));
    setText(fill, "ItmVacancyDlg", stcfDTMNb(monthly ? ar.cfVacancyArrMonth[m] : yar.cfVacancyArrYear[y]));
    setText(fill, "ItmEffRentData",
            stcfDTMNb(monthly ? ar.cfEffectiveRentalIncomeArrMonth[m] : yar.cfEffectiveRentalIncomeArrYear[y]));
    setText(fill, "ItmOtherIncomeDlg", stcfDTMNb(monthly ? ar.cfOtherIncomeArrMonth[m] : yar.cfOtherIncomeArrYear[y]));
    setText(fill, "ItmGOIData", stcfDTMNb(monthly ? ar.cfGOIArrMonth[m] : yar.cfGOIArrYear[y]));

    setText(fill, "ItmGsiEscEdit", ShownBoxText(prop.IR.cfUnitMixHighestMonthNumGsiEscalator, edDTPct1Nb, 1));
    // A result below 1 is raised to 1, so the caption never names month 0.
    const int highestMonth = std::max(1, GetUnitMixHighestMonthNumber(prop));
    setCaption(fill, "ItmGsiEscEditLbl", QStringLiteral("GSI after Month %1").arg(highestMonth));
    setText(fill, "ItmOtherIncEscEdit", ShownBoxText(prop.IR.cfItmOIncomeEscPct, edDTPct1Nb, 1));
    setCaption(fill, "ItmOtherIncEscEditLbl",
               QStringLiteral("Other Income after Year %1").arg(GetOtherIncomeYearCount(prop.OIRA)));

    setCaption(fill, "ItmIncStatsLbl", QStringLiteral(" Itemized %1 Income Statistics ").arg(info.word));
    // Has to follow the income lines above, whose texts it reads back. It takes n unclamped and
    // clamps it itself, as a month or a year according to the mode.
    addItmIncomeStats(fill, prop, yar, monthly, n);
    AddCapRateAndGRM(fill, prop, yar, y, QStringLiteral("ItmIncCapRateLbl"), QStringLiteral("ItmIncGRMLbl"),
                     QStringLiteral("ItmIncCapRateData"), QStringLiteral("ItmIncGrmData"));

    setCaption(fill, "ItmGSIDlgLbl", PropTypeIsSingleFamily(prop.DR.cfPropType) ? QStringLiteral("Gross Scheduled Income")
                                                                              : QStringLiteral("Rent Roll (GSI)"));
}

// Both tab pages are filled whichever one is chosen, so switching tabs needs no new fill. Until
// the window is initialized the itemized entries are simply absent from the result, while the
// choices and the estimated page are always present.
TIncExpFill BuildIncomePageFill(const TProperty& prop, const TIncExpArrays& arrays, int estYear, int itmN,
                                bool initialized) {
    TIncExpFill fill;
    AddIncomeChoices(fill, prop);
    // Taken from the property and not from the combo on the window, so both pages match the
    // "Using" choice that this same fill is about to set.
    const QString usingText = GetIncMonthYearStrFromProp(prop);
    if (initialized)
        AddItmIncome(fill, prop, arrays, usingText, itmN);
    AddEstIncome(fill, prop, arrays, usingText, estYear);
    return fill;
}
