/*
 * Keeps one mortgage of a property under edit and recalculates the property's projection around
 * it. load copies the caller's record; store then changes only the working mortgage FMtg, while
 * the readers behind value and the text methods look at the property's own record. recalc joins
 * the two by copying FMtg into that record and running the projection, so it must follow a store
 * before anything is shown. rangeProblem judges a typed number before it is stored, and checkForOk
 * judges the whole mortgage at the end. The caller's record changes only through
 * writeBackMortgage.
 */
#include "entry/mortgage/mortgage_edit_model.h"

#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/text/money_texts.h"
#include "common/text/names.h"
#include "common/text/number_texts.h"
#include "common/math/numeric.h"
#include "common/services.h"
#include "entry/box_ranges.h"
#include "entry/mortgage/mortgage_services.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/desc_amount.h"
#include "model/mortgage_amounts.h"
#include "model/mortgage_rates.h"
#include "model/property.h"
#include "model/rep_reserves_data.h"
#include "model/result_arrays.h"

#include <algorithm>

using F = MtgEditField;
using T = TcfMtgType;

// FRepRes is built on a part of FProp, and FGO on plain pointers to FProp, FMAR, FYAR and FRepRes.
// Those four must exist before FGO and stay alive as long as it is used.
MortgageEditModel::MortgageEditModel(int mtgNum)
    : FMtgNum(mtgNum),
      FProp(TProperty::Create()),
      FRepRes(std::make_unique<TRepReserves>(&FProp->RRD)),
      FMAR(TMonthArrObj::Create()),
      FYAR(TYearArrObj::Create()),
      FGO(std::make_unique<TPropGO>(FProp.get(), FMAR.get(), FYAR.get(), FRepRes.get(), nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)) {}

MortgageEditModel::~MortgageEditModel() = default;

// Takes the whole record, because price, analysis type and the other mortgage all enter the
// figures. No projection runs here, so the monthly results are not valid until recalc. FMtgNum
// indexes the mortgage array directly.
void MortgageEditModel::load(const TcfDataRec& dr) {
    FProp->DR = dr;
    FMtg = dr.cfMtgArr[FMtgNum];
    FMtgType = FMtg.MtgType;
}

const TcfDataRec& MortgageEditModel::dr() const { return FProp->DR; }

// The copy must come before CalcGO, which works on the property's record and would otherwise
// project the mortgage as it was before the last store.
void MortgageEditModel::recalc() {
    FProp->DR.cfMtgArr[FMtgNum] = FMtg;
    CalcGO(*FGO);
    ++m_recalcCount;
}

double MortgageEditModel::acquirePrice() const { return GetAcquirePriceFromDRDbl(FProp->DR); }

// ---------------------------------------------------------------------------
// What a refresh shows

double MortgageEditModel::value(MtgEditField f) const {
    // Reads the property's record and not FMtg, so a number just stored appears here only after
    // recalc or another step that copies FMtg into the record.
    const TcfDataRec& d = FProp->DR;
    const int n = FMtgNum;
    // The record's own rounding choice holds while the reader runs and ends with this scope.
    RoundDollarsScope rounding(d.cfRoundDollars);
    switch (f) {
        case F::DownPmtDollar: return GetMtgDownPmtDollarFromDR(n, d);
        case F::DownPmtPct: return GetMtgDownPmtPctFromDR(n, d);
        case F::ClosingCostsDollar: return GetMtgClosingCostsDollarFromDR(n, d);
        case F::ClosingCostsPct: return GetMtgClosingCostsPctFromDR(n, d);
        case F::PointsDollar: return GetMtgPointsDollarFromDR(n, d);
        case F::PointsPct: return GetMtgPointsPctFromDR(n, d);
        case F::FinancedRehabCosts: return GetMtgFinancedRehabCostsFromDR(n, d);
        // The rate is read for month 1 of the loan.
        case F::InterestRate: return GetMtgInterestPctAtMonth(n, d, 1);
        case F::AmortPeriod: return GetMtgAmortPeriodFromDR(n, d);
        case F::Term: return GetMtgTermFromDR(n, d);
        case F::ExtraMonthlyPayment: return GetMtgExtraPaymentFromDR(n, d);
        case F::MtgInsUpFrontPct: return GetMtgPMIUpFrontPctFromDR(n, d);
        case F::MtgInsUpFrontDollar: return GetMtgPMIUpFrontDollarFromDR(n, d);
        case F::MtgInsMonthlyPct: return GetMtgPMIMonthlyPctFromDR(n, d);
        case F::MtgInsMonthlyDollar: return GetMtgPMIMonthlyDollarFromDR(n, d);
        case F::InterestOnlyMonths: return GetMtgInterestOnlyMonths(n, d);
        case F::LoanAmount: return GetMtgBaseLoanAmountFromDR(n, d);
    }
    return 0;
}

