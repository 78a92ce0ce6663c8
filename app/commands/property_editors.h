#pragma once
// The editors of the current property that the main window's buttons open
// and whose result is written at once: the address and description data and
// the other (physical) data. Their dialogs are windowTargets() members
// (ExecuteEdProp, ExecuteEdOther; cancelled while empty). The writes take the
// guarded write path: nothing is written in cloud read-only mode, during an
// import, with an empty list or without an address; the row and the other
// rows at the same address are written in one transaction, told once on
// failure.

#include "app/handlers/window_targets.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

class TProperty;
class TcfTabFm;

// "Address and Description" on the current property; after OK its row with
// its loans (and, when its list item is the top item of a group of copies,
// the shared texts of every row at the old address) in one transaction, the
// filter switched when it would hide the property, the list reloaded on it.
void EditPropertyMainData(TcfTabFm& fm);
// The other property data; after OK the row and the other data of every
// other row at the address, then the window recalculated and shown.
void EditPropertyOtherData(TcfTabFm& fm);
// The photo click: nothing in cloud read-only mode or while sliding; the
// photos dialog (ExecuteEdImages) on the property's key; after OK the
// property saved, its main picture read again and shown, and its pictures
// copied to every other property at the address (one transaction).
void EditPropertyPhotos(TcfTabFm& fm);

// The gross-income and vacancy boxes of the itemized income: the page's
// edits moved in, the window hidden for the income dialog and shown again;
// then, whether the dialog was confirmed or not (it restores the property
// itself when cancelled), the occupancy from the first month's vacancy, the
// property marked changed, recalculated and its income page shown.
void EditItemizedIncome(TcfTabFm& fm);

// The editors whose result waits for the next save, as rows: the dialog on a
// copy of the property, taken over on OK; then the property marked changed,
// recalculated where the row says so, and the data-entry pages that show its
// values refreshed. A cancel changes nothing.
struct TPropertyEditorDef {
    const char* routine;
    std::function<bool(TProperty&)> TWindowTargets::*dialog;
    bool movesEditsFirst;  // the current page's edits into the property before the dialog
    bool recalculates;
    std::vector<int> entryPages;  // shown after OK (0 "Property" .. 7 "Taxes")
};
const std::vector<TPropertyEditorDef>& propertyEditorTable();
// Runs the editor of that routine name; False when it was cancelled or unknown.
bool RunPropertyEditor(TcfTabFm& fm, const QString& routine);

// The taxes page's two boxes that open a dialog on the current property:
// the investor status (the box then shows the status's name) and the tax
// bracket (the box shows the rate with one decimal and "%"). When confirmed,
// the page's edits are moved into the property, which is marked changed and
// recalculated, and the taxes page is shown again; False when cancelled or
// unchanged.
bool EditInvestorStatus(TcfTabFm& fm);
bool EditTaxBracket(TcfTabFm& fm);

// The reserves button: the way to the funded replacement reserves, and on
// "Edit Funded Replacement Reserves" data-entry page 5 with its reserves tab.
void AskEditFundedReserves(TcfTabFm& fm);
// The help of the capital-additions chart by the tabs of CapAddTabControl
// that are visible: 0 and 2, 0 and 1, 1 and 2, any other set.
inline constexpr std::array<int, 4> CapAddChartHelpTopics = {649, 650, 651, 652};
int CapAddChartHelpTopic(const TcfTabFm& fm);
void ShowCapAddChartHelp(const TcfTabFm& fm);
