/*
 * Runs a modal dialog that edits a list of described amounts and one separate reserve amount, with
 * running totals of both. ExecuteEdCosts builds the dialog over copies, the first showEvent fills
 * the controls, and from then on what the user types lives in the grid and the reserve box.
 * MoveToData is the step that gathers the grid back into FRecArr and FTotal, and it has to run
 * before accept() because the caller reads those members afterwards. FInitialized keeps the
 * reserve box's handlers quiet until the first fill is done, and FReserveTyped decides whether the
 * box's text may replace the stored reserve.
 */
#include "entry/lists/other_costs_dialog.h"

#include "common/forms/message_questions.h"
#include "common/message_helpers.h"
#include "common/text/money_texts.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/edit_binding.h"
#include "common/ui/edit_get_put.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"
#include "common/ui/grid_helpers.h"
#include "common/ui/grid_obj.h"
#include "entry/box_ranges.h"
#include "entry/lists/desc_amount_editor.h"
#include "model/rep_reserves_data.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Grid columns by position: the row-number column is defined first and takes index 0, so these two
// must follow the order of the AddEditColDef calls in the constructor.
constexpr int kDescCol = 1;
constexpr int kAmountCol = 2;

const char* const kMemo1 =
    "Other Initial Investment Costs/Credits\n\n"
    "These are other costs and/or credits that affect the initial investment, but are excluded from your basis at "
    "acquisition. \n\n"
    "Other costs increase your initial investment and must be entered as positive numbers. Credits on the other "
    "hand, decrease your initial investment and must be entered as negative numbers (type a minus sign in front of "
    "the number).\n\n"
    "Feel free to leave this data blank. Normal closing costs should be entered as capitalized closing costs on the "
    "Financing tab. \n\n"
    "Note: Consult your accountant or tax professional on all basis related tax matters.";

const char* const kMemo2 =
    "Buyer Funding\n\n"
    "Up-front Replacement Reserves Funded by the Buyer are added to the replacement reserve balance and can be "
    "immediately used to fund capital additions.\n\n"
    "These funds are handled differently than Annually Funded Replacement Reserves, which are deducted from Annual "
    "Cash Flow. Because they are an up-front expense, these reserves are included as part of the buyers Initial "
    "Investment on the Financing Tab where they are displayed as Other Costs.\n\n"
    "These replacement reserves will be added to the basis in the property only as they are used to fund "
    "capitalized improvements.";

// The parent owns the memo. The text is read as UTF-8, so the literals above may hold characters
// outside ASCII.
QPlainTextEdit* makeMemo(QWidget* parent, const QString& name, const char* text) {
    auto* m = new QPlainTextEdit(QString::fromUtf8(text), parent);
    m->setObjectName(name);
    m->setReadOnly(true);
    m->setFont(fmArialFont(12));
    return m;
}

// Plain text format stops QLabel from guessing that a text is markup, and the minimum width keeps
// the column of totals steady while short and long amounts alternate.
QLabel* makeTotal(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    return l;
}

}  // namespace

