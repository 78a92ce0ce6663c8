/*
 * Lets the user edit a list of descriptions and amounts in a modal dialog and hands the result
 * back to the caller's arrays. ExecuteEdDescAmount passes the lists in through SetList, which must
 * come before exec because the first show fills the grid from those copies. Typed text stays in
 * the grid until OK, or a save on Cancel, reads it back into the copies. The functions at the end
 * choose a property's arrays, or split records into arrays, and take this same path.
 */
#include "entry/lists/desc_amount_editor.h"

#include "common/forms/message_questions.h"
#include "common/math/numeric.h"
#include "common/message_helpers.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"
#include "common/ui/grid_helpers.h"
#include "common/ui/grid_obj.h"
#include "entry/page_movers.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// These follow the order in which DefineColumns adds the columns, the row number being column 0.
constexpr int kDescCol = 1;
constexpr int kAmountCol = 2;

// Yearly and one-time lists both give false, so their amounts are shown and stored unscaled.
bool isMonthly(TcfUseMonthYear m) { return m == TcfUseMonthYear::cfUseMonth; }

}  // namespace

TcfDescReadOnly DescReadOnlyOf(bool descReadOnly) { return descReadOnly ? cfDescReadOnly : cfDescNotReadOnly; }

TcfEdDescAmountFm::TcfEdDescAmountFm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TcfEdDescAmountFm"));
    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("aScaledLayout"), QStringLiteral("bgPanel"));
    QWidget* panel = frame.bgPanel;

    MsgLbl = new QLabel(panel);
    MsgLbl->setObjectName(QStringLiteral("MsgLbl"));
    MsgLbl->setTextFormat(Qt::PlainText);
    MsgLbl->setFont(fmArialFont(15));
    MsgLbl->setAlignment(Qt::AlignCenter);
    frame.body->addWidget(MsgLbl);

    DescAmountGrid = new QTableWidget(panel);
    DescAmountGrid->setObjectName(QStringLiteral("DescAmountGrid"));
    DescAmountGrid->setFont(fmArialFont(12));
    // The width is the three column widths of DefineColumns, 30 + 175 + 88, plus 24, so 317; a
    // column width changed there has to change here too.
    DescAmountGrid->setFixedSize(30 + 175 + 88 + 24, 22 * 12 + 6);
    frame.body->addWidget(DescAmountGrid, 0, Qt::AlignHCenter);
    FGridObj = std::make_unique<GridObj>(DescAmountGrid);

    TotalAmountLbl = new QLabel(panel);
    TotalAmountLbl->setObjectName(QStringLiteral("TotalAmountLbl"));
    TotalAmountLbl->setTextFormat(Qt::PlainText);
    TotalAmountLbl->setAlignment(Qt::AlignCenter);
    frame.body->addWidget(TotalAmountLbl);

    UpBtn = makeDialogButton(panel, QStringLiteral("UpBtn"), QStringLiteral("Up"));
    DownBtn = makeDialogButton(panel, QStringLiteral("DownBtn"), QStringLiteral("Down"));
    ClearBtn = makeDialogButton(panel, QStringLiteral("ClearBtn"), QStringLiteral("Clear"));
    OKBtn = makeDialogButton(panel, QStringLiteral("OKBtn"), QStringLiteral("OK"));
    CancelBtn = makeDialogButton(panel, QStringLiteral("CancelBtn"), QStringLiteral("     Cancel"));
    OKBtn->setDefault(true);
    addButtonRow(frame.body, {UpBtn, DownBtn, ClearBtn, OKBtn, CancelBtn});
    UpBtn->hide();
    DownBtn->hide();
    TotalAmountLbl->setFont(OKBtn->font());

    connect(OKBtn, &QPushButton::clicked, this, &TcfEdDescAmountFm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TcfEdDescAmountFm::CancelBtnClick);
    connect(ClearBtn, &QPushButton::clicked, this, &TcfEdDescAmountFm::ClearDescAmountFields);
    // Every committed cell is a change, whether typed or pasted, by mouse or keyboard.
    connect(FGridObj.get(), &GridObj::cellEdited, this, [this] {
        FDataChanged = true;
        ShowDescAmountTotal();
    });
    // Mouse presses arrive at the viewport and focus changes at the table itself, so eventFilter
    // has to watch both.
    DescAmountGrid->installEventFilter(this);
    DescAmountGrid->viewport()->installEventFilter(this);

    fmInitFormControls(this);
    fmSizeDialog(this, QSize(380, 460));
}

TcfEdDescAmountFm::~TcfEdDescAmountFm() = default;

void TcfEdDescAmountFm::SetList(const QString& title, TcfUseMonthYear useMonthYear, TcfDescReadOnly descReadOnly,
                                const TdaDescArr& descs, const TdaAmountArr& amounts) {
    FMsg = title;
    FUseMonthYear = useMonthYear;
    FDescReadOnly = descReadOnly;
    FDescArr = descs;
    FAmountArr = amounts;
    DefineColumns();
}

