/*
 * Builds and runs an editor for one existing loan, with two alternative sets of boxes, one for the
 * purchase loan and one for a refinance. A table of rows drives it: the constructor makes and
 * wires the boxes from it, editExit looks up the format there, and OK's range check walks it. The
 * working mortgage is FMtg and the record copy is FDR; a change goes into FMtg first, then into
 * FDR, and only then are dependent figures read back for display. Leaving a box stores its value
 * or refuses it and puts the old text back. While m_loading is set, the program's own writes to
 * the boxes and the check box don't run exits or the toggle.
 */
#include "entry/mortgage/ed_mtg_seller.h"

#include "common/math/numeric.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/time/dates.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/edit_binding.h"
#include "common/ui/edit_get_put.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"
#include "entry/mortgage/mortgage_dialog_parts.h"
#include "model/mortgage_amounts.h"
#include "model/mortgage_rates.h"
#include "model/seller_mortgage.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace mtgdlg;
using Exit = TcfEdMtgSellerFM::Exit;

namespace {

constexpr int DesignWidth = 560;
constexpr int DesignHeight = 560;

// One edit: its caption (empty for a pair's second edit) and topic, typing
// filter, exit format, what the exit does, and the unchanged-value test.
struct SellerEditRow {
    // The object name, which is the key for everything else: findChild, the exit's row lookup, the
    // range check and the caption label's name all go by it, so a rename has to be made in each of
    // those places.
    const char* edit;
    const char* caption;
    // Goes onto the caption label only, so on a pair's second row, which gets no label, it has no
    // effect.
    int help;
    TEdMode typing;
    int length;
    // Used for number exits only; a date exit formats with edDate whatever stands here.
    TEdMode exitMode;
    Exit exit;
    // Also decides whether entering the box records its number; a row without the test leaves
    // FOrigEditValue at whatever an earlier box set.
    bool unchangedTest;
    // Picks the panel and grid the box is built in, and whether OK checks the box under the form
    // in force.
    bool refinance;  // in the refinance panel
};

// The table in tab order; the typing filters are the dialog's change handlers
// (Dbl2Change, PctChange, Pct2EditChange and the two change trackers).
constexpr SellerEditRow kRows[] = {
    {"DownPmtDollarEdit", "Down Payment", 354, edcfDTM2Nb, 14, edcfDTM2, Exit::DownPmtDollar, true, false},
    {"DownPmtPctEdit", "", 354, edDTPct3, 7, edDTPct2, Exit::DownPmtPct, true, false},
    {"ClosingCostsEdit", "Closing Costs", 311, edcfDTM2Nb, 14, edcfDTM2, Exit::ClosingCostsDollar, true, false},
    {"ClosingCostsPctEdit", "", 311, edDTPct2Nb, 14, edDTPct2, Exit::ClosingCostsPct, true, false},
    {"LoanPointsEdit", "Loan Points", 311, edcfDTM2Nb, 14, edcfDTM2, Exit::PointsDollar, true, false},
    {"LoanPointsPctEdit", "", 311, edDTPct2Nb, 14, edDTPct2, Exit::PointsPct, true, false},
    {"InterestRateEdit", "Interest Rate", 317, edDTPct3, 7, edDTPct3Nb, Exit::Pct3, false, false},
    {"AmortPeriodEdit", "Amort. Period", 313, edcfDTM2Nb, 14, edDTC1Nb, Exit::Years, false, false},
    {"LoanBalanceEdit", "Current Loan Balance", 315, edcfDTM2Nb, 14, edcfDTM2, Exit::Dollar, false, false},
    {"RefiLoanDateEdit", "Loan Date", 309, edDate, 14, edDate, Exit::Date, false, true},
    {"RefiLoanAmountEdit", "Loan Amount", 310, edcfDTM2Nb, 14, edcfDTM2, Exit::Dollar, false, true},
    {"RefiClosingCostsEdit", "Closing Costs", 311, edcfDTM2Nb, 14, edcfDTM2, Exit::Dollar, false, true},
    {"RefiLoanPointsEdit", "Loan Points", 311, edcfDTM2Nb, 14, edcfDTM2, Exit::Dollar, false, true},
    {"RefiInterestRateEdit", "Interest Rate", 317, edDTPct3, 7, edDTPct3Nb, Exit::Pct3, false, true},
    {"RefiAmortPeriodEdit", "Amort. Period", 313, edDTC0, 14, edDTC1Nb, Exit::Years, false, true},
};

// A help topic of 0 means none, and the label then gets no tag.
QLabel* captionLabel(QWidget* parent, const QString& name, const QString& text, int help) {
    QLabel* l = makeLabel(parent, name, text);
    if (help)
        fmSetTag(l, help);
    return l;
}

// A text that forms no date (a blank one is the blank date).
bool dateTextValid(const QString& text, double& date) {
    // The date is written even when the text is refused, so a caller has to look at the result
    // before using it.
    bool error = false;
    date = tdStrToDateErr(text, error);
    return !error;
}

}  // namespace

