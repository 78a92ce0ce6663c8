/*
 * Turns the choice and movement of a what-if row into changes of a property's inputs. A combo text
 * is mapped to a TcfSliding value; SetUpSliderVar then reads the present value, records the range
 * pair and the originals in the TSliderObj and returns the bar's setup. SliderVarValueAt turns a
 * bar position into a value from that pair, and WriteSliderVar spreads a value over the inputs
 * that follow it. Set-up has to come before both, because itemized income, expenses, vacancy and
 * appreciation are scaled or shifted from the originals, not from the last slid state.
 * RestoreSliderEntryModes ends a slide by putting back the monthly or annual entry modes that
 * set-up may have switched.
 */
#include "analysis/sliders/slider_vars.h"

#include "common/math/numeric.h"
#include "common/messages.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/forms/edit_modes.h"
#include "entry/box_ranges.h"
#include "model/analysis_bundles.h"
#include "model/data_rec.h"
#include "model/expense_month.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "model/unit_mix_rows.h"
#include "model/unit_mix_slots.h"

namespace {

// The fixed bounds of the bounded variables; one step of 400 is 0.225
// percentage points of down payment, 0.125 of appreciation, 0.0625 of
// interest and 0.1 years of amortization.
constexpr double DownPmtHi = 90;
constexpr double AppreciationHi = 50;
constexpr double MtgInterestHi = 25;
constexpr double MtgTermHi = 40;

// Everything but the two mortgage 2 variables gives 1, so the result means something only for the
// interest and term variables.
int MtgNumOf(TcfSliding v) {
    return (v == TcfSliding::cfSlidingMtg2Interest || v == TcfSliding::cfSlidingMtg2Term) ? 2 : 1;
}

double Year1Expenses(const TProperty& prop) { return GetAnnualExpensesForYear(prop, 1); }

// An estimate of 0 leaves nothing to scale. Set-up, writing and SliderVarNow share this test so
// that they agree on when the row does nothing.
bool ExpensesRowInert(const TProperty& prop) { return !UsesItemizedExpenses(prop) && maIsZero(prop.ER.cfEstExpenses); }

// The slider object keeps just the pair needed to turn a position into a value; the bar's maximum
// and thumb travel back in TSliderSetup.
void StoreRange(double& min, double& mult, const TSliderRange& r) {
    min = r.Min;
    mult = r.Mult;
}

// The amounts of a list scaled by ratio; the list's total is their sum.
double ScaleAmounts(TdaAmountArr& amounts, const TdaAmountArr& orig, double ratio) {
    double total = 0;
    // The amount lists count from 1, so element 0 is left untouched.
    for (int i = 1; i <= DescAmountRowCount; ++i) {
        amounts[i] = orig[i] * ratio;
        total += amounts[i];
    }
    return total;
}

// Scales from the price the property holds now, not from a remembered one, so the ratios of
// successive writes multiply. Going from 200000 to 250000 and then to 300000 applies 1.25 and 1.2,
// and land of 50000 becomes 62500 and then 75000, the same as one step of 1.5.
void WritePrice(TProperty& prop, double x) {
    TcfDataRec& dr = prop.DR;
    const double old = GetMarketPriceOrCurrentValueDblFromDR(dr);
    const double ratio = maSafeDiv(x, old);
    // Mortgage 1 is read before the price changes: its dollar figures may
    // come from percents of the old price.
    TMortgage mtg = dr.cfMtgArr[1];
    const double closingDollar = GetMtgClosingCostsDollarFromDR(1, dr);
    const double downDollar = GetMtgDownPmtDollarFromDR(1, dr);

    PutMarketPriceorCurrentValueInDR(dr, x);
    // With the basis entered as percents, the land, personal and improvement figures stay as they
    // are.
    if (!dr.cfUseBasisPct) {
        dr.cfLand *= ratio;
        dr.cfPersonal *= ratio;
        dr.cfImprov *= ratio;
    }
    // Closing costs kept as a percent stay untouched; a dollar figure is scaled with the price.
    if (maIsZero(mtg.MtgClosingCostsPct))
        PutMtgClosingCostsDollar(mtg, closingDollar * ratio);
    // Without a loan there is no down payment or loan amount to follow; only
    // the closing costs a cash purchase keeps on mortgage 1 move.
    if (mtg.MtgType != TcfMtgType::NoLoan) {
        // A down payment without a percent keeps its proportion in dollars: 40000 on 200000
        // becomes 44000 at 220000, and the loan is 176000. With a percent of 20 the percent stays,
        // and the loan is again 220000 less 44000.
        if (maIsZero(mtg.MtgDownPmtPct)) {
            const double down = downDollar * ratio;
            PutMtgDownPmtDollar(mtg, down);
            PutMtgLoanAmountNotInclude(mtg, x - down);
        } else {
            PutMtgLoanAmountNotInclude(mtg, x - x * mtg.MtgDownPmtPct / 100);
        }
    }
    // The changed copy replaces mortgage 1 as a whole, so it has to be stored after the price, and
    // it overrides whatever the price write left in that mortgage.
    dr.cfMtgArr[1] = mtg;
}

// x is in the property's income entry mode, as OrigIncomeM0.
void WriteIncome(TProperty& prop, const TSliderObj& so, double x) {
    // The single estimate is held per year in both entry modes, so a monthly 5000 is stored as
    // 60000.
    if (!UsesItemizedIncome(prop)) {
        prop.IR.cfEstGSI = GetIncMonthYearFromProp(prop) == TcfUseMonthYear::cfUseMonth ? maRoundDollars(12 * x) : x;
        return;
    }
    // The ratio is taken against the value remembered at set-up and applied to the remembered
    // rows, so repeated moves do not accumulate. From 60000 to 66000 is 1.1, and a rent of 1000
    // becomes 1100 however many positions lay between.
    const double ratio = maSafeDiv(x, so.OrigIncomeM0);
    const bool commercial = PropTypeIsCommercial(prop);
    // The smaller count keeps the index inside both lists if the number of rows has changed since
    // set-up.
    const int rows = std::min(prop.UnitMixRowSL.count(), so.OrigUnitMixSL.count());
    for (int i = 0; i < rows; ++i) {
        const QString& orig = so.OrigUnitMixSL[i];
        if (commercial) {
            // The row is rebuilt whole from the remembered line, not from the property's present
            // one.
            TComMixRow row;
            MoveStrToComMixRow(row, orig);
            for (int n = 0; n < MixSlotCount; ++n) {
                row.cmMonthArr[n].cmRentSqFt *= ratio;
                row.cmMonthArr[n].cmCAMS *= ratio;
            }
            // The derived figures depend on the amounts just scaled, so they are worked out before
            // the row is turned back into text.
            CalcComMixRowDerived(row);
            prop.UnitMixRowSL.setLine(i, MoveComMixRowToStr(row));
        } else {
            TResMixRow row;
            StrToResMixRow(row, orig);
            for (int n = 0; n < MixSlotCount; ++n)
                row.rmMonthArr[n].rmRent *= ratio;
            CalcResMixRowDerived(row);
            prop.UnitMixRowSL.setLine(i, ResMixRowToStr(row));
        }
    }
    // Runs once, after the last row is in place, because it is given the property and not a single
    // row.
    CalcMixGSIArr(prop);
}

// x is in the expenses' entry mode, as OrigExpenses.
bool WriteExpenses(TProperty& prop, const TSliderObj& so, double x) {
    // Returns before the ratio is formed: set-up of an inert row leaves OrigExpenses unset for
    // this slide.
    if (ExpensesRowInert(prop))
        return false;
    // Both x and OrigExpenses are in the same entry mode, so the ratio is the same for monthly and
    // annual figures and can scale amounts of either kind.
    const double ratio = maSafeDiv(x, so.OrigExpenses);
    // A dollar estimate is held per year and takes x directly. Any other estimate is scaled from
    // its remembered figure: expenses slid from 24000 to 30000 turn 40 percent into 50.
    if (!UsesItemizedExpenses(prop)) {
        if (prop.ER.cfUseEstExpensesAs == TUseEstExpensesAs::AsDollars)
            prop.ER.cfEstExpenses =
                prop.ER.cfUseExpMonthYear == TcfUseMonthYear::cfUseMonth ? maRoundDollars(12 * x) : x;
        else
            prop.ER.cfEstExpenses = so.OrigExpensesPct * ratio;
        return true;
    }
    for (int y = 1; y <= ItemizedYearCount; ++y) {
        // Year 1 is written even if blank; from year 2 on, the first blank remembered year ends
        // the loop, and later years keep what they have.
        if (y > 1 && ExpenseYearIsBlank(so.OrigExArr, y))
            break;
        const TExpenseRecYear& orig = so.OrigExArr[y];
        TExpenseRecYear& year = prop.ERA[y];
        // Taxes, insurance and the management fee can each be entered as a percent; such an entry
        // is left alone and only dollar entries are scaled. The flag is read from the remembered
        // year, as the amount is.
        if (!orig.cfUseTaxesPct)
            year.cfTaxesPctDol = orig.cfTaxesPctDol * ratio;
        if (!orig.cfUseInsurancePct)
            year.cfInsurancePctDol = orig.cfInsurancePctDol * ratio;
        if (!orig.cfUseMgtFeePct)
            year.cfMgtFeePctDol = orig.cfMgtFeePctDol * ratio;
        year.cfRepairMaint = orig.cfRepairMaint * ratio;
        // Each list's total is rewritten along with its amounts, so that the two cannot drift
        // apart.
        year.cfUtilitiesTotal = ScaleAmounts(year.cfUtilitiesAmountArr, orig.cfUtilitiesAmountArr, ratio);
        year.cfServicesTotal = ScaleAmounts(year.cfServicesAmountArr, orig.cfServicesAmountArr, ratio);
        year.cfOtherExpensesTotal = ScaleAmounts(year.cfOtherExpensesAmountArr, orig.cfOtherExpensesAmountArr, ratio);
    }
    return true;
}

void WriteVacancy(TProperty& prop, const TSliderObj& so, double x) {
    if (!UsesItemizedIncome(prop)) {
        prop.IR.cfEstVacancyPct = x;
        return;
    }
    // The first slot takes x exactly, and the others keep their proportion to it. Remembered slots
    // of 5, 5 and 10 slid to 6 become 6, 6 and 12.
    PutUnitMixTotalVacancyPct(prop, 0, x);
    // With no vacancy in the first slot when the row was set up there is no
    // ratio to carry: the other slots keep theirs.
    const double base = so.OrigVacancyPctArr[0];
    if (maIsZero(base))
        return;
    for (int i = 1; i < MixSlotCount; ++i)
        PutUnitMixTotalVacancyPct(prop, i, so.OrigVacancyPctArr[i] * x / base);
}

// Shifts the four rates by the same difference and so keeps the gaps between them. Rates of 3, 4,
// 5 and 6 with the first slid to 5 become 5, 6, 7 and 8. Working from the remembered rates keeps
// repeated moves from adding up.
void WriteAppreciation(TProperty& prop, const TSliderObj& so, double x) {
    const double d = x - so.OrigFutureValue1;
    prop.FV.cfFutureValue1 = so.OrigFutureValue1 + d;
    prop.FV.cfFutureValue2 = so.OrigFutureValue2 + d;
    prop.FV.cfFutureValue3 = so.OrigFutureValue3 + d;
    prop.FV.cfFutureValue4 = so.OrigFutureValue4 + d;
}

}  // namespace

