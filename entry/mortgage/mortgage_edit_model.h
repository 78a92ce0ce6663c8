#pragma once
// The working state of a live-recalculation mortgage editor, without widgets:
// a private property that holds a copy of the caller's record, its own
// projection objects, the working copy of the edited mortgage, the stores of
// every edit (the dollar/percent pairs through their pair setters), the
// unchanged-value test, and the texts that a refresh writes into every edit
// and result label.
//
// Every stored change is followed by recalc() (the dialog's refresh): the
// working mortgage goes into the private record and the private bundle is
// projected under the current horizon, so the loan amounts, the loan-to-value
// ratio and the first month's debt service are read from that projection.
// Nothing reaches the caller's record until writeBackMortgage().

#include "common/forms/edit_modes.h"
#include "model/data_rec.h"
#include "model/mortgage_record.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// The help of the loan editors' price captions: financing a purchase (purchase
// and hold), financing a discounted purchase or a fix and flip.
inline constexpr int PurchaseFinancingHelpTopic = 353;
inline constexpr int FixFlipFinancingHelpTopic = 680;

class TProperty;
class TMonthArrObj;
class TYearArrObj;
class TRepReserves;
class TPropGO;

// The edits of the live editors (a dialog has a subset of them).
enum class MtgEditField : uint8_t {
    DownPmtDollar,
    DownPmtPct,
    ClosingCostsDollar,
    ClosingCostsPct,
    PointsDollar,
    PointsPct,
    FinancedRehabCosts,
    InterestRate,
    AmortPeriod,
    Term,
    ExtraMonthlyPayment,
    MtgInsUpFrontPct,
    MtgInsUpFrontDollar,
    MtgInsMonthlyPct,
    MtgInsMonthlyDollar,
    InterestOnlyMonths,
    LoanAmount,  // the base loan typed as an amount (MtgLoanAmountNotInclude)
};

// How a refresh writes an edit's number.
enum class MtgEditShow : uint8_t {
    Money,   // stcfDTMNb under the property's dollar rounding
    Pct2,    // stDTPct2Nb
    Pct3,    // stDTPct3Nb (the rate of month 1)
    Years,   // stDblToStrCommas1
    Months,  // stIntToStr (a whole number)
};

// One row of a dialog's edit table: the edit, its caption, its help topic, the
// typing filter, the exit format, how it is shown and whether it takes part in
// the unchanged-value test.
struct MtgEditSpec {
    MtgEditField field;
    QString editName;     // objectName of the edit
    QString captionName;  // objectName of its caption label; empty for a pair's second edit
    QString caption;      // the caption's text
    int helpTopic = 0;    // the caption's topic
    TEdMode typingMode = edcfDTM2Nb;
    int maxLength = 14;
    TEdMode exitMode = edcfDTM2;
    MtgEditShow show = MtgEditShow::Money;
    bool unchangedTest = false;  // an exit with the same number to the cent stores nothing
    QString checkName;           // "Interest Rate" in "Interest Rate can't be negative"
};

class MortgageEditModel {
public:
    // An empty private property and its projection objects, for mortgage mtgNum (1 or 2).
    explicit MortgageEditModel(int mtgNum);
    ~MortgageEditModel();
    MortgageEditModel(const MortgageEditModel&) = delete;
    MortgageEditModel& operator=(const MortgageEditModel&) = delete;

    // The caller's record into the private property (a whole copy), the
    // edited mortgage into the working copy, its type kept.
    void load(const TcfDataRec& dr);

    int mtgNum() const { return FMtgNum; }
    TcfMtgType mtgType() const { return FMtgType; }
    TMortgage& mtg() { return FMtg; }
    const TMortgage& mtg() const { return FMtg; }
    TProperty& prop() { return *FProp; }
    const TcfDataRec& dr() const;
    TPropGO& go() { return *FGO; }
    const TMonthArrObj& monthArrays() const { return *FMAR; }

    // The first-mortgage rule: storing the down payment also sets
    // MtgLoanAmountNotInclude (the acquire price less the down payment).
    void setKeepsBaseLoanWithDownPmt(bool keeps) { m_keepsBaseLoan = keeps; }

    // The working mortgage into the private record, then the private projection.
    void recalc();
    // Projections run since the model was made.
    int recalcCount() const { return m_recalcCount; }

    // --- What a refresh shows (from the private record's readers) -----------
    double value(MtgEditField f) const;
    QString text(MtgEditField f, MtgEditShow show) const;
    bool closingCostsFinanced() const;
    bool pointsFinanced() const;
    // The acquire price, the market price, the base loan, the loan with
    // financed costs, and month 1 of the mortgage's debt service, as money;
    // the loan-to-value ratio as stDTPct2Nb.
    QString acquirePriceText() const;
    QString marketPriceText() const;
    QString initialLoanAmountText() const;
    QString totalLoanAmountText() const;
    QString ltvText() const;
    double monthlyDebtService() const;
    QString monthlyDebtServiceText() const;
    // " Fixed, Fully Amortized  1st Mtg. ": the type text and the ordinal.
    QString titleText() const;
    // "Purchase Price", or "Disc. Purchase Price" for a discounted purchase.
    QString priceCaption() const;
    // The market price is shown for a discounted purchase only.
    bool marketPriceShown() const;
    // "+ Cap. Closing Costs" / "Cap Closing Costs", "+ Loan Points" / "Loan Points".
    QString closingCostsCaption() const;
    QString pointsCaption() const;