// Builds in three steps: the fixed labels and the down payment pair, then the remaining boxes from
// kRows, then the buttons and the tab order. The member pointers of the table's boxes are filled
// only after the loop, so nothing before that point may use them.
TcfEdMtgSellerFM::TcfEdMtgSellerFM(QWidget* parent) : RecordMortgageDialog(parent) {
    setObjectName(QStringLiteral("TcfEdMtgSellerFM"));
    setWindowTitle(QStringLiteral("Edit Mortgage"));
    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("aScaledLayout"), QStringLiteral("bgPanel"));
    QWidget* panel = frame.bgPanel;
    lblLoanType = makeTitleLabel(panel);
    frame.body->addWidget(lblLoanType);

    // The purchase, read only, and the down payment.
    auto* original = new QGroupBox(QStringLiteral("Original Mortgage"), panel);
    original->setObjectName(QStringLiteral("OriginalMtgGB"));
    original->setFont(fmArialFont(13));
    frame.body->addWidget(original);
    auto* originalLayout = new QVBoxLayout(original);
    originalLayout->addWidget(makeLabel(original, QStringLiteral("OriginalNoteLbl"),
                                        QStringLiteral("Data Relative to Original Purchase Price")));
    auto* top = new QGridLayout;
    originalLayout->addLayout(top);
    int row = 0;
    // Takes row by reference and moves it on after each line, so the down payment lands in the
    // first free row below the four information lines.
    const auto infoRow = [&](const char* captionName, const char* text, int help, const char* valueName) {
        top->addWidget(captionLabel(original, QString::fromLatin1(captionName), QString::fromLatin1(text), help), row,
                       0);
        QLabel* value = makeValueLabel(original, QString::fromLatin1(valueName));
        top->addWidget(value, row, 1);
        ++row;
        return value;
    };
    FinSellerPurchasePriceLbl =
        infoRow("FinSellerPurchasePriceDescLbl", "Original Purchase Price", 0, "FinSellerPurchasePriceLbl");
    FinSellerPurchaseDateLbl =
        infoRow("FinSellerPurchaseDateDescLbl", "Original Purchase Date", 304, "FinSellerPurchaseDateLbl");
    FinSellerCurrentValueLbl = infoRow("FinSellerCurrentValueDescLbl", "Current Value", 0, "FinSellerCurrentValueLbl");
    OriginalLoanAmountLbl = infoRow("OriginalLoanAmountDescLbl", "Original Loan Amount", 0, "OriginalLoanAmountLbl");
    // These two are made by hand because they belong to neither panel and stay visible in both
    // forms. Their names must match the table, where the loop finds them and adds only the
    // bindings.
    DownPmtDollarEdit = makeEdit(original, QStringLiteral("DownPmtDollarEdit"));
    DownPmtPctEdit = makeEdit(original, QStringLiteral("DownPmtPctEdit"));
    top->addWidget(captionLabel(original, QStringLiteral("DownPmtDescLbl"), QStringLiteral("Down Payment"), 354), row,
                   0);
    top->addWidget(DownPmtDollarEdit, row, 1);
    top->addWidget(DownPmtPctEdit, row, 2);
    top->setColumnStretch(3, 1);

    // The purchase loan, shown while "Refinanced" is not ticked.
    PurchaseLoanPnl = new QWidget(original);
    PurchaseLoanPnl->setObjectName(QStringLiteral("PurchaseLoanPnl"));
    originalLayout->addWidget(PurchaseLoanPnl);
    auto* purchase = new QGridLayout(PurchaseLoanPnl);
    purchase->setContentsMargins(0, 0, 0, 0);
    // The refinance loan, shown while it is ticked.
    auto* refiBox = new QGroupBox(panel);
    refiBox->setObjectName(QStringLiteral("RefiMtgGB"));
    frame.body->addWidget(refiBox);
    auto* refiLayout = new QVBoxLayout(refiBox);
    RefinancedCB = new QCheckBox(QStringLiteral("Refinanced"), refiBox);
    RefinancedCB->setObjectName(QStringLiteral("RefinancedCB"));
    refiLayout->addWidget(RefinancedCB);
    RefiLoanPnl = new QWidget(refiBox);
    RefiLoanPnl->setObjectName(QStringLiteral("RefiLoanPnl"));
    refiLayout->addWidget(RefiLoanPnl);
    auto* refi = new QGridLayout(RefiLoanPnl);
    refi->setContentsMargins(0, 0, 0, 0);

    // Each panel has its own row counter, since the rows of both forms come out of one loop.
    int purchaseRow = 0;
    int refiRow = 0;
    QList<QWidget*> order{DownPmtDollarEdit, DownPmtPctEdit};
    for (const SellerEditRow& r : kRows) {
        // Finds just the down payment pair made above; for the other rows the result is null and
        // the box is created.
        QLineEdit* e = findChild<QLineEdit*>(QString::fromLatin1(r.edit));
        QWidget* parentPanel = r.refinance ? RefiLoanPnl : PurchaseLoanPnl;
        QGridLayout* grid = r.refinance ? refi : purchase;
        int& gridRow = r.refinance ? refiRow : purchaseRow;
        if (!e) {
            e = makeEdit(parentPanel, QString::fromLatin1(r.edit));
            order << e;
            const bool pairSecond = QLatin1String(r.caption).isEmpty();
            if (pairSecond) {
                // The pair's first box has already moved the counter on, hence the step back.
                // ClosingCostsEdit goes into row 0 and leaves the counter at 1, so
                // ClosingCostsPctEdit goes into row 0, column 2. A row with an empty caption must
                // therefore directly follow its partner in the table.
                grid->addWidget(e, gridRow - 1, 2);
            } else {
                // ClosingCostsEdit gives ClosingCostsDescLbl.
                const QString captionName =
                    QString::fromLatin1(r.edit).remove(QStringLiteral("Edit")) + QStringLiteral("DescLbl");
                grid->addWidget(captionLabel(parentPanel, captionName, QString::fromLatin1(r.caption), r.help), gridRow,
                                0);
                grid->addWidget(e, gridRow, 1);
                // Column 2 is free for the unit here, because a row in years has no second box.
                if (r.exit == Exit::Years)
                    grid->addWidget(
                        makeLabel(parentPanel, captionName + QStringLiteral("Years"), QStringLiteral("Years")), gridRow,
                        2);
                ++gridRow;
            }
        }
        EditModeBinding* binding = EditModeBinding::attach(e, r.typing, r.length);
        // textChanged fires for setText as well as for typing, unlike textEdited, so a program
        // write outside a refresh reaches markChanged too.
        connect(e, &QLineEdit::textChanged, this, [this] { markChanged(); });
        // The row is captured by value, so the handler doesn't depend on the loop variable.
        connect(binding, &EditModeBinding::exited, this, [this, e, r] { editExit(e, r.exit, r.unchangedTest); });
        // Read back by eventFilter, which sees the widget but not its table row.
        e->setProperty("unchangedTest", r.unchangedTest);
        e->installEventFilter(this);
    }
    ClosingCostsEdit = findChild<QLineEdit*>(QStringLiteral("ClosingCostsEdit"));
    ClosingCostsPctEdit = findChild<QLineEdit*>(QStringLiteral("ClosingCostsPctEdit"));
    LoanPointsEdit = findChild<QLineEdit*>(QStringLiteral("LoanPointsEdit"));
    LoanPointsPctEdit = findChild<QLineEdit*>(QStringLiteral("LoanPointsPctEdit"));
    InterestRateEdit = findChild<QLineEdit*>(QStringLiteral("InterestRateEdit"));
    AmortPeriodEdit = findChild<QLineEdit*>(QStringLiteral("AmortPeriodEdit"));
    LoanBalanceEdit = findChild<QLineEdit*>(QStringLiteral("LoanBalanceEdit"));
    RefiLoanDateEdit = findChild<QLineEdit*>(QStringLiteral("RefiLoanDateEdit"));
    RefiLoanAmountEdit = findChild<QLineEdit*>(QStringLiteral("RefiLoanAmountEdit"));
    RefiClosingCostsEdit = findChild<QLineEdit*>(QStringLiteral("RefiClosingCostsEdit"));
    RefiLoanPointsEdit = findChild<QLineEdit*>(QStringLiteral("RefiLoanPointsEdit"));
    RefiInterestRateEdit = findChild<QLineEdit*>(QStringLiteral("RefiInterestRateEdit"));
    RefiAmortPeriodEdit = findChild<QLineEdit*>(QStringLiteral("RefiAmortPeriodEdit"));
    RefiLoanDateEdit->setFixedWidth(EditWidth + 40);
    AutoCalcBtn =
        makeDialogButton(PurchaseLoanPnl, QStringLiteral("AutoCalcBtn"), QStringLiteral("Auto Calculate Loan Balance"));
    // purchaseRow is now the first free row: five captioned rows take 0 to 4, so the button goes
    // into row 5, across the two edit columns.
    purchase->addWidget(AutoCalcBtn, purchaseRow, 1, 1, 2);
    purchase->setColumnStretch(3, 1);
    refi->setColumnStretch(3, 1);
    connect(AutoCalcBtn, &QPushButton::clicked, this, &TcfEdMtgSellerFM::AutoCalcBtnClick);
    connect(RefinancedCB, &QCheckBox::toggled, this, [this] { refinancedToggled(); });

    frame.body->addStretch(1);
    OkBtn = makeDialogButton(panel, QStringLiteral("OkBtn"), QStringLiteral("&OK"), QStringLiteral("OK"));
    CancelBtn =
        makeDialogButton(panel, QStringLiteral("CancelBtn"), QStringLiteral("&Cancel"), QStringLiteral("Cancel"));
    HelpBtn = makeDialogButton(panel, QStringLiteral("HelpBtn"), QStringLiteral("&Help"), QStringLiteral("Help"));
    addButtonRow(frame.body, {OkBtn, CancelBtn, HelpBtn});
    OkBtn->setDefault(true);
    connect(OkBtn, &QPushButton::clicked, this, &RecordMortgageDialog::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &RecordMortgageDialog::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &RecordMortgageDialog::HelpBtnClick);
    // The button and the check box aren't in the table, so they are put into the tab order by
    // position: the button right after the balance, the check box right before the first refinance
    // box.
    order.insert(order.indexOf(LoanBalanceEdit) + 1, AutoCalcBtn);
    order.insert(order.indexOf(RefiLoanDateEdit), RefinancedCB);
    order << OkBtn << CancelBtn << HelpBtn;
    setTabChain(order);
    fmSizeDialog(this, QSize(DesignWidth, DesignHeight));
}

