/*
 * Translates between a property record and the texts of a page, in both directions.
 * BuildQuickInputs and BuildQuickResults format stored and calculated figures;
 * MoveQuickTextsToProp parses the texts back and compares them with the texts shown earlier, so
 * that display rounding does not leak into untouched fields. Combo selections come back as item
 * texts, which makes the item lists here the parsing keys too. The month and year arrays come from
 * the caller, and a move does not refresh them.
 */
#include "analysis/core/quick_rules.h"

#include "common/forms/edit_modes.h"
#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "model/data_rec.h"
#include "model/mortgage_amounts.h"
#include "model/mortgage_rates.h"
#include "model/property.h"
#include "model/result_arrays.h"

#include <algorithm>
#include <cmath>

namespace qn = quick_names;

namespace {

constexpr double kDefaultTermYears = 30;

double number(const PageTexts& page, const QString& name) { return stFmtStrToDbl(page.text(name)); }
// A percent box's number: the decimals typed, up to three.
double percent(const PageTexts& page, const QString& name) {
    return edReadNumberKeepingDecimals(page.text(name), edDTPct0);
}

int wholeNumber(const QString& text) { return maSafeTrunc(stFmtStrToDbl(text)); }

}  // namespace

// ---------------------------------------------------------------------------
// The mortgage combo

const QStringList& QuickMtgTypeItems() {
    // The order is the index order that GetQuickMtgTypeIndex and QuickMtgTypeItemOf rely on.
    // QuickMtgTypeItemOfText matches the texts exactly, so the combo has to hold these very
    // strings.
    static const QStringList items = {QStringLiteral("Fully Amortized"), QStringLiteral("Interest-only"),
                                      QStringLiteral("Interest-only First 'n' Months")};
    return items;
}

TcfMtgType GetQuickMtgTypeIndex(int comboIndex) {
    switch (comboIndex) {
    case 0: return TcfMtgType::FixedFullyAmortized;
    case 1: return TcfMtgType::FixedInterestOnly;
    // Covers item 2 and also -1, so a text that matches no item ends up here too.
    default: return TcfMtgType::FixedInterestOnlyFirst;
    }
}

int QuickMtgTypeItemOf(TcfMtgType type) {
    switch (type) {
    case TcfMtgType::FixedFullyAmortized: return 0;
    case TcfMtgType::FixedInterestOnly: return 1;
    case TcfMtgType::FixedInterestOnlyFirst: return 2;
    default: return -1;
    }
}

QString GetQuickMtgTypeText(TcfMtgType type) {
    const int item = QuickMtgTypeItemOf(type);
    // Only the three combo types have an item text; the -1 of any other type must not reach at(),
    // which requires a valid index.
    return item >= 0 ? QuickMtgTypeItems().at(item) : GetMtgTypeStr(type);
}

int QuickMtgTypeItemOfText(const QString& text) { return int(QuickMtgTypeItems().indexOf(text)); }

// ---------------------------------------------------------------------------
// The rent combo

QStringList QuickRentItems(double numUnits) {
    // All four, then the two that do not apply taken off, as the combo is loaded.
    QStringList items = {QStringLiteral("Monthly Rent"), QStringLiteral("Annual Rent"),
                         QStringLiteral("Monthly Rent per Unit"), QStringLiteral("Annual Rent per Unit")};
    // Either branch leaves the monthly item at 0 and the annual one at 1, the index order
    // GetQuickRentBasis reads. Zero units take the per-unit pair.
    if (numUnits != 1) {
        items.removeFirst();
        items.removeFirst();
    } else {
        items.removeLast();
        items.removeLast();
    }
    return items;
}

TcfUseMonthYear GetQuickRentBasis(int rentIndex) {
    return rentIndex == 0 ? TcfUseMonthYear::cfUseMonth : TcfUseMonthYear::cfUseYear;
}

