/*
 * Builds the second-mortgage dialog on the recalculating base class, with the loan typed directly
 * as an amount. Loading a record also captures mortgage 1's down payment, which every later
 * refresh subtracts from the displayed price to show the first loan for comparison. The grid
 * builder creates the rows in call order, and the finished controls are then chained and bound.
 * ExecuteEdMtgBuyer2 writes mortgage 2 back only after the dialog was accepted.
 */
#include "entry/mortgage/ed_mtg_buyer2.h"

#include "common/math/numeric.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/edit_get_put.h"
#include "common/ui/form_sizing.h"
#include "entry/mortgage/mortgage_dialog_parts.h"
#include "entry/mortgage/mtg_buyer1_table.h"
#include "entry/mortgage/mtg_buyer2_table.h"
#include "model/mortgage_amounts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace mtgdlg;

TcfEdMtgBuyer2Fm::TcfEdMtgBuyer2Fm(QWidget* parent) : LiveMortgageDialog(2, MtgBuyer2EditSpecs(), parent) {
    setObjectName(QStringLiteral("TcfEdMtgBuyer2Fm"));
    setWindowTitle(QStringLiteral("Edit Mortgage"));

    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("aScaledLayout"), QStringLiteral("bgPanel"));
    QWidget* panel = frame.bgPanel;
    lblLoanType = makeTitleLabel(panel);
    frame.body->addWidget(lblLoanType);

    MtgGB = new QGroupBox(QStringLiteral(" 2nd Mortgage "), panel);
    MtgGB->setObjectName(QStringLiteral("MtgGB"));
    frame.body->addWidget(MtgGB);
    MtgGridBuilder g(MtgGB);

    // resultRow returns the value label and passes the caption out through its last argument. Rows
    // whose caption never changes, such as LTV below, leave that argument out.
    PriceLbl = g.resultRow("PriceDescLbl", "PriceLbl", "Purchase Price", 0, &PriceDescLbl);
    MarketPriceLbl = g.resultRow("MarketPriceDescLbl", "MarketPriceLbl", "Market Price", 0, &MarketPriceDescLbl);
    Mtg1LoanAmountLbl =
        g.resultRow("Mtg1LoanAmountDescLbl", "Mtg1LoanAmountLbl", "1st Mtg. Loan Amount", 0, &Mtg1LoanAmountDescLbl);
    LoanAmountEdit = g.edit("LoanAmountEdit");
    g.editRow("LoanAmountDescLbl", LoanAmountEdit);
    QCheckBox* ccFinanced = g.financedBox("ClosingCostsIncludeCB");
    QLineEdit* closingCosts = g.edit("ClosingCostsDollarEdit");
    // The returned caption is kept because fillResultLabels replaces its text with the model's
    // wording; the loan amount row above needs no such pointer.
    ClosingCostsDescLbl = g.editRow("ClosingCostsDescLbl", closingCosts, ccFinanced);
    QCheckBox* ptsFinanced = g.financedBox("PointsIncludeCB");
    QLineEdit* points = g.edit("LoanPointsDollarEdit");
    LoanPointsDescLbl = g.editRow("LoanPointsDescLbl", points, ptsFinanced);
    TotalLoanAmountLbl = g.resultRow("TotalLoanAmountDescLbl", "TotalLoanAmountLbl", "= 2nd Mtg. Loan Amount", 1387);
    LTVLbl = g.resultRow("LTVDescLbl", "LTVLbl", "LTV", 54);
    QLineEdit* rate = g.edit("InterestRateEdit");
    g.editRow("InterestRateDescLbl", rate);
    AmortPeriodEdit = g.edit("AmortPeriodEdit");
    AmortYearsLbl = g.yearsRow("AmortPeriodDescLbl", AmortPeriodEdit, "AmortYearsLbl");
    TermEdit = g.edit("TermEdit");
    g.yearsRow("TermDescLbl", TermEdit, "TermYearsLbl");
    InterestOnlyMonthsEdit = g.edit("InterestOnlyMonthsEdit");
    InterestOnlyMonthsDescLbl = g.editRow("InterestOnlyMonthsDescLbl", InterestOnlyMonthsEdit);
    MonthlyDebtServiceLbl =
        g.resultRow("MonthlyDebtServiceDescLbl", "MonthlyDebtServiceLbl", "Monthly Debt Service", 61);
    g.finish();

    frame.body->addStretch(1);
    const LiveMtgButtons b = makeLiveMtgButtons(panel, frame.body);
    OkBtn = b.OkBtn;
    CancelBtn = b.CancelBtn;
    ClearBtn = b.ClearBtn;
    PrintMtgBtn = b.PrintMtgBtn;
    DebugBtn = b.DebugBtn;
    // The tab order is given separately from the rows: each Financed box is created before its
    // edit but visited after it. A new control has to be added here as well as to the grid.
    setTabChain({LoanAmountEdit, closingCosts, ccFinanced, points, ptsFinanced, rate, AmortPeriodEdit, TermEdit,
                 InterestOnlyMonthsEdit, OkBtn, CancelBtn, ClearBtn, PrintMtgBtn, DebugBtn});

    bindControls({PriceDescLbl, MarketPriceDescLbl, Mtg1LoanAmountDescLbl});
    fmSizeDialog(this, QSize(MtgBuyer2DesignWidth, MtgBuyer2DesignHeight));
}