void TcfEdDescAmountFm::DefineColumns() {
    GridObj& g = *FGridObj;
    g.InitializeForHeader(grSetLastColWidth, grSetVertScroll, 22, false);
    g.BeforeAddColumnDefsForEdit(3);
    g.AddRowNumColDef(30);
    // Read-only applies to the descriptions alone; amounts can be typed in both cases.
    if (FDescReadOnly == cfDescNotReadOnly)
        g.AddEditColDef(QStringLiteral("Description"), 175, TTextAlign::Center, TTextAlign::Leading, edStr, 25);
    else
        g.AddFixedColDef(QStringLiteral("Description"), 175, TTextAlign::Center, TTextAlign::Leading, edStr);
    g.AddEditColDef(QStringLiteral("Amount"), 88, TTextAlign::Center, TTextAlign::Trailing, edcfDTM2, 12);
    g.AfterAddColumnDefs();
    // An amount is money: 0 to $1,000,000,000,000.
    g.SetCellRefusal(
        [](int, int, const QString& text, TEdMode mode) { return BoxRangeMessage(QString(), text, mode); });
}

void TcfEdDescAmountFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A later show must not refill the grid, which would discard typing not yet moved to the
    // arrays.
    if (FFormShown)
        return;
    MsgLbl->setText(QStringLiteral("%1 %2 ").arg(MonthYearToStr(FUseMonthYear), FMsg));
    // The caption is the part before the "^" (the rest names the form).
    setWindowTitle(fmCaptionBeforeCaret(FMsg + QStringLiteral("   ^cfEdDescAmount")));
    LoadDescAmountGrid();
    FDataChanged = false;
    FFormShown = true;
    OKBtn->setFocus();
    // Ends the busy state that ExecuteEdDescAmount began before building the dialog.
    viBusyOff();
}

// A mouse press in the cells marks the data as changed even when nothing is typed, so Cancel then
// passes true to its save question. The event still goes on to the grid.
bool TcfEdDescAmountFm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DescAmountGrid->viewport() && event->type() == QEvent::MouseButtonPress) {
        FDataChanged = true;
        ShowDescAmountTotal();
    } else if (watched == DescAmountGrid && event->type() == QEvent::FocusOut) {
        ShowDescAmountTotal();
    }
    return QDialog::eventFilter(watched, event);
}

void FillDescAmountGrid(GridObj& g, const TdaDescArr& descs, const TdaAmountArr& amounts, double amountDivisor) {
    g.BeforeAddRowsToGrid();
    for (int i = 1; i <= DescAmountRowCount; ++i) {
        g.BeforeAddRowToGrid();
        g.AddRowNum();
        g.AddStrToGridColDataSL(kDescCol, descs[i]);
        g.AddDblToGridColDataSL(kAmountCol, amountDivisor == 1 ? amounts[i] : amounts[i] / amountDivisor);
        g.AfterAddRowToGrid();
    }
    g.AfterAddRowsToGridDeleteTrailingBlanks();
}

// Adds the amounts as the grid shows them, so a monthly total can differ from the stored sum over
// 12: three stored amounts of 100, shown as 8.33, total 24.99 and not 25.
double SumDescAmountGrid(const GridObj& g) {
    double sum = 0;
    const int rows = g.GetDataRowCount();
    for (int r = 1; r <= rows; ++r)
        sum += g.GetDbl(kAmountCol, r);
    return sum;
}

void TcfEdDescAmountFm::LoadDescAmountGrid() {
    FillDescAmountGrid(*FGridObj, FDescArr, FAmountArr, isMonthly(FUseMonthYear) ? 12 : 1);
    ShowDescAmountTotal();
}

void TcfEdDescAmountFm::ShowDescAmountTotal() {
    TotalAmountLbl->setText(QStringLiteral("Total: %1").arg(stcfDTMNb(SumDescAmountGrid(*FGridObj))));
}

// Starts from empty arrays, so rows the grid no longer has end up blank, and fills the rest from
// typed cells or the previous values. In a monthly list a stored 1000 shows as 83.33; untouched it
// stays 1000, where reading it back would give 999.96, while a typed 90 is stored as 1080.
void TcfEdDescAmountFm::MoveDescAmountGridToArrays() {
    GridObj& g = *FGridObj;
    g.CheckStopEditing();
    const TdaDescArr oldDescs = FDescArr;
    const TdaAmountArr oldAmounts = FAmountArr;
    FDescArr = TdaDescArr{};
    FAmountArr = TdaAmountArr{};
    // Dropped trailing blanks can leave fewer rows than the arrays hold; the upper limit keeps the
    // index inside the list.
    const int rows = std::min(g.GetDataRowCount(), DescAmountRowCount);
    for (int i = 1; i <= rows; ++i) {
        // A cell not typed since the last fill keeps its stored value exactly:
        // reading the shown text back would round a monthly amount.
        FDescArr[i] = g.CellChanged(kDescCol, i) ? g.GetStr(kDescCol, i) : oldDescs[i];
        if (g.CellChanged(kAmountCol, i)) {
            const double shown = g.GetDbl(kAmountCol, i);
            FAmountArr[i] = isMonthly(FUseMonthYear) ? shown * 12 : shown;
        } else {
            FAmountArr[i] = oldAmounts[i];
        }
    }
}