// The price label is tested first and apart from the table because its wording depends on the
// property.
TcfSliding GetSlidingFromText(const QString& text) {
    if (IsMarketPriceOrCurrentValueStr(text))
        return TcfSliding::cfSlidingPrice;
    // These texts must match what SliderComboItems offers, letter for letter and in the same case;
    // a wording changed on one side alone makes the row cfSlidingNil.
    static const struct {
        const char* text;
        TcfSliding v;
    } table[] = {
        {"Gross Sched Income", TcfSliding::cfSlidingAnnualIncome},
        {"Annual Expenses", TcfSliding::cfSlidingAnnualExpenses},
        {"Vacancy %", TcfSliding::cfSlidingVacancy},
        {"Down Payment %", TcfSliding::cfSlidingDownPmt},
        {"Appreciation %", TcfSliding::cfSlidingAppreciation},
        {"Mortgage 1 Interest %", TcfSliding::cfSlidingMtg1Interest},
        {"Mortgage 1 Amort Yrs", TcfSliding::cfSlidingMtg1Term},
        {"Mortgage 2 Interest %", TcfSliding::cfSlidingMtg2Interest},
        {"Mortgage 2 Amort Yrs", TcfSliding::cfSlidingMtg2Term},
    };
    for (const auto& e : table)
        if (text == QLatin1String(e.text))
            return e.v;
    return TcfSliding::cfSlidingNil;
}

