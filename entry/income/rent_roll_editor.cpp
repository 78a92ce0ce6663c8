/*
 * Edits the rent roll of the bundle's property in a dialog with one tab per month. The month's
 * grids and radio buttons exist once and move to the page of the active tab. Loading copies the
 * property into the widgets and saving copies them back, always for the model's active month, so a
 * save has to come before that month changes. Edits go straight into the caller's property;
 * ExecuteEdInc keeps a snapshot and puts it back unless the dialog was accepted. While widgets are
 * being filled, FShowingEdIncData is raised so that their signals do not start a save.
 */
#include "entry/income/rent_roll_editor.h"

#include "common/files/file_filters.h"
#include "common/forms/message_questions.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/services.h"
#include "common/text/money_texts.h"
#include "common/text/string_list.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/file_dialogs.h"
#include "common/ui/form_helpers.h"
#include "common/ui/grid_helpers.h"
#include "common/ui/grid_obj.h"
#include "common/ui/list_helpers.h"
#include "entry/income/income_services.h"
#include "entry/page_movers.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/rent_roll_csv.h"
#include "model/ui/rent_roll_grids.h"
#include "model/unit_mix_rows.h"
#include "model/unit_mix_slots.h"

#include <QButtonGroup>
#include <QChildEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Residential and commercial columns the itemized vacancy follows.
constexpr int kResUnits = 3;
// These are column positions in the mix grids and must follow the column layout. With a wrong
// number, an edit in that column would no longer refresh the itemized vacancy.
constexpr int kResRent = 7;
constexpr int kResStatus = 8;
constexpr int kComRentSqFt = 3;
constexpr int kComCAMS = 4;
constexpr int kComStatus = 5;

constexpr int kUnitMixHelpTopic = 1237;

// Object names of the tab pages. The capitals differ between entries and lookups by object name
// are case-sensitive. If RentRollMonthTabs grows, names must be added here, or the new entries are
// null.
const char* const kTabNames[RentRollMonthTabs] = {"Tabsheet1", "Tabsheet2", "Tabsheet3", "TabSheet4", "TabSheet5",
                                                  "TabSheet6", "TabSheet7", "TabSheet8", "TabSheet9", "TabSheet10"};

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int pixelSize = 13) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // QLabel guesses the format by default, so a text that looks like HTML would be drawn as rich
    // text.
    l->setTextFormat(Qt::PlainText);
    l->setFont(fmArialFont(pixelSize));
    return l;
}

QTableWidget* makeGrid(QWidget* parent, const QString& name) {
    auto* g = new QTableWidget(parent);
    g->setObjectName(name);
    g->setFont(fmArialFont(12));
    return g;
}

// Asked after the commercial test. For a type that is neither, the mix grid gets no columns and is
// neither loaded nor saved, while the vacancy grid still works.
bool residentialRows(const TProperty& prop) {
    return prop.DR.cfPropType == TcfPropType::cfSingleFamily || prop.DR.cfPropType == TcfPropType::cfMultiFamily;
}

}  // namespace

void PopupComboBox::showPopup() {
    // Sent before the list opens, so that the slot can note the text a later pick is compared
    // with.
    emit popupOpening();
    QComboBox::showPopup();
}

void ShowIncMonthYearInCombo(QComboBox* combo, const TProperty& prop) {
    if (!combo)
        return;
    // The old value is restored instead of false, because a caller may already have blocked
    // changes and still need the block after this returns.
    const bool kept = coOnChangeBlocked;
    coOnChangeBlocked = true;
    const int at = combo->findText(GetIncMonthYearStrFromProp(prop), Qt::MatchExactly);
    // A text that is not in the list leaves the selection as it was.
    if (at >= 0)
        combo->setCurrentIndex(at);
    coOnChangeBlocked = kept;
}

// ---------------------------------------------------------------------------
// Creation