TcfUseMonthYear GetQuickRentBasisOfText(const QString& text) {
    return text.startsWith(QLatin1String("Monthly")) ? TcfUseMonthYear::cfUseMonth : TcfUseMonthYear::cfUseYear;
}

double GetQuickRentPerUnit(const TProperty& prop) {
    // The stored income is annual and for the whole property: 120000 over 10 units gives 12000 a
    // year, or 1000 under cfUseMonth. GetQuickAnnualGSI is the inverse: 1000 x 10 x 12 = 120000.
    const double perUnit = maSafeDiv(prop.IR.cfEstGSI, prop.DR.cfNumUnits);
    return prop.IR.cfUseResIncMonthYear == TcfUseMonthYear::cfUseMonth ? perUnit / 12 : perUnit;
}

double GetQuickAnnualGSI(double rent, double numUnits, TcfUseMonthYear basis) {
    const double all = rent * numUnits;
    return basis == TcfUseMonthYear::cfUseMonth ? all * 12 : all;
}

// ---------------------------------------------------------------------------
// Showing

TQuickInputs BuildQuickInputs(TProperty& prop, const TMonthArrObj& ar) {
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    TcfDataRec& dr = prop.DR;
    TMortgage& mtg = dr.cfMtgArr[1];
    TQuickInputs in;
    PageTexts& t = in.texts;
    t.setText(qn::AddressLbl, dr.cfAddress);
    t.setText(qn::DescLbl, dr.cfPropDesc);
    t.setText(qn::TypeLbl, GetPropTypeStr(dr.cfPropType));
    t.setText(qn::NumUnitsEdit, stIntToStrCommas2(maSafeTrunc(dr.cfNumUnits)));
    t.setText(qn::PriceEdit, stDTM0(dr.cfBuyerPrice));
    t.setText(qn::DownPmtPctEdit, QuickPctText(GetMtgDownPmtPctFromDR(1, dr)));
    // The rate with the decimals it is stored and used with (6.75 %, not 6.8 %).
    t.setText(qn::InterestEdit, QuickInterestText(GetMtgInterestPctAtMonth(1, dr, 1)));
    t.setText(qn::AmortPeriodEdit, stDblToStrCommas1BlankZero(mtg.MtgTerm));
    t.setText(qn::PILbl, stcfDTMNb(ar.MMArr[1].MtgDebtSvcArrMonth[1]));
    // The loan itself: a loan given by its down payment alone (no amount
    // entered yet) shows the price less the down payment, not 0.
    t.setText(qn::LoanAmountLbl, stcfDTMNb(GetMtgBaseLoanAmount(1, mtg, dr)));

    switch (mtg.MtgType) {
    case TcfMtgType::FixedFullyAmortized:
    case TcfMtgType::FixedInterestOnly:
        in.mtgItem = QuickMtgTypeItemOf(mtg.MtgType);
        // This write is why prop is not const: a type without an interest-only period must not
        // keep a leftover month count.
        mtg.MtgInterestOnlyMonths = 0;
        in.monthsVisible = 0;
        break;
    case TcfMtgType::FixedInterestOnlyFirst:
        in.mtgItem = 2;
        t.setText(qn::InterestOnlyMonthsEdit, stIntToStr(mtg.MtgInterestOnlyMonths));
        in.monthsVisible = 1;
        break;
    default:  // a type the combo does not hold: the combo and the months stay
        break;
    }

    in.rentItems = QuickRentItems(dr.cfNumUnits);
    if (prop.IR.cfUseResIncMonthYear == TcfUseMonthYear::cfUseMonth)
        in.rentItem = 0;
    else if (prop.IR.cfUseResIncMonthYear == TcfUseMonthYear::cfUseYear)
        in.rentItem = 1;
    t.setText(qn::GSIEdit, stDTM0(GetQuickRentPerUnit(prop)));
    t.setText(qn::VacancyEdit, QuickPctText(prop.IR.cfEstVacancyPct));
    t.setText(qn::ExpensesEdit, QuickPctText(prop.ER.cfEstExpenses));
    t.setText(qn::AppreciationEdit, QuickPctText(prop.FV.cfFutureValue1));
    return in;
}