// Runs while this class's members still exist. The child widgets are destroyed later, by the
// QWidget base, and a signal from one of them must not reach a handler that uses those members.
TcfEdMtgSellerFM::~TcfEdMtgSellerFM() { dropChildConnections(this); }

// ---------------------------------------------------------------------------
// Display

void TcfEdMtgSellerFM::firstDisplay() {
    // The boxes are filled before the focus moves to the percentage, so the entry values taken
    // below are the loaded ones.
    OkBtn->setFocus();
    LoadSellerMtgEdits();
    // eventFilter ignores focus that comes with window activation, so the entry values are set by
    // hand here. Otherwise the first exit could compare with 0 and restore an empty text.
    DownPmtPctEdit->setFocus();
    // The focus is there before the window is active: this is its entry.
    FOrigEditValue = edGetDblFromSender(DownPmtPctEdit);
    FOrigEditText = DownPmtPctEdit->text();
    m_enteredMarked = dataChanged();
}

// Needed after each change to FMtg and before a FromDR getter is called, because those read the
// record copy and would still give the old figures.
void TcfEdMtgSellerFM::fmtgIntoRecord() { FDR.cfMtgArr[FMtgNum] = FMtg; }

// The purchase loan as it began: the owner's price less the down payment
// the dialog shows.
void TcfEdMtgSellerFM::showOriginalLoanAmount() {
    // With a price of 200,000 and a down payment of 40,000 this shows 160,000. The down payment
    // comes from FDR, not from the box, so FMtg has to be copied there first.
    OriginalLoanAmountLbl->setText(stcfDTMNb(FDR.cfSellerPrice - GetMtgDownPmtDollarFromDR(FMtgNum, FDR)));
}

