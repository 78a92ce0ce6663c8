/*
 * Keeps a single grid and moves it to the panel of the section on show. A tab or combo change runs
 * a replaceable handler, which by default ends in ShowSpreadsheet: recalculate the bundle, move
 * the grid, build the section's sheet, hand it to the model and scroll to the stored row. These
 * changes load nothing until setBundle has supplied a bundle. The scroll positions live in
 * m_gridRecs, one record for each section.
 */
#include "spreadsheets/view/spreadsheet_page.h"

#include "common/message_helpers.h"
#include "common/ui/list_helpers.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/calendar.h"
#include "model/model_services.h"
#include "model/property.h"
#include "spreadsheets/view/sheet_model.h"
#include "spreadsheets/view/spread_grid_view.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The position in this list is the section number. SpreadsheetPageWidget gives its panels these
// names and SpreadsheetPage finds them by the same names, so the order must match the sections.
constexpr const char* PanelNames[SheetSectionCount] = {
    "SpreadGridSummaryPanel",          "SpreadGridFinancingPanel",      "SpreadGridBeforeTaxPanel",
    "SpreadGridAfterTaxCashFlowPanel", "SpreadGridAfterTaxProceedsPanel", "SpreadGridEquityPanel",
    "SpreadGridIndicatorsPanel",       "SpreadGridROIPanel",
};

bool validSection(int s) { return s >= 0 && s < SheetSectionCount; }

void dropClosingStretch(QLayout* layout) {
    auto* box = qobject_cast<QBoxLayout*>(layout);
    // takeAt hands the item over to the caller, so it is deleted here. A last item that holds a
    // widget or a layout is left in place.
    if (box && box->count() > 0 && box->itemAt(box->count() - 1)->spacerItem())
        delete box->takeAt(box->count() - 1);
}

// The section's panel fills its tab page and the grid fills the panel: the
// closing stretches that keep a page's controls at its top give way.
void letPanelGrow(QWidget* panel) {
    dropClosingStretch(panel->layout());
    QWidget* page = panel->parentWidget();
    auto* box = page ? qobject_cast<QBoxLayout*>(page->layout()) : nullptr;
    // A tab page that serves as its own panel ends here, since its parent arranges pages in a
    // stack and not in a box layout.
    if (!box || box->indexOf(panel) < 0)
        return;
    dropClosingStretch(box);
    box->setStretchFactor(panel, 1);
}

// The horizon for the page shown, from the main window's period routine.
TprMaxCalcVarsRec refreshHorizon() {
    SetMaxCalcVars(calcPeriodMonths() + 2);
    return TprMaxCalcVars;
}

}  // namespace

// Members are initialised in the order the class declares them, so m_model must stay ahead of
// m_grid, whose constructor already reads the model.
SpreadsheetPage::SpreadsheetPage(QTabWidget* tabs, QComboBox* combo, QObject* parent)
    : QObject(parent),
      m_combo(combo),
      m_tabs(tabs),
      m_model(new SheetModel),
      m_grid(new SpreadGridView(m_model, tabs)) {
    setObjectName(QStringLiteral("SpreadsheetPage"));
    m_model->setParent(m_grid);  // the grid's widgets own it
    // Sections beyond the number of tabs keep a null panel, and MoveSpreadGridToSection then
    // leaves the grid where it is.
    for (int s = 0; s < SheetSectionCount && s < m_tabs->count(); ++s) {
        QWidget* panel = m_tabs->findChild<QWidget*>(QString::fromLatin1(PanelNames[s]));
        if (!panel)
            panel = m_tabs->widget(s);
        if (!panel->layout()) {
            auto* l = new QVBoxLayout(panel);
            l->setContentsMargins(0, 0, 0, 0);
        }
        letPanelGrow(panel);
        m_panels[s] = panel;
    }
    MoveSpreadGridToSection(0);

    tabChangeHandler = [this](int tabIndex) {
        // The top row is stored under the tab now selected, so a section
        // opens at the row the previous one was left at.
        SaveGridTopRow(tabIndex);
        ShowSelectedSection();
    };
    viewChangeHandler = [this] { ShowSelectedSection(); };
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int i) {
        // The handler is looked up at each signal, so it can be replaced or emptied at any time
        // after construction.
        if (tabChangeHandler)
            tabChangeHandler(i);
    });
    connect(m_combo, &QComboBox::currentIndexChanged, this, [this](int) {
        if (viewChangeHandler)
            viewChangeHandler();
    });
}