TcfEdIncFm::TcfEdIncFm(TAllObj& ao, QWidget* parent) : QDialog(parent), FAO(&ao), FProp(ao.Prop), m_model(*ao.Prop) {
    // ao.Prop must not be null, since the initializer list has already dereferenced it;
    // ExecuteEdInc checks this first. Only widgets and connections are made here. The grid objects
    // and the data wait for FormShow.
    setObjectName(QStringLiteral("TcfEdIncFm"));
    setWindowTitle(QStringLiteral("Rent Roll"));

    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("aScaledLayout"), QStringLiteral("bgPanel"));
    QWidget* panel = frame.bgPanel;

    MonthTabControl = new QTabWidget(panel);
    MonthTabControl->setObjectName(QStringLiteral("MonthTabControl"));
    MonthTabControl->setFont(fmArialFont(12));
    for (int i = 0; i < RentRollMonthTabs; ++i) {
        auto* page = new QWidget(MonthTabControl);
        page->setObjectName(QLatin1String(kTabNames[i]));
        // Each page needs a layout of its own, because selectShownTab adds the one MonthPanel to
        // the layout of whichever page is active.
        auto* l = new QVBoxLayout(page);
        l->setContentsMargins(4, 4, 4, 4);
        // Captions until the first load: "Month 1" on the first tab and "Month 0" on the others.
        // showMonthTabs then replaces them with the model's captions.
        MonthTabControl->addTab(page, QStringLiteral("Month %1").arg(i == 0 ? 1 : 0));
    }
    frame.body->addWidget(MonthTabControl, 1);

    // The month panel: heading, grids and vacancy, the monthly/annual choice.
    MonthPanel = new QWidget(MonthTabControl->widget(0));
    MonthPanel->setObjectName(QStringLiteral("MonthPanel"));
    auto* pl = new QVBoxLayout(MonthPanel);
    pl->setContentsMargins(0, 0, 0, 0);
    lblUnitMix = makeLabel(MonthPanel, QStringLiteral("lblUnitMix"), QString(), 15);
    fmSetTag(lblUnitMix, kUnitMixHelpTopic);
    pl->addWidget(lblUnitMix);
    auto* grids = new QHBoxLayout;
    grids->setSpacing(12);
    ResGrid = makeGrid(MonthPanel, QStringLiteral("ResGrid"));
    ComGrid = makeGrid(MonthPanel, QStringLiteral("ComGrid"));
    grids->addWidget(ResGrid, 0, Qt::AlignLeft);
    grids->addWidget(ComGrid, 0, Qt::AlignLeft);
    auto* vac = new QVBoxLayout;
    EstimatedRB = new QRadioButton(QStringLiteral("Estimated Vacancy"), MonthPanel);
    EstimatedRB->setObjectName(QStringLiteral("EstimatedRB"));
    ItemizedRB = new QRadioButton(QStringLiteral("Itemized Vacancy"), MonthPanel);
    ItemizedRB->setObjectName(QStringLiteral("ItemizedRB"));
    auto* group = new QButtonGroup(this);
    group->addButton(EstimatedRB);
    group->addButton(ItemizedRB);
    VacGrid = makeGrid(MonthPanel, QStringLiteral("VacGrid"));
    VacGrid->setFixedSize(170, 22 * 7 + 6);
    vac->addWidget(EstimatedRB);
    vac->addWidget(ItemizedRB);
    vac->addWidget(VacGrid);
    vac->addStretch(1);
    grids->addLayout(vac);
    grids->addStretch(1);
    pl->addLayout(grids, 1);
    auto* bottom = new QHBoxLayout;
    MonthsLbl =
        makeLabel(MonthPanel, QStringLiteral("MonthsLbl"), QStringLiteral("(Months 1..12 are in the current year)"));
    bottom->addWidget(MonthsLbl);
    bottom->addStretch(1);
    bottom->addWidget(makeLabel(MonthPanel, QStringLiteral("UseLbl"), QStringLiteral("Use")));
    EdIncMonthlyAnnualCombo = new PopupComboBox(MonthPanel);
    EdIncMonthlyAnnualCombo->setObjectName(QStringLiteral("EdIncMonthlyAnnualCombo"));
    EdIncMonthlyAnnualCombo->setFont(fmArialFont(12));
    EdIncMonthlyAnnualCombo->setMinimumWidth(150);
    bottom->addWidget(EdIncMonthlyAnnualCombo);
    pl->addLayout(bottom);
    MonthTabControl->widget(0)->layout()->addWidget(MonthPanel);

    AddMonthBtn = makeDialogButton(panel, QStringLiteral("AddMonthBtn"), QStringLiteral("   Add a Month"));
    EditMonthBtn = makeDialogButton(panel, QStringLiteral("EditMonthBtn"), QStringLiteral("   Edit Month"));
    DeleteMonthBtn = makeDialogButton(panel, QStringLiteral("DeleteMonthBtn"), QStringLiteral("   Delete Month"));
    addButtonRow(frame.body, {AddMonthBtn, EditMonthBtn, DeleteMonthBtn});

    ClearBtn = makeDialogButton(panel, QStringLiteral("ClearBtn"), QStringLiteral(" Clear"));
    PrintBtn = makeDialogButton(panel, QStringLiteral("PrintBtn"), QStringLiteral("  Print"));
    ExportBtn = makeDialogButton(panel, QStringLiteral("ExportBtn"), QStringLiteral("  Export"));
    ImportBtn = makeDialogButton(panel, QStringLiteral("ImportBtn"), QStringLiteral("     Import"));
    CancelBtn = makeDialogButton(panel, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"));
    OKBtn = makeDialogButton(panel, QStringLiteral("OKBtn"), QStringLiteral("OK"));
    HelpBtn = makeDialogButton(panel, QStringLiteral("HelpBtn"), QStringLiteral("Help"));
    OKBtn->setDefault(true);
    addButtonRow(frame.body, {ClearBtn, PrintBtn, ExportBtn, ImportBtn, CancelBtn, OKBtn, HelpBtn});

    PopHelp = new QMenu(this);
    PopHelp->setObjectName(QStringLiteral("PopHelp"));
    QAction* written = PopHelp->addAction(QStringLiteral("Show Written Help"));
    written->setObjectName(QStringLiteral("WrittenHelpMenu"));
    QAction* video = PopHelp->addAction(QStringLiteral("Show Video Help"));
    video->setObjectName(QStringLiteral("VideoHelpMenu"));

    GVExitTimer.setSingleShot(true);
    connect(&GVExitTimer, &QTimer::timeout, this, &TcfEdIncFm::endComboEdit);
    connect(MonthTabControl, &QTabWidget::currentChanged, this, &TcfEdIncFm::MonthTabControlChange);
    connect(AddMonthBtn, &QPushButton::clicked, this, &TcfEdIncFm::AddMonthBtnClick);
    connect(EditMonthBtn, &QPushButton::clicked, this, &TcfEdIncFm::EditMonthBtnClick);
    connect(DeleteMonthBtn, &QPushButton::clicked, this, &TcfEdIncFm::DeleteMonthBtnClick);
    connect(ClearBtn, &QPushButton::clicked, this, &TcfEdIncFm::ClearBtnClick);
    connect(PrintBtn, &QPushButton::clicked, this, &TcfEdIncFm::PrintBtnClick);
    connect(ExportBtn, &QPushButton::clicked, this, &TcfEdIncFm::ExportBtnClick);
    connect(ImportBtn, &QPushButton::clicked, this, &TcfEdIncFm::ImportBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TcfEdIncFm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TcfEdIncFm::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, [this] {
        int x = 0;
        int y = 0;
        fmGetScreenPosBelowCtrl(this, HelpBtn, x, y);
        PopHelp->popup(QPoint(x, y));
    });
    connect(written, &QAction::triggered, this, &TcfEdIncFm::WrittenHelpMenuClick);
    connect(video, &QAction::triggered, this, &TcfEdIncFm::VideoHelpMenuClick);
    // One button's signal is enough: the two are exclusive, so choosing Itemized unchecks
    // Estimated and fires this as well.
    connect(EstimatedRB, &QRadioButton::toggled, this, [this] { EstimatedRBChange(); });
    connect(EdIncMonthlyAnnualCombo, &PopupComboBox::popupOpening, this, &TcfEdIncFm::EdIncMonthlyAnnualComboPopup);
    // activated comes from the user's picks and not from setCurrentIndex, so loading a month does
    // not start a switch. It also fires when the current item is picked again, which the slot
    // filters out.
    connect(EdIncMonthlyAnnualCombo, &QComboBox::activated, this, [this] { EdIncMonthlyAnnualComboClosePopup(); });

    fmInitFormControls(this);
}

