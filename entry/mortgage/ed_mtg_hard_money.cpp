/*
 * Builds the hard money dialog, which serves mortgage 1 or 2 with the same rows, on the
 * recalculating base class. Its down payment determines the base loan, both through the model
 * option set in the constructor and through a last store in finalStore. Result labels are filled
 * from the model's texts, and the type check accepts hard money only. ExecuteEdMtgHardMoney
 * refuses other mortgage numbers before a dialog exists and writes back only after acceptance.
 */
#include "entry/mortgage/ed_mtg_hard_money.h"

#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/form_sizing.h"
#include "entry/mortgage/mortgage_dialog_parts.h"
#include "entry/mortgage/mtg_hard_money_table.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace mtgdlg;

// The mortgage number goes straight to the base without a check here; ExecuteEdMtgHardMoney tests
// it first, and code that creates the form directly must pass 1 or 2 itself.
TcfEdMtgHardMoneyFm::TcfEdMtgHardMoneyFm(int mtgNum, QWidget* parent)
    : LiveMortgageDialog(mtgNum, MtgHardMoneyEditSpecs(), parent) {
    setObjectName(QStringLiteral("TcfEdMtgHardMoneyFm"));
    setWindowTitle(QStringLiteral("Edit Hard Money"));
    // Set before loadRecord runs, so the link between down payment and base loan is in force for
    // the first values loaded.
    model().setKeepsBaseLoanWithDownPmt(true);

    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("aScaledLayout"), QStringLiteral("bgPanel"));
    QWidget* panel = frame.bgPanel;
    lblLoanType = makeTitleLabel(panel);
    frame.body->addWidget(lblLoanType);

    MtgGB = new QGroupBox(QStringLiteral(" Mortgage "), panel);
    MtgGB->setObjectName(QStringLiteral("MtgGB"));
    frame.body->addWidget(MtgGB);
    MtgGridBuilder g(MtgGB);

    PriceLbl = g.resultRow("PriceDescLbl", "PriceLbl", "Purchase Price", 0, &PriceDescLbl);
    MarketPriceLbl = g.resultRow("MarketPriceDescLbl", "MarketPriceLbl", "Market Price", 0, &MarketPriceDescLbl);
    DownPmtDollarEdit = g.edit("DownPmtDollarEdit");
    QLineEdit* downPct = g.edit("DownPmtPctEdit");
    g.editRow("DownPmtDescLbl", DownPmtDollarEdit, downPct);
    InitialLoanAmountLbl =
        g.resultRow("InitialLoanAmountDescLbl", "InitialLoanAmountLbl", "= Initial Loan Amount", 1387);
    QCheckBox* ccFinanced = g.financedBox("ClosingCostsIncludeCB");
    QLineEdit* ccDollar = g.edit("ClosingCostsDollarEdit");
    QLineEdit* ccPct = g.edit("ClosingCostsPctEdit");
    // This row takes both halves of the pair and the check box; the returned caption is kept
    // because its text is replaced on every fill.
    ClosingCostsDescLbl = g.editRow("ClosingCostsDescLbl", ccDollar, ccPct, ccFinanced);
    QCheckBox* ptsFinanced = g.financedBox("PointsIncludeCB");
    QLineEdit* ptsDollar = g.edit("LoanPointsDollarEdit");
    QLineEdit* ptsPct = g.edit("LoanPointsPctEdit");
    LoanPointsDescLbl = g.editRow("LoanPointsDescLbl", ptsDollar, ptsPct, ptsFinanced);
    TotalLoanAmountLbl = g.resultRow("TotalLoanAmountDescLbl", "TotalLoanAmountLbl", "= Total Loan Amount", 1387);
    LTVLbl = g.resultRow("LTVDescLbl", "LTVLbl", "LTV", 54);
    QLineEdit* rate = g.edit("InterestRateEdit");
    g.editRow("InterestRateDescLbl", rate);
    AmortPeriodEdit = g.edit("AmortPeriodEdit");
    AmortYearsLbl = g.yearsRow("AmortPeriodDescLbl", AmortPeriodEdit, "AmortYearsLbl");
    QLineEdit* term = g.edit("TermEdit");
    g.yearsRow("TermDescLbl", term, "TermYearsLbl");
    MonthlyDebtServiceLbl =
        g.resultRow("MonthlyDebtServiceDescLbl", "MonthlyDebtServiceLbl", "Monthly Debt Service", 61);
    // Called after the last row has been added, so rows belong above this line.
    g.finish();

    frame.body->addStretch(1);
    const LiveMtgButtons b = makeLiveMtgButtons(panel, frame.body);
    OkBtn = b.OkBtn;
    CancelBtn = b.CancelBtn;
    ClearBtn = b.ClearBtn;
    PrintMtgBtn = b.PrintMtgBtn;
    DebugBtn = b.DebugBtn;
    // Follows the reading order of the rows, with each Financed box after its pair, although the
    // boxes are created before the edits.
    setTabChain({DownPmtDollarEdit, downPct, ccDollar, ccPct, ccFinanced, ptsDollar, ptsPct, ptsFinanced, rate,
                 AmortPeriodEdit, term, OkBtn, CancelBtn, ClearBtn, PrintMtgBtn, DebugBtn});

    // Names the two price captions and runs once the whole form has been built, as binding needs
    // the controls to exist.
    bindControls({PriceDescLbl, MarketPriceDescLbl});
    fmSizeDialog(this, QSize(MtgHardMoneyDesignWidth, MtgHardMoneyDesignHeight));
}

