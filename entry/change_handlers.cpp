/*
 * Turns control events of the main window into session work. A handler first drops events that
 * come from the program's own updates, then stores the new index or position, has the session
 * write or recalculate where needed, and last calls the service that redraws the page. The
 * services are optional callbacks, so each is tested before its call. Filling a control from code
 * can raise its change event again; the flags in the session's state and the comparison with
 * stored values keep that from running the work twice.
 */
#include "entry/change_handlers.h"

#include "common/message_helpers.h"
#include "common/text/number_texts.h"
#include "entry/busy_scopes.h"
#include "model/calc_entry.h"
#include "model/mortgage_amounts.h"

#include <algorithm>
#include <cmath>

QString TrackBarYearsText(int value) { return stDblToStr0BlankZero(value * 5.0) + QStringLiteral(" Years"); }

// The term is rounded down and the upper bound kept at 1 or more, since std::clamp needs its low
// bound not above its high one. With a longest term of 22.5 the maximum is 22: a typed 30 gives 22
// and a typed 0 gives 1.
int SpinBoxYearsInRange(const QString& typed, const TcfDataRec& dr) {
    const int maximum = std::max(1, int(std::floor(GetMaxMtgTermFromDR(dr))));
    return std::clamp(stStrToInt(typed), 1, maximum);
}

EntryChangeHandlers::EntryChangeHandlers(EditSession& session) : m_s(session) {
    m_spreadSheetTimer.setSingleShot(true);
    m_spreadSheetTimer.setInterval(750);
    // The callback uses this object without a context object; that holds because the timer is a
    // member and its connection ends with it.
    QObject::connect(&m_spreadSheetTimer, &QTimer::timeout, [this] {
        if (entryServices().showSpreadsheet)
            entryServices().showSpreadsheet(m_s.pages().tabIndex(QStringLiteral("SpreadGridTabControl")));
    });
}

// ---------------------------------------------------------------------------
// Notebooks

namespace {
bool tabChangeIgnored(EditSession& s) {
    const TEntryFlagsRef& f = s.flags();
    return (*f.FSettingMainTabControlIndex) || !(*f.FFormShown) || (*f.FDestroyingCFTabsFm) || s.IgnoreControlChange();
}
// A notebook's page change: False when ignored; otherwise Last := This, This := the new page.
bool rememberTabChange(EditSession& s, int* last, int* current, int newIndex) {
    // An ignored change leaves both indexes as they were, and the false result makes the caller
    // stop before it writes or redraws.
    if (tabChangeIgnored(s))
        return false;
    *last = *current;
    *current = newIndex;
    return true;
}
}  // namespace

void EntryChangeHandlers::HandleDataEntryTabChange(int newIndex) {
    TEntryStateRef& st = m_s.state();
    if (!rememberTabChange(m_s, st.LastDataEntryNotebookTabIndex, st.ThisDataEntryNotebookTabIndex, newIndex))
        return;
    // This already names the new page, so the edits must be read from Last. Going from tab 2 to
    // tab 5 leaves Last 2 and This 5, and page 2 is written.
    m_s.WriteChangedEditsAndRefreshGroup(TmvUseTabIndex::mvUseLastTabIndex);
    m_s.pages().showBtnNotebookTab();
}

void EntryChangeHandlers::HandleDataAnalysisTabChange(int newIndex) {
    TEntryStateRef& st = m_s.state();
    if (!rememberTabChange(m_s, st.LastAnalysisNotebookTabIndex, st.ThisAnalysisNotebookTabIndex, newIndex))
        return;
    // No write comes before this redraw, unlike in the data entry and fix-flip handlers:
    // MoveEditsToProp takes nothing from an analysis page.
    AbsBusyScope busy;
    if (entryServices().showDataAnalysisTab)
        entryServices().showDataAnalysisTab();
}

void EntryChangeHandlers::HandleFixFlipTabChange(int newIndex) {
    TEntryStateRef& st = m_s.state();
    if (!rememberTabChange(m_s, st.LastFixFlipNotebookTabIndex, st.ThisFixFlipNotebookTabIndex, newIndex))
        return;
    m_s.WriteChangedEditsAndRefreshGroup(TmvUseTabIndex::mvUseLastTabIndex);
    AbsBusyScope busy;
    if (entryServices().showFixFlipTab)
        entryServices().showFixFlipTab(m_s.prop().DR);
}

void EntryChangeHandlers::HandleSpreadGridTabChange(int section) {
    // Only the form-shown flag is asked here, and no Last and This pair is kept for the sections.
    if (!(*m_s.flags().FFormShown))
        return;
    // The top row of the section left is stored under the new section, so the
    // scroll position carries over.
    if (entryServices().saveGridTopRow)
        entryServices().saveGridTopRow(section);
    if (entryServices().showSpreadsheet)
        entryServices().showSpreadsheet(section);
}

void EntryChangeHandlers::HandleSelectSlideTabChange(int newIndex) {
    if (newIndex == 0) {
        if (entryServices().stopSliding)
            entryServices().stopSliding();
    } else if (newIndex == 1) {
        if (entryServices().beginSliding)
            entryServices().beginSliding();
    }
    m_s.pages().refreshMainForm();
    viBusyOff();
}

// ---------------------------------------------------------------------------
// Track bars

void EntryChangeHandlers::SetTrackBarYearsLabel(const TYearTrackBar& pair, int value) {
    m_s.pages().setText(QLatin1String(pair.label), TrackBarYearsText(value));
}

