/*
 * Works out what the financing page shows as data: texts, captions, visibility, combo lists, tab
 * indexes and offsets, keyed by control name. FinancingPageFill sets the property's rounding and
 * runs a Builder, which takes the buyer or the owner branch from the analysis type and adds the
 * price lines when the whole page is wanted. The buyer's loan lines come from MtgDisplayLines,
 * which starts with the lines common to the loan types and then overwrites or hides some by type.
 * Amounts are read from the property and its month arrays, so the projection must be up to date
 * before the call. Invalid input is collected as error texts and the rest of the fill still goes
 * out.
 */
#include "analysis/pages/financing_page_fill.h"

#include "common/forms/edit_modes.h"
#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "common/time/dates.h"
#include "model/calendar.h"
#include "model/desc_amount.h"
#include "model/mortgage_amounts.h"
#include "model/mortgage_month.h"
#include "model/mortgage_rates.h"
#include "model/property.h"
#include "model/result_arrays.h"
#include "model/returns.h"
#include "state/cf_recs.h"

namespace {

using T = TcfMtgType;

// Month m of a month array; a month outside the array counts as 0.
double monthOf(const TDblMonthArr& arr, int m) { return m >= 1 && m <= MaxMonthArr ? arr[m] : 0.0; }

// Percentage and dollars in one text, each in its own edit mode, the percentage first.
QString pair(double pct, double dollars) { return edFormatTwoDbls(edDTPct2Nb, pct, edcfDTM2Nb, dollars); }
QString years(double x) { return edFormatDblByEdMode(edDTC1Nb, x); }
QString whole(double x) { return edFormatDblByEdMode(edIntCommaNb, x); }

// The key is the middle part of the control names, so it has to match the page's control table;
// the design text is the caption a line starts with.
struct LineDef {
    const char* key;
    const char* design;
};

// The lines in the page's order.
constexpr LineDef kLines[] = {
    {"DownPmt", "Down Payment"},
    {"ClosingCosts", "Cap. Closing Costs"},
    {"Points", "Loan Points"},
    {"LoanAmount", "Loan Amount"},
    {"LTV", "LTV"},
    {"InterestRate", "Interest Rate"},
    {"PmtStartRate", "Payment Start Rate"},
    {"PmtChangeCap", "Payment Change Cap"},
    {"FixedRatePeriod", "Fixed Rate Period"},
    {"InitialFixedRate", "Initial Fixed Rate"},
    {"IOMonths", "Interest-only Months"},
    {"FullyIndexedRate", "Fully Indexed Rate"},
    {"EstimatedRate", "BOY 6 Estimated Rate"},
    {"LifetimeCap", "Lifetime Cap"},
    {"RecastPeriod", "Payment Recast Period"},
    {"NegAmortCap", "Neg. Amortization Cap"},
    {"AmortPeriod", "Amort. Period"},
    {"Term", "Term (Due Date)"},
    {"ForecastRate", "Forecast Rate BOY"},
    {"ExtraPmt", "Extra Monthly Pmt"},
    {"PMIUpFront", "Mtg. Ins. Upfront"},
    {"PMIMonthly", "Mtg. Ins. Monthly"},
    {"BOY1Interest", "BOY 1 Monthly Interest"},
    {"MonthlyInterest", "Monthly Interest at Month 1"},
    {"PI", "Monthly P&I BOY"},
    {"DebtSvc", "Monthly Debt Service"},
};

// The working set for one loan: all the lines in page order, which the type's case then changes by
// key. Later calls win, so a case can first take the common lines and correct them afterwards.
class Lines {
public:
    Lines() {
        for (const LineDef& d : kLines) {
            TMtgDisplayLine l;
            l.key = QString::fromLatin1(d.key);
            l.designText = QString::fromLatin1(d.design);
            l.caption = l.designText;
            m_lines.push_back(l);
        }
    }
    // Keys must be spelled as in kLines; any other text falls through to the first line, DownPmt.
    TMtgDisplayLine& operator[](const char* key) {
        for (TMtgDisplayLine& l : m_lines)
            if (l.key == QLatin1String(key))
                return l;
        return m_lines.front();  // the keys are ours
    }
    // Sets the value and the visibility but leaves the caption alone; a case that needs another
    // caption sets it through the index operator.
    void show(const char* key, const QString& value) {
        TMtgDisplayLine& l = (*this)[key];
        l.value = value;
        l.visible = true;
    }
    // The value stays in the line, so its text still reaches the hidden control.
    void hide(const char* key) { (*this)[key].visible = false; }
    // Moves the lines out and leaves the object empty, so this has to be the last call on it.
    std::vector<TMtgDisplayLine> take() { return std::move(m_lines); }

private:
    std::vector<TMtgDisplayLine> m_lines;
};

// The lines every type with a loan shows.
void common(Lines& l, int n, const TcfDataRec& dr) {
    const TMortgage& m = dr.cfMtgArr[n];
    l.show("DownPmt", pair(GetMtgDownPmtPctFromDR(n, dr), GetMtgDownPmtDollarFromDR(n, dr)));
    // The costs are shown whole whether the loan finances them or not; the suffix tells the two
    // apart.
    QString closing = pair(GetMtgClosingCostsPctFromDR(n, dr), GetMtgClosingCostsDollarFromDR(n, dr));
    if (GetMtgClosingCostsIncludeFromDR(n, dr))
        closing += QStringLiteral(" (Financed)");
    l.show("ClosingCosts", closing);
    QString points = pair(GetMtgPointsPctFromDR(n, dr), GetMtgPointsDollarFromDR(n, dr));
    if (GetMtgPointsIncludeFromDR(n, dr))
        points += QStringLiteral(" (Financed)");
    l.show("Points", points);
    l.show("LoanAmount", stcfDTMNb(GetMtgLoanAmountFromDR(n, dr)));
    l.show("LTV", stDTPct2Nb(GetMtgLTVFromDR(n, dr)));
    // The rate of month 1; types for which another rate matters overwrite or hide this line after
    // the call.
    l.show("InterestRate", stDTPct3Nb(GetMtgInterestPctAtMonth(n, dr, 1)));
    l.show("AmortPeriod", years(m.MtgAmortPeriod));
    l.show("Term", years(m.MtgTerm));
}

// The payment lines of the fixed types and hard money.
void payments(Lines& l, int n, const TcfDataRec& dr, const TMtgMonthArrRec& a) {
    // Call this after common and before a type's own changes: it hides the monthly interest and
    // puts the debt service back to its design caption and month 1.
    const TMortgage& m = dr.cfMtgArr[n];
    // An extra payment of 0 is no reason for a line, so the line is then left as it was.
    if (m.MtgExtraPayment != 0)
        l.show("ExtraPmt", stcfDTMNb(m.MtgExtraPayment));
    // The upfront amount decides for both insurance lines, which appear together.
    if (GetMtgPMIUpFrontDollarFromDR(n, dr) != 0) {
        l.show("PMIUpFront", pair(GetMtgPMIUpFrontPctFromDR(n, dr), GetMtgPMIUpFrontDollarFromDR(n, dr)));
        l.show("PMIMonthly", pair(GetMtgPMIMonthlyPctFromDR(n, dr), GetMtgPMIMonthlyDollarFromDR(n, dr)));
    }
    l.hide("MonthlyInterest");
    l["DebtSvc"].caption = l["DebtSvc"].designText;
    l.show("DebtSvc", stcfDTMNb(monthOf(a.MtgDebtSvcArrMonth, 1)));
}

}  // namespace