// Callers that have changed FMtg copy it into FDR before calling this. Text typed into a box of
// the form in force but not yet stored is replaced, except for a refinance date that can't be
// read.
void TcfEdMtgSellerFM::LoadSellerMtgEdits() {
    // The old value is kept and put back at the end, so a refresh inside another loading step
    // doesn't switch the guard off early.
    const bool wasLoading = m_loading;
    m_loading = true;
    const int n = FMtgNum;
    // This changes the record copy, not just the display, and comes before the figures below are
    // worked out.
    FDR.cf100PctDown = false;
    // Lives to the end of the method, so the amounts formatted below come under the record's
    // rounding setting.
    RoundDollarsScope rounding(FDR.cfRoundDollars);
    // setText also clears the edit's modified flag, so a box filled here counts as untouched when
    // it is left. The cursor goes to the start so that a long text shows from its beginning.
    const auto put = [](QLineEdit* e, const QString& text) {
        e->setText(text);
        e->setCursorPosition(0);
    };
    lblLoanType->setText(QStringLiteral("Loan Type: %1").arg(GetMtgTypeStr(FMtg.MtgType)));
    // This can fire toggled; m_loading keeps refinancedToggled from taking in boxes that are only
    // half filled.
    RefinancedCB->setChecked(FMtg.MtgSellerRefinanced);
    FinSellerPurchasePriceLbl->setText(stcfDTMNb(FDR.cfSellerPrice));
    FinSellerPurchaseDateLbl->setText(tdDateToStrLong(FDR.cfSellerPurchaseDate));
    FinSellerCurrentValueLbl->setText(stcfDTMNb(FDR.cfSellerCurrentValue));
    showOriginalLoanAmount();
    // The balance and the down payment are filled in either form, since both forms take them in.
    put(LoanBalanceEdit, stcfDTMNb(FMtg.MtgSellerLoanBalance));
    put(DownPmtDollarEdit, stcfDTMNb(GetMtgDownPmtDollarFromDR(n, FDR)));
    put(DownPmtPctEdit, stDTPct2Nb(GetMtgDownPmtPctFromDR(n, FDR)));
    PurchaseLoanPnl->setVisible(!FMtg.MtgSellerRefinanced);
    RefiLoanPnl->setVisible(FMtg.MtgSellerRefinanced);
    // Only the form in force is filled; the hidden panel's boxes keep the text they had.
    if (!FMtg.MtgSellerRefinanced) {
        put(ClosingCostsEdit, stcfDTMNb(GetMtgClosingCostsDollar(FMtg, FDR)));
        put(ClosingCostsPctEdit, stDTPct2Nb(GetMtgClosingCostsPctFromDR(n, FDR)));
        put(LoanPointsEdit, stcfDTMNb(GetMtgPointsDollar(n, FMtg, FDR)));
        put(LoanPointsPctEdit, stDTPct2Nb(GetMtgPointsPctFromDR(n, FDR)));
        // The box shows the rate that holds in month 1.
        put(InterestRateEdit, stDTPct3Nb(GetMtgInterestPctAtMonth(n, FDR, 1)));
        put(AmortPeriodEdit, stDblToStrCommas1(FMtg.MtgAmortPeriod));
        fmtgIntoRecord();
    } else {
        // A date the user typed that forms no date stays shown, so OK refuses it.
        double typed = 0;
        if (dateTextValid(RefiLoanDateEdit->text(), typed))
            put(RefiLoanDateEdit, tdDateToStrLong(FMtg.MtgSellerRefiLoanDate));
        put(RefiLoanAmountEdit, stcfDTMNb(FMtg.MtgSellerRefiLoanAmount));
        put(RefiClosingCostsEdit, stcfDTMNb(GetMtgClosingCostsDollarFromDR(n, FDR)));
        put(RefiLoanPointsEdit, stcfDTMNb(GetMtgPointsDollarFromDR(n, FDR)));
        put(RefiInterestRateEdit, stDTPct3Nb(GetMtgInterestPctAtMonth(n, FDR, 1)));
        put(RefiAmortPeriodEdit, stDblToStrCommas1(FMtg.MtgAmortPeriod));
    }
    m_loading = wasLoading;
}