bool OKToSlideMtg(int n, const TcfDataRec& dr) {
    const TcfMtgType t = dr.cfMtgArr[n].MtgType;
    // Without a default case, a value outside the enumeration passes the switch and reaches the
    // error report below.
    switch (t) {
    case TcfMtgType::FixedFullyAmortized:
    case TcfMtgType::FixedInterestOnly:
    case TcfMtgType::FixedInterestOnlyFirst:
    case TcfMtgType::FixedInterestToAccrue:
    case TcfMtgType::FixedInterestOnlyVariable:
    case TcfMtgType::HardMoney:
        return MtgDataValidNoMsg(n, dr);
    case TcfMtgType::ArmFullyAmortized:
    case TcfMtgType::ArmInterestOnly:
    case TcfMtgType::OptionArmMinPayment:
    case TcfMtgType::InterimArmFixedFirst:
    case TcfMtgType::InterimArmInterestOnlyFirst:
    case TcfMtgType::ArmHeloc:
    case TcfMtgType::ArmMTA:
    case TcfMtgType::NoLoan:
        return false;
    }
    ShowMtgTypeError(t, QStringLiteral("OKToSlideMtg"));
    return false;
}

QStringList SliderComboItems(const TProperty& prop) {
    QStringList items{GetMarketPriceOrCurrentValueStrFromDR(prop.DR), SliderIncomeText, SliderExpensesText};
    // With a cap rate or a gross rent multiplier the future value does not come from the
    // appreciation rates, so sliding them is not offered.
    const TUseFutureValue fv = prop.DR.cfUseFutureValue;
    if (fv != TUseFutureValue::cfUseCapRate && fv != TUseFutureValue::cfUseGRM)
        items << SliderAppreciationText;
    items << SliderVacancyText << SliderDownPmtText;
    // In the patterns %1 is replaced by the mortgage number, while the closing percent sign is
    // part of the text, as in "Mortgage 2 Interest %".
    for (int n = 1; n <= 2; ++n)
        if (OKToSlideMtg(n, prop.DR))
            items << QStringLiteral("Mortgage %1 Interest %").arg(n) << QStringLiteral("Mortgage %1 Amort Yrs").arg(n);
    // The empty entry lets a row stand without a variable; GetSlidingFromText maps it to
    // cfSlidingNil.
    items << QString();
    return items;
}