QString MortgageEditModel::text(MtgEditField f, MtgEditShow show) const {
    const double v = value(f);
    // The scope inside value() ended when it returned, so the formatting needs one of its own.
    RoundDollarsScope rounding(FProp->DR.cfRoundDollars);
    switch (show) {
        case MtgEditShow::Money: return stcfDTMNb(v);
        case MtgEditShow::Pct2: return stDTPct2Nb(v);
        case MtgEditShow::Pct3: return stDTPct3Nb(v);
        case MtgEditShow::Years: return stDblToStrCommas1(v);
        // The cast drops a fraction instead of rounding: 24.9 would show as 24.
        case MtgEditShow::Months: return stIntToStr(int(v));
    }
    return QString();
}

bool MortgageEditModel::closingCostsFinanced() const { return GetMtgClosingCostsIncludeFromDR(FMtgNum, FProp->DR); }

bool MortgageEditModel::pointsFinanced() const { return GetMtgPointsIncludeFromDR(FMtgNum, FProp->DR); }

namespace {

// The amount is worked out by the caller before this scope opens, so the rounding setting covers
// only the formatting. Readers that must run under the setting as well open the scope themselves,
// as initialLoanAmountText does.
QString money(const TcfDataRec& d, double x) {
    RoundDollarsScope rounding(d.cfRoundDollars);
    return stcfDTMNb(x);
}

}  // namespace

QString MortgageEditModel::acquirePriceText() const { return money(FProp->DR, acquirePrice()); }

QString MortgageEditModel::marketPriceText() const { return money(FProp->DR, GetMarketPriceFromDRDbl(FProp->DR)); }

QString MortgageEditModel::initialLoanAmountText() const {
    RoundDollarsScope rounding(FProp->DR.cfRoundDollars);
    return stcfDTMNb(GetMtgBaseLoanAmountFromDR(FMtgNum, FProp->DR));
}

QString MortgageEditModel::totalLoanAmountText() const {
    RoundDollarsScope rounding(FProp->DR.cfRoundDollars);
    return stcfDTMNb(GetMtgLoanAmountFromDR(FMtgNum, FProp->DR));
}

QString MortgageEditModel::ltvText() const {
    RoundDollarsScope rounding(FProp->DR.cfRoundDollars);
    return stDTPct2Nb(GetMtgLTVFromDR(FMtgNum, FProp->DR));
}

// Index 1 is the first month. The figure comes from the projection's arrays and not from the
// record, so it is as old as the last CalcGO run.
double MortgageEditModel::monthlyDebtService() const { return FMAR->MMArr[FMtgNum].MtgDebtSvcArrMonth[1]; }

QString MortgageEditModel::monthlyDebtServiceText() const { return money(FProp->DR, monthlyDebtService()); }

// The type comes from the working copy, so the title needs no recalc.
QString MortgageEditModel::titleText() const {
    return QStringLiteral(" %1  %2 Mtg. ").arg(GetMtgTypeStrNoLoanIfBlank(FMtg.MtgType), stIntToOrdinal(FMtgNum));
}

QString MortgageEditModel::priceCaption() const {
    return FProp->DR.cfAnalType == TcfAnalType::cfDiscount ? QStringLiteral("Disc. Purchase Price")
                                                           : QStringLiteral("Purchase Price");
}

// Same condition as in priceCaption: the market price appears just when the purchase price is
// captioned as discounted. Change both together.
bool MortgageEditModel::marketPriceShown() const { return FProp->DR.cfAnalType == TcfAnalType::cfDiscount; }

QString MortgageEditModel::closingCostsCaption() const {
    return closingCostsFinanced() ? QStringLiteral("+ Cap. Closing Costs") : QStringLiteral("Cap Closing Costs");
}

QString MortgageEditModel::pointsCaption() const {
    return pointsFinanced() ? QStringLiteral("+ Loan Points") : QStringLiteral("Loan Points");
}

// ---------------------------------------------------------------------------
// Stores

