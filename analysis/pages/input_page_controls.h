#pragma once
// The boxes of the main window's data-entry pages as tables, the builder that
// puts a table's controls on the window, and the step that puts a PageFill
// (page_fill.h) on them.
//
// Each page has one table (its page file: property_page.h, financing_page.h,
// income_page.h, expense_page.h, assume_page.h, capadd_page.h,
// costrec_page.h, taxes_page.h); InputPageTables() lists them with the tab
// they go on. app/ builds them when the window is made (AttachInputPages),
// before the edit session binds its change bodies, so the movers, the change
// bodies and the input handlers find every box by its name.

#include "analysis/pages/page_dispatch.h"
#include "analysis/pages/page_fill.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>

class QObject;
class QWidget;

enum class TInputCtrlKind {
    Group,        // a titled box whose rows are caption | control | more controls
    Panel,        // a plain box of rows like a group, without a title
    Column,       // controls (groups, panels) stacked top to bottom
    Row,          // controls (groups, panels) side by side
    Edit,         // caption label and edit box
    ValueLabel,   // caption label and value label (plain text, right-aligned)
    Label,        // a label alone (its caption is the text)
    Combo,        // caption label and combo box
    EllipsisEdit, // caption label, read-only edit and "..." button (<name>Btn): opens a dialog
    Check,
    Radio,        // radio buttons of one parent exclude each other
    Button,
    Image,        // a picture label (ImageLabel)
};

struct TInputCtrlDef {
    const char* name;
    TInputCtrlKind kind;
    // A control of the same table (made before it), or a control or page of
    // the window; "" for the page's tab itself.
    const char* parent;
    // Group title; button, check, radio or label text; the caption of an
    // edit, value, combo or ellipsis row.
    const char* caption = "";
    // The written-help topic on the caption label (its tag), 0 for none.
    int help = 0;
    // The caption label's name where the page names it; otherwise
    // "<name>Lbl".
    const char* captionName = nullptr;
    // In the row of the control before it, in the next column.
    bool sameRow = false;
};

// The caption label's name of a row.
QString InputCaptionName(const TInputCtrlDef& d);

// A page's table with the tab it goes on.
struct TInputPageTable {
    int page;         // 0..7 of DataEntryTabControl
    const char* tab;  // "PropertyTab", "BuyerFinTab", ...
    std::span<const TInputCtrlDef> controls;
};
// The eight pages' tables.
std::span<const TInputPageTable> InputPageTables();

// Makes the table's controls: parents are looked up among the controls made
// so far, then through `find` (the window's controls and pages); each made
// widget (the caption labels and "..." buttons among them) goes to
// `registerCtrl`. A group or panel is a grid of rows; a parent with a box
// layout takes the control at its end (before a closing stretch). A parent
// that cannot be found is an error (thrown: the tables are ours).
void BuildInputControls(std::span<const TInputCtrlDef> defs, QWidget* tab,
                        const std::function<QWidget*(const QString&)>& find,
                        const std::function<void(QObject*)>& registerCtrl);

// Puts the fill on the controls under root, found by name: combo items, then
// texts (edits, labels, combos' current text), checks, grid cells, the
// picture of "PropImage"; then the looks and the tab indexes. Names that are
// not there are passed over. The caller holds the input-page guard.
void ApplyPageFill(QWidget* root, const PageFill& fill);

// The main window with its bundle when there is one with a current property
// (for the page routines).
std::optional<TDispatchWindow> InputPageWindow();

// A page's boxes with the texts the movers read back (FillPageTexts of the
// current property, recalculated first): what a page shows before its own
// routine fills the rest. The caller holds the input-page guard.
void ShowMoverTexts(int page);
