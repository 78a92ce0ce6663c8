/*
 * Edits a fixed list of months, each with a rent and a vacancy percent, and chooses between this
 * dialog and the rent roll editor by property type. FormShow fills the grid from the property; on
 * the way back the rows are read, checked, cleaned and shown again before they are stored. OK,
 * saving after Cancel and the monthly/annual switch take that path, while Check Data stops short
 * of storing. The switch writes to the property while the dialog is open, so ExecuteEdInc1 keeps a
 * copy from entry and puts it back unless the dialog is accepted.
 */
#include "entry/income/single_family_editor.h"

#include "common/forms/message_questions.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/services.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"
#include "common/ui/grid_helpers.h"
#include "common/ui/grid_obj.h"
#include "common/ui/list_helpers.h"
#include "entry/income/rent_roll_editor.h"
#include "entry/page_movers.h"
#include "model/analysis_bundles.h"
#include "model/unit_mix_rows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

constexpr int kHelpTopic = 1337;
// These positions must match the order of the AddEditColDef calls, since rows are loaded and read
// through them.
constexpr int kMonthCol = 0;
constexpr int kRentCol = 1;
constexpr int kVacancyCol = 2;

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int pixelSize) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setFont(fmArialFont(pixelSize));
    return l;
}

}  // namespace

// The bundle must hold a property: FormShow dereferences it without a test. ExecuteEdInc1 checks
// this before building the dialog.
TcfEdInc1Fm::TcfEdInc1Fm(TAllObj& ao, QWidget* parent) : QDialog(parent), FProp(ao.Prop) {
    setObjectName(QStringLiteral("TcfEdInc1Fm"));
    setWindowTitle(QStringLiteral("Single-family Itemized Income"));
    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("aScaledLayout"), QStringLiteral("bgPanel"));
    QWidget* panel = frame.bgPanel;

    Label17 = makeLabel(panel, QStringLiteral("Label17"), QStringLiteral("Single-family Itemized Income"), 15);
    Label17->setAlignment(Qt::AlignCenter);
    frame.body->addWidget(Label17);

    auto* choice = new QHBoxLayout;
    IncEstItmLbl = makeLabel(panel, QStringLiteral("IncEstItmLbl"), QStringLiteral("View"), 13);
    EdInc1MonthlyAnnualCombo = new PopupComboBox(panel);
    EdInc1MonthlyAnnualCombo->setObjectName(QStringLiteral("EdInc1MonthlyAnnualCombo"));
    EdInc1MonthlyAnnualCombo->setFont(fmArialFont(12));
    EdInc1MonthlyAnnualCombo->setMinimumWidth(150);
    choice->addStretch(1);
    choice->addWidget(IncEstItmLbl);
    choice->addWidget(EdInc1MonthlyAnnualCombo);
    choice->addStretch(1);
    frame.body->addLayout(choice);

    Grid = new QTableWidget(panel);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setFont(fmArialFont(12));
    Grid->setFixedSize(270, 24 * 11 + 6);
    frame.body->addWidget(Grid, 0, Qt::AlignHCenter);
    // The table belongs to its Qt parent; this helper is a member, so it is destroyed before the
    // QDialog base deletes the child widgets.
    FGridObj = std::make_unique<GridObj>(Grid);

    CheckDataBtn = makeDialogButton(panel, QStringLiteral("CheckDataBtn"), QStringLiteral("        Check Data"));
    OKBtn = makeDialogButton(panel, QStringLiteral("OKBtn"), QStringLiteral("OK"));
    CancelBtn = makeDialogButton(panel, QStringLiteral("CancelBtn"), QStringLiteral("     Cancel"));
    HelpBtn = makeDialogButton(panel, QStringLiteral("HelpBtn"), QStringLiteral("   Help"));
    OKBtn->setDefault(true);
    addButtonRow(frame.body, {CheckDataBtn, OKBtn, CancelBtn, HelpBtn});

    connect(CheckDataBtn, &QPushButton::clicked, this, [this] { CheckDataBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &TcfEdInc1Fm::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TcfEdInc1Fm::HelpBtnClick);
    connect(EdInc1MonthlyAnnualCombo, &PopupComboBox::popupOpening, this, &TcfEdInc1Fm::EdInc1MonthlyAnnualComboPopup);
    // activated fires only when the user picks an item, so the setCurrentIndex that restores a
    // refused choice doesn't run the handler again.
    connect(EdInc1MonthlyAnnualCombo, &QComboBox::activated, this, [this] { EdInc1MonthlyAnnualComboClosePopup(); });
    connect(FGridObj.get(), &GridObj::cellEdited, this, [this] { FDataChanged = true; });

    fmInitFormControls(this);
    fmSizeDialog(this, QSize(330, 470));
}