void MortgageEditModel::store(MtgEditField f, double value) {
    // Writes to FMtg alone and checks nothing: rangeProblem has to pass the number first, and
    // recalc has to follow.
    switch (f) {
        case F::DownPmtDollar:
            PutMtgDownPmtDollar(FMtg, value);
            // Where the editor keeps a base loan, it must follow the down payment at once. At a
            // price of 200,000, a down payment of 40,000 stores a loan of 160,000.
            if (m_keepsBaseLoan)
                FMtg.MtgLoanAmountNotInclude = acquirePrice() - value;
            break;
        case F::DownPmtPct:
            PutMtgDownPmtPct(FMtg, value);
            // The same loan from a percentage: 20 percent of 200,000 is 40,000, which leaves
            // 160,000.
            if (m_keepsBaseLoan)
                FMtg.MtgLoanAmountNotInclude = acquirePrice() - value / 100.0 * acquirePrice();
            break;
        case F::ClosingCostsDollar: PutMtgClosingCostsDollar(FMtg, value); break;
        case F::ClosingCostsPct: PutMtgClosingCostsPct(FMtg, value); break;
        case F::PointsDollar: PutMtgPointsDollar(FMtg, value); break;
        case F::PointsPct: PutMtgPointsPct(FMtg, value); break;
        case F::FinancedRehabCosts: FMtg.MtgFinancedRehabCosts = value; break;
        case F::InterestRate: PutMtgInterest(FMtg, value); break;
        // An empty term takes over the amortisation period: with no term, typing 30 stores 30 for
        // both, while a term of 15 stays 15. The term must be tested through this->value because
        // the parameter hides the method's name.
        case F::AmortPeriod:
            // The term edit shows the stored term since the last refresh.
            if (maIsZero(this->value(F::Term)))
                PutMtgTerm(FMtg, value);
            PutMtgAmortPeriod(FMtg, value);
            break;
        case F::Term: PutMtgTerm(FMtg, value); break;
        case F::ExtraMonthlyPayment: PutMtgExtraPayment(FMtg, value); break;
        case F::MtgInsUpFrontPct: PutMtgPMIUpFrontPct(FMtg, value); break;
        case F::MtgInsUpFrontDollar: PutMtgPMIUpFrontDollar(FMtg, value); break;
        case F::MtgInsMonthlyPct: PutMtgPMIMonthlyPct(FMtg, value); break;
        case F::MtgInsMonthlyDollar: PutMtgPMIMonthlyDollar(FMtg, value); break;
        // Whole months only: a fraction is cut off, not rounded.
        case F::InterestOnlyMonths: FMtg.MtgInterestOnlyMonths = maSafeTrunc(value); break;
        case F::LoanAmount: PutMtgLoanAmountNotInclude(FMtg, value); break;
    }
}

// Compared to the cent, so tiny differences between two doubles don't count as an edit.
bool MortgageEditModel::editValueUnchanged(double number) const {
    const double both[] = {FOrigEditValue, number};
    return maAllSameToCents(both);
}

// ---------------------------------------------------------------------------
// OK

void MortgageEditModel::storeBaseLoanFromDownPmt() { PutMtgBaseLoanFromDownPmt(FMtg, FProp->DR); }

namespace {

// Takes the members of the working mortgage as stored, where value() goes through the record's
// readers. A new MtgEditField needs a case here as well as in value() and store(): without one it
// would read as 0 and pass the negative test unnoticed.
double storedMember(const TMortgage& m, MtgEditField f) {
    switch (f) {
        case F::DownPmtDollar: return m.MtgDownPmtDollar;
        case F::DownPmtPct: return m.MtgDownPmtPct;
        case F::ClosingCostsDollar: return m.MtgClosingCostsDollar;
        case F::ClosingCostsPct: return m.MtgClosingCostsPct;
        case F::PointsDollar: return m.MtgPointsDollar;
        case F::PointsPct: return m.MtgPointsPct;
        case F::FinancedRehabCosts: return m.MtgFinancedRehabCosts;
        case F::InterestRate: return m.MtgInterest;
        case F::AmortPeriod: return m.MtgAmortPeriod;
        case F::Term: return m.MtgTerm;
        case F::ExtraMonthlyPayment: return m.MtgExtraPayment;
        case F::MtgInsUpFrontPct: return m.MtgPMIUpFrontPct;
        case F::MtgInsUpFrontDollar: return m.MtgPMIUpFrontDollar;
        case F::MtgInsMonthlyPct: return m.MtgPMIMonthlyPct;
        case F::MtgInsMonthlyDollar: return m.MtgPMIMonthlyDollar;
        case F::InterestOnlyMonths: return m.MtgInterestOnlyMonths;
        case F::LoanAmount: return m.MtgLoanAmountNotInclude;
    }
    return 0;
}

// A value just below zero from floating-point arithmetic counts as zero and is not refused.
bool negative(double x) { return x < 0 && !maIsZero(x); }

}  // namespace