bool SliderTextsClash(const QString& a, const QString& b) {
    const QString x = a.trimmed().toLower();
    const QString y = b.trimmed().toLower();
    if (x.isEmpty() || y.isEmpty())
        return false;
    if (x == y)
        return true;
    // The words have to be lower case here, since both texts were lowered above. Interest rows of
    // mortgage 1 and mortgage 2 share neither word and may stand together.
    for (const QLatin1String word : {QLatin1String("income"), QLatin1String("expenses")})
        if (x.contains(word) && y.contains(word))
            return true;
    return false;
}

QString NormaliseSliderInitText(const QString& text, const TcfDataRec& dr) {
    if (IsMarketPriceOrCurrentValueStr(text))
        return GetMarketPriceOrCurrentValueStrFromDR(dr);
    if (text.startsWith(SliderIncomeText))
        return SliderIncomeText;
    if (text.startsWith(QLatin1String("Expenses")))
        return SliderExpensesText;
    // Other texts pass unchanged, and whether this property's combo offers them is not checked
    // here.
    return text;
}

TSliderSetup SetUpSliderVar(TcfSliding v, TProperty& prop, TSliderObj& so, double year1Gsi, TcfUseMonthYear mode) {
    // Held until the routine returns, so that the rounding below follows the property's own
    // setting.
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    TSliderSetup s;
    switch (v) {
    case TcfSliding::cfSlidingPrice:
        s.Value = GetMarketPriceOrCurrentValueDblFromDR(prop.DR);
        // A price of 250000 gives ends of 125000 and 375000, a step of 625 and the thumb at 200,
        // which is the price again.
        s.Range = CenteredSliderRange(s.Value);
        StoreRange(so.MinPrice, so.PriceMult, s.Range);
        break;
    case TcfSliding::cfSlidingAnnualIncome:
        // The rows are converted while the property still carries the old mode, and the mode is
        // stored afterwards; RestoreSliderEntryModes keeps the same order.
        if (mode != GetIncMonthYearFromProp(prop)) {
            SwitchUnitMixRowsMonthYear(prop);
            PutIncMonthYearInProp(prop, mode);
            s.IncomeModeSwitched = true;
        }
        s.Value = mode == TcfUseMonthYear::cfUseMonth ? maRoundDollars(year1Gsi / 12) : year1Gsi;
        // Remembered after the switch, so that the value and the rows are in the mode in which
        // WriteIncome will receive x.
        so.OrigIncomeM0 = s.Value;
        so.OrigUnitMixSL = prop.UnitMixRowSL;
        so.OrigIncomeRec = prop.IR;
        s.Range = CenteredSliderRange(s.Value);
        StoreRange(so.MinIncome, so.IncomeMult, s.Range);
        break;
    case TcfSliding::cfSlidingAnnualExpenses:
        // Leaves before the mode switch and the remembering. The range at 0 has a step of 0, a
        // maximum of 1 and the thumb at 0.
        if (ExpensesRowInert(prop)) {
            s.Range = CenteredSliderRange(0);
            StoreRange(so.MinExpenses, so.ExpensesMult, s.Range);
            break;
        }
        // Only the flag changes and no amount is converted, which is why putting it back at the
        // end of the slide takes no more than the flag.
        if (mode != prop.ER.cfUseExpMonthYear) {
            prop.ER.cfUseExpMonthYear = mode;
            s.ExpenseModeSwitched = true;
        }
        // Has to follow the switch, because SliderExpensesNow divides by 12 according to the mode
        // just set.
        s.Value = SliderExpensesNow(prop);
        so.OrigExpenses = s.Value;
        so.OrigExpensesPct = prop.ER.cfEstExpenses;
        so.OrigExArr = prop.ERA;
        s.Range = CenteredSliderRange(s.Value);
        StoreRange(so.MinExpenses, so.ExpensesMult, s.Range);
        break;
    case TcfSliding::cfSlidingVacancy:
        s.Value = GetVacancyPctMonth1(prop);
        // Cleared first, so that no slot of an earlier set-up survives when only the first one is
        // filled below.
        so.OrigVacancyPctArr = TmxMonthDblArr{};
        if (UsesItemizedIncome(prop)) {
            for (int i = 0; i < MixSlotCount; ++i)
                so.OrigVacancyPctArr[i] = GetUnitMixTotalVacancyPct(prop, i);
        } else {
            so.OrigVacancyPctArr[0] = s.Value;
        }
        // A vacancy of 5 gives ends of 2 and 7 (2.5 and 7.5 truncated) and a step of 0.0125. The
        // middle position then stands for 4.5, so the initial value has to come from Value and not
        // from the thumb.
        s.Range = CenteredSliderRange(s.Value);
        StoreRange(so.MinVacancy, so.VacancyMult, s.Range);
        break;
    case TcfSliding::cfSlidingDownPmt:
        s.Value = GetMtgDownPmtPctFromDR(1, prop.DR);
        so.OrigDownPmt = s.Value;
        // A down payment of 20 puts the thumb at 88 (20 / 0.225 is 88.9, truncated), a position
        // worth 19.8; Value still holds 20.
        s.Range = BoundedSliderRange(0, DownPmtHi, s.Value);
        StoreRange(so.MinDownPmt, so.DownPmtMult, s.Range);
        break;
    case TcfSliding::cfSlidingAppreciation:
        so.OrigFutureValue1 = prop.FV.cfFutureValue1;
        so.OrigFutureValue2 = prop.FV.cfFutureValue2;
        so.OrigFutureValue3 = prop.FV.cfFutureValue3;
        so.OrigFutureValue4 = prop.FV.cfFutureValue4;
        s.Value = prop.FV.cfFutureValue1;
        // A negative rate puts the thumb at 0, while Value and the remembered rates keep the
        // negative figure.
        s.Range = BoundedSliderRange(0, AppreciationHi, so.OrigFutureValue1);
        StoreRange(so.MinAppreciation, so.AppreciationMult, s.Range);
        break;
    case TcfSliding::cfSlidingMtg1Interest:
    case TcfSliding::cfSlidingMtg2Interest:
        // Both mortgages share one range pair in the slider object. That works because the bounds
        // are fixed and the pair is the same for either (0 and 0.0625); a range that depended on
        // the mortgage would need a pair for each. OrigMtgInterest holds the rate of whichever row
        // was set up last.
        s.Value = prop.DR.cfMtgArr[MtgNumOf(v)].MtgInterest;
        so.OrigMtgInterest = s.Value;
        s.Range = BoundedSliderRange(0, MtgInterestHi, s.Value);
        StoreRange(so.MinMtgInterest, so.MtgInterestMult, s.Range);
        break;
    case TcfSliding::cfSlidingMtg1Term:
    case TcfSliding::cfSlidingMtg2Term:
        // The pair is shared by both mortgages here too, on the same condition of fixed bounds.
        s.Value = prop.DR.cfMtgArr[MtgNumOf(v)].MtgAmortPeriod;
        so.OrigMtgTerm = s.Value;
        s.Range = BoundedSliderRange(0, MtgTermHi, s.Value);
        StoreRange(so.MinMtgTerm, so.MtgTermMult, s.Range);
        break;
    case TcfSliding::cfSlidingNil:
    case TcfSliding::cfSlidingInterest:
    case TcfSliding::cfSlidingTerm:
        break;
    }
    return s;
}