// Only displays what the model has worked out. Both market price labels follow one visibility
// test, so a caption never stands without its value.
void TcfEdMtgHardMoneyFm::fillResultLabels() {
    MortgageEditModel& m = model();
    PriceDescLbl->setText(m.priceCaption());
    PriceLbl->setText(m.acquirePriceText());
    MarketPriceDescLbl->setVisible(m.marketPriceShown());
    MarketPriceLbl->setVisible(m.marketPriceShown());
    MarketPriceLbl->setText(m.marketPriceText());
    InitialLoanAmountLbl->setText(m.initialLoanAmountText());
    TotalLoanAmountLbl->setText(m.totalLoanAmountText());
    LTVLbl->setText(m.ltvText());
    MonthlyDebtServiceLbl->setText(m.monthlyDebtServiceText());
    ClosingCostsDescLbl->setText(m.closingCostsCaption());
    LoanPointsDescLbl->setText(m.pointsCaption());
}

// A mortgage of another type gets an error message and the amortization controls stay as they
// were; the dialog is not closed from here. There are no interest-only controls to switch, as this
// form has no such row.
void TcfEdMtgHardMoneyFm::SetMtgTypeControls() {
    if (model().mtgType() != TcfMtgType::HardMoney) {
        viErrorMsg(QStringLiteral("cfEdMtgBuyer, InvalidMtgType"));
        return;
    }
    AmortPeriodEdit->setVisible(true);
    AmortYearsLbl->setText(QStringLiteral("Years"));
}

// Brings the base loan into line with the final down payment before the mortgage is written back.
void TcfEdMtgHardMoneyFm::finalStore() { model().storeBaseLoanFromDownPmt(); }

QWidget* TcfEdMtgHardMoneyFm::firstEdit() const { return DownPmtDollarEdit; }

// Replaces the base class's sample with one made for hard money.
void TcfEdMtgHardMoneyFm::fillDebugSample() { model().fillHardMoneyDebugSample(); }

bool ExecuteEdMtgHardMoney(int mtgNum, TcfDataRec& dr) {
    // Tested before anything is created. For 0 or 3 the user sees the message and the record is
    // untouched; the caller gets the same False as after a cancel, so it cannot tell the two apart
    // by the result.
    if (mtgNum != 1 && mtgNum != 2) {
        viErrorMsg(QStringLiteral("ExecuteEdMtgHardMoney, MtgNum = %1").arg(mtgNum));
        return false;
    }
    viBusyOn();
    TcfEdMtgHardMoneyFm fm(mtgNum);
    fm.loadRecord(dr);
    if (fm.exec() != QDialog::Accepted)
        return false;
    // The local dialog still exists after exec returns, so its model can hand over the edits. This
    // is the only write to the record made here after loading.
    fm.model().writeBackMortgage(dr);
    return true;
}