// A buyer's loan beside the other one: the two together lend at most the
// price, so this loan's down payment is at least what the other lends and
// mortgage 1's typed amount at most what the other leaves.
QString MortgageEditModel::bothLoansProblem(MtgEditField f, double value, const QString& text) const {
    const TcfDataRec& dr = FProp->DR;
    const double price = acquirePrice();
    const bool downPmt = f == F::DownPmtDollar || f == F::DownPmtPct;
    // Without a positive price there is no limit to test. The loan amount of mortgage 2 is left
    // out because rangeProblem caps it itself.
    if (!AnalTypeIsBuyer(dr.cfAnalType) || price <= 0 || !(downPmt || (f == F::LoanAmount && FMtgNum == 1)))
        return {};
    // The other loan is read from the property's record, where this editor never changes it. If it
    // lends nothing, this rule sets no limit.
    const double other = GetMtgBaseLoanAmountFromDR(FMtgNum == 1 ? 2 : 1, dr);
    if (other <= 0)
        return {};
    const bool asPct = f == F::DownPmtPct;
    double low = 0;
    double high = 0;
    bool refused = false;
    if (downPmt) {
        // With a price of 200,000 and another loan of 50,000, the down payment must lie between
        // 50,000 and 200,000, or between 25 and 100 percent.
        low = asPct ? other / price * 100 : other;
        high = asPct ? 100 : price;
        // A negative number is refused at OK with its field's name.
        refused = value >= 0 && value < low - (asPct ? 0.00005 : 0.005);
    } else {
        // At the same figures, mortgage 1 may lend up to 150,000. If the other loan already
        // exceeds the price, the limit is 0 and not a negative number.
        high = std::max(0.0, price - other);
        refused = value > high + 0.005;
    }
    if (!refused)
        return {};
    // These texts rely on the rounding scope that rangeProblem holds open around the call.
    const auto shown = [asPct](double x) { return asPct ? stDTPct2Nb(x) : stcfDTMNb(x); };
    // The three texts go into one arg call, which fills all places in a single pass, so a percent
    // sign and digit in the typed text is not taken for a place to fill.
    return QStringLiteral("\"%1\" is not possible here: the two loans together would lend more than the price; "
                          "the value must lie between %2 and %3.;The value stays as it was.")
        .arg(text.trimmed(), shown(low), shown(high));
}

// A list that sums to less than zero counts as no rehab, so the limit built on it is never
// negative.
double MortgageEditModel::rehabListTotal() const { return std::max(daSumRecArr(FProp->DR.ffRehabRecArr), 0.0); }

// A buyer's first loan finances at most the rehab on the property's rehab
// list: more would be money paid out for no cost of the property.
QString MortgageEditModel::financedRehabProblem(MtgEditField f, double value, const QString& text) const {
    if (f != F::FinancedRehabCosts || FMtgNum != 1 || !AnalTypeIsBuyer(FProp->DR.cfAnalType))
        return {};
    const double rehab = rehabListTotal();
    // Half a cent of tolerance: with 30,000 on the list, 30,000 passes and 30,000.01 is refused.
    // An empty list allows only 0. Negative numbers pass here and are caught by the general test
    // in rangeProblem.
    if (value <= rehab + 0.005)
        return {};
    return QStringLiteral("\"%1\" is not possible here: the loan can't finance more rehab than the estimated rehab "
                          "costs of %2: the value must lie between %3 and %2.;The value stays as it was.")
        .arg(text.trimmed(), stcfDTMNb(rehab), stcfDTMNb(0));
}