// Compares modes and not values, so a property whose modes still agree with those of `before`
// comes back untouched, with both flags false.
TEntryModesRestored RestoreSliderEntryModes(TProperty& prop, const TProperty& before) {
    TEntryModesRestored r;
    const TcfUseMonthYear income = GetIncMonthYearFromProp(before);
    if (GetIncMonthYearFromProp(prop) != income) {
        // The rows as the switch at the slide's start made them: unmoved,
        // they go back exactly as they were.
        TProperty switched;
        switched.Assign(before);
        SwitchUnitMixRowsMonthYear(switched);
        // Equal rows mean that the income was not slid, and the originals are copied back, which
        // avoids any rounding of a second conversion. Slid rows have no original in the old mode
        // and are converted.
        if (prop.UnitMixRowSL == switched.UnitMixRowSL)
            prop.UnitMixRowSL = before.UnitMixRowSL;
        else
            SwitchUnitMixRowsMonthYear(prop);
        PutIncMonthYearInProp(prop, income);
        // Comes after both the rows and the mode are back, since it works from the property as a
        // whole.
        CalcMixGSIArr(prop);
        r.Income = true;
    }
    if (prop.ER.cfUseExpMonthYear != before.ER.cfUseExpMonthYear) {
        prop.ER.cfUseExpMonthYear = before.ER.cfUseExpMonthYear;
        r.Expenses = true;
    }
    return r;
}