const QStringList& MtgDisplayLineKeys() {
    // Built on the first call and kept, so the returned reference stays valid. The order is that
    // of kLines.
    static const QStringList keys = [] {
        QStringList k;
        for (const LineDef& d : kLines)
            k << QString::fromLatin1(d.key);
        return k;
    }();
    return keys;
}

// The key LoanAmount gives BuyerMtgLoanAmountDescLbl here and BuyerMtgLoanAmountLbl for the value.
QString MtgLineDescName(const QString& key) { return QStringLiteral("BuyerMtg") + key + QStringLiteral("DescLbl"); }
QString MtgLineValueName(const QString& key) { return QStringLiteral("BuyerMtg") + key + QStringLiteral("Lbl"); }

std::vector<TMtgDisplayLine> MtgDisplayLines(TcfMtgType type, int n, const TcfDataRec& dr, const TMonthArrObj& ar) {
    // The scope lasts to the end of the routine, so the amounts below are formatted in the
    // property's rounding even when the caller has set none.
    RoundDollarsScope rounding(dr.cfRoundDollars);
    Lines l;
    // The mortgage and month arrays are indexed with n below, so another number returns the lines
    // as they were built.
    if (n != 1 && n != 2)
        return l.take();
    const TMtgMonthArrRec& a = ar.MMArr[n];
    const TMortgage& m = dr.cfMtgArr[n];
    const QString fir = stDTPct3Nb(GetMtgFullyIndexedRateFromDR(n, dr));
    switch (type) {
    case T::FixedFullyAmortized:
    case T::HardMoney:
        common(l, n, dr);
        payments(l, n, dr, a);
        break;
    case T::FixedInterestOnly:
        common(l, n, dr);
        // Replaces the years that common has just put there: without repayment of principal there
        // is no amortization period.
        l.show("AmortPeriod", QStringLiteral("N/A"));
        payments(l, n, dr, a);
        break;
    case T::FixedInterestOnlyFirst: {
        // A stored count of 0 months reads as 1 (the record keeps its 0).
        const int io = GetMtgInterestOnlyMonths(n, dr);
        common(l, n, dr);
        payments(l, n, dr, a);
        l.show("MonthlyInterest", stcfDTMNb(monthOf(a.MtgInterestArrMonth, 1)));
        // With 60 interest-only months the caption reads "at Month 61" and the value is that of
        // month 61, the first after the interest-only time. The interest line above stays with
        // month 1. Both changes must follow payments, which resets these two lines.
        l["DebtSvc"].caption = QStringLiteral("Monthly Debt Service at Month %1").arg(io + 1);
        l.show("DebtSvc", stcfDTMNb(monthOf(a.MtgDebtSvcArrMonth, io + 1)));
        break;
    }
    case T::FixedInterestToAccrue:
        common(l, n, dr);
        l.show("AmortPeriod", QStringLiteral("N/A"));
        payments(l, n, dr, a);
        // Overwrites the month 1 amount from payments, since the interest accrues and no regular
        // payment is shown.
        l.show("DebtSvc", QStringLiteral("N/A"));
        break;
    case T::ArmFullyAmortized:
        common(l, n, dr);
        // The fully indexed rate takes the place of the month 1 rate from common.
        l.show("InterestRate", fir);
        break;
    case T::ArmInterestOnly: common(l, n, dr); break;
    case T::OptionArmMinPayment:
        common(l, n, dr);
        // The single rate from common gives way to the start rate and the fully indexed rate, each
        // on its own line.
        l.hide("InterestRate");
        l.show("PmtStartRate", stDTPct3Nb(m.MtgArmMinPmtStartRate));
        l.show("PmtChangeCap", stDTPct2Nb(m.MtgArmPmtChangeCap));
        l.show("FullyIndexedRate", fir);
        l.show("LifetimeCap", stDTPct2Nb(m.MtgArmCap));
        l.show("RecastPeriod", whole(m.MtgArmPmtRecastYears));
        l.show("NegAmortCap", stDTPct2Nb(m.MtgArmNegAmortCapPct));
        break;
    case T::InterimArmFixedFirst: {
        const int y = GetMtgArmFixedYears(n, dr);
        common(l, n, dr);
        l.hide("InterestRate");
        l.show("FixedRatePeriod", whole(y));
        l.show("InitialFixedRate", stDTPct3Nb(m.MtgArmFixedYearsRate));
        l.show("EstimatedRate", fir);
        l.show("BOY1Interest", stcfDTMNb(monthOf(a.MtgInterestArrMonth, 1)));
        // The caption label shows its text as it is (no mnemonic): one ampersand.
        l["PI"].caption = QStringLiteral("Monthly P&I BOY %1 %2").arg(y + 1).arg(QStringLiteral("$"));
        // With 5 fixed years the caption names BOY 6 and the payment is that of month 12 * 5 + 1 =
        // 61, the first month of year 6. A month beyond the array shows as 0.
        l.show("PI", stcfDTMNb(monthOf(a.MtgDebtSvcArrMonth, 12 * y + 1)));
        break;
    }
    case T::InterimArmInterestOnlyFirst: {
        const int io = GetMtgInterestOnlyMonths(n, dr);
        common(l, n, dr);
        l.show("IOMonths", whole(io));
        l["FullyIndexedRate"].caption = QStringLiteral("Fully indexed Rate");
        l.show("FullyIndexedRate", fir);
        l["ForecastRate"].caption = QStringLiteral("Forecast Rate BOY %1").arg(io);
        // With 12 interest-only months this is the rate of month 12, the last of them, while the
        // debt service below is that of month 13. The count is at least 1 for a stored 0, so the
        // month index does not start at 0.
        l.show("ForecastRate", stDTPct3(monthOf(a.MtgInterestPctArrMonth, io)));
        l.show("MonthlyInterest", stcfDTMNb(monthOf(a.MtgInterestArrMonth, 1)));
        l["DebtSvc"].caption = QStringLiteral("Monthly Debt Service at Month %1").arg(io + 1);
        l.show("DebtSvc", stcfDTMNb(monthOf(a.MtgDebtSvcArrMonth, io + 1)));
        break;
    }
    default: break;  // NoLoan and the types without a display: no line
    }
    return l.take();
}

