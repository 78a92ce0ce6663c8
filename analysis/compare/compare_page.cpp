/*
 * Builds the Compare page's controls and runs the comparison on the grid. Add puts the selected
 * properties into the shared comparison group; ShowGroupGrid then loads the group for a year,
 * builds the table from it and fills the grid from the table. A change in the year box only
 * restarts a half-second timer, and RefreshGroupGridForSpinYear does the reload. The group lives
 * outside the page, so m_table is a picture of it as of the last build and has to be rebuilt after
 * a change.
 */
#include "analysis/compare/compare_page.h"

#include "analysis/core/comparison_group.h"
#include "common/forms/message_questions.h"
#include "common/forms/please_wait.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/services.h"
#include "common/text/string_list.h"
#include "common/ui/form_helpers.h"
#include "common/ui/grid_obj.h"
#include "common/ui/images.h"
#include "common/ui/string_list_viewer.h"
#include "common/ui/text_measure.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Restores a flag on every path.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    // The flag goes to false, not back to an earlier value, so two scopes on one flag must not be
    // nested. ShowGroupGrid returns early while its flag is up and so keeps to this.
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

}  // namespace

// The tab must exist, while the year box, grid and timer may be null and are tested where they are
// used. The page and its new widgets are children of the tab, directly or through the bar and the
// help panel, so Qt deletes them with it.
ComparePage::ComparePage(QWidget* tab, QSpinBox* spin, QCheckBox* summaryCB, GridObj* grid, QTimer* timer,
                         TComparePageHost host)
    : QObject(tab), m_spin(spin), m_summaryCB(summaryCB), m_grid(grid), m_timer(timer), m_host(std::move(host)) {
    setObjectName(QStringLiteral("ComparePage"));
    auto* bar = new QWidget(tab);
    bar->setObjectName(QStringLiteral("GroupBtnPanel"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_add = makeButton(bar, "GroupAddBtn", "    Add");
    m_print = makeButton(bar, "GroupPrintBtn", "    Print");
    m_clear = makeButton(bar, "GroupClearBtn", "    Clear");
    m_fullAddress = new QCheckBox(QStringLiteral("Show Full Address "), bar);
    m_fullAddress->setObjectName(QStringLiteral("GroupShowFullAddressCB"));
    m_helpBtn = makeButton(bar, "GroupHelpBtn", "Help");
    m_helpBtn->setAutoDefault(false);
    row->addWidget(m_add);
    row->addWidget(m_print);
    row->addWidget(m_clear);
    row->addWidget(m_fullAddress);
    row->addStretch(1);
    row->addWidget(m_helpBtn);
    // Print and Clear start disabled; from then on SetGroupControls sets them from the number of
    // properties in the group.
    cfSetImageBtnEnabled(false, m_print);
    cfSetImageBtnEnabled(false, m_clear);

    m_help = new QWidget(tab);
    m_help->setObjectName(QStringLiteral("GroupHelpPanel"));
    auto* helpLayout = new QVBoxLayout(m_help);
    for (const QString& line : {QStringLiteral("To Compare a Group of Properties"),
                                QStringLiteral("1. Select one or more properties on the left side of the screen."),
                                QStringLiteral("2. Click the \"Add\" button above.")}) {
        auto* l = new QLabel(line, m_help);
        helpLayout->addWidget(l);
        // The heading opens the page's topic.
        if (helpLayout->count() == 1) {
            l->setObjectName(QStringLiteral("GroupHelpHeadingLbl"));
            fmSetTag(l, CompareHelpTopic);
            l->setCursor(Qt::WhatsThisCursor);
        }
    }

    // What the summary column holds, as the printed comparison says it.
    m_summaryNote = new QLabel(
        QStringLiteral("The \"Group\" values above the Indicators are totals  The \"Group\" Indicators are averages."),
        tab);
    m_summaryNote->setObjectName(QStringLiteral("GroupSummaryNoteLbl"));
    m_summaryNote->setVisible(false);

    // Below the year row and the summary box, above the grid.
    if (auto* box = qobject_cast<QBoxLayout*>(tab->layout())) {
        // A grid that is not in this layout sends the new widgets to the end. With the grid at
        // index 2, the bar, help panel and note take 2, 3 and 4 and the grid moves to 5.
        int at = box->count();
        if (grid && grid->Grid()) {
            const int gridAt = box->indexOf(grid->Grid());
            if (gridAt >= 0)
                at = gridAt;
        }
        box->insertWidget(at, bar);
        box->insertWidget(at + 1, m_help);
        box->insertWidget(at + 2, m_summaryNote);
    }

    connect(m_add, &QPushButton::clicked, this, [this] { AddClick(); });
    connect(m_clear, &QPushButton::clicked, this, [this] { ClearGroupClick(); });
    connect(m_print, &QPushButton::clicked, this, [this] { PrintClick(); });
    connect(m_helpBtn, &QPushButton::clicked, this, [] { ShowHelpNum(CompareHelpTopic); });
}

int ComparePage::spinYear() const { return m_spin ? m_spin->value() : 1; }

void ComparePage::setSpinYear(int year) {
    if (!m_spin)
        return;
    // Set in code: not a typed year that re-arms the timer.
    const QSignalBlocker quiet(m_spin);
    m_spin->setValue(year);
}

qint64 ComparePage::currentID() const {
    const TProperty* p = m_host.currentProp ? m_host.currentProp() : nullptr;
    // An id of 0 means that there is no current property.
    return p ? p->DR.prID1 : 0;
}

bool ComparePage::includeSummary() const { return m_host.includeSummary ? m_host.includeSummary() : true; }

// GroupControlsFor makes the decisions from the count and the summary choice; this method only
// carries them over to the widgets.
void ComparePage::SetGroupControls(int count) {
    const TGroupControls c = GroupControlsFor(count, includeSummary());
    if (m_spin)
        m_spin->setEnabled(c.spinEnabled);
    cfSetImageBtnEnabled(c.clearEnabled, m_clear);
    m_help->setVisible(c.helpVisible);
    cfSetImageBtnEnabled(c.printEnabled, m_print);
    cfSetImageBtnEnabled(c.addEnabled, m_add);
}

void ComparePage::ClearGroup(bool summary) {
    // The group is emptied before the table is built, or the old properties would come back as
    // columns.
    comparisonGroup().ClearGroupData();
    setSpinYear(1);
    SetGroupControls(0);
    m_table = BuildComparisonTable(comparisonGroup(), 1, summary);
    BuildGroupGridColumns();
    m_summaryNote->setVisible(false);
}

void ComparePage::ClearGroupClick() {
    if (viYesNoNoBeep(QStringLiteral("Clear the comparison grid?")))
        ClearGroup(includeSummary());
}

void ComparePage::ClearGroupIfPropsDeleted(const StringList& deleted) {
    QList<qint64> ids;
    // The ids travel as the objects attached to the list's entries, not in their texts.
    for (int i = 0; i < deleted.count(); ++i)
        ids << deleted.object(i);
    if (comparisonGroup().HoldsAnyOf(ids))
        ClearGroup(includeSummary());
}

bool ComparePage::ShowGroupGrid(int year, qint64 id, bool summary) {
    // A nested call answers true because false means a stopped load, on which
    // AddPropsToGroupAndShow would take back its properties.
    if (m_showing)
        return true;
    FlagScope guard(m_showing);
    // The begin and step callbacks hold a reference to this local counter, so the progress object
    // must not be kept beyond this call.
    int counter = 0;
    TGroupLoadProgress progress;
    progress.begin = [&counter](const QString& text, int maximum) { viProgressBegin(text, maximum, counter); };
    progress.step = [&counter](const QString& text) { viProgressStep(text, counter); };
    progress.end = [] { viProgressEnd(); };
    progress.failed = [](const QString& routine) { viExceptionMsg(routine); };
    progress.stopRequested = [] { return viStopRequested(); };
    SqliteDb* db = m_host.db ? m_host.db() : nullptr;
    const TProperty* current = m_host.currentProp ? m_host.currentProp() : nullptr;
    const bool loaded = comparisonGroup().LoadVGApodRecArrForYearWithValidatedProperties(db, year, id, current, progress);
    // The busy state ends before the result is looked at, so a stopped load does not leave it on.
    viBusyOff();
    if (!loaded) {
        // Stopped: the group and its grid stay as they were, and so does the year shown.
        if (const int shown = comparisonGroup().GroupSlotRecs[1].prYear; shown >= 1)
            setSpinYear(shown);
        return false;
    }
    // The table gets a measuring function only when full addresses are wanted. It measures in the
    // grid's own font, copied into the function so that it does not depend on the grid later.
    std::function<double(const QString&)> width;
    if (m_fullAddress->isChecked() && m_grid && m_grid->Grid()) {
        const QFont font = m_grid->Grid()->font();
        width = [font](const QString& address) { return stTextWidth(address, font); };
    }
    m_table = BuildComparisonTable(comparisonGroup(), year, summary, width);
    BuildGroupGridColumns();
    FillGroupGrid();
    return true;
}

// Sets the grid up anew from the table's columns, because their number changes with the group. The
// rows pass at the end adds nothing; it completes the grid for ClearGroup, which does not go on to
// FillGroupGrid.
void ComparePage::BuildGroupGridColumns() {
    if (!m_grid)
        return;
    GridObj& g = *m_grid;
    g.InitializeForHeader(grSetHorzScroll, grSetVertScroll, 22, true);
    g.BeforeAddColumnDefsForRead(int(m_table.columns.size()));
    for (size_t i = 0; i < m_table.columns.size(); ++i) {
        const TGroupTableColumn& c = m_table.columns[i];
        const TTextAlign cells = c.trailingCells ? TTextAlign::Trailing : TTextAlign::Leading;
        if (c.fixed)
            g.AddFixedColDef(c.heading, c.width, TTextAlign::Leading, cells, edStr);
        else
            g.AddReadColDef(c.heading, c.width, TTextAlign::Leading, cells, edStr);
    }
    g.AfterAddColumnDefs();
    // A click on a row's label opens the row's topic (the hidden column before it).
    g.SetHelpDescColIndex(2);
    g.BeforeAddRowsToGrid();
    g.AfterAddRowsToGridDeleteTrailingBlanks();
}

void ComparePage::FillGroupGrid() {
    if (!m_grid)
        return;
    GridObj& g = *m_grid;
    g.BeforeAddRowsToGrid();
    m_fullAddress->setVisible(true);
    m_summaryNote->setVisible(m_table.includeSummary && m_table.count > 0);
    for (const TGroupTableRow& r : m_table.rows) {
        g.BeforeAddRowToGrid();
        g.AddTextAsIsToGridColDataSL(0, r.number);
        g.AddTextAsIsToGridColDataSL(1, QString::number(r.help));
        g.AddTextAsIsToGridColDataSL(2, r.label);
        // The first three columns hold the number, the help topic and the label, so cell i goes to
        // column 3 + i. Cells beyond the last column are dropped: with five columns, only cells 0
        // and 1 are written.
        for (int i = 0; i < r.cells.size() && 3 + i < int(m_table.columns.size()); ++i)
            g.AddTextAsIsToGridColDataSL(3 + i, r.cells.at(i));
        g.AfterAddRowToGrid();
    }
    g.AfterAddRowsToGridDeleteTrailingBlanksSelectTopRow();
}

void ComparePage::AddPropsToGroupAndShow(bool summary) {
    // The year and id are read before the main form is refreshed, so the load uses what was set
    // when Add was clicked.
    const int year = spinYear();
    const qint64 id = currentID();
    TGroupRefusals refusals;
    bool added = false;
    // The group as it was: a load the user stops takes back the properties
    // of this Add too, so that the group, its grid and its print count the same.
    const ComparisonGroup before = comparisonGroup();
    viBusyOn();
    if (SqliteDb* db = m_host.db ? m_host.db() : nullptr) {
        const QList<qint64> ids = m_host.selectedIDs ? m_host.selectedIDs() : QList<qint64>();
        // Without a database added stays false, and neither a refresh nor a load follows.
        added = comparisonGroup().AddPropsToGroup(*db, ids, refusals);
    }
    viBusyOff();
    if (refusals.limitReached)
        viInfoNoBeep(QStringLiteral("You have reached the limit of %1 properties.").arg(kGroupMaxProps));
    // A refusal does not end the Add: the properties that were accepted are still loaded and shown
    // below.
    for (const TGroupRefusalShow& s : GroupRefusalShows(refusals))
        slShowSLBeep(s.lines, s.caption);
    viProgressEnd();
    if (added) {
        if (m_host.refreshMainForm)
            m_host.refreshMainForm();
        if (!ShowGroupGrid(year, id, summary)) {
            // Only the group needs restoring, since a stopped load leaves the grid untouched. The
            // main form was refreshed with the larger group and so has to be refreshed again.
            comparisonGroup() = before;
            if (m_host.refreshMainForm)
                m_host.refreshMainForm();
        }
    }
}

void ComparePage::HandleGroupAddClick(bool summary) {
    if (m_host.noPropSelected && m_host.noPropSelected())
        return;
    AddPropsToGroupAndShow(summary);
    // The count is read from the group afterwards, so the buttons are right even when properties
    // were refused or the Add was taken back.
    SetGroupControls(comparisonGroup().GetGroupPropCount());
}

void ComparePage::AddClick() {
    // A host without a save function lets the action go on; only a save that reports false ends
    // it.
    if (m_host.saveChangesBeforeAction && !m_host.saveChangesBeforeAction())
        return;
    HandleGroupAddClick(includeSummary());
}

void ComparePage::PrintClick() {
    if (m_host.saveChangesBeforeAction && !m_host.saveChangesBeforeAction())
        return;
    if (m_host.printComparison)
        m_host.printComparison();
}

void ComparePage::HandleGroupSpinboxChange() {
    if (m_host.ignoreControlChange && m_host.ignoreControlChange())
        return;
    if (!m_spin)
        return;
    const TProperty* p = m_host.currentProp ? m_host.currentProp() : nullptr;
    // The highest year follows from the property's longest mortgage term, or is 30 when there is
    // no current property.
    const int maxYear = p ? GroupMaxYearForTerm(GetMaxMtgTermFromDR(p->DR)) : 30;
    fmCheckSpinBoxRange(m_spin, FSpinboxChanging, 1, maxYear);
    if (m_timer) {
        // Restarting the wait at each change means that quick steps from year 1 to year 6 lead to
        // one load for year 6 instead of five.
        m_timer->stop();
        m_timer->setInterval(500);
        m_timer->start();
    }
}

void ComparePage::RefreshGroupGridForSpinYear() {
    // This method is also called directly, as for the full address box, so a wait still running is
    // ended or it would load the grid a second time.
    if (m_timer)
        m_timer->stop();
    if (!m_spin)
        return;
    const int year = GroupTimerYear(m_spin->value());
    // The box is written only when GroupTimerYear gives another year than the one it holds, and
    // without signals, so the correction does not start a new wait.
    if (m_spin->value() != year)
        setSpinYear(year);
    ShowGroupGrid(year, currentID(), includeSummary());
}