TcfEdIncFm::~TcfEdIncFm() = default;

QTableWidget* TcfEdIncFm::mixGrid() const { return PropTypeIsCommercial(*FProp) ? ComGrid : ResGrid; }

void TcfEdIncFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can get more than one show event. The setup must run once, as it creates the grid
    // objects and their connections.
    if (!FFormShown)
        FormShow();
}

// The order matters. The grid objects must exist before ShowActiveMonth fills them, and
// clearChanged follows the load so that merely opening the dialog does not count as an edit.
// FFormShown is set after that, because the tab and radio button slots ignore signals until it is
// true.
void TcfEdIncFm::FormShow() {
    coLoadFromArr(EdIncMonthlyAnnualCombo, {QStringLiteral("Annual Numbers"), QStringLiteral("Monthly Numbers")},
                  GetIncMonthYearStrFromProp(*FProp));
    // Only the grid that fits the property type gets a GridObj; the other stays a hidden, unused
    // table.
    QTableWidget* shown = mixGrid();
    QTableWidget* hidden = shown == ComGrid ? ResGrid : ComGrid;
    hidden->hide();
    shown->show();
    FMixGridObj = std::make_unique<GridObj>(shown);
    FMixGridObj->InitializeForHeader(grSetGridWidth, grSetVertScroll, 22, false);
    FVacGridObj = std::make_unique<GridObj>(VacGrid);
    FVacGridObj->InitializeForHeader(grSetLastColWidth, grNotSetVertScroll, 22, false);
    // The unit mix's square feet are an area, its units, beds and baths
    // counts, its rents and CAMS money; a vacancy is a share.
    FMixGridObj->SetCellRefusal([](int, int, const QString& text, TEdMode mode) {
        // The edit mode decides which range applies, so a new column with one of these modes is
        // checked against the same range as the existing ones.
        const QString cell = mode == edIntComma                ? QStringLiteral("MixAreaCell")
                             : mode == edInt || mode == edDTC2 ? QStringLiteral("MixCountCell")
                                                               : QString();
        return BoxRangeMessage(cell, text, mode);
    });
    FVacGridObj->SetCellRefusal([](int, int, const QString& text, TEdMode mode) {
        return BoxRangeMessage(QStringLiteral("VacancyPctCell"), text, mode);
    });

    // Captured once by the validation handler below. Together with the choice of grid above, this
    // means the property type must stay the same while the dialog is open.
    const bool commercial = PropTypeIsCommercial(*FProp);
    connect(FMixGridObj.get(), &GridObj::cellEdited, this, [this] { m_model.SetEdIncDataChanged(); });
    connect(FVacGridObj.get(), &GridObj::cellEdited, this, [this] { m_model.SetEdIncDataChanged(); });
    connect(FMixGridObj.get(), &GridObj::cellValidated, this, [this, commercial](int col, int row) {
        if (commercial)
            ValidateComCell(col, row);
        else
            ValidateResCell(col, row);
    });
    connect(FVacGridObj.get(), &GridObj::cellValidated, this, &TcfEdIncFm::ValidateVacCell);
    watchComboEditors(shown);

    m_model.setActiveIndex(0);
    ShowActiveMonth();
    m_model.clearChanged();
    FFormShown = true;
    // Ends the busy state that ExecuteEdInc began before it built the dialog.
    viBusyOff();
    OKBtn->setFocus();
}