QStringList BuyerMtgTypeItems(int n) {
    QStringList items;
    // The types both loans may have, in the order of the list. Hard money is not among them;
    // buyerFinancing adds it to a combo when a loan has that type.
    for (T t : {T::NoLoan, T::FixedFullyAmortized, T::FixedInterestOnly, T::FixedInterestOnlyFirst,
                T::FixedInterestToAccrue})
        items << GetMtgTypeStr(t);
    // The adjustable types are offered for the first loan alone: it has ten items, the second has
    // five.
    if (n == 1)
        for (T t : {T::ArmFullyAmortized, T::ArmInterestOnly, T::OptionArmMinPayment, T::InterimArmFixedFirst,
                    T::InterimArmInterestOnlyFirst})
            items << GetMtgTypeStr(t);
    return items;
}

// sellerFinancing handles exactly these three types; one added here needs a case there, or picking
// it ends in the error text.
QStringList SellerMtgTypeItems() {
    return {GetMtgTypeStr(T::NoLoan), GetMtgTypeStr(T::FixedFullyAmortized), GetMtgTypeStr(T::FixedInterestOnly)};
}

namespace {

// The type pages are numbered 0 to 11, and so are their combos.
constexpr int kTypePages = 12;
constexpr int kVariableIOPage = 9;  // its combo is left as it is

// Serves one build: it holds references to the property and the month arrays, which must outlive
// it, and collects the result in m_out. The private routines write to that and to no widget.
class Builder {
public:
    Builder(const TProperty& prop, TMonthArrObj& ar, const TFinancingPageInputs& in)
        : m_prop(prop), m_dr(prop.DR), m_ar(ar), m_in(in) {}