// Takes the down payment once, under the record's own rounding option, which holds until the scope
// object ends with the function. The stored figure is not refreshed while the dialog is open.
void TcfEdMtgBuyer2Fm::recordLoaded(const TcfDataRec& dr) {
    RoundDollarsScope rounding(dr.cfRoundDollars);
    FMtg1DownPmt = GetMtgDownPmtDollarFromDR(1, dr);
}

void TcfEdMtgBuyer2Fm::fillResultLabels() {
    MortgageEditModel& m = model();
    PriceDescLbl->setText(m.priceCaption());
    // Must be set before the first loan amount is worked out below, because that calculation reads
    // the price back from this label.
    PriceLbl->setText(m.acquirePriceText());
    MarketPriceDescLbl->setVisible(m.marketPriceShown());
    MarketPriceLbl->setVisible(m.marketPriceShown());
    MarketPriceLbl->setText(m.marketPriceText());
    {
        // The price as shown (whole dollars under the rounding option) less
        // mortgage 1's down payment as it was at opening.
        RoundDollarsScope rounding(m.dr().cfRoundDollars);
        // A displayed price of 200,000 and a down payment of 40,000 give a first loan of 160,000.
        // Parsing the label instead of asking for the raw price keeps the difference consistent
        // with the figures the user sees.
        Mtg1LoanAmountLbl->setText(stcfDTMNb(stFmtStrToDbl(PriceLbl->text()) - FMtg1DownPmt));
    }
    TotalLoanAmountLbl->setText(m.totalLoanAmountText());
    LTVLbl->setText(m.ltvText());
    MonthlyDebtServiceLbl->setText(m.monthlyDebtServiceText());
    ClosingCostsDescLbl->setText(m.closingCostsCaption());
    LoanPointsDescLbl->setText(m.pointsCaption());
}

void TcfEdMtgBuyer2Fm::SetMtgTypeControls() {
    ShowMtgBuyerTypeControls(model().mtgType(), AmortPeriodEdit, AmortYearsLbl, InterestOnlyMonthsDescLbl,
                             InterestOnlyMonthsEdit, MonthlyDebtServiceLbl);
}

// Acts only when the amortization period is stored and the term reads as zero, which covers a
// typed 0 as well. With 30 entered and no term, the term becomes 30; a term of 15 already entered
// stays 15.
void TcfEdMtgBuyer2Fm::beforeStore(MtgEditField field) {
    // An empty term takes the amortization edit's text before the store.
    if (field == MtgEditField::AmortPeriod && maIsZero(edGetDblFromSender(TermEdit)))
        TermEdit->setText(AmortPeriodEdit->text());
}

QWidget* TcfEdMtgBuyer2Fm::firstEdit() const { return LoanAmountEdit; }

bool ExecuteEdMtgBuyer2(TcfDataRec& dr) {
    viBusyOn();
    TcfEdMtgBuyer2Fm fm;
    fm.loadRecord(dr);
    if (fm.exec() != QDialog::Accepted)
        return false;
    // Writes from the dialog's model, which outlives exec because fm is a local of this function.
    // A cancel returns earlier and leaves this write undone.
    fm.model().writeBackMortgage(dr);
    return true;
}