PageTexts BuildQuickResults(const TProperty& prop, const TYearArrObj& yar, int year) {
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    // Keeps the index inside the year arrays: 0 becomes 1 and 50 becomes 41.
    const int y = std::clamp(year, 1, QuickMaxYears);
    PageTexts t;
    t.setText(qn::GSIDollarsLbl, stDTM0(yar.cfGSIArrYear[y]));
    t.setText(qn::VacancyDollarsLbl, stDTM0(yar.cfVacancyArrYear[y]));
    t.setText(qn::ExpensesDollarsLbl, stDTM0(yar.cfTotalExpensesArrYear[y]));
    t.setText(qn::CashFlowLbl, stDTM0(yar.cfBeforeTaxCashFlowArrYear[y]));
    t.setText(qn::CashOnCashLbl, stDTPct2(yar.cfBeforeTaxCashOnCashArrYear[y]));
    t.setText(qn::CapRateLbl, stDTPct2(yar.cfCapRateArrBeginYear[y]));
    t.setText(qn::GRMLbl, stDblToStrCommas2BlankZero(yar.cfGRMArrBeginYear[y]));
    t.setText(qn::DCRLbl, stDblToStrCommas2BlankZero(yar.cfDCRArrBeginYear[y]));
    return t;
}

// ---------------------------------------------------------------------------
// Moving

QString QuickPctText(double pct) { return edFormatDblKeepingDecimals(edDTPct0, pct); }
QString QuickInterestText(double pct) { return edFormatDblKeepingDecimals(edDTPct2, pct); }