// Stores the copies and builds the widgets, but puts no amounts into them; that waits for the
// first showEvent. A caller that needs filled controls therefore has to show the dialog first.
TEdCostsFM::TEdCostsFM(const TdaDescAmountRecArr& recs, double total, double buyerUpFrontDollars, QWidget* parent)
    : QDialog(parent), FRecArr(recs), FTotal(total), FBuyerUpFrontDollars(buyerUpFrontDollars) {
    setObjectName(QStringLiteral("TEdCostsFM"));
    setWindowTitle(QStringLiteral("Other Initial Investment Costs"));
    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("aScaledLayout"), QStringLiteral("bgPanel"));
    QWidget* panel = frame.bgPanel;

    Notebook = new QTabWidget(panel);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    // Created without a parent because addTab hands the page to the notebook, which then owns it;
    // the same goes for the second page.
    auto* sheet1 = new QWidget;
    sheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto* l1 = new QVBoxLayout(sheet1);
    DescAmountGrid = new QTableWidget(sheet1);
    DescAmountGrid->setObjectName(QStringLiteral("DescAmountGrid"));
    DescAmountGrid->setFont(fmArialFont(12));
    // The width is the three column widths given to the column definitions below plus 24, 30 + 175
    // + 88 + 24 = 317, so a changed column width has to be changed here too.
    DescAmountGrid->setFixedSize(30 + 175 + 88 + 24, 22 * 10 + 6);
    l1->addWidget(DescAmountGrid, 0, Qt::AlignHCenter);
    Memo1 = makeMemo(sheet1, QStringLiteral("Memo1"), kMemo1);
    l1->addWidget(Memo1);
    Notebook->addTab(sheet1, QStringLiteral("Other Initial Investment Costs/Credits"));

    auto* sheet2 = new QWidget;
    sheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto* l2 = new QVBoxLayout(sheet2);
    auto* boxRow = new QFormLayout;
    RepResBuyerFundingEdit = new QLineEdit(sheet2);
    RepResBuyerFundingEdit->setObjectName(QStringLiteral("RepResBuyerFundingEdit"));
    RepResBuyerFundingEdit->setAlignment(Qt::AlignRight);
    RepResBuyerFundingEdit->setFont(fmArialFont(12));
    boxRow->addRow(QStringLiteral("Buyer Funded Replacement Reserves"), RepResBuyerFundingEdit);
    l2->addLayout(boxRow);
    Memo2 = makeMemo(sheet2, QStringLiteral("Memo2"), kMemo2);
    l2->addWidget(Memo2);
    Notebook->addTab(sheet2, QStringLiteral("Buyer Funded Replacement Reserves"));
    Notebook->setCurrentIndex(0);
    frame.body->addWidget(Notebook);

    auto* totals = new QFormLayout;
    OtherCostsTotalLbl = makeTotal(panel, QStringLiteral("OtherCostsTotalLbl"));
    BuyerFundingPanel = makeTotal(panel, QStringLiteral("BuyerFundingPanel"));
    GrandTotalPanel = makeTotal(panel, QStringLiteral("GrandTotalPanel"));
    totals->addRow(QStringLiteral("Other Initial Investment Costs/Credits"), OtherCostsTotalLbl);
    totals->addRow(QStringLiteral("+ Buyer Funded Replacement Reserves"), BuyerFundingPanel);
    totals->addRow(QStringLiteral("= Total other Costs and Credits"), GrandTotalPanel);
    frame.body->addLayout(totals);

    OKBtn = makeDialogButton(panel, QStringLiteral("OKBtn"), QStringLiteral("OK"));
    CancelBtn = makeDialogButton(panel, QStringLiteral("CancelBtn"), QStringLiteral("     Cancel"));
    OKBtn->setDefault(true);
    addButtonRow(frame.body, {OKBtn, CancelBtn});

    // The wrapper works on the table made above, so it can't be created earlier. The definitions
    // have to stand between the Before and After calls, and the 3 announced there matches the
    // row-number, description and amount columns.
    FGridObj = std::make_unique<GridObj>(DescAmountGrid);
    GridObj& g = *FGridObj;
    g.InitializeForHeader(grSetLastColWidth, grSetVertScroll, 22, false);
    g.BeforeAddColumnDefsForEdit(3);
    g.AddRowNumColDef(30);
    g.AddEditColDef(QStringLiteral("Description"), 175, TTextAlign::Center, TTextAlign::Leading, edStr, 25);
    g.AddEditColDef(QStringLiteral("Amount"), 88, TTextAlign::Center, TTextAlign::Trailing, edcfDTM2, 12);
    g.AfterAddColumnDefs();

    connect(OKBtn, &QPushButton::clicked, this, &TEdCostsFM::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TEdCostsFM::CancelBtnClick);
    // Any edited cell marks the data as changed and refreshes the totals at once, without waiting
    // for the grid to lose the focus.
    connect(FGridObj.get(), &GridObj::cellEdited, this, [this] {
        FDataChanged = true;
        ShowTotals();
    });
    // Both objects are watched because Qt delivers mouse presses in a scrolling view to its
    // viewport, while the focus events go to the table itself.
    DescAmountGrid->installEventFilter(this);
    DescAmountGrid->viewport()->installEventFilter(this);
    EditModeBinding* b = EditModeBinding::attach(RepResBuyerFundingEdit, edcfDTM2Nb, 14);
    // textEdited is sent for the user's typing and not for setText, so filling or reformatting the
    // box from code never sets FReserveTyped.
    connect(RepResBuyerFundingEdit, &QLineEdit::textEdited, this, [this] {
        if (!FInitialized)
            return;
        FDataChanged = true;
        FReserveTyped = true;
    });
    connect(b, &EditModeBinding::exited, this, &TEdCostsFM::ReserveBoxExit);

    fmInitFormControls(this);
    fmSizeDialog(this, QSize(440, 560));
}

// Defined here, where GridObj is a complete type; the header only forward-declares it, and the
// unique_ptr needs the full type to delete it.
TEdCostsFM::~TEdCostsFM() = default;

// A dialog can get more than one show event, and only the first may load, or a later one would
// overwrite what was typed. FInitialized is set after the fill, and viBusyOff ends the busy state
// begun in ExecuteEdCosts.
void TEdCostsFM::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (FInitialized)
        return;
    FDescArr = daGetDescArr(FRecArr);
    FAmountArr = daGetAmountArr(FRecArr);
    RepResBuyerFundingEdit->setText(stcfDTMNb(FBuyerUpFrontDollars));
    LoadGrid();
    FInitialized = true;
    OKBtn->setFocus();
    viBusyOff();
}