    TFinancingPageFill build() {
        // Settled first, as both the main tab and the branch below depend on it.
        m_out.buyer = AnalTypeIsBuyer(m_dr.cfAnalType);
        // Without the whole page the fill has no entry for the main tab or the price lines, so a
        // partial refresh does not switch the tab.
        if (m_in.wholePage) {
            m_out.fill.tabIndex.insert(QStringLiteral("FinancingTabControl"), m_out.buyer ? 0 : 1);
            price();
        }
        if (m_out.buyer) {
            buyerFinancing();
            buyerInvestment();
        } else {
            sellerFinancing();
            sellerInvestment();
        }
        // The result is moved out, so build runs once on an object.
        return std::move(m_out);
    }

private:
    PageFill& f() { return m_out.fill; }
    void error(const char* text) { m_out.errors << QString::fromLatin1(text); }
    // Value and caption are set and shown as a pair. A hidden line gets its texts too, so no old
    // value is left in it.
    void line(const char* value, const char* desc, const QString& caption, const QString& text, bool shown = true) {
        f().setText(QLatin1String(value), text);
        f().setCaption(QLatin1String(desc), caption);
        f().setVisible(QLatin1String(value), shown);
        f().setVisible(QLatin1String(desc), shown);
    }

    void price() {
        // For a purchase with a label height of 16 the line is int(22.4 + 0.5) = 22 high: the
        // panel becomes 22 shorter, and the investment panel and the mortgage tabs below it move
        // up by the same 22. The two must stay equal, or a gap or an overlap results.
        const QString panel = QStringLiteral("FinancingBuyerPricePanel");
        // The line the purchase leaves out is 1.4 times the second label's height.
        const int lineHeight = int(1.4 * m_in.priceLine2Height + 0.5);
        const auto belowAt = [&](int offset) {
            f().look(QStringLiteral("BuyerInitInvestmentPanel")).offsetY = offset;
            f().look(QStringLiteral("BuyerMtgTabControl")).offsetY = offset;
        };
        switch (m_dr.cfAnalType) {
        case TcfAnalType::cfPurchase:
            line("FinPriceLbl1", "FinPriceDescLbl1", QStringLiteral("Purchase Price"), stcfDTM(m_dr.cfBuyerPrice));
            line("FinPriceLbl2", "FinPriceDescLbl2", QStringLiteral("Market Price"), QString(), false);
            line("FinPriceLbl3", "FinPriceDescLbl3", QStringLiteral("Purchase Date"), QString(), false);
            f().look(panel).heightDelta = -lineHeight;
            belowAt(-lineHeight);
            m_helpTopic = 494;
            break;
        case TcfAnalType::cfDiscount:
            line("FinPriceLbl1", "FinPriceDescLbl1", QStringLiteral("Discounted Price"), stcfDTM(m_dr.cfAcquirePrice));
            line("FinPriceLbl2", "FinPriceDescLbl2", QStringLiteral("Market Price"), stcfDTM(m_dr.cfMarketPrice));
            line("FinPriceLbl3", "FinPriceDescLbl3", QStringLiteral("Purchase Date"), QString(), false);
            // The zeros are written out, so the fill asks for the design height and position after
            // a purchase had asked for less.
            f().look(panel).heightDelta = 0;
            belowAt(0);
            m_helpTopic = 673;
            break;
        case TcfAnalType::cfPortfolio:
            line("FinPriceLbl1", "FinPriceDescLbl1", QStringLiteral("Purchase Price"), stcfDTMNb(m_dr.cfSellerPrice));
            line("FinPriceLbl2", "FinPriceDescLbl2", QStringLiteral("Current Value"),
                 stcfDTMNb(m_dr.cfSellerCurrentValue));
            line("FinPriceLbl3", "FinPriceDescLbl3", QStringLiteral("Purchase Date"),
                 tdDateToStrLong(m_dr.cfSellerPurchaseDate));
            f().look(panel).heightDelta = 0;
            belowAt(0);
            break;
        // Here the boxes below go to their design position, and the price lines themselves are not
        // part of the fill.
        case TcfAnalType::cfFixFlip: belowAt(0); break;
        default: break;  // the price panel stays as it is
        }
        // The portfolio analysis sets no topic, so 0 goes out and the page leaves the label's help
        // as it is.
        m_out.priceHelp = m_helpTopic;
    }