    // --- Stores -----------------------------------------------------------------
    // The number of an exit into the working mortgage, by the edit's rule.
    void store(MtgEditField f, double value);
    void setClosingCostsFinanced(bool financed) { FMtg.MtgClosingCostsInclude = financed; }
    void setPointsFinanced(bool financed) { FMtg.MtgPointsInclude = financed; }

    // --- The unchanged-value test ---------------------------------------------
    void enterEdit(double number) { FOrigEditValue = number; }
    bool editValueUnchanged(double number) const;
    double origEditValue() const { return FOrigEditValue; }

    // --- OK ---------------------------------------------------------------------
    // The base loan from the stored down payment: the acquire price less the
    // dollars, or less percent / 100 x price (unrounded); 0 with cf100PctDown.
    void storeBaseLoanFromDownPmt();
    // The first edit of the table whose stored number is negative (then a
    // negative base loan, "Initial Loan Amount"): its check name; empty when none.
    QString firstNegativeField(const std::vector<MtgEditSpec>& specs) const;
    // The message for a number the field can't hold, empty when it may: a
    // down payment, closing costs, points, a rate or an insurance percent from
    // 0 to 100 %, a down payment in dollars up to the price, a second loan up
    // to the price less the first loan, periods up to 100 years, no negative
    // number anywhere (what OK refuses by firstNegativeField, refused as the
    // box is left with the field's range). text is what the user typed.
    QString rangeProblem(MtgEditField f, double value, const QString& text) const;
    // The part of rangeProblem for the financed rehab of a buyer's first loan:
    // at most the rehab list's total; empty when the value is possible.
    QString financedRehabProblem(MtgEditField f, double value, const QString& text) const;
    // The part of rangeProblem that reads the other loan (a buyer's two loans
    // lend at most the price); empty when the value is possible.
    QString bothLoansProblem(MtgEditField f, double value, const QString& text) const;
    // OK's checks: no negative value ("%s can't be negative" in the
    // "Information" box), then the working mortgage into the private record
    // and the mortgage check (MtgDataValidShowMsg), then, for an editor with
    // the financed rehab, no more of it than the rehab list holds. True when
    // all pass.
    bool checkForOk(const std::vector<MtgEditSpec>& specs);
    // Zeroes the working mortgage but for its keys, number and type.
    void clearMtg();
    // The sample of "Debug Populate" (cleared first): 20 % down, 2 % closing
    // costs and 1 % points not financed, 6 %, 30 years' term; amortization 30
    // years for FixedFullyAmortized and FixedInterestOnlyFirst, 24 interest-only
    // months for FixedInterestOnlyFirst. Another type than the four fixed ones
    // reports "cfEdMtgBuyer, InvalidMtgType" and gets the common values only.
    void fillDebugSample();
    // The hard-money sample: the same with 30 years' amortization for any type.
    void fillHardMoneyDebugSample();
    // The edited mortgage into its slot of the caller's record; nothing else
    // of the record changes.
    void writeBackMortgage(TcfDataRec& caller) const;

    // --- Printing ---------------------------------------------------------------
    // The years of the amortization table: the whole number of the
    // amortization edit, else of the term edit, else 30.
    static int amortTableYears(double amortEditNumber, double termEditNumber);
    // PrintingAmortTable set with the years, the working mortgage into the
    // private record, the private projection, the schedule of this mortgage
    // (option 0); PrintingAmortTable cleared on every path, also when the
    // report throws (the exception goes on to the caller).
    void printAmortTable(int years);

    // --- Help of the price captions, by the analysis type ---------------------
    void openPriceHelp() const;

private:
    double acquirePrice() const;
    double rehabListTotal() const;  // the private record's rehab list, never below 0
    // The values every sample shares (the working mortgage cleared first).
    void fillCommonSample();

    int FMtgNum;
    std::unique_ptr<TProperty> FProp;
    std::unique_ptr<TRepReserves> FRepRes;
    std::unique_ptr<TMonthArrObj> FMAR;
    std::unique_ptr<TYearArrObj> FYAR;
    std::unique_ptr<TPropGO> FGO;
    TMortgage FMtg;
    TcfMtgType FMtgType = TcfMtgType::NoLoan;
    double FOrigEditValue = 0;
    bool m_keepsBaseLoan = false;
    int m_recalcCount = 0;
};
