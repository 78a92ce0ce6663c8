/*
 * Builds the first-mortgage dialog and connects it to the recalculating model of its base class.
 * The constructor lays out one grid in which helper lambdas share a running row number, then sets
 * the tab order and binds the controls. While the dialog runs, the overrides clear the stale half
 * of the down-payment pair before a store and copy the model's texts into the result labels.
 * ExecuteEdMtgBuyer1 loads the record first, runs the dialog, and writes the mortgage back only
 * after it was accepted.
 */
#include "entry/mortgage/ed_mtg_buyer1.h"

#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"
#include "entry/mortgage/mortgage_dialog_parts.h"
#include "entry/mortgage/mtg_buyer1_table.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace mtgdlg;

TcfEdMtgBuyer1Fm::TcfEdMtgBuyer1Fm(QWidget* parent) : LiveMortgageDialog(1, MtgBuyer1EditSpecs(), parent) {
    setObjectName(QStringLiteral("TcfEdMtgBuyer1Fm"));
    setWindowTitle(QStringLiteral("Edit Mortgage"));
    // Set before any record is loaded, so the model already links the base loan to the down
    // payment when the first values arrive; finalStore relies on the same link.
    model().setKeepsBaseLoanWithDownPmt(true);

    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("aScaledLayout"), QStringLiteral("bgPanel"));
    QWidget* panel = frame.bgPanel;

    lblLoanType = makeLabel(panel, QStringLiteral("lblLoanType"));
    QFont titleFont = fmArialFont(15);
    titleFont.setBold(true);
    lblLoanType->setFont(titleFont);
    lblLoanType->setAlignment(Qt::AlignCenter);
    frame.body->addWidget(lblLoanType);

    // Controls are created with a Qt parent, which deletes them with the dialog. The member
    // pointers only refer to them and must not be deleted separately.
    MtgGB = new QGroupBox(QStringLiteral("1st Mortgage"), panel);
    MtgGB->setObjectName(QStringLiteral("MtgGB"));
    MtgGB->setFont(fmArialFont(13));
    auto* grid = new QGridLayout(MtgGB);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(5);
    frame.body->addWidget(MtgGB);

    QWidget* gb = MtgGB;
    // Both helpers give the control its object name. The names matter beyond layout, because
    // captions created here are looked up by name further down.
    const auto edit = [gb](const char* name) { return makeEdit(gb, QString::fromLatin1(name)); };
    const auto label = [gb](const char* name) { return makeLabel(gb, QString::fromLatin1(name)); };
    int row = 0;
    // Creates a caption and a value label, hands both back through the reference parameters and
    // moves to the next row. The help number is tagged on the caption, not on the value.
    const auto resultRow = [&](QLabel*& caption, QLabel*& value, const char* captionName, const char* valueName,
                               const char* text, int help) {
        caption = makeLabel(gb, QString::fromLatin1(captionName), QString::fromLatin1(text));
        fmSetTag(caption, help);
        value = makeValueLabel(gb, QString::fromLatin1(valueName));
        grid->addWidget(caption, row, 0);
        grid->addWidget(value, row, 1);
        ++row;
    };
    // Puts the caption in column 0, dollars in 1, percent in 2 and an extra widget in 3. A null
    // percent or extra leaves its cell empty without shifting the others, so the check boxes stay
    // aligned in column 3. The caption label is not returned.
    const auto pairRow = [&](const char* captionName, QLineEdit* dollars, QLineEdit* pct, QWidget* extra) {
        grid->addWidget(label(captionName), row, 0);
        grid->addWidget(dollars, row, 1);
        if (pct)
            grid->addWidget(pct, row, 2);
        if (extra)
            grid->addWidget(extra, row, 3);
        ++row;
    };

    // The shared row counter makes the order of these calls the order on screen, so a new row is
    // inserted by placing its call at the right spot.
    resultRow(PriceDescLbl, PriceLbl, "PriceDescLbl", "PriceLbl", "Purchase Price", 0);
    resultRow(MarketPriceDescLbl, MarketPriceLbl, "MarketPriceDescLbl", "MarketPriceLbl", "Market Price", 0);
    DownPmtDollarEdit = edit("DownPmtDollarEdit");
    DownPmtPctEdit = edit("DownPmtPctEdit");
    pairRow("DownPmtDescLbl", DownPmtDollarEdit, DownPmtPctEdit, nullptr);
    resultRow(InitialLoanAmountDescLbl, InitialLoanAmountLbl, "InitialLoanAmountDescLbl", "InitialLoanAmountLbl",
              "= Initial Loan Amount", 1387);

    // Kept only in a local variable for the row and the tab order; after the constructor the box
    // can be reached through its object name.
    auto* closingCostsIncludeCB = new QCheckBox(QStringLiteral("Financed"), gb);
    closingCostsIncludeCB->setObjectName(QStringLiteral("ClosingCostsIncludeCB"));
    QLineEdit* ccDollar = edit("ClosingCostsDollarEdit");
    QLineEdit* ccPct = edit("ClosingCostsPctEdit");
    pairRow("ClosingCostsDescLbl", ccDollar, ccPct, closingCostsIncludeCB);
    auto* pointsIncludeCB = new QCheckBox(QStringLiteral("Financed"), gb);
    pointsIncludeCB->setObjectName(QStringLiteral("PointsIncludeCB"));
    QLineEdit* ptsDollar = edit("LoanPointsDollarEdit");
    QLineEdit* ptsPct = edit("LoanPointsPctEdit");
    pairRow("LoanPointsDescLbl", ptsDollar, ptsPct, pointsIncludeCB);
    QLineEdit* rehab = edit("FinancedRehabCostsEdit");
    pairRow("FinancedRehabCostsDescLbl", rehab, nullptr, nullptr);
    resultRow(TotalLoanAmountDescLbl, TotalLoanAmountLbl, "TotalLoanAmountDescLbl", "TotalLoanAmountLbl",
              "= 1st Mtg. Loan Amount", 1420);
    resultRow(LTVDescLbl, LTVLbl, "LTVDescLbl", "LTVLbl", "LTV", 54);

    QLineEdit* rate = edit("InterestRateEdit");
    pairRow("InterestRateDescLbl", rate, nullptr, nullptr);
    // A years edit with its "Years" caption beside it; the caption's label.
    const auto yearsRow = [&](const char* captionName, QLineEdit* years, const char* unitName) {
        QLabel* unit = label(unitName);
        unit->setText(QStringLiteral("Years"));
        grid->addWidget(label(captionName), row, 0);
        // The edit with its unit spans columns 1 and 2, the space a dollar and percent pair takes
        // in other rows.
        grid->addWidget(editWithUnit(gb, years, unit), row, 1, 1, 2);
        ++row;
        return unit;
    };
    AmortPeriodEdit = edit("AmortPeriodEdit");
    AmortYearsLbl = yearsRow("AmortPeriodDescLbl", AmortPeriodEdit, "AmortYearsLbl");
    QLineEdit* term = edit("TermEdit");
    TermYearsLbl = yearsRow("TermDescLbl", term, "TermYearsLbl");
    QLineEdit* extra = edit("ExtraMonthlyPaymentEdit");
    pairRow("ExtraMonthlyPaymentDescLbl", extra, nullptr, nullptr);
    // The percent edit comes first in the tab order for both insurance pairs, although the row
    // shows the dollars on the left.
    QLineEdit* insUpPct = edit("MtgInsUpFrontPctEdit");
    QLineEdit* insUpDollar = edit("MtgInsUpFrontDollarEdit");
    pairRow("MtgInsUpFrontDescLbl", insUpDollar, insUpPct, nullptr);
    QLineEdit* insMoPct = edit("MtgInsMonthlyPctEdit");
    QLineEdit* insMoDollar = edit("MtgInsMonthlyDollarEdit");
    pairRow("MtgInsMonthlyDescLbl", insMoDollar, insMoPct, nullptr);
    InterestOnlyMonthsEdit = edit("InterestOnlyMonthsEdit");
    pairRow("InterestOnlyMonthsDescLbl", InterestOnlyMonthsEdit, nullptr, nullptr);
    resultRow(MonthlyDebtServiceDescLbl, MonthlyDebtServiceLbl, "MonthlyDebtServiceDescLbl", "MonthlyDebtServiceLbl",
              "Monthly Debt Service", 61);
    // Column 3 takes the spare width, so the captions and edits do not spread apart when the
    // dialog is widened.
    grid->setColumnStretch(3, 1);
    // pairRow and yearsRow keep their caption labels to themselves, so the four needed later are
    // fetched by object name. A name changed in a row call must be changed here too.
    ClosingCostsDescLbl = control<QLabel>(QStringLiteral("ClosingCostsDescLbl"));
    LoanPointsDescLbl = control<QLabel>(QStringLiteral("LoanPointsDescLbl"));
    AmortPeriodDescLbl = control<QLabel>(QStringLiteral("AmortPeriodDescLbl"));
    InterestOnlyMonthsDescLbl = control<QLabel>(QStringLiteral("InterestOnlyMonthsDescLbl"));

    // Tab order: the edit table's order, the boxes after their pairs.
    QList<QWidget*> order{DownPmtDollarEdit,
                          DownPmtPctEdit,
                          ccDollar,
                          ccPct,
                          closingCostsIncludeCB,
                          ptsDollar,
                          ptsPct,
                          pointsIncludeCB,
                          rehab,
                          rate,
                          AmortPeriodEdit,
                          term,
                          extra,
                          insUpPct,
                          insUpDollar,
                          insMoPct,
                          insMoDollar,
                          InterestOnlyMonthsEdit};

    frame.body->addStretch(1);
    OkBtn = makeDialogButton(panel, QStringLiteral("OkBtn"), QStringLiteral("&OK"), QStringLiteral("OK"));
    CancelBtn =
        makeDialogButton(panel, QStringLiteral("CancelBtn"), QStringLiteral("&Cancel"), QStringLiteral("Cancel"));
    ClearBtn =
        makeDialogButton(panel, QStringLiteral("ClearBtn"), QStringLiteral("Clear All"), QStringLiteral("Clear"));
    PrintMtgBtn = makeDialogButton(panel, QStringLiteral("PrintMtgBtn"), QStringLiteral("Print Amort. Table"),
                                   QStringLiteral("Print"));
    DebugBtn = makeDialogButton(panel, QStringLiteral("DebugBtn"), QStringLiteral("Debug Populate"));
    addButtonRow(frame.body, {OkBtn, CancelBtn, ClearBtn, PrintMtgBtn, DebugBtn});
    order << OkBtn << CancelBtn << ClearBtn << PrintMtgBtn << DebugBtn;
    // setTabOrder links two widgets at a time, so the chain is built from neighbours, starting
    // with the second entry. A control left out of the list is not placed by this loop.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Comes after every row and button exists, since the base can only bind controls that have
    // been created.
    bindControls({PriceDescLbl, MarketPriceDescLbl});
    fmSizeDialog(this, QSize(MtgBuyer1DesignWidth, MtgBuyer1DesignHeight));
}

