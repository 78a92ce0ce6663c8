#pragma once
// The main window as tables: every tab control with its pages, the grids, the
// charts, the timers, the controls that the window's own routines touch, and
// the menus. TcfTabFm builds itself from them; tests walk the same tables.
//
// Each row's name is the control's objectName. A parent names a control of
// the control table, a page of the page table, or "" for the window's
// central area.

#include <vector>

enum class TFrameCtrlKind {
    Panel,        // a plain panel, children stacked top to bottom
    RowPanel,     // a panel whose children stand side by side
    SpeedButton,  // a flat tool button
    StickyButton, // a tool button that stays pressed
    Button,
    Label,
    GroupBox,
    Edit,
    EllipsisEdit,  // a read-only edit that opens a dialog (with a "..." button)
    Combo,
    Tree,
    Track,
    Spin,
    Check,
    Radio,
    Image,
    RichEdit,
};

struct TFrameCtrlDef {
    const char* name;
    TFrameCtrlKind kind;
    const char* parent;
    const char* caption;  // button, label, box text; the label beside an edit, combo, spin box or track bar
};

struct TFramePageDef {
    const char* name;  // "" for a page without a name of its own (named <tab control>Page<index>)
    const char* caption;
};

struct TFrameTabDef {
    const char* name;
    const char* parent;
    std::vector<TFramePageDef> pages;
};

struct TFrameGridDef {
    const char* name;
    const char* parent;   // the page that shows it
    const char* gridObj;  // the field of the window that owns its grid object
};

struct TFrameChartDef {
    const char* name;
    const char* parent;
};

struct TFrameTimerDef {
    const char* name;
    int intervalMs;
    const char* expiry;  // the routine that runs when it expires
};

struct TFrameMenuDef {
    const char* menu;     // the menu (main menu or popup) that holds the item
    const char* name;     // the item; "" for the row that names the menu itself
    const char* caption;
    bool popup;           // a popup menu, not in the menu bar
    bool debugOnly;       // shown only in debug mode ("Debugging" or "CreateBlankDb")
    bool hiddenAtCreation;
    bool hasCommand;      // false: its command comes later; the item is created disabled
};

const std::vector<TFrameCtrlDef>& frameCtrlTable();
const std::vector<TFrameTabDef>& framePageTable();
const std::vector<TFrameGridDef>& frameGridTable();
const std::vector<TFrameChartDef>& frameChartTable();
const std::vector<TFrameTimerDef>& frameTimerTable();
const std::vector<TFrameMenuDef>& frameMenuTable();