// ---------------------------------------------------------------------------
// Taking the edits in

SellerMtgEdits TcfEdMtgSellerFM::currentEdits() const {
    // Reads the boxes of both forms, hidden ones included, and passes on the check box so the
    // receiver can tell which form applies. The percentages for closing costs and points are not
    // read: their own exits have already turned them into dollars in the partner box.
    SellerMtgEdits e;
    e.refinanced = RefinancedCB->isChecked();
    e.loanBalance = edGetDblFromSender(LoanBalanceEdit);
    e.downPmtPct = edGetDblFromSender(DownPmtPctEdit);
    e.downPmtDollar = edGetDblFromSender(DownPmtDollarEdit);
    e.closingCosts = edGetDblFromSender(ClosingCostsEdit);
    e.loanPoints = edGetDblFromSender(LoanPointsEdit);
    e.interestRate = edGetDblFromSender(InterestRateEdit);
    e.amortPeriod = edGetDblFromSender(AmortPeriodEdit);
    // One call fills both fields; refiLoanDate means something only when the flag is true.
    e.refiLoanDateValid = dateTextValid(RefiLoanDateEdit->text(), e.refiLoanDate);
    e.refiLoanAmount = edGetDblFromSender(RefiLoanAmountEdit);
    e.refiClosingCosts = edGetDblFromSender(RefiClosingCostsEdit);
    e.refiLoanPoints = edGetDblFromSender(RefiLoanPointsEdit);
    e.refiInterestRate = edGetDblFromSender(RefiInterestRateEdit);
    e.refiAmortPeriod = edGetDblFromSender(RefiAmortPeriodEdit);
    return e;
}