// Copies texts the model has prepared and calculates nothing itself. The market price caption and
// value are shown or hidden together by the same test; the value's text is set even while hidden,
// so it is current once shown.
void TcfEdMtgBuyer1Fm::fillResultLabels() {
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

// The second-mortgage editor passes its controls to the same function, so a change to the type
// rules there reaches both dialogs.
void TcfEdMtgBuyer1Fm::SetMtgTypeControls() {
    ShowMtgBuyerTypeControls(model().mtgType(), AmortPeriodEdit, AmortYearsLbl, InterestOnlyMonthsDescLbl,
                             InterestOnlyMonthsEdit, MonthlyDebtServiceLbl);
}

// Sets the base loan from the down payment one last time, so the two agree in the mortgage that is
// written back.
void TcfEdMtgBuyer1Fm::finalStore() { model().storeBaseLoanFromDownPmt(); }

// With 20,000 typed as dollars, the percent box is emptied so that an older percentage cannot
// stand beside the new amount; a typed percent empties the dollars in the same way. Other fields
// pass through untouched.
void TcfEdMtgBuyer1Fm::beforeStore(MtgEditField field) {
    // The other member of the down-payment pair is cleared before the store.
    if (field == MtgEditField::DownPmtDollar)
        DownPmtPctEdit->clear();
    else if (field == MtgEditField::DownPmtPct)
        DownPmtDollarEdit->clear();
}

QWidget* TcfEdMtgBuyer1Fm::firstEdit() const { return DownPmtDollarEdit; }

bool ExecuteEdMtgBuyer1(TcfDataRec& dr) {
    viBusyOn();
    TcfEdMtgBuyer1Fm fm;
    fm.loadRecord(dr);
    if (fm.exec() != QDialog::Accepted)
        return false;
    // Closing the dialog does not destroy it: fm lives until the function returns, so its model
    // still holds the edits here. After a cancel this line is not reached and nothing is written
    // back.
    fm.model().writeBackMortgage(dr);
    return true;
}