SpreadsheetPageWidget::SpreadsheetPageWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SpreadsheetPageWidget"));
    auto* combo = new QComboBox(this);
    combo->setObjectName(QStringLiteral("SpreadsheetMonthlyAnnualCombo"));
    combo->addItems({QStringLiteral("Annual"), QStringLiteral("Monthly")});
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SpreadGridTabControl"));
    for (int s = 0; s < SheetSectionCount; ++s) {
        auto* panel = new QWidget;
        panel->setObjectName(QString::fromLatin1(PanelNames[s]));
        tabs->addTab(panel, SheetSectionCaption(s));
    }
    auto* top = new QHBoxLayout;
    top->addWidget(combo);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabs, 1);
    // Made last, because its constructor searches the tabs for the named panels and places the
    // grid on the first.
    m_page = new SpreadsheetPage(tabs, combo, this);
}

QWidget* SpreadsheetPage::sectionPanel(int section) const { return validSection(section) ? m_panels[section] : nullptr; }

const Sheet& SpreadsheetPage::currentSheet() const { return m_model->sheet(); }

void SpreadsheetPage::MoveSpreadGridToSection(int section) {
    QWidget* panel = sectionPanel(section);
    if (!panel)
        return;
    if (m_grid->parentWidget() != panel) {
        // Adding the grid to the layout gives it a new parent, which hides it, hence the show.
        // Activating the layout gives the grid its size at once, before rows are loaded and
        // scrolled.
        panel->layout()->addWidget(m_grid);
        m_grid->show();
        panel->layout()->activate();
    }
    m_shownSection = section;
}

void SpreadsheetPage::LoadSpreadGrid(TPropGO& go, int section, TInitSpreadGridHow initHow) {
    MoveSpreadGridToSection(section);
    // The grid has already moved by now, so a layout without a period leaves it on the new panel
    // with its former contents.
    const std::optional<TSheetPeriod> period = SheetPeriodOfInitHow(initHow);
    if (!period)
        return;
    const TprMaxCalcVarsRec horizon = refreshHorizon();
    if (*period == TSheetPeriod::Month) {
        QCoreApplication::processEvents();
        viPleaseWait(QStringLiteral("Loading Monthly Spreadsheet"));
        // A sheet of headers without rows. When the section has rows, the full sheet that follows
        // differs in shape and resets the model again, so a monthly load does not take the path of
        // changed cells.
        Sheet columns;
        columns.headers = SheetHeaders(*period, SheetColumns(horizon, *period));
        m_model->setSheet(std::move(columns));
        viPleaseWaitOff();
    }
    SheetInput in = MakeSheetInput(go, horizon, TGridLoad::GridLoadView);
    for (int tab = 0; tab < SheetSectionCount; ++tab)
        in.tabVisible[size_t(tab)] = tcTabIsVisible(m_tabs, tab);
    m_model->setSheet(buildSection(in, section, *period));
}

TInitSpreadGridHow SpreadsheetPage::initHowFromCombo() const {
    // Any choice not read as monthly counts as annual.
    return GetMonthYearFromCombo(m_combo->currentText()) == TcfUseMonthYear::cfUseMonth
               ? TInitSpreadGridHow::InitForViewMonthly
               : TInitSpreadGridHow::InitForViewAnnual;
}

void SpreadsheetPage::ShowSpreadsheet(TPropGO& go, int section) {
    // The order matters: the sheet is built from the recalculated bundle, and the stored row can
    // be reached only once the section's rows are in the model.
    CalcGO(go);
    LoadSpreadGrid(go, section, initHowFromCombo());
    RestoreGridTopRow(section);
}

void SpreadsheetPage::ShowSpreadsheetSection(int section) {
    if (m_go)
        ShowSpreadsheet(*m_go, section);
}

void SpreadsheetPage::ShowSelectedSection() { ShowSpreadsheetSection(m_tabs->currentIndex()); }

void SpreadsheetPage::SaveGridTopRow(int section) {
    if (validSection(section))
        m_gridRecs[size_t(section)].TopRowIndex = m_grid->topRow();
}

void SpreadsheetPage::RestoreGridTopRow(int section) {
    if (validSection(section))
        m_grid->scrollToTopRow(m_gridRecs[size_t(section)].TopRowIndex);
}