// The leading :: picks the free function. Without it the name would find this method, which takes
// no arguments, and the call wouldn't compile.
void TcfEdMtgSellerFM::MoveSellerEditsToMtg() {
    ::MoveSellerEditsToMtg(currentEdits(), FMtg, FDR, tdGetToday());
    fmtgIntoRecord();
    LoadSellerMtgEdits();
}

void TcfEdMtgSellerFM::moveEditsToMtg() { MoveSellerEditsToMtg(); }

// The check of the entries as a whole comes first, and the ranges are looked at only when it
// passes, so the user gets one message at a time. Each path that returns false has already shown
// its message.
bool TcfEdMtgSellerFM::editsAcceptable() {
    const QString problem = SellerMtgEditsProblem(currentEdits());
    if (problem.isEmpty())
        return rangesAcceptable();
    viInfoNoBeep(problem);
    return false;
}

bool TcfEdMtgSellerFM::rangesAcceptable() {
    const bool refinanced = RefinancedCB->isChecked();
    // Stops at the first box out of range, in tab order.
    for (const SellerEditRow& r : kRows) {
        // The down payment and the balance are taken in with either form.
        const QString name = QString::fromLatin1(r.edit);
        // With the refinance ticked, ClosingCostsEdit is skipped but LoanBalanceEdit is still
        // checked, although its panel is hidden.
        const bool shared = r.exit == Exit::DownPmtPct || r.exit == Exit::DownPmtDollar ||
                            name == QLatin1String("LoanBalanceEdit");
        if (!shared && r.refinance != refinanced)
            continue;
        const QLineEdit* e = findChild<QLineEdit*>(name);
        if (!e)
            continue;
        const QString problem =
            SellerEditRangeProblem(name, edGetDblFromSender(e), e->text(), FDR.cfSellerPrice);
        if (!problem.isEmpty()) {
            viInfo(problem);
            return false;
        }
    }
    return true;
}