void TcfEdDescAmountFm::OKBtnClick() {
    OKBtn->setFocus();
    MoveDescAmountGridToArrays();
    accept();
}

void TcfEdDescAmountFm::CancelBtnClick() {
    CancelBtn->setFocus();
    // A cell still being edited ends first, so that its typing counts as a change.
    FGridObj->CheckStopEditing();
    // Answer 1 takes the same path as OK; with any other the grid is not read back and the caller
    // keeps its lists.
    if (fmAskSaveChanges(FDataChanged) == 1) {
        MoveDescAmountGridToArrays();
        accept();
    } else {
        reject();
    }
}

void TcfEdDescAmountFm::ClearDescAmountFields() {
    FGridObj->CheckStopEditingAndCancelEdit();
    if (!viYesNoNoBeep(QStringLiteral("Clear all fields")))
        return;
    // The arrays are emptied before the refill because MoveDescAmountGridToArrays falls back on
    // them for untyped cells; clearing the grid alone would bring the old values back on OK.
    FDescArr = TdaDescArr{};
    FAmountArr = TdaAmountArr{};
    LoadDescAmountGrid();
}

bool ExecuteEdDescAmount(const QString& title, TcfUseMonthYear useMonthYear, TcfDescReadOnly descReadOnly,
                         TdaDescArr& descs, TdaAmountArr& amounts, double& total) {
    viBusyOn();
    TcfEdDescAmountFm fm(QApplication::activeWindow());
    fm.SetList(title, useMonthYear, descReadOnly, descs, amounts);
    if (fm.exec() != QDialog::Accepted)
        return false;
    descs = fm.descArr();
    amounts = fm.amountArr();
    // Summed from the stored amounts, so a monthly list gives an annual total: a single typed 90
    // returns 1080, although the dialog showed 90.
    total = daSumAmountArr(amounts);
    return true;
}

namespace {

bool editYearList(const QString& title, TcfUseMonthYear useMonthYear, bool descReadOnly, TdaDescArr& descs,
                  TdaAmountArr& amounts) {
    double total = 0;
    return ExecuteEdDescAmount(title, useMonthYear, DescReadOnlyOf(descReadOnly), descs, amounts, total);
}

}  // namespace

// The descriptions are one set for the property while the amounts belong to one year, so renaming
// row 3 while editing year 2 renames it for the other years as well. The year indexes ERA directly
// and must be in range.
bool ExecuteEdUtilities(TcfUseMonthYear useMonthYear, TProperty& prop, int year, bool descReadOnly) {
    // A named object, so that it lasts until the dialog has closed; an unnamed temporary would end
    // on this line.
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    return editYearList(QStringLiteral("Utilities"), useMonthYear, descReadOnly, prop.ER.cfUtilitiesDescArr,
                        prop.ERA[year].cfUtilitiesAmountArr);
}

bool ExecuteEdServices(TcfUseMonthYear useMonthYear, TProperty& prop, int year, bool descReadOnly) {
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    return editYearList(QStringLiteral("Services"), useMonthYear, descReadOnly, prop.ER.cfServicesDescArr,
                        prop.ERA[year].cfServicesAmountArr);
}

bool ExecuteEdOtherExpenses(TcfUseMonthYear useMonthYear, TProperty& prop, int year, bool descReadOnly) {
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    return editYearList(QStringLiteral("Other Expenses"), useMonthYear, descReadOnly, prop.ER.cfOtherExpensesDescArr,
                        prop.ERA[year].cfOtherExpensesAmountArr);
}

// Here OIRA[year] is itself the amount array, unlike the expense lists, whose amounts are a field
// of ERA[year].
bool ExecuteEdOtherIncome(TcfUseMonthYear useMonthYear, TProperty& prop, int year, bool descReadOnly) {
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    return editYearList(QStringLiteral("Other Income"), useMonthYear, descReadOnly, prop.IR.cfOtherIncomeDescArr,
                        prop.OIRA[year]);
}

// Splits the records into two arrays tied by row index and joins them again after OK. With
// cfUseOnce nothing is scaled by 12, so typed amounts and the total are stored as entered. A null
// edit skips the text update alone.
bool ExecuteEdDescAmountRecArr(QLineEdit* edit, const QString& title, TdaDescAmountRecArr& recs, double& total) {
    TdaDescArr descs = daGetDescArr(recs);
    TdaAmountArr amounts = daGetAmountArr(recs);
    double sum = 0;
    if (!ExecuteEdDescAmount(title, TcfUseMonthYear::cfUseOnce, cfDescNotReadOnly, descs, amounts, sum))
        return false;
    recs = daSetRecArr(descs, amounts);
    total = sum;
    if (edit) {
        edit->setText(stDblToStrCommas2BlankZero(total));
        fmEditCaretToEnd(edit);
    }
    return true;
}