void EntryChangeHandlers::SyncYearTrackBars() {
    // Read once, so all bars and labels get the same position even if setting one of them raises
    // an event.
    const int pos = (*m_s.state().TrackbarPos);
    for (const TYearTrackBar& pair : kYearTrackBars) {
        m_s.pages().setTrackBarValue(QLatin1String(pair.trackBar), pos);
        SetTrackBarYearsLabel(pair, pos);
    }
}

bool EntryChangeHandlers::HandleYearTrackBarChange(int value) {
    if (!(*m_s.flags().FInitialized) || m_s.IgnoreControlChange())
        return false;
    // This test ends the echo of SyncYearTrackBars. The new position is stored before the bars are
    // set, so a bar that reports its change arrives here with a value equal to the stored one.
    if (value == (*m_s.state().TrackbarPos))
        return false;
    (*m_s.state().TrackbarPos) = value;
    SyncYearTrackBars();
    return true;
}

// ---------------------------------------------------------------------------
// Spin boxes

std::optional<int> EntryChangeHandlers::HandleSpinBoxChange(TYearSpinBox box, const QString& typed,
                                                            const std::function<void(int)>& putInBox) {
    TEntryFlagsRef& f = m_s.flags();
    if (!(*f.FInitialized) || m_s.IgnoreControlChange() || (*f.FSpinboxChanging))
        return std::nullopt;
    const int value = SpinBoxYearsInRange(typed, m_s.prop().DR);
    if (putInBox)
        putInBox(value);
    auto& svc = entryServices();
    // The spreadsheet only restarts its timer and leaves the showing to the expiry; the other
    // boxes recalculate at once, before their page is drawn from the results.
    switch (box) {
    case TYearSpinBox::Spreadsheet:
        spreadSheetTimer().start();  // restarts a running timer: one load after the last change
        break;
    case TYearSpinBox::EstInc:
    case TYearSpinBox::ItmInc:
        CalcAO(m_s.bundle());
        if (svc.showIncomeTab)
            svc.showIncomeTab();
        break;
    case TYearSpinBox::Return:
        CalcAO(m_s.bundle());
        if (svc.showROITab)
            svc.showROITab();
        break;
    case TYearSpinBox::Apod:
        CalcAO(m_s.bundle());
        if (svc.showApodTab)
            svc.showApodTab();
        break;
    }
    return value;
}

// ---------------------------------------------------------------------------
// Cash purchase and the copy description

void EntryChangeHandlers::Handle100PctDownCBChange() {
    if (m_s.IgnoreControlChange())
        return;
    const TcfAnalType type = m_s.prop().DR.cfAnalType;
    const QString box = AnalTypeIsSeller(type) ? QStringLiteral("Seller100PctDownCB") : QStringLiteral("Buyer100PctDownCB");
    const PageTexts page = m_s.pages().readPage(deFinancingPage);
    const bool ticked = page.isChecked(box);
    // Unticking first moves the page's edits into the property, so that the write in
    // SetCashPurchase stores them.
    if (!ticked) {
        m_s.MoveEditsToPropAndMarkChanged(TmvUseTabIndex::mvUseSelectedTabIndex);
        SetCashPurchase();
        return;
    }
    // When the property can't be set to 100 percent down, the tick is taken back. FLoadingEdits is
    // on meanwhile, so the change event of the box ends at the first test above, and its former
    // value is put back in case a load was already running.
    if (!Set100PctDown(m_s.prop().DR)) {
        const bool loading = (*m_s.flags().FLoadingEdits);
        (*m_s.flags().FLoadingEdits) = true;
        m_s.pages().setChecked(box, false);
        (*m_s.flags().FLoadingEdits) = loading;
        return;
    }
    SetCashPurchase();
}

// FLoadingEdits covers both the write and the redraw, so that boxes filled by the Financing page
// are not taken for typing.
void EntryChangeHandlers::SetCashPurchase() {
    TEntryFlagsRef& f = m_s.flags();
    const bool loading = (*f.FLoadingEdits);
    (*f.FLoadingEdits) = true;
    m_s.WriteCurrentProp();
    if (entryServices().showFinancingTab)
        entryServices().showFinancingTab();
    (*f.FLoadingEdits) = loading;
}

void EntryChangeHandlers::EditCloneDesc() {
    QString text = m_s.prop().DR.cfCloneDesc;
    auto& svc = entryServices();
    if (!svc.editOneString ||
        !svc.editOneString(QStringLiteral("Description of Copy"), QStringLiteral("Describe the copy of the property"),
                           text, 15, edStr))
        return;
    // Cut before the comparison, so a text that differs only after its 15th character counts as
    // unchanged.
    text.truncate(15);
    if (text == m_s.prop().DR.cfCloneDesc)
        return;
    m_s.prop().DR.cfCloneDesc = text;
    // The box must show the new text before the write, because the write first moves a shown input
    // page's edits into the property.
    m_s.pages().setText(QStringLiteral("CloneDescEditBtn"), text);
    if (m_s.WriteEditsToPropAndDB(TmvUseTabIndex::mvUseSelectedTabIndex) == TPropWriteStatus::Failed)
        return;
    // Reached only when the write did not fail, since a reload would replace the edits held in
    // memory. If the list does not reload, the property is loaded directly.
    const qint64 id = m_s.prop().DR.prID1;
    if (!m_s.pages().reloadPropertyList(id))
        m_s.LoadAndShowProp(id);
}