    // --- buyer --------------------------------------------------------------

    void tabFont(const char* tabs, int n, T type, const char* errorText) {
        // Loans count from 1 and tabs from 0, hence n - 1 below; the check keeps other numbers
        // from naming a tab that does not exist.
        if (n != 1 && n != 2) {
            error(errorText);
            return;
        }
        TCtrlLook& look = f().look(PageFill::tabName(QLatin1String(tabs), n - 1));
        const bool noLoan = type == T::NoLoan;
        // Both looks are written for a loan as well, as false, so a tab loses its strike-through
        // once a loan is entered.
        look.italic = noLoan;
        look.struck = noLoan;
    }

    void buyerFinancing() {
        const int tab = m_in.buyerMtgTab;
        // A tab index other than 0 or 1 still shows the first loan, but mtgNum then reports 0.
        const int n = tab == 1 ? 2 : 1;
        m_out.mtgNum = (tab == 0 || tab == 1) ? n : 0;
        // Both tabs get their look at each fill, not just the one shown, because either loan may
        // have changed.
        for (int k : {1, 2})
            tabFont("BuyerMtgTabControl", k, GetMtgTypeFromDR(k, m_dr), "SetBuyerMtgTabFont, invalid MtgNum");
        const QStringList items = BuyerMtgTypeItems(n);
        const T type = GetMtgTypeFromDR(n, m_dr);
        // Each page has its own combo, and a change of type leads to another page, so they all get
        // the same list beforehand.
        for (int page = 0; page < kTypePages; ++page)
            if (page != kVariableIOPage)
                f().comboItems.insert(QStringLiteral("BuyerMtgTypeCombo%1").arg(page), items);
        const int page = GetBuyerMtgTypeControlIndexFromMtgType(type);
        m_out.buyerTypePage = page;
        f().tabIndex.insert(QStringLiteral("BuyerMtgTypeTabControl"), page);
        const bool hasLoan = type != T::NoLoan;
        // Shown first and set again from hasLoan at the end. The error exits in between leave the
        // buttons visible, so the loan can still be opened and given another type.
        f().setVisible(QStringLiteral("EditBuyerMtgBtn1"), true);
        f().setVisible(QStringLiteral("EditBuyerMtgBtn2"), true);
        for (const TMtgDisplayLine& l : MtgDisplayLines(type, n, m_dr, m_ar)) {
            f().setText(MtgLineValueName(l.key), l.value);
            f().setCaption(MtgLineDescName(l.key), l.caption);
            f().setVisible(MtgLineValueName(l.key), l.visible);
            f().setVisible(MtgLineDescName(l.key), l.visible);
        }
        // The panel is hidden as a whole without a loan, whatever the single lines say.
        f().setVisible(QStringLiteral("BuyerMtgLinesPanel"), hasLoan);
        switch (type) {
        // These types have no display for the buyer. The return comes before the combo's text is
        // set, so the fill names no text for it.
        case T::ArmHeloc:
        case T::ArmMTA:
        case T::FixedInterestOnlyVariable: error("ShowBuyerMtg, invalid MtgType"); return;
        default: break;
        }
        if (!MtgTypeIsDefined(type)) {
            error("ShowBuyerMtg, invalid MtgType");
            return;
        }
        // The page's combo reads the type; a type its list does not offer
        // (hard money) is added to that combo.
        const QString combo = QStringLiteral("BuyerMtgTypeCombo%1").arg(page);
        const QString text = GetMtgTypeStr(type);
        // Only the combo of the page shown gets the extra item; the lists of the other pages stay
        // as they were. The item has to be in the list before the text below selects it.
        if (page != kVariableIOPage && !items.contains(text))
            f().comboItems[combo] << text;
        f().setText(combo, text);
        f().setVisible(QStringLiteral("EditBuyerMtgBtn1"), hasLoan);
        f().setVisible(QStringLiteral("EditBuyerMtgBtn2"), hasLoan);
    }

