/*
 * Makes and keeps the one data-entry session of the main window. The session works on the window
 * through pointers to the fields of cfRec and of the window itself, so both sides see a change at
 * once and nothing is copied back. While an entry lives, it holds the spreadsheet page's own tab
 * and view handlers and returns them when it ends. The entry is made on the first request after
 * the window has its property bundle, and replaced when the window is another one. Callers should
 * ask for it each time and expect null.
 */
#include "app/wiring/main_window_entry.h"

#include "analysis/core/comparison_group.h"
#include "common/reset_list.h"
#include "state/cf_recs.h"
#include "app/handlers/window_handlers.h"
#include "app/main_window.h"
#include "app/wiring/main_window_page.h"
#include "model/analysis_bundles.h"
#include "spreadsheets/view/spreadsheet_page.h"

#include <QPointer>
#include <QSpinBox>
#include <QTabWidget>

#include <memory>

namespace {

std::unique_ptr<MainWindowEntry> g_entry;
// Tells which window g_entry was made for; the two are set together and cleared together in
// resetMainWindowEntry.
QPointer<TcfTabFm> g_window;

TEntryStateRef stateOfCfRec() {
    TEntryStateRef s;
    s.SavingData = &cfRec.SavingData;
    s.BlockSaveDataToDiskDuringImport = &cfRec.BlockSaveDataToDiskDuringImport;
    s.PropTreeRecordCount = &cfRec.PropTreeRecordCount;
    s.LastDataEntryNotebookTabIndex = &cfRec.LastDataEntryNotebookTabIndex;
    s.ThisDataEntryNotebookTabIndex = &cfRec.ThisDataEntryNotebookTabIndex;
    s.LastAnalysisNotebookTabIndex = &cfRec.LastAnalysisNotebookTabIndex;
    s.ThisAnalysisNotebookTabIndex = &cfRec.ThisAnalysisNotebookTabIndex;
    s.LastFixFlipNotebookTabIndex = &cfRec.LastFixFlipNotebookTabIndex;
    s.ThisFixFlipNotebookTabIndex = &cfRec.ThisFixFlipNotebookTabIndex;
    s.TrackbarPos = &cfRec.TrackbarPos;
    return s;
}

// The references start out on the extra flags, and those the window keeps itself are then
// redirected to its fields. A flag not listed here stays in extra, which must therefore outlive
// the session.
TEntryFlagsRef flagsOf(TcfTabFm& w, TEntryFlags& extra) {
    TEntryFlagsRef f(extra);
    f.FFormShown = &w.FFormShown;
    f.FLoadingEdits = &w.FLoadingEdits;
    f.FRBClickBlocked = &w.FRBClickBlocked;
    f.FLoadingInputTab = &w.FLoadingInputTab;
    f.FSettingMainTabControlIndex = &w.FSettingMainTabControlIndex;
    f.FDestroyingCFTabsFm = &w.FDestroyingCFTabsFm;
    f.FInitialized = &w.FInitialized;
    f.FLastBuyerMtgTabIndex = &w.FLastBuyerMtgTabIndex;
    f.FLastSellerMtgTabIndex = &w.FLastSellerMtgTabIndex;
    f.FOrigComboText = &w.FOrigComboText;
    f.FExpItmTabYear = &w.FExpItmTabYear;
    return f;
}

}  // namespace