void TcfEdMtgSellerFM::refinancedToggled() {
    // The first test stops the toggle fired by a refresh, the second one fired before the dialog
    // is set up.
    if (m_loading || !initialized())
        return;
    markChanged();
    // The boxes are taken in under the newly chosen form, and the refresh at the end swaps the
    // panels.
    MoveSellerEditsToMtg();
}

// ---------------------------------------------------------------------------
// Exits

bool TcfEdMtgSellerFM::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // EditEnter: the number on entry; coming back from another window is no entry.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Popups are left out as well: closing a context menu in the middle of typing must not
        // turn the half-typed text into the value to restore.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            if (auto* e = qobject_cast<QLineEdit*>(watched)) {
                if (e->property("unchangedTest").toBool())
                    FOrigEditValue = edGetDblFromSender(e);
                // Recorded for each edit, with or without the unchanged test, because a refused
                // entry in any of them is undone with this text.
                FOrigEditText = e->text();
                m_enteredMarked = dataChanged();
            }
    }
    // Passed on, so the edit still gets its focus event.
    return RecordMortgageDialog::eventFilter(watched, event);
}

// The order of the steps is the rule here: untouched boxes drop out, the text is formatted and
// read, the range is checked, an unchanged value drops out, and only then is something stored. A
// return before the switch leaves FMtg and FDR as they were.
void TcfEdMtgSellerFM::editExit(QLineEdit* edit, Exit exit, bool unchangedTest) {
    if (m_loading)
        return;
    // The row is looked up again because the exit format isn't among the arguments.
    const SellerEditRow* row = nullptr;
    for (const SellerEditRow& r : kRows)
        if (edit->objectName() == QLatin1String(r.edit))
            row = &r;
    if (!row)
        return;
    // A box the user left as the program filled it changes nothing: no
    // format, and no value worked out from it (OK runs the exit of the box
    // that has the focus, and a refused box hands the focus on to the next).
    if (!edit->isModified())
        return;
    RoundDollarsScope rounding(FDR.cfRoundDollars);
    // Taken before the formatting, which may rewrite the box, so the range check gets the text as
    // the user left it.
    const QString typed = edit->text();
    double number = 0;
    // A date is only formatted here and may stay unreadable; OK is what refuses it.
    if (exit == Exit::Date)
        edFormatSender(edit, edDate);
    else if (!edFormatSenderGetDbl(edit, row->exitMode, number)) {
        // A text that is no number is refused (the exit told the user): the
        // box shows the value it had, which stays.
        edit->setText(FOrigEditText);
        return;
    }
    // A number the box can't hold is refused: the box shows the value it had,
    // which stays, and the change mark is as it was when it was entered.
    if (exit != Exit::Date) {
        const QString problem = SellerEditRangeProblem(edit->objectName(), number, typed, FDR.cfSellerPrice);
        if (!problem.isEmpty()) {
            edit->setText(FOrigEditText);
            edit->setCursorPosition(0);
            // Has to follow setText, whose textChanged signal can set the mark again.
            restoreChangeMark(m_enteredMarked);
            noteExitRefused();
            viInfo(problem);
            return;
        }
    }
    if (unchangedTest) {
        // 20 typed over a shown 20.00 counts as unchanged and stores nothing. This keeps an exact
        // dollar amount from being replaced by one worked out from a percentage that was rounded
        // for display.
        const double both[] = {FOrigEditValue, number};
        if (maAllSameToCents(both)) {
            // Unchanged: the box shows its value as it did (the exit's format
            // blanks a zero).
            edit->setText(FOrigEditText);
            return;
        }
    }
    const int n = FMtgNum;
    switch (exit) {
    case Exit::DownPmtPct:
        PutMtgDownPmtPct(FMtg, number);
        fmtgIntoRecord();
        // Only the partner box and the original loan label are rewritten. setText leaves the
        // partner unmodified, so tabbing through it doesn't work the percentage back from the
        // dollars. The dollar case below mirrors this.
        DownPmtDollarEdit->setText(stcfDTMNb(GetMtgDownPmtDollarFromDR(n, FDR)));
        showOriginalLoanAmount();
        break;
    case Exit::DownPmtDollar:
        PutMtgDownPmtDollar(FMtg, number);
        fmtgIntoRecord();
        DownPmtPctEdit->setText(stDTPct2Nb(GetMtgDownPmtPctFromDR(n, FDR)));
        showOriginalLoanAmount();
        break;
    case Exit::ClosingCostsPct:
    case Exit::PointsPct:
    case Exit::ClosingCostsDollar:
    case Exit::PointsDollar:
        // Whichever half of the pair was typed is the one stored; the refresh then works out the
        // other from the record.
        if (exit == Exit::ClosingCostsPct)
            PutMtgClosingCostsPct(FMtg, number);
        else if (exit == Exit::PointsPct)
            PutMtgPointsPct(FMtg, number);
        else if (exit == Exit::ClosingCostsDollar)
            PutMtgClosingCostsDollar(FMtg, number);
        else
            PutMtgPointsDollar(FMtg, number);
        fmtgIntoRecord();
        LoadSellerMtgEdits();
        break;
    case Exit::Dollar:
        // No single setter for these amounts: all the boxes are taken in together, which also
        // stores a rate or term typed earlier and still standing in its box.
        MoveSellerEditsToMtg();
        break;
    case Exit::Pct3:
    case Exit::Years:
    case Exit::Date:
        // Nothing is stored for these. The formatted text stays in its box, where currentEdits
        // reads it when the edits are next taken in.
        break;
    }
}