bool MoveQuickTextsToProp(TProperty& prop, const PageTexts& page, const PageTexts* shown) {
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    TcfDataRec& dr = prop.DR;
    TMortgage& mtg = dr.cfMtgArr[1];
    // A box read: on the page, and not still showing the stored value.
    const auto edited = [&](const QString& name) {
        // Compared as text: a stored 7.1234 shown as 7.123 counts as untouched while the box still
        // reads 7.123, so the fourth decimal survives.
        return page.has(name) && (!shown || !shown->has(name) || shown->text(name) != page.text(name));
    };
    if (edited(qn::NumUnitsEdit))
        dr.cfNumUnits = std::max(0, wholeNumber(page.text(qn::NumUnitsEdit)));
    if (edited(qn::PriceEdit))
        dr.cfBuyerPrice = number(page, qn::PriceEdit);

    if (edited(qn::DownPmtPctEdit))
        mtg.MtgDownPmtPct = percent(page, qn::DownPmtPctEdit);
    mtg.MtgDownPmtDollar = 0;
    // Derived after price and percentage have both been read, and on every move, because a change
    // of either one changes the loan. The dollar down payment is zeroed just before, so the
    // percentage is the figure that remains.
    mtg.MtgLoanAmountNotInclude = AmountLessPct(dr.cfBuyerPrice, mtg.MtgDownPmtPct);
    if (edited(qn::InterestEdit))
        mtg.MtgInterest = percent(page, qn::InterestEdit);
    if (page.has(qn::AmortPeriodEdit)) {
        // An untouched box falls back on the stored term, not on the shown text, which may be
        // rounded. Term and amortization period then receive the same number, as the page has one
        // box for both.
        double years = edited(qn::AmortPeriodEdit) ? number(page, qn::AmortPeriodEdit) : mtg.MtgTerm;
        if (maIsZero(years) || years < 0)
            years = kDefaultTermYears;
        mtg.MtgTerm = years;
        mtg.MtgAmortPeriod = years;
    }

    if (page.has(qn::MtgTypeCombo))
        mtg.MtgType = GetQuickMtgTypeIndex(QuickMtgTypeItemOfText(page.text(qn::MtgTypeCombo)));
    bool monthsShown = false;
    // Runs after the combo has been stored, because the new type decides whether the month count
    // is cleared, read or left alone.
    switch (mtg.MtgType) {
    case TcfMtgType::FixedFullyAmortized:
    case TcfMtgType::FixedInterestOnly: mtg.MtgInterestOnlyMonths = 0; break;
    case TcfMtgType::FixedInterestOnlyFirst:
        if (page.has(qn::InterestOnlyMonthsEdit))
            mtg.MtgInterestOnlyMonths = std::max(0, wholeNumber(page.text(qn::InterestOnlyMonthsEdit)));
        monthsShown = true;
        break;
    default: break;
    }

    // The rent is read in the basis it was shown in; only then the combo's
    // basis is stored. A rent box and unit count both as shown keep the
    // annual income (a new basis shows the same income).
    if (page.has(qn::GSIEdit) && (edited(qn::GSIEdit) || edited(qn::NumUnitsEdit)))
        prop.IR.cfEstGSI = GetQuickAnnualGSI(number(page, qn::GSIEdit), dr.cfNumUnits, prop.IR.cfUseResIncMonthYear);
    // With 10 units at 1000 a month and only the combo changed to annual, the stored 120000 stays
    // and the next showing gives 12000 per unit. Changing only the units to 12 instead gives 1000
    // x 12 x 12 = 144000.
    if (page.has(qn::RentCombo))
        prop.IR.cfUseResIncMonthYear = GetQuickRentBasisOfText(page.text(qn::RentCombo));

    if (edited(qn::VacancyEdit))
        prop.IR.cfEstVacancyPct = percent(page, qn::VacancyEdit);
    if (edited(qn::ExpensesEdit))
        prop.ER.cfEstExpenses = percent(page, qn::ExpensesEdit);
    // This mode and the next are set on every move, even with both boxes untouched, since the page
    // offers expenses and appreciation as single percentages.
    prop.ER.cfUseEstExpensesAs = TUseEstExpensesAs::AsPctGOI;
    dr.cfUseFutureValue = TUseFutureValue::cfUseSAppreciation;
    if (edited(qn::AppreciationEdit))
        prop.FV.cfFutureValue1 = percent(page, qn::AppreciationEdit);
    return monthsShown;
}

// ---------------------------------------------------------------------------
// The unit count and the year box

TQuickUnitsChange QuickUnitsChange(const QString& orig, const QString& now, TcfPropType current) {
    TQuickUnitsChange c;
    const int oldUnits = wholeNumber(orig);
    int newUnits = wholeNumber(now);
    c.type = current;
    // Only crossing the line between one and several units changes the type: 1 to 4 gives
    // cfMultiFamily, 4 to 1 gives cfSingleFamily, 4 to 6 keeps the current one. typeChanged stays
    // false when the property already has the target type.
    if (newUnits != 0) {
        if (oldUnits == 1 && newUnits > 1) {
            c.type = TcfPropType::cfMultiFamily;
            c.typeChanged = c.type != current;
        } else if (oldUnits > 1 && newUnits == 1) {
            c.type = TcfPropType::cfSingleFamily;
            c.typeChanged = c.type != current;
        }
    } else {
        newUnits = oldUnits;
    }
    c.units = newUnits;
    c.text = stDblToStrCommas0BlankZero(newUnits);
    return c;
}

int QuickMaxYear(const TcfDataRec& dr) {
    const int term = maSafeTrunc(GetMaxMtgTermFromDR(dr));
    // A 15-year term allows years 1 to 15. The lower bound keeps the range from being empty, the
    // upper one keeps it within the year arrays.
    return std::clamp(term, 1, QuickMaxYears);
}

int QuickClampYear(int year, const TcfDataRec& dr) { return std::clamp(year, 1, QuickMaxYear(dr)); }