TcfEdInc1Fm::~TcfEdInc1Fm() = default;

void TcfEdInc1Fm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can get more than one show event; loading again would replace what was typed with
    // the property's rows.
    if (!FFormShown)
        FormShow();
}

void TcfEdInc1Fm::FormShow() {
    FFormShown = true;
    coLoadFromArr(EdInc1MonthlyAnnualCombo, {QStringLiteral("Annual Numbers"), QStringLiteral("Monthly Numbers")},
                  GetIncMonthYearStrFromProp(*FProp));
    ShowIncMonthYearInCombo(EdInc1MonthlyAnnualCombo, *FProp);
    // The choice that a later pick is compared with, and returned to when the rows are refused.
    FOrigComboText = EdInc1MonthlyAnnualCombo->currentText();
    FGridObj->InitializeForHeader(grSetLastColWidth, grNotSetVertScroll, 24, false);
    DefineResMixGrid1Columns();
    LoadResMixGrid1(LoadResMixGrid1Rows(*FProp));
    // Ends the busy state that ExecuteEdInc1 starts before it builds the dialog.
    viBusyOff();
}

void TcfEdInc1Fm::DefineResMixGrid1Columns() {
    GridObj& g = *FGridObj;
    g.BeforeAddColumnDefsForEdit(3);
    g.AddEditColDef(QStringLiteral("Month #"), 70, TTextAlign::Center, TTextAlign::Center, edInt, 2);
    g.AddEditColDef(QStringLiteral("Rent $"), 90, TTextAlign::Center, TTextAlign::Trailing, edcfDTM2, 10);
    g.AddEditColDef(QStringLiteral("Vacancy %"), 90, TTextAlign::Center, TTextAlign::Trailing, edDTPct1, 10);
    g.AfterAddColumnDefs();
    // A month of the projection, a rent (money) and a vacancy (a share).
    g.SetCellRefusal([](int, int, const QString& text, TEdMode mode) {
        // The edit mode picks the range, not the column index: edInt is the month column and a
        // percent mode the vacancy column. Rent passes no range name.
        const QString cell = mode == edInt      ? QStringLiteral("IncomeMonthCell")
                             : edPctModes(mode) ? QStringLiteral("VacancyPctCell")
                                                : QString();
        return BoxRangeMessage(cell, text, mode);
    });
}

void TcfEdInc1Fm::LoadResMixGrid1(const TSingleFamilyRows& rows) {
    GridObj& g = *FGridObj;
    g.BeforeAddRowsToGrid();
    for (const TSingleFamilyRow& r : rows) {
        g.BeforeAddRowToGrid();
        g.AddIntToGridColDataSL(kMonthCol, r.month);
        g.AddDblToGridColDataSL(kRentCol, r.rent);
        g.AddDblToGridColDataSL(kVacancyCol, r.vacancyPct);
        g.AfterAddRowToGrid();
    }
    // Trailing blank rows stay, because gridRows expects exactly SingleFamilyRowCount data rows.
    g.AfterAddRowsToGridNotDeleteTrailingBlanks();
}

TSingleFamilyRows TcfEdInc1Fm::gridRows() const {
    TSingleFamilyRows rows;
    const GridObj& g = *FGridObj;
    if (g.GetDataRowCount() != SingleFamilyRowCount)
        viErrorMsg(QStringLiteral("CleanUpDateInGrid1, RentRenTTMSGridObj.GetDatGridRowCount <> 10"));
    // A wrong row count is reported but doesn't stop the read. The smaller of the two counts keeps
    // the loop inside both the grid and the array.
    const int count = std::min(g.GetDataRowCount(), SingleFamilyRowCount);
    for (int r = 1; r <= count; ++r) {
        // Data rows start at 1 in the grid and at 0 in the array, so grid row 1 fills rows[0].
        TSingleFamilyRow& row = rows[size_t(r - 1)];
        row.month = g.GetInt(kMonthCol, r);
        row.rent = g.GetDbl(kRentCol, r);
        row.vacancyPct = g.GetDbl(kVacancyCol, r);
    }
    return rows;
}

