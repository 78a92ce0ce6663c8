/*
 * Carries the existing-loan editor's numbers into a TMortgage and checks them, with no widget
 * involved. SellerEditRangeProblem judges one box against its range, and SellerMtgEditsProblem
 * judges the whole set by the form in force; both answer with a message, or an empty string when
 * nothing is wrong. MoveSellerEditsToMtg tests nothing but the date flag, so negative numbers have
 * to be turned away before it is called.
 */
#include "entry/mortgage/seller_mtg_edits.h"

#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "entry/box_ranges.h"
#include "model/mortgage_amounts.h"
#include "model/seller_mortgage.h"

#include <functional>
#include <utility>

void MoveSellerEditsToMtg(const SellerMtgEdits& e, TMortgage& mtg, const TcfDataRec& dr, double today) {
    mtg.MtgSellerRefinanced = e.refinanced;
    mtg.MtgSellerLoanBalance = e.loanBalance;
    mtg.MtgDownPmtPct = e.downPmtPct;
    mtg.MtgDownPmtDollar = e.downPmtDollar;
    if (!e.refinanced) {
        PutMtgClosingCostsDollar(mtg, e.closingCosts);
        PutMtgPointsDollar(mtg, e.loanPoints);
        mtg.MtgInterest = e.interestRate;
        mtg.MtgAmortPeriod = e.amortPeriod;
        // Reads the period back from the mortgage, so MtgAmortPeriod has to be stored first.
        mtg.MtgTerm = SellerMtgRemainingTerm(mtg.MtgAmortPeriod, dr.cfSellerPurchaseDate, today);
        return;
    }
    if (e.refiLoanDateValid)
        mtg.MtgSellerRefiLoanDate = e.refiLoanDate;
    mtg.MtgSellerRefiLoanAmount = e.refiLoanAmount;
    PutMtgClosingCostsDollar(mtg, e.refiClosingCosts);
    PutMtgPointsDollar(mtg, e.refiLoanPoints);
    mtg.MtgInterest = e.refiInterestRate;
    mtg.MtgAmortPeriod = e.refiAmortPeriod;
    // Counts from the date held in the mortgage, not the one in the edits: when the typed date
    // forms no date, the term still runs from the stored one.
    mtg.MtgTerm = SellerMtgRemainingTerm(mtg.MtgAmortPeriod, mtg.MtgSellerRefiLoanDate, today);
}

namespace {

// A tiny negative that maIsZero takes for zero, such as a rounding remainder, is not refused.
bool negative(double x) { return x < 0 && !maIsZero(x); }

}  // namespace

QString SellerMtgEditsProblem(const SellerMtgEdits& e) {
    using Field = std::pair<const char*, double>;
    // Checked in both forms and before their own boxes. Both members carry one name, so the
    // message is the same whichever is negative.
    const Field shared[] = {{"Down Payment", e.downPmtDollar}, {"Down Payment", e.downPmtPct}};
    const Field purchase[] = {{"Closing Costs", e.closingCosts},
                              {"Loan Points", e.loanPoints},
                              {"Interest Rate", e.interestRate},
                              {"Amort. Period", e.amortPeriod},
                              {"Current Loan Balance", e.loanBalance}};
    const Field refinance[] = {{"Loan Amount", e.refiLoanAmount},    {"Closing Costs", e.refiClosingCosts},
                               {"Loan Points", e.refiLoanPoints},    {"Interest Rate", e.refiInterestRate},
                               {"Amort. Period", e.refiAmortPeriod}, {"Current Loan Balance", e.loanBalance}};
    // The order of the table decides which problem is told: with closing costs of -5 and a rate of
    // -1 the purchase form reports "Closing Costs can't be negative".
    const auto firstNegative = [](const auto& fields) -> QString {
        for (const Field& f : fields)
            if (negative(f.second))
                return QStringLiteral("%1 can't be negative").arg(QLatin1String(f.first));
        return QString();
    };
    if (QString p = firstNegative(shared); !p.isEmpty())
        return p;
    if (QString p = e.refinanced ? firstNegative(refinance) : firstNegative(purchase); !p.isEmpty())
        return p;
    if (e.refinanced && !e.refiLoanDateValid)
        return QStringLiteral("Loan Date is not a valid date");
    return QString();
}

QString SellerEditRangeProblem(const QString& edit, double value, const QString& typed, double price) {
    if (edit == QLatin1String("RefiLoanDateEdit"))
        return QString();
    // Writes the bounds in the message; a branch that picks another kind of range has to set the
    // matching format too.
    std::function<QString(double)> shown = [](double x) { return stcfDTMNb(x); };
    TBoxRange range = BoxKindRange(TBoxKind::Money);
    if (edit == QLatin1String("DownPmtDollarEdit")) {
        // A price of 250,000 caps the dollars at 250,000. Without this test a price of 0 would
        // make 0 the upper bound and refuse any down payment.
        if (price > 0)
            range.max = price;
    } else if (edit.endsWith(QLatin1String("PctEdit")) || edit.endsWith(QLatin1String("InterestRateEdit"))) {
        range = BoxKindRange(TBoxKind::Share);
        shown = [](double x) { return stDTPct2Nb(x); };
    } else if (edit.endsWith(QLatin1String("AmortPeriodEdit"))) {
        range = BoxKindRange(TBoxKind::Years);
        shown = [](double x) { return stDblToStrCommas1(x); };
    }
    // A negative number is refused as OK refuses it, with the box's range.
    if (!negative(value) && BoxRangeHolds(range, value, 0.005))
        return QString();
    return BoxRangeText(typed, value, range, shown);
}