// A mouse press inside the grid counts as a change even if no cell is altered, so CancelBtnClick
// passes true to fmAskSaveChanges after a mere click. Events are passed on to QDialog and not
// consumed, so the grid still handles them.
bool TEdCostsFM::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DescAmountGrid->viewport() && event->type() == QEvent::MouseButtonPress) {
        FDataChanged = true;
        ShowTotals();
    } else if (watched == DescAmountGrid && event->type() == QEvent::FocusOut) {
        ShowTotals();
    }
    return QDialog::eventFilter(watched, event);
}

void TEdCostsFM::LoadGrid() {
    FillDescAmountGrid(*FGridObj, FDescArr, FAmountArr, 1);
    ShowTotals();
}

// Reads the number from the box's text, so it is only as exact as what the box shows. Callers that
// store it check FReserveTyped first.
double TEdCostsFM::reserveShown() const { return edGetDblFromSender(RepResBuyerFundingEdit); }

// Adds up what the controls show, not FRecArr, so edits not yet moved to the data are counted.
// With 1,500 and -200 in the list and 5,000 in the box, the labels show 1,300, 5,000 and 6,300.
void TEdCostsFM::ShowTotals() {
    const double list = SumDescAmountGrid(*FGridObj);
    const double reserve = reserveShown();
    OtherCostsTotalLbl->setText(stcfDTMNb(list));
    BuyerFundingPanel->setText(stcfDTMNb(reserve));
    GrandTotalPanel->setText(stcfDTMNb(list + reserve));
}

// Runs when the reserve box is left. The refusal comes before formatting and storing, so a refused
// number never reaches FBuyerUpFrontDollars and the box can be put back from it.
void TEdCostsFM::ReserveBoxExit() {
    if (!FInitialized)
        return;
    // An amount: a number outside is refused, the box shows the funding held.
    const QString refused =
        BoxKindRefusal(TBoxKind::Money, RepResBuyerFundingEdit->text(), [](double bound) { return stcfDTMNb(bound); });
    if (!refused.isEmpty()) {
        RepResBuyerFundingEdit->setText(stcfDTMNb(FBuyerUpFrontDollars));
        viInfo(refused);
        return;
    }
    edFormatSender(RepResBuyerFundingEdit, edcfDTM2);
    // Without typing, the stored reserve keeps any digits the box doesn't show. After typing, the
    // box is written again from the stored number so that both agree.
    if (FReserveTyped) {
        FBuyerUpFrontDollars = reserveShown();
        RepResBuyerFundingEdit->setText(stcfDTMNb(FBuyerUpFrontDollars));
    }
    ShowTotals();
}

// Open edits are finished first, in the focused box and in the grid, because the loop reads cells
// and would miss text still in an editor.
void TEdCostsFM::MoveToData() {
    commitFocusedEdit(this);
    GridObj& g = *FGridObj;
    g.CheckStopEditing();
    if (FReserveTyped)
        FBuyerUpFrontDollars = reserveShown();
    // The arrays are used from index 1, and the smaller of the two counts keeps the loop inside
    // them if the grid has more rows. Records beyond the last grid row stay as a new
    // TdaDescAmountRecArr makes them.
    const int rows = std::min(g.GetDataRowCount(), DescAmountRowCount);
    TdaDescAmountRecArr recs;
    for (int i = 1; i <= rows; ++i) {
        // A cell not typed keeps its stored value exactly.
        recs[i].daDesc = g.CellChanged(kDescCol, i) ? g.GetStr(kDescCol, i) : FDescArr[i];
        recs[i].daAmount = g.CellChanged(kAmountCol, i) ? g.GetDbl(kAmountCol, i) : FAmountArr[i];
    }
    // The total is always summed anew from the returned records, so the total given to the
    // constructor doesn't survive this call.
    FRecArr = recs;
    FTotal = daSumRecArr(FRecArr);
}

// Pressing Enter can trigger the default button while an edit still has the focus. Moving the
// focus here makes that box run its exit handling before the data is gathered.
void TEdCostsFM::OKBtnClick() {
    OKBtn->setFocus();
    MoveToData();
    accept();
}

// The grid's open edit is ended before FDataChanged is read for the question. Answer 1 saves just
// as OK does; any other answer closes the dialog and leaves the caller's data alone.
void TEdCostsFM::CancelBtnClick() {
    CancelBtn->setFocus();
    FGridObj->CheckStopEditing();
    if (fmAskSaveChanges(FDataChanged) == 1) {
        MoveToData();
        accept();
    } else {
        reject();
    }
}

bool ExecuteEdCosts(TdaDescAmountRecArr& recs, double& total, TRepReserves& repRes) {
    viBusyOn();
    // Without an RRD the box starts at 0 and the write-back below is skipped, so a null pointer is
    // never followed.
    const double reserve = repRes.RRD ? repRes.RRD->BuyerUpFrontDollars : 0;
    TEdCostsFM fm(recs, total, reserve, QApplication::activeWindow());
    if (fm.exec() != QDialog::Accepted)
        return false;
    recs = fm.recArr();
    total = fm.total();
    if (repRes.RRD)
        repRes.RRD->BuyerUpFrontDollars = fm.buyerUpFrontDollars();
    return true;
}