// ---------------------------------------------------------------------------
// Showing a month

void TcfEdIncFm::ShowActiveMonth() {
    // The full redraw: columns first, since the data is loaded into them, then the month, then the
    // tab. The flag is saved and restored because LoadActiveMonth nests the same guard. If it
    // simply cleared the flag, the tab change in selectShownTab would reach MonthTabControlChange
    // and start another save.
    const bool kept = FShowingEdIncData;
    FShowingEdIncData = true;
    DefineMonthGridColumns();
    LoadActiveMonth();
    selectShownTab();
    FShowingEdIncData = kept;
}

void TcfEdIncFm::selectShownTab() {
    const int k = m_model.activeIndex();
    tcShowTab(MonthTabControl, k);
    if (MonthTabControl->currentIndex() != k)
        MonthTabControl->setCurrentIndex(k);
    QWidget* page = MonthTabControl->widget(k);
    if (MonthPanel->parentWidget() != page) {
        // addWidget takes the panel from its former page, as a widget has one parent. Qt can leave
        // a reparented widget hidden, hence the show() that follows.
        page->layout()->addWidget(MonthPanel);
        MonthPanel->show();
    }
}

void TcfEdIncFm::DefineMonthGridColumns() {
    // FormShow makes both grid objects together, so this test covers FVacGridObj below as well.
    if (!FMixGridObj)
        return;
    const int n = m_model.activeIndex();
    const int kind = n == 0 ? 1 : 2;
    const TmxVacancyEstItm vacancy = GetUnitMixVacancyEstItm(*FProp, n);
    if (PropTypeIsCommercial(*FProp))
        DefineComMixGridColumns(kind, GetIncMonthYearFromProp(*FProp), vacancy, *FMixGridObj);
    else if (residentialRows(*FProp))
        DefineResMixGridColumns(kind, GetIncMonthYearFromProp(*FProp), vacancy, *FMixGridObj);

    GridObj& v = *FVacGridObj;
    v.BeforeAddColumnDefsForEdit(2);
    // The category names can be edited on the first month alone; on later months they are a fixed
    // column.
    if (n == 0)
        v.AddEditColDef(QStringLiteral("Occupied"), 90, TTextAlign::Leading, TTextAlign::Leading, edStr, 13);
    else
        v.AddFixedColDef(QStringLiteral("Occupied"), 90, TTextAlign::Leading, TTextAlign::Leading, edStr);
    // With estimated vacancy the user types the percents. With itemized vacancy they follow from
    // the mix rows, so the column is read-only.
    if (UnitMixMonthUsesEstVacancy(*FProp, n))
        v.AddEditColDef(QStringLiteral("%"), 60, TTextAlign::Leading, TTextAlign::Leading, edDTPct1, 6);
    else
        v.AddReadColDef(QStringLiteral("%"), 60, TTextAlign::Leading, TTextAlign::Leading, edDTPct1);
    v.AfterAddColumnDefs();
}