std::optional<TSingleFamilyRows> TcfEdInc1Fm::CheckedCleanRows() {
    // Ends an open cell edit first, so that its text is among the rows read.
    FGridObj->CheckStopEditing();
    const TSingleFamilyRows rows = gridRows();
    const QString refusal = CheckResMixGrid1Rows(rows);
    // Refused rows stay in the grid as typed, for the user to correct.
    if (!refusal.isEmpty()) {
        viInfo(refusal);
        return std::nullopt;
    }
    const TSingleFamilyRows clean = CleanUpResMixGrid1Rows(rows);
    // The grid shows the cleaned rows at once, so what the user sees is what the caller gets. The
    // property isn't touched here.
    LoadResMixGrid1(clean);
    return clean;
}

bool TcfEdInc1Fm::CheckDataBtnClick() {
    if (!CheckedCleanRows())
        return false;
    // Marks a change even if cleaning altered nothing, as the rows aren't compared.
    FDataChanged = true;
    return true;
}

bool TcfEdInc1Fm::MoveResMixGrid1ToProperty() {
    // On refusal the property keeps its earlier rows, and each caller leaves the dialog open.
    const std::optional<TSingleFamilyRows> clean = CheckedCleanRows();
    if (!clean)
        return false;
    MoveResMixGrid1RowsToProperty(*clean, *FProp);
    return true;
}

bool TcfEdInc1Fm::OKBtnClick() {
    // Takes the focus out of the grid before its rows are read.
    OKBtn->setFocus();
    if (!MoveResMixGrid1ToProperty())
        return false;
    accept();
    return true;
}

void TcfEdInc1Fm::CancelBtnClick() {
    CancelBtn->setFocus();
    // A cell still being edited ends first, so that its typing counts as a change.
    FGridObj->CheckStopEditing();
    // Only the answer 1 saves; any other ends in reject(), after which ExecuteEdInc1 restores the
    // property.
    if (fmAskSaveChanges(FDataChanged) != 1) {
        reject();
        return;
    }
    // If the rows are refused, the dialog stays open instead of losing them.
    if (MoveResMixGrid1ToProperty())
        accept();
}

void TcfEdInc1Fm::HelpBtnClick() { ShowHelpNum(kHelpTopic); }

void TcfEdInc1Fm::EdInc1MonthlyAnnualComboPopup() {
    coSaveSelText(EdInc1MonthlyAnnualCombo);
    // Taken as the list opens, while the old choice is still the current text.
    FOrigComboText = EdInc1MonthlyAnnualCombo->currentText();
}

void TcfEdInc1Fm::EdInc1MonthlyAnnualComboClosePopup() {
    if (coRevertIfBlankItem(EdInc1MonthlyAnnualCombo))
        return;
    const QString text = EdInc1MonthlyAnnualCombo->currentText();
    // Picking the same item again must not convert the rents a second time.
    if (text == FOrigComboText || coOnChangeBlocked)
        return;
    coBlockOnChange();
    // The typed rents are stored under the old mode first: 1,000 typed as monthly has to be in the
    // property as monthly before it is converted. No path returns between the block above and the
    // unblock at the end.
    if (MoveResMixGrid1ToProperty()) {
        ConvertResMixRentsMonthlyAnnual(*FProp);
        // Stored after the conversion, which is given only the property and so needs the old mode
        // there to know its direction.
        PutIncMonthYearInProp(*FProp, GetMonthYearFromCombo(text));
        LoadResMixGrid1(LoadResMixGrid1Rows(*FProp));
        FDataChanged = true;
        FOrigComboText = text;
    } else {
        // The rows were refused: the old choice stays.
        const int at = EdInc1MonthlyAnnualCombo->findText(FOrigComboText, Qt::MatchExactly);
        if (at >= 0)
            EdInc1MonthlyAnnualCombo->setCurrentIndex(at);
    }
    coUnblockOnChange();
}

bool ExecuteEdInc1(TAllObj& ao) {
    if (!ao.Prop)
        return false;
    viBusyOn();
    // A full copy, because the monthly/annual switch changes both rents and mode before the user
    // decides on OK or Cancel.
    const TProperty orig = *ao.Prop;
    bool ok = false;
    {
        // The inner block destroys the dialog before the property is put back.
        TcfEdInc1Fm fm(ao);
        ok = fm.exec() == QDialog::Accepted;
    }
    if (!ok)
        ao.Prop->Assign(orig);
    return ok;
}

bool ExecuteItemizedIncomeEditor(TAllObj& ao, int left, int top, int width, int height) {
    if (!ao.Prop)
        return false;
    // The bounds go only to the rent roll editor; the single-family dialog sets its own size.
    if (ao.Prop->DR.cfPropType == TcfPropType::cfSingleFamily)
        return ExecuteEdInc1(ao);
    return ExecuteEdInc(ao, left, top, width, height);
}