    void buyerInvestment() {
        // A cash purchase has no loans to count, so its caption never mentions two mortgages.
        const bool cash = m_dr.cf100PctDown;
        // Both loans with a down payment: the investment counts two.
        f().setCaption(QStringLiteral("InitialInvestmentLbl"), !cash && CountMtgsWithDownPmt(m_dr) == 2
                                                                   ? QStringLiteral(" Initial Investment (2 Mtgs)")
                                                                   : QStringLiteral(" Initial Investment "));
        // What the buyer brings, line by line, down to the initial investment:
        // the down payment with the second loan taken off, the costs that no
        // loan finances (the mortgage's own lines show them whole).
        const TInitialInvestmentParts parts = GetInitialInvestmentParts(m_prop);
        f().setText(QStringLiteral("BuyerDownPmtTotalLbl"), stcfDTMNb(parts.downPayment));
        f().setText(QStringLiteral("BuyerOtherCostsDlg"), stcfDTMNb(parts.otherCosts));
        f().setText(QStringLiteral("BuyerRehabCostsDlg"), stcfDTMNb(parts.rehab));
        // The total is the projection's own figure and not the sum of the lines here. Both come
        // from the same property, so they agree only when the projection has been run since the
        // last change.
        f().setText(QStringLiteral("BuyerInitialInvestmentTotalLbl"), stcfDTMNb(m_prop.CO.cfInitialInvestment));
        f().setText(QStringLiteral("BuyerClosingCostsTotalLbl"), stcfDTMNb(parts.closingCosts));
        f().setText(QStringLiteral("BuyerPointsTotalLbl"), stcfDTMNb(parts.points));
        f().setText(QStringLiteral("BuyerPMIUpFrontTotalLbl"), stcfDTMNb(parts.pmiUpFront));
        // The cash purchase's closing costs: mortgage 1's, in the box's own mode.
        f().setText(QStringLiteral("BuyerClosingCostsDollarEdit"),
                    edFormatDblByEdMode(edcfDTM2Nb, GetMtgClosingCostsDollarFromDR(1, m_dr)));
        // A cash purchase swaps these three lines and the mortgage tabs for one closing-costs box
        // that can be edited. The texts are set in both cases; just the visibility changes.
        for (const char* name : {"BuyerClosingCostsTotalLbl", "BuyerPointsTotalLbl", "BuyerPMIUpFrontTotalLbl"})
            f().setVisible(QLatin1String(name), !cash);
        f().setVisible(QStringLiteral("BuyerMtgTabControl"), !cash);
        f().setVisible(QStringLiteral("BuyerClosingCostsDollarEdit"), cash);
        f().setChecked(QStringLiteral("Buyer100PctDownCB"), cash);
    }