double SliderExpensesNow(const TProperty& prop) {
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    const double annual = Year1Expenses(prop);
    return prop.ER.cfUseExpMonthYear == TcfUseMonthYear::cfUseMonth ? maSafeDivRound(annual, 12) : annual;
}

// Meaningful only after SetUpSliderVar has stored the pair for v. For the bounded variables Min is
// 0, so position 100 of the down payment is 22.5.
double SliderVarValueAt(TcfSliding v, const TSliderObj& so, int pos) {
    switch (v) {
    case TcfSliding::cfSlidingPrice:
        return SliderValueAtPos(so.MinPrice, so.PriceMult, pos);
    case TcfSliding::cfSlidingAnnualIncome:
        return SliderValueAtPos(so.MinIncome, so.IncomeMult, pos);
    case TcfSliding::cfSlidingAnnualExpenses:
        return SliderValueAtPos(so.MinExpenses, so.ExpensesMult, pos);
    case TcfSliding::cfSlidingVacancy:
        return SliderValueAtPos(so.MinVacancy, so.VacancyMult, pos);
    case TcfSliding::cfSlidingDownPmt:
        return SliderValueAtPos(so.MinDownPmt, so.DownPmtMult, pos);
    case TcfSliding::cfSlidingAppreciation:
        return SliderValueAtPos(so.MinAppreciation, so.AppreciationMult, pos);
    case TcfSliding::cfSlidingMtg1Interest:
    case TcfSliding::cfSlidingMtg2Interest:
        return SliderValueAtPos(so.MinMtgInterest, so.MtgInterestMult, pos);
    case TcfSliding::cfSlidingMtg1Term:
    case TcfSliding::cfSlidingMtg2Term:
        return SliderValueAtPos(so.MinMtgTerm, so.MtgTermMult, pos);
    case TcfSliding::cfSlidingNil:
    case TcfSliding::cfSlidingInterest:
    case TcfSliding::cfSlidingTerm:
        break;
    }
    return 0;
}