// An empty result means the number may be stored; otherwise the result is the message to show. The
// rules that depend on other data come before the plain range of the field, so their more exact
// limits are the ones reported.
QString MortgageEditModel::rangeProblem(MtgEditField f, double value, const QString& text) const {
    RoundDollarsScope rounding(FProp->DR.cfRoundDollars);
    if (const QString rehab = financedRehabProblem(f, value, text); !rehab.isEmpty())
        return rehab;
    const double price = acquirePrice();
    TBoxRange range = BoxKindRange(TBoxKind::Money);
    bool pct = false;
    bool years = false;
    switch (f) {
        case F::DownPmtPct:
        case F::ClosingCostsPct:
        case F::PointsPct:
        case F::InterestRate:
        case F::MtgInsUpFrontPct:
        case F::MtgInsMonthlyPct:
            range = BoxKindRange(TBoxKind::Share);
            pct = true;
            break;
        // A down payment can't exceed the price. While no price is entered, the general money
        // limit stays in force.
        case F::DownPmtDollar:
            if (price > 0)
                range.max = price;
            break;
        // With a price of 200,000 and a first loan of 160,000, the second may reach 40,000. A
        // first loan at or above the price leaves 0.
        case F::LoanAmount:
            // A second loan on top of the first: together at most the price.
            if (FMtgNum == 2 && price > 0)
                range.max = std::max(0.0, price - GetMtgBaseLoanAmountFromDR(1, FProp->DR));
            break;
        case F::AmortPeriod:
        case F::Term:
            range = BoxKindRange(TBoxKind::Years);
            years = true;
            break;
        case F::InterestOnlyMonths:
            range = BoxKindRange(TBoxKind::Months);
            break;
        default:
            break;
    }
    // Must come before the general test: a down payment can lie within zero and the price and
    // still be too small beside the other loan.
    if (const QString both = bothLoansProblem(f, value, text); !both.isEmpty())
        return both;
    // A negative number is refused as the box is left as well, with the
    // range of the field: the exit refuses what OK refuses.
    if (!negative(value) && value <= range.max + 0.005)
        return {};
    // Formats the limits the way the field's own edit shows its number, so the message and the
    // edit agree.
    const auto shown = [&](double x) {
        return pct ? stDTPct2Nb(x) : years ? stDblToStrCommas1(x)
                                   : f == F::InterestOnlyMonths ? stIntToStr(int(x)) : stcfDTMNb(x);
    };
    return BoxRangeText(text, value, range, shown);
}

// The order of the table decides which field is named when several are negative. An empty result
// means that none is.
QString MortgageEditModel::firstNegativeField(const std::vector<MtgEditSpec>& specs) const {
    for (const MtgEditSpec& s : specs)
        if (negative(storedMember(FMtg, s.field)))
            return s.checkName;
    // The loan amount is tested last, from FMtg directly, so it reflects the latest stores even
    // when no recalc has run since.
    RoundDollarsScope rounding(FProp->DR.cfRoundDollars);
    if (negative(GetMtgBaseLoanAmount(FMtgNum, FMtg, FProp->DR)))
        return QStringLiteral("Initial Loan Amount");
    return QString();
}

// Each failed check shows its own message, so the caller only has to keep the dialog open on
// false. The first failure ends the checks, and the user sees one message at a time.
bool MortgageEditModel::checkForOk(const std::vector<MtgEditSpec>& specs) {
    // The validation reads the record, so the last stores must be copied in first. The projection
    // isn't run again here.
    FProp->DR.cfMtgArr[FMtgNum] = FMtg;
    {
        RoundDollarsScope rounding(FProp->DR.cfRoundDollars);
        if (!MtgDataValidShowMsg(FMtgNum, FProp->DR))
            return false;
    }
    const QString name = firstNegativeField(specs);
    if (!name.isEmpty()) {
        viInfoNoBeep(QStringLiteral("%1 can't be negative").arg(name));
        return false;
    }
    // A stored state the exit would refuse (the rehab list lowered after the
    // loan was entered, an older file) is refused here as well.
    const bool rehabTyped = std::any_of(specs.begin(), specs.end(),
                                        [](const MtgEditSpec& s) { return s.field == F::FinancedRehabCosts; });
    if (rehabTyped && FMtgNum == 1 && AnalTypeIsBuyer(FProp->DR.cfAnalType) &&
        FMtg.MtgFinancedRehabCosts > rehabListTotal() + 0.005) {
        viInfoNoBeep(QStringLiteral("Financed Rehab Costs of %1 are more than the estimated rehab costs of %2, and the "
                                    "loan can't finance more rehab than that.")
                         .arg(stcfDTMNb(FMtg.MtgFinancedRehabCosts), stcfDTMNb(rehabListTotal())));
        return false;
    }
    return true;
}

// The loan type survives, since it decides which controls the editor shows. As after a store, the
// record still has the old values until recalc.
void MortgageEditModel::clearMtg() { ClearMtgKeepType(FMtg); }