    // --- owner --------------------------------------------------------------

    void sellerFinancing() {
        const int tab = m_in.sellerMtgTab;
        const int n = tab == 1 ? 2 : 1;
        m_out.mtgNum = (tab == 0 || tab == 1) ? n : 0;
        // The error is noted and the routine goes on with the first loan, so the rest of the page
        // is still filled.
        if (m_out.mtgNum == 0)
            error("SetMtgControlsParent, invalid ParentPanel");
        for (int k : {1, 2})
            tabFont("SellerMtgTabControl", k, GetMtgTypeFromDR(k, m_dr), "SetSellerMtgTabFont, invalid MtgNum");
        const T type = GetMtgTypeFromDR(n, m_dr);
        f().comboItems.insert(QStringLiteral("SellerMtgTypeCombo"), SellerMtgTypeItems());
        f().setText(QStringLiteral("SellerMtgTypeCombo"), GetMtgTypeStr(type));
        // The question and the history fields exclude each other: with the data on, exactly one of
        // the two panels shows, and with it off neither does.
        const auto dataShown = [&](bool on) {
            for (const char* name : {"FinSellerPurchaseDatePanel", "FinSellerDownPmtPanel", "EditSellerMtgBtn"})
                f().setVisible(QLatin1String(name), on);
            // The points-amortization fields once asked for, else the question.
            f().setVisible(QStringLiteral("FinSellerPointsAskPanel"), on && !m_in.pointsAmortizationShown);
            f().setVisible(QStringLiteral("FinSellerPointsPanel"), on && m_in.pointsAmortizationShown);
        };
        // The data texts are worked out for the two types with a loan. Without a loan the panels
        // are just hidden, and for another type their visibility is left out of the fill.
        switch (type) {
        case T::FixedFullyAmortized:
        case T::FixedInterestOnly:
            dataShown(true);
            sellerData(n);
            break;
        case T::NoLoan: dataShown(false); break;
        default: error("ShowSellerMtg, invalid MtgType"); break;
        }
    }