// The text can be coarser than the value: an interest position worth 6.5625 loses its fourth
// decimal, and a down payment of 22.725 shows one decimal. Reading the text back therefore need
// not give the value that was written.
QString SliderVarText(TcfSliding v, const TProperty& prop, double x) {
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    switch (v) {
    case TcfSliding::cfSlidingPrice:
    case TcfSliding::cfSlidingAnnualIncome:
    case TcfSliding::cfSlidingAnnualExpenses:
        return stcfDTMNb(x);
    case TcfSliding::cfSlidingVacancy:
    case TcfSliding::cfSlidingDownPmt:
    case TcfSliding::cfSlidingAppreciation:
        return stDTPctNbNumDec(1, x);
    case TcfSliding::cfSlidingMtg1Interest:
    case TcfSliding::cfSlidingMtg2Interest:
        return stDTPctNbNumDec(3, x);
    case TcfSliding::cfSlidingMtg1Term:
    case TcfSliding::cfSlidingMtg2Term:
        return stDblToStrCommas(0, 1, x);
    case TcfSliding::cfSlidingNil:
    case TcfSliding::cfSlidingInterest:
    case TcfSliding::cfSlidingTerm:
        break;
    }
    return QString();
}

TEdMode SliderVarEditMode(TcfSliding v) {
    switch (v) {
    case TcfSliding::cfSlidingPrice:
    case TcfSliding::cfSlidingAnnualIncome:
    case TcfSliding::cfSlidingAnnualExpenses:
        return edcfDTM2Nb;
    case TcfSliding::cfSlidingVacancy:
    case TcfSliding::cfSlidingDownPmt:
    case TcfSliding::cfSlidingAppreciation:
    case TcfSliding::cfSlidingMtg1Interest:
    case TcfSliding::cfSlidingMtg2Interest:
        return edDTPct3Nb;
    case TcfSliding::cfSlidingMtg1Term:
    case TcfSliding::cfSlidingMtg2Term:
    case TcfSliding::cfSlidingNil:
    case TcfSliding::cfSlidingInterest:
    case TcfSliding::cfSlidingTerm:
        break;
    }
    return edDTC1Nb;
}

// Takes x as it comes, without a range check; typed text is checked beforehand by
// SliderTypedProblem. SetUpSliderVar must have run for v, because the originals in so are the base
// of the ratios and differences.
bool WriteSliderVar(TcfSliding v, TProperty& prop, TSliderObj& so, double x) {
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    switch (v) {
    case TcfSliding::cfSlidingPrice:
        WritePrice(prop, x);
        return true;
    case TcfSliding::cfSlidingAnnualIncome:
        WriteIncome(prop, so, x);
        return true;
    case TcfSliding::cfSlidingAnnualExpenses:
        return WriteExpenses(prop, so, x);
    case TcfSliding::cfSlidingVacancy:
        WriteVacancy(prop, so, x);
        return true;
    case TcfSliding::cfSlidingDownPmt:
        PutMtgDownPmtPctInDR(1, prop.DR, x);
        // A loan amount kept with the mortgage is the price less the down
        // payment: it follows the new down payment, as on the Financing page.
        if (!maIsZero(prop.DR.cfMtgArr[1].MtgLoanAmountNotInclude))
            PutMtgBaseLoanFromDownPmt(prop.DR.cfMtgArr[1], prop.DR);
        return true;
    case TcfSliding::cfSlidingAppreciation:
        WriteAppreciation(prop, so, x);
        return true;
    case TcfSliding::cfSlidingMtg1Interest:
    case TcfSliding::cfSlidingMtg2Interest:
        PutMtgInterestInDR(MtgNumOf(v), prop.DR, x);
        return true;
    case TcfSliding::cfSlidingMtg1Term:
    case TcfSliding::cfSlidingMtg2Term:
        PutMtgAmortPeriodInDR(MtgNumOf(v), prop.DR, x);
        return true;
    case TcfSliding::cfSlidingNil:
    case TcfSliding::cfSlidingInterest:
    case TcfSliding::cfSlidingTerm:
        break;
    }
    return false;
}