void TcfEdIncFm::LoadMixGrid() {
    if (!FMixGridObj)
        return;
    const int n = m_model.activeIndex();
    if (PropTypeIsCommercial(*FProp))
        LoadComMixGrid(*FMixGridObj, *FProp, n);
    else if (residentialRows(*FProp))
        LoadResMixGrid(*FMixGridObj, *FProp, n);
}

void TcfEdIncFm::putOccupiedHeader(double occupiedPct) {
    grBeginUpdate(VacGrid);
    // Row 0 is the header, so the occupied percent stands above the category percents. Category k
    // is in row k + 1: the first one, k = 0, is in row 1.
    FVacGridObj->PutStr(1, 0, stDTPct1Nb(occupiedPct));
    grEndUpdate(VacGrid);
}

void TcfEdIncFm::LoadVacGrid() {
    if (!FVacGridObj)
        return;
    const TmxVacancyPctArr pcts = m_model.vacancyPctsToShow();
    const QStringList names = m_model.vacancyNames();
    GridObj& v = *FVacGridObj;
    v.BeforeAddRowsToGrid();
    for (int k = 0; k < VacancyCategoryCount; ++k) {
        v.BeforeAddRowToGrid();
        v.AddStrToGridColDataSL(0, names[k]);
        v.AddDblToGridColDataSL(1, pcts[k]);
        v.AfterAddRowToGrid();
    }
    // Blank rows at the end must stay, because saving reads a fixed number of rows by position,
    // one for each category.
    v.AfterAddRowsToGridNotDeleteTrailingBlanks();
    // Comes after the column definitions, which head this column with "%"; the occupied percent
    // takes that place.
    putOccupiedHeader(GetOccupiedPctFromVacancyArr(pcts));
}

void TcfEdIncFm::showMonthTabs() {
    for (int i = 0; i < RentRollMonthTabs; ++i) {
        if (m_model.monthTabVisible(i))
            tcShowTab(MonthTabControl, i);
        else
            tcHideTab(MonthTabControl, i);
        MonthTabControl->setTabText(i, m_model.monthTabCaption(i));
    }
}

void TcfEdIncFm::showMonthButtons() {
    const bool shown = m_model.monthButtonsShown();
    EditMonthBtn->setVisible(shown);
    DeleteMonthBtn->setVisible(shown);
    if (shown) {
        EditMonthBtn->setText(m_model.editMonthButtonText());
        DeleteMonthBtn->setText(m_model.deleteMonthButtonText());
    }
}

void TcfEdIncFm::LoadActiveMonth() {
    const bool kept = FShowingEdIncData;
    FShowingEdIncData = true;
    m_model.setActiveIndex(m_model.activeIndex());
    LoadMixGrid();
    LoadVacGrid();
    showMonthTabs();
    showMonthButtons();
    lblUnitMix->setText(m_model.rentRollCaption());
    ShowIncMonthYearInCombo(EdIncMonthlyAnnualCombo, *FProp);
    // The loaded text becomes the new base for comparing the user's next pick, also after a switch
    // made by the code.
    FOrigComboText = EdIncMonthlyAnnualCombo->currentText();
    const TMixVacancyEstItmRB rb = ShowMixVacancyEstItmInRB(*FProp, m_model.activeIndex());
    // These calls can fire toggled. Without the raised flag, EstimatedRBChange would save the
    // month in the middle of loading it.
    EstimatedRB->setChecked(rb.estChecked);
    ItemizedRB->setChecked(rb.itmChecked);
    FShowingEdIncData = kept;
}

// ---------------------------------------------------------------------------
// Saving a month

TmxVacancyPctArr TcfEdIncFm::vacGridPcts() const {
    TmxVacancyPctArr pcts;
    for (int k = 0; k < VacancyCategoryCount; ++k)
        pcts[k] = FVacGridObj->GetDbl(1, k + 1);
    return pcts;
}

