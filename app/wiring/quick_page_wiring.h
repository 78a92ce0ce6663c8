#pragma once
// The quick-analysis page (analysis/quick/quick_page.h) on the main window's
// "QuickAnalysis" page of BtnNotebook. AttachQuickPage is called once by the
// window's set-up, after FAO and the input pages exist: it builds the page
// over the window's QuickMtgTypeComboBox and QuickSpinbox, registers its
// controls by name, builds its host (the window's bundle and flags, the
// data-entry session's change marks, guard and connection) and fills the
// page dispatch's quick-analysis entry, the data-entry mover of a quick
// analysis (entryServices().moveQuickEditsToProp) and the window targets of
// the page's handlers.

class QuickPage;
class TcfTabFm;

void AttachQuickPage(TcfTabFm& fm);
// The page attached to the window, or nullptr.
QuickPage* QuickPageOf(const TcfTabFm& fm);