// FAO is dereferenced below and must exist. The parts are made in order of dependence: pages,
// session, change handlers, connections, and the window handlers last.
MainWindowEntry::MainWindowEntry(TcfTabFm& window) {
    m_pages = std::make_unique<WidgetEntryPages>(&window);
    QPointer<TcfTabFm> w(&window);
    m_pages->btnPage = [w] {
        const QTabWidget* notebook = w ? w->tabControl(QStringLiteral("BtnNotebook")) : nullptr;
        // A missing notebook counts as index 0, the entry page, while a notebook without a current
        // page reports -1 and gives Other.
        switch (notebook ? notebook->currentIndex() : 0) {
        case 0:
            return TBtnNotebookPage::Entry;
        case 1:
            return TBtnNotebookPage::Analysis;
        case 2:
            return TBtnNotebookPage::FixFlip;
        case 3:
            return TBtnNotebookPage::QuickAnalysis;
        default:
            return TBtnNotebookPage::Other;
        }
    };
    // The comparison group, for the rebuild after the current property's edits are written.
    m_pages->onGroupSlot = [](int slot) -> qint64 {
        // Slots count from 1 to kGroupMaxProps inclusive; slot 0 or one past the end gives ID 0
        // instead of reading outside the range.
        return slot >= 1 && slot <= kGroupMaxProps ? comparisonGroup().GroupSlotIDs[slot] : 0;
    };
    m_pages->onGroupYear = [w] {
        const QSpinBox* year = w ? w->spinBox(QStringLiteral("GroupSpinbox")) : nullptr;
        // Year 1 is the fallback when the window or its year box is not there.
        return year ? year->value() : 1;
    };
    m_pages->onGroupIncludeSummary = [w] { return w && w->GetGrIncludeSummaryFromCB(); };
    TEntryBindings bindings;
    bindings.state = stateOfCfRec();
    bindings.flags = flagsOf(window, m_extraFlags);
    // Without an undo bundle the session gets a null snapshot.
    bindings.snapshot = window.FOrigAO ? window.FOrigAO->Prop : nullptr;
    // The session gets plain pointers and references to the pages and the property bundle. The
    // pages are declared before it in the class, so they are destroyed after it.
    m_session = std::make_unique<EditSession>(*window.FAO, m_pages.get(), std::function<SqliteDb*()>{}, bindings);
    m_handlers = std::make_unique<EntryChangeHandlers>(*m_session);
    // The connections are tied to this object, which is destroyed before the handlers and the
    // session, so no signal reaches them after their end.
    m_context = std::make_unique<QObject>();
    BindChangeBodies(&window, *m_session, m_context.get());
    BindChangeHandlers(&window, *m_handlers, *m_session, m_context.get());
    // The session's tab-change handler saves the top row and shows the
    // section itself: the page's own would load the sheet a second time.
    if (SpreadsheetPage* page = SpreadsheetPageOf(window)) {
        m_sheetPage = page;
        m_pageTabHandler = std::move(page->tabChangeHandler);
        // A moved-from std::function has no specified content, so the page's handler is cleared
        // explicitly.
        page->tabChangeHandler = nullptr;
        // The monthly/annual choice is the combo-box timer's action (window_handlers.h).
        m_pageViewHandler = std::move(page->viewChangeHandler);
        page->viewChangeHandler = nullptr;
    }
    m_windowHandlers = std::make_unique<WindowHandlers>(window, *m_session, *m_handlers);
}

MainWindowEntry::~MainWindowEntry() {
    // The window handlers refer to the session and the change handlers, so they go before the
    // members are destroyed and before the page gets its handlers back.
    m_windowHandlers.reset();
    // The pointer is null when there was no page or it has already been destroyed; then there is
    // nothing to give back to.
    if (m_sheetPage) {
        m_sheetPage->tabChangeHandler = std::move(m_pageTabHandler);
        m_sheetPage->viewChangeHandler = std::move(m_pageViewHandler);
    }
}

MainWindowEntry* mainWindowEntry() {
    TcfTabFm* w = cfTabFm();
    // The old entry is destroyed before one for another window is made, so two sessions never
    // exist side by side.
    if (g_entry && g_window != w)
        g_entry.reset();
    // The property inside the bundle is tested too; until it exists each call returns null and the
    // next one tries again.
    if (!g_entry && w && w->FAO && w->FAO->Prop) {
        g_entry = std::make_unique<MainWindowEntry>(*w);
        g_window = w;
    }
    return g_entry.get();
}

void resetMainWindowEntry() {
    g_entry.reset();
    g_window = nullptr;
}

namespace {
// Constructing this object registers the reset under its name; the constant itself is not used
// further.
const ResetRegistration kResets{"mainWindowEntry", resetMainWindowEntry};
}  // namespace