// Writes the widgets into the property under the active index, so it must run before that index
// changes. It does not end an open cell edit: a caller that needs the text still being typed calls
// CheckStopEditing first. Before FormShow there is nothing to save, and it returns.
void TcfEdIncFm::SaveActiveMonth() {
    if (!FMixGridObj)
        return;
    const int n = m_model.activeIndex();
    m_model.SaveActiveMonthNumber();
    if (PropTypeIsCommercial(*FProp))
        MoveComMixGridToProp(*FMixGridObj, *FProp, n);
    else if (residentialRows(*FProp))
        MoveResMixGridToProp(*FMixGridObj, *FProp, n);
    QStringList names;
    for (int k = 0; k < VacancyCategoryCount; ++k)
        names.append(FVacGridObj->GetStr(0, k + 1));
    // The radio button is read here, so a save is also what stores a new choice between estimated
    // and itemized.
    m_model.SaveVacancy(names, vacGridPcts(), EstimatedRB->isChecked());
}

// Brings the property up to date with the screen before it is printed, exported, switched or
// accepted. Open edits end first, so that their text is in the grids when they are saved. The
// reload at the end shows what the model holds after CommitTotals.
void TcfEdIncFm::CommitEdInc() {
    if (!FMixGridObj)
        return;
    OKBtn->setFocus();
    FMixGridObj->CheckStopEditing();
    FVacGridObj->CheckStopEditing();
    SaveActiveMonth();
    m_model.CommitTotals();
    LoadActiveMonth();
}

// ---------------------------------------------------------------------------
// Deferred cell checks

void TcfEdIncFm::RefreshItmVacancy(int col, std::initializer_list<int> cols) {
    // Estimated percents are typed by hand and do not depend on the mix rows, so there is nothing
    // to refresh.
    if (m_model.shownMonthEstimated())
        return;
    // For a residential edit the list is 3, 7 and 8. A new rent in column 7 matches and the month
    // is saved and reloaded; an edit in column 2 matches nothing and leaves the grids alone.
    for (int c : cols) {
        if (c == col) {
            // The save comes first because the reload takes its percents from the model and would
            // otherwise overwrite the new cell with the old data.
            SaveActiveMonth();
            LoadActiveMonth();
            return;
        }
    }
}

void TcfEdIncFm::ValidateResCell(int col, int row) {
    m_model.SetEdIncDataChanged();
    const int n = m_model.activeIndex();
    TResMixRow r;
    // Grid rows count from 1 below the header and property rows from 0, so grid row 1 is property
    // row 0. The stored row is read first and the grid's cells are then laid over it.
    GetResMixRowFromProp(r, *FProp, row - 1);
    GetResMixRowFromGrid(*FMixGridObj, row, n, !m_model.shownMonthEstimated(), FProp->VacancyDescSL, r);
    // Reading the row can give a unit count other than the one in the cell; the cell then takes
    // that count. Blank rows are left untouched. This must precede the refresh, which saves the
    // grid.
    if (!ResMixRowIsBlank(r) && FMixGridObj->GetDbl(kResUnits, row) != r.rmNumOfType)
        FMixGridObj->PutDbl(kResUnits, row, r.rmNumOfType);
    RefreshItmVacancy(col, {kResUnits, kResRent, kResStatus});
}

void TcfEdIncFm::ValidateComCell(int col, int) {
    m_model.SetEdIncDataChanged();
    // No cell is written back here, unlike in the residential check, so the row number is not
    // needed.
    RefreshItmVacancy(col, {kComRentSqFt, kComCAMS, kComStatus});
}

void TcfEdIncFm::ValidateVacCell(int, int) {
    m_model.SetEdIncDataChanged();
    // Worked out from the grid itself, so the header follows each entry without a save and reload.
    const double occupied = GetVacGridOccupiedPct(vacGridPcts());
    putOccupiedHeader(occupied);
    // This only informs: the entry is kept, and the header goes on showing the negative figure
    // until the vacancy is edited.
    if (occupied < 0)
        viInfoNoBeep(QStringLiteral("The Occupied Percent is less than zero.;;Please edit the vacancy data."));
}

// A status picked in a combo-box cell ends its edit 100 ms later, so that the
// choice goes through the cell's validation and check.
void TcfEdIncFm::watchComboEditors(QTableWidget* grid) { grid->viewport()->installEventFilter(this); }