void MortgageEditModel::fillCommonSample() {
    clearMtg();
    // Goes through store, unlike the lines below, so that an editor that keeps a base loan gets
    // one that matches the 20 percent. The clearing has to come first, or it would wipe the
    // sample.
    store(F::DownPmtPct, 20);
    PutMtgClosingCostsPct(FMtg, 2);
    FMtg.MtgClosingCostsInclude = false;
    PutMtgPointsPct(FMtg, 1);
    FMtg.MtgPointsInclude = false;
    PutMtgInterest(FMtg, 6);
    PutMtgTerm(FMtg, 30);
}

void MortgageEditModel::fillDebugSample() {
    fillCommonSample();
    // Adds what the loan type needs beyond the common sample. The two types without a repayment
    // schedule keep the amortisation period as cleared, and an unknown type is reported but keeps
    // the common sample.
    switch (FMtgType) {
        case T::FixedFullyAmortized: PutMtgAmortPeriod(FMtg, 30); break;
        case T::FixedInterestOnlyFirst:
            PutMtgAmortPeriod(FMtg, 30);
            FMtg.MtgInterestOnlyMonths = 24;
            break;
        case T::FixedInterestOnly:
        case T::FixedInterestToAccrue: break;
        default: viErrorMsg(QStringLiteral("cfEdMtgBuyer, InvalidMtgType")); break;
    }
}

void MortgageEditModel::fillHardMoneyDebugSample() {
    fillCommonSample();
    PutMtgAmortPeriod(FMtg, 30);
}

// Replaces this one mortgage in the caller's record. The price, the other mortgage and everything
// else there stay as the caller has them.
void MortgageEditModel::writeBackMortgage(TcfDataRec& caller) const { caller.cfMtgArr[FMtgNum] = FMtg; }

// ---------------------------------------------------------------------------
// Printing

int MortgageEditModel::amortTableYears(double amortEditNumber, double termEditNumber) {
    // The first number that is not zero after cutting its fraction wins: 29.9 gives 29, while an
    // amortisation of 0.5 cuts to 0 and lets a term of 15 decide. With neither, the table covers
    // 30 years.
    if (const int years = maSafeTrunc(amortEditNumber); years != 0)
        return years;
    if (const int years = maSafeTrunc(termEditNumber); years != 0)
        return years;
    return 30;
}

namespace {

// Clears PrintingAmortTable however the printing ends.
class AmortTablePrintingScope {
public:
    // The destructor passes the same years with the flag off, so even an exception during the
    // calculation or the printing resets the state.
    explicit AmortTablePrintingScope(int years) : m_years(years) { SetAmortTablePrinting(true, years); }
    ~AmortTablePrintingScope() { SetAmortTablePrinting(false, m_years); }
    // A copy would switch the flag off when it is destroyed, while the original is still printing.
    AmortTablePrintingScope(const AmortTablePrintingScope&) = delete;
    AmortTablePrintingScope& operator=(const AmortTablePrintingScope&) = delete;

private:
    int m_years;
};

}  // namespace

void MortgageEditModel::printAmortTable(int years) {
    // Opened before CalcGO, so both the projection and the printing run with the flag and the
    // years set.
    AmortTablePrintingScope printing(years);
    // The table shows the mortgage as edited so far, even before OK.
    FProp->DR.cfMtgArr[FMtgNum] = FMtg;
    CalcGO(*FGO);
    PrintMtgAmortization(FMtgNum, 0, *FGO);
}

// ---------------------------------------------------------------------------
// Help of the price captions

void MortgageEditModel::openPriceHelp() const {
    const TcfAnalType t = FProp->DR.cfAnalType;
    // Purchase has its own topic, discount and fix-and-flip share one, and some other types get
    // only a message with their name. A type not listed here does nothing.
    switch (t) {
        case TcfAnalType::cfPurchase: ShowHelpNum(PurchaseFinancingHelpTopic); break;
        case TcfAnalType::cfDiscount:
        case TcfAnalType::cfFixFlip: ShowHelpNum(FixFlipFinancingHelpTopic); break;
        case TcfAnalType::cfRentVsBuy:
        case TcfAnalType::cfSpecHome: viUnderConstruction(GetAnalTypeStr(t)); break;
        case TcfAnalType::cfPortfolio:
        case TcfAnalType::cfRefinance:
        case TcfAnalType::cfStayVsBuy: viPlainMsg(GetAnalTypeStr(t)); break;
        default: break;
    }
}