// WriteAppreciation stores the first rate as the remembered one plus a difference, so the stored
// figure is read back instead of repeating x.
double SliderVarShownAfterWrite(TcfSliding v, const TProperty& prop, double x) {
    return v == TcfSliding::cfSlidingAppreciation ? prop.FV.cfFutureValue1 : x;
}

// A text that is no number can't be told from a typed 0 here; SliderTypedProblem makes that
// distinction.
double SliderTypedValue(const QString& text) { return stFmtStrToDbl(text); }

// Follows the same rules as the values in SetUpSliderVar but switches no entry mode and stores
// nothing. The two have to be changed together, or a row would show one value at set-up and
// another when it is refreshed.
double SliderVarNow(TcfSliding v, const TProperty& prop, double year1Gsi) {
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    switch (v) {
    case TcfSliding::cfSlidingPrice:
        return GetMarketPriceOrCurrentValueDblFromDR(prop.DR);
    case TcfSliding::cfSlidingAnnualIncome:
        return GetIncMonthYearFromProp(prop) == TcfUseMonthYear::cfUseMonth ? maRoundDollars(year1Gsi / 12) : year1Gsi;
    case TcfSliding::cfSlidingAnnualExpenses:
        return ExpensesRowInert(prop) ? 0 : SliderExpensesNow(prop);
    case TcfSliding::cfSlidingVacancy:
        return GetVacancyPctMonth1(prop);
    case TcfSliding::cfSlidingDownPmt:
        return GetMtgDownPmtPctFromDR(1, prop.DR);
    case TcfSliding::cfSlidingAppreciation:
        return prop.FV.cfFutureValue1;
    case TcfSliding::cfSlidingMtg1Interest:
    case TcfSliding::cfSlidingMtg2Interest:
        return prop.DR.cfMtgArr[MtgNumOf(v)].MtgInterest;
    case TcfSliding::cfSlidingMtg1Term:
    case TcfSliding::cfSlidingMtg2Term:
        return prop.DR.cfMtgArr[MtgNumOf(v)].MtgAmortPeriod;
    case TcfSliding::cfSlidingNil:
    case TcfSliding::cfSlidingInterest:
    case TcfSliding::cfSlidingTerm:
        break;
    }
    return 0;
}

QString SliderTypedProblem(TcfSliding v, const TProperty& prop, const QString& text) {
    TBoxKind kind = TBoxKind::Money;
    switch (v) {
    case TcfSliding::cfSlidingPrice:
    case TcfSliding::cfSlidingAnnualIncome:
    case TcfSliding::cfSlidingAnnualExpenses:
        break;
    case TcfSliding::cfSlidingVacancy:
    case TcfSliding::cfSlidingDownPmt:
    case TcfSliding::cfSlidingMtg1Interest:
    case TcfSliding::cfSlidingMtg2Interest:
        kind = TBoxKind::Share;
        break;
    case TcfSliding::cfSlidingAppreciation:
        kind = TBoxKind::Rate;
        break;
    case TcfSliding::cfSlidingMtg1Term:
    case TcfSliding::cfSlidingMtg2Term:
        kind = TBoxKind::Years;
        break;
    case TcfSliding::cfSlidingNil:
    case TcfSliding::cfSlidingInterest:
    case TcfSliding::cfSlidingTerm:
        // A row without a variable has no range to break, so its text raises no message, not even
        // when it is no number.
        return QString();
    }
    bool error = false;
    const double x = stFmtStrToDblErr(text, error);
    if (error)
        return edUnreadableTextMessage(text, edDTC3);
    const TBoxRange range = BoxKindRange(kind);
    // A percent as the row keeps it (three decimals), other values as typed.
    if (BoxRangeHolds(range, x, 0.0005))
        return QString();
    // The bounds are written in the variable's own format, so the message shows money, percents or
    // years as the row's edit box does.
    return BoxRangeText(text, x, range, [&](double bound) { return SliderVarText(v, prop, bound); });
}

// The whole name has to match: with the prefix "SliderTrack", "SliderTrack2" gives 2, while
// "SliderTrack4" is reported and gives 1. The fallback still leaves the caller with a valid row
// number.
int SliderRowOfName(const QString& kindPrefix, const QString& name, const QString& routine) {
    for (int row = 1; row <= 3; ++row)
        if (name == kindPrefix + QString::number(row))
            return row;
    viErrorMsg(routine);
    return 1;
}