bool TcfEdIncFm::eventFilter(QObject* watched, QEvent* event) {
    // A cell's combo box appears as a child of the grid's viewport. ChildPolished is used because
    // at ChildAdded the child may not be fully constructed, and the cast to QComboBox could fail.
    // The unique connection keeps a repeated event from connecting the same box twice.
    if (event->type() == QEvent::ChildPolished && FMixGridObj && watched == FMixGridObj->Grid()->viewport()) {
        if (auto* co = qobject_cast<QComboBox*>(static_cast<QChildEvent*>(event)->child()))
            connect(co, &QComboBox::activated, this, &TcfEdIncFm::startComboExitTimer, Qt::UniqueConnection);
    }
    return QDialog::eventFilter(watched, event);
}

void TcfEdIncFm::startComboExitTimer() {
    GVExitTimer.setInterval(100);
    // Starting a running timer restarts it, so several quick picks end the edit once, 100 ms after
    // the last.
    GVExitTimer.start();
}

void TcfEdIncFm::endComboEdit() {
    GVExitTimer.stop();
    if (FMixGridObj)
        FMixGridObj->GridObjOnExit();
}

// ---------------------------------------------------------------------------
// Tabs and month commands

void TcfEdIncFm::MonthTabControlChange(int index) {
    // Lets through the user's own tab changes and drops those made during setup or by
    // selectShownTab. The index is -1 when no tab is current.
    if (!FFormShown || FShowingEdIncData || index < 0)
        return;
    FMixGridObj->CheckStopEditing();
    FVacGridObj->CheckStopEditing();
    // The control already shows the new tab, but the model still has the old index, so this saves
    // the month being left. Setting the index first would write the old month's grids into the new
    // month.
    SaveActiveMonth();
    m_model.setActiveIndex(index);
    ShowActiveMonth();
}

void TcfEdIncFm::AddMonthBtnClick() {
    AddMonthBtn->setFocus();
    CommitEdInc();
    int month = 0;
    // Leaving here adds no month, but the edits committed above stay in the property until the
    // dialog is cancelled.
    if (!m_model.AskNewMonthNumber(month))
        return;
    m_model.SetEdIncDataChanged();
    SaveActiveMonth();
    m_model.AddRentRollMonth(month);
    ShowActiveMonth();
}

void TcfEdIncFm::EditMonthBtnClick() {
    int month = 0;
    if (!m_model.AskEditMonthNumber(month))
        return;
    m_model.SetEdIncDataChanged();
    // The new number must be in the model before the save, as SaveActiveMonth begins by storing
    // the active month number. The tab stays the same, so reloading the data is enough and the
    // columns are not rebuilt.
    m_model.setActiveMonthNumber(month);
    SaveActiveMonth();
    LoadActiveMonth();
}

void TcfEdIncFm::DeleteMonthBtnClick() {
    if (!m_model.monthButtonsShown() || !m_model.AskDeleteLastMonth())
        return;
    m_model.SetEdIncDataChanged();
    // Puts the edits on screen into the property before the model drops a month and the grids are
    // filled again.
    SaveActiveMonth();
    m_model.DeleteLastRentRollMonth();
    ShowActiveMonth();
}

void TcfEdIncFm::ClearBtnClick() {
    switch (m_model.AskClearRentRoll()) {
    case RentRollModel::ClearChoice::Row: {
        int row = 0;
        if (!m_model.AskRowToClear(row))
            return;
        m_model.ClearRentRollRow(row);
        // The grid still holds the cleared row, and a save before this reload would write it back
        // into the property.
        LoadActiveMonth();
        m_model.SetEdIncDataChanged();
        break;
    }
    case RentRollModel::ClearChoice::All:
        if (!m_model.AskClearEntireRentRoll())
            return;
        m_model.ClearRentRoll();
        ShowActiveMonth();
        m_model.SetEdIncDataChanged();
        break;
    case RentRollModel::ClearChoice::Cancel:
        break;
    }
}

void TcfEdIncFm::EstimatedRBChange() {
    if (FShowingEdIncData || !FFormShown)
        return;
    // The button already has its new state, which this save stores. The full redraw after it is
    // needed because the percent column changes between editable and read-only.
    SaveActiveMonth();
    ShowActiveMonth();
    m_model.SetEdIncDataChanged();
}

// ---------------------------------------------------------------------------
// Monthly or annual rents

void TcfEdIncFm::EdIncMonthlyAnnualComboPopup() {
    coSaveSelText(EdIncMonthlyAnnualCombo);
    FOrigComboText = EdIncMonthlyAnnualCombo->currentText();
}