// ---------------------------------------------------------------------------
// The balance estimate

void TcfEdMtgSellerFM::AutoCalcBtnClick() {
    // Reads the boxes rather than FMtg, so a rate or term that was typed but not yet stored
    // counts.
    const double down = edGetDblFromSender(DownPmtDollarEdit);
    const double rate = edGetDblFromSender(InterestRateEdit);
    const double amort = edGetDblFromSender(AmortPeriodEdit);
    if (maIsZero(down)) {
        viInfo(QStringLiteral("Down Payment is blank"));
        return;
    }
    if (maIsZero(rate)) {
        viInfo(QStringLiteral("Interest Rate is blank"));
        return;
    }
    if (maIsZero(amort)) {
        viInfo(QStringLiteral("Amort. Period is blank"));
        return;
    }
    // Comes back empty when no estimate can be made. Zeros are already ruled out, so the message
    // depends on the term alone: 0.5 years gives the first text, a term of 1 or more the one about
    // the rate.
    const std::optional<double> balance =
        EstimateSellerLoanBalance(FDR.cfSellerPrice, down, rate, amort, FDR.cfSellerPurchaseDate, tdGetToday());
    if (!balance) {
        viInfo(amort < 1 ? QStringLiteral("Amort. Period must be at least 1 year")
                         : QStringLiteral("Interest Rate can't be negative"));
        return;
    }
    // Only the box is filled, with nothing stored yet. The modified flag has to be set after this
    // call, because setText clears it and editExit ignores an unmodified box.
    LoanBalanceEdit->setText(stDTM0Nb(*balance));
    // The estimate stands for a balance typed in: leaving the box takes it.
    LoanBalanceEdit->setModified(true);
    LoanBalanceEdit->setCursorPosition(0);
}

bool ExecuteEdMtgSeller(int mtgNum, TcfDataRec& dr) {
    // The number is used directly as an index into cfMtgArr, so another value is turned away
    // before the dialog exists, with the caller's record untouched.
    if (mtgNum != 1 && mtgNum != 2) {
        viErrorMsg(QStringLiteral("ExecuteEdMtgSeller, MtgNum = %1").arg(mtgNum));
        return false;
    }
    viBusyOn();
    TcfEdMtgSellerFM fm;
    // More than the mortgage goes back: cf100PctDown, cleared in the copy by the display refresh,
    // is part of what the caller receives.
    return fm.execute(mtgNum, dr, RecordMtgWriteBack::WholeRecord);
}
