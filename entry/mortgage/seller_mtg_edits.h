#pragma once
// The existing-loan editor's edits as numbers, without widgets: how they are
// taken into the working mortgage (the purchase form or the refinance form,
// by "Refinanced"), and OK's check of them.

#include "model/data_rec.h"
#include "model/mortgage_record.h"

#include <QString>

// The numbers the edits show (a text that is no number reads 0).
struct SellerMtgEdits {
    bool refinanced = false;
    double loanBalance = 0;
    double downPmtPct = 0;
    double downPmtDollar = 0;
    // The purchase loan.
    double closingCosts = 0;
    double loanPoints = 0;
    double interestRate = 0;
    double amortPeriod = 0;
    // The refinance loan; refiLoanDateValid is False for a text that forms no date.
    double refiLoanDate = 0;
    bool refiLoanDateValid = true;
    double refiLoanAmount = 0;
    double refiClosingCosts = 0;
    double refiLoanPoints = 0;
    double refiInterestRate = 0;
    double refiAmortPeriod = 0;
};

// The edits into the mortgage: the state of "Refinanced", the balance and
// both members of the down payment as shown; then the form in force, the
// closing costs and points always as dollars, and the term as the years of
// amortisation left today from the purchase date (or the refinance date),
// never below 0. A loan date that forms no date leaves the stored date.
void MoveSellerEditsToMtg(const SellerMtgEdits& edits, TMortgage& mtg, const TcfDataRec& dr, double today);

// OK's check of the form in force: the first negative amount, rate or period
// ("Interest Rate can't be negative"), then a loan date that forms no date
// ("Loan Date is not a valid date"); empty when the edits pass.
QString SellerMtgEditsProblem(const SellerMtgEdits& edits);

// The range of a box of the editor by its name, as entry/box_ranges.h gives
// the kinds: the down payment's dollars up to the owner's purchase price
// (when there is one), the percents and the interest rates 0 to 100 %, the
// amortization periods up to 100 years, every other amount money. The message
// for a number outside it, a negative one included (refused as the box is
// left, as OK refuses it by name), empty when it may; none for the loan date.
QString SellerEditRangeProblem(const QString& edit, double value, const QString& typed, double price);