void TcfEdIncFm::EdIncMonthlyAnnualComboClosePopup() {
    if (coRevertIfBlankItem(EdIncMonthlyAnnualCombo))
        return;
    // If the box shows "Annual Numbers", picking that again ends here, while picking "Monthly
    // Numbers" goes on to the switch.
    if (EdIncMonthlyAnnualCombo->currentText() == FOrigComboText || coOnChangeBlocked)
        return;
    coBlockOnChange();
    SwitchRentRollMonthYear();
    coUnblockOnChange();
}

void TcfEdIncFm::SwitchRentRollMonthYear() {
    // The pick must be read first: CommitEdInc ends with a reload, which sets the box back to the
    // property's old mode. The figures on screen also belong to the old mode, so they are
    // committed before the model switches.
    const TcfUseMonthYear mode = GetMonthYearFromCombo(EdIncMonthlyAnnualCombo->currentText());
    CommitEdInc();
    m_model.SwitchRentRollMonthYear(mode);
    ShowActiveMonth();
    m_model.SetEdIncDataChanged();
}

// ---------------------------------------------------------------------------
// Closing, printing, exporting, help

void TcfEdIncFm::OkBtnClick() {
    CommitEdInc();
    accept();
}

void TcfEdIncFm::CancelBtnClick() {
    CancelBtn->setFocus();
    // A cell still being edited ends first, so that its typing counts as a change.
    if (FMixGridObj) {
        FMixGridObj->CheckStopEditing();
        FVacGridObj->CheckStopEditing();
    }
    // An answer of 1 keeps the changes. Any other answer rejects, and ExecuteEdInc then restores
    // the snapshot.
    if (fmAskSaveChanges(m_model.changed()) == 1) {
        CommitEdInc();
        accept();
    } else {
        reject();
    }
}

void TcfEdIncFm::PrintBtnClick() {
    // The edits must be in the property before CalcAO runs, so that the printed results match the
    // screen. They are still undone if the dialog is cancelled later.
    CommitEdInc();
    CalcAO(*FAO);
    ExecuteSelPrintRentRoll(*FAO);
}

bool TcfEdIncFm::writeCsv(const QString& fileName) {
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed export
    // leaves an earlier file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        viErrorMsg(file.errorString());
        return false;
    }
    const QByteArray bytes = RentRollCsvText(*FProp).toUtf8();
    // Compared in bytes, not characters: in UTF-8 an "é" takes two. A short write counts as a
    // failure.
    if (file.write(bytes) != bytes.size()) {
        // Read before cancelWriting, which sets an error text of its own and would hide the real
        // reason.
        const QString reason = file.errorString();
        file.cancelWriting();
        viErrorMsg(reason);
        return false;
    }
    if (!file.commit()) {
        viErrorMsg(file.errorString());
        return false;
    }
    return true;
}

void TcfEdIncFm::ExportBtnClick() {
    CommitEdInc();
    QString fileName;
    if (!fiSelectSaveFile(QStringLiteral("Export Rent Roll"), QStringLiteral("CSV Files|*.csv"), QStringLiteral("csv"),
                          NotForceExt, rentRollExportDir(), fileName))
        return;
    // On failure writeCsv has already shown the reason, so nothing more is said here.
    if (writeCsv(fileName))
        viInfoNoBeep(QStringLiteral("The rent roll was exported to;") + QDir::toNativeSeparators(fileName));
}

void TcfEdIncFm::ImportBtnClick() {
    viInfoNoBeep(QStringLiteral(
        "This function has not yet been implemented.;;Contact tech support if you want to import a rent roll"));
}

void TcfEdIncFm::WrittenHelpMenuClick() { ShowHelpNum(RentRollWrittenHelpTopic); }

void TcfEdIncFm::VideoHelpMenuClick() { ShowIncomeHelpVideo(QStringLiteral("qaRentRollEdit")); }

// ---------------------------------------------------------------------------

bool ExecuteEdInc(TAllObj& ao, int left, int top, int width, int height) {
    if (!ao.Prop)
        return false;
    viBusyOn();
    // Copied before the dialog exists, because saving a month writes directly into this property.
    const TProperty orig = *ao.Prop;
    bool ok = false;
    {
        // The inner block destroys the dialog before the snapshot goes back, so no editor still
        // refers to the property while it is restored.
        TcfEdIncFm fm(ao);
        fm.setGeometry(left, top, width, height);
        ok = fm.exec() == QDialog::Accepted;
    }
    // Covers each way of closing without acceptance. Assign restores the contents of the same
    // object, so pointers to it remain valid.
    if (!ok)
        ao.Prop->Assign(orig);
    return ok;
}