    void sellerData(int n) {
        const TMortgage& m = m_dr.cfMtgArr[n];
        PageFill& p = f();
        p.setText(QStringLiteral("SellerMtgPurchaseDateLbl"), tdDateToStrLong(m_dr.cfSellerPurchaseDate));
        // The one label holds either the date of the new loan or the word No.
        p.setText(QStringLiteral("SellerMtgRefinancedLbl"),
                  m.MtgSellerRefinanced ? tdDateToStrLong(m.MtgSellerRefiLoanDate) : QStringLiteral("No"));
        p.setText(QStringLiteral("SellerMtgPurchasePriceLbl"), stcfDTMNb(m_dr.cfSellerPrice));
        p.setText(QStringLiteral("SellerMtgCurrentValueLbl"), stcfDTMNb(m_dr.cfSellerCurrentValue));
        p.setText(QStringLiteral("SellerMtgDownPmtLbl"), pair(GetMtgDownPmtPctFromDR(n, m_dr), GetMtgDownPmtDollarFromDR(n, m_dr)));
        p.setText(QStringLiteral("SellerMtgClosingCostsLbl"), stcfDTMNb(GetMtgClosingCostsDollarFromDR(n, m_dr)));
        p.setText(QStringLiteral("SellerMtgPointsLbl"), stcfDTMNb(GetMtgPointsDollarFromDR(n, m_dr)));
        // A refinanced loan is shown with the amount of the new loan, any other with its balance.
        p.setText(QStringLiteral("SellerMtgLoanAmountLbl"),
                  stcfDTMNb(m.MtgSellerRefinanced ? m.MtgSellerRefiLoanAmount : m.MtgSellerLoanBalance));
        p.setText(QStringLiteral("SellerMtgInterestRateLbl"), stDTPct3Nb(GetMtgInterestPctAtMonth(n, m_dr, 1)));
        p.setText(QStringLiteral("SellerMtgTermLbl"), years(m.MtgTerm) + QStringLiteral(" Years"));
        p.setText(QStringLiteral("SellerMtgAmortPeriodLbl"), years(m.MtgAmortPeriod) + QStringLiteral(" Years"));
        p.setText(QStringLiteral("SellerMtgPITILbl"), stcfDTMNb(GetMtgPITIForMonth(n, m_prop, m_ar, 1)));
        // The loan's history, as the owner spreadsheets' LOAN HISTORY shows it.
        p.setText(QStringLiteral("SellerMtgLoanDateLbl"), tdDateToStrLong(GetSellerMtgLoanDate(n, m_dr)));
        // This comes from the record's base loan amount, so it can differ from the amount in the
        // data panel above, which for a loan not refinanced is the balance.
        p.setText(QStringLiteral("SellerMtgHistoryLoanAmountLbl"), stcfDTMNb(GetMtgBaseLoanAmountFromDR(n, m_dr)));
        p.setText(QStringLiteral("SellerMtgHistoryTermLbl"), years(m.MtgTerm) + QStringLiteral(" Years"));
        p.setText(QStringLiteral("SellerMtgPointsPaidLbl"), stcfDTMNb(GetClosingCostsForSellerMtg(n, m_dr)));
    }

    void sellerInvestment() {
        const bool cash = m_dr.cf100PctDown;
        // The owner's original amounts in the property's own rounding, as the
        // total they add up to: whole dollars on a whole-dollar property.
        const TInitialInvestmentParts parts = GetInitialInvestmentParts(m_prop);
        f().setText(QStringLiteral("SellerDownPmtTotalLbl"), stcfDTMNb(parts.downPayment));
        f().setText(QStringLiteral("SellerClosingCostsTotalLbl"), stcfDTMNb(parts.closingCosts));
        f().setText(QStringLiteral("SellerPointsTotalLbl"), stcfDTMNb(parts.points));
        f().setText(QStringLiteral("SellerInitOthercostsDlg"), stcfDTMNb(parts.otherCosts));
        // As on the buyer's side, the total is taken from the projection and not added up here.
        f().setText(QStringLiteral("SellerInitialInvestmentTotalLbl"), stcfDTMNb(m_prop.CO.cfInitialInvestment));
        // For a cash purchase the loan's cost lines and the mortgage tabs go; the down payment,
        // the other costs and the total stay.
        for (const char* name : {"SellerClosingCostsTotalLbl", "SellerPointsTotalLbl", "SellerMtgTabControl"})
            f().setVisible(QLatin1String(name), !cash);
        f().setChecked(QStringLiteral("Seller100PctDownCB"), cash);
    }

    const TProperty& m_prop;
    // Refers to the record inside m_prop, for shorter access; it is no copy.
    const TcfDataRec& m_dr;
    TMonthArrObj& m_ar;
    TFinancingPageInputs m_in;
    TFinancingPageFill m_out;
    // 0 means that no topic was chosen.
    int m_helpTopic = 0;
};

}  // namespace

TFinancingPageFill FinancingPageFill(const TProperty& prop, TMonthArrObj& ar, const TFinancingPageInputs& in) {
    // Money in the property's own rounding.
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    // The amounts become text while build runs, so the rounding scope above has to stand until it
    // returns.
    return Builder(prop, ar, in).build();
}
