#pragma once
// EntryPages: what the edit session and the change handlers need of the main
// window, reached by control names. The window implements it over its widgets
// (entry/widget_pages.h does so for any widget tree); every member has a
// harmless default, so the session also runs with no window at all.

#include "entry/page_movers.h"
#include "analysis/core/page_texts.h"

#include <QString>

class TProperty;

class EntryPages {
public:
    virtual ~EntryPages() = default;

    // The controls of one data-entry page (with the shown picture for page 0).
    virtual PageTexts readPage(int pageIndex) { (void)pageIndex; return {}; }
    virtual TBtnNotebookPage btnNotebookPage() const { return TBtnNotebookPage::Entry; }
    // ParkMainFormFocus: the focused edit's exit runs now (reformat and store).
    virtual void parkFocus() {}
    // UndoBtn and UndoMenu.
    virtual void setUndoControlsEnabled(bool enabled) { (void)enabled; }
    // RefreshMainForm, RefreshRecalcAndShow, ShowBtnNotebookTab.
    virtual void refreshMainForm() {}
    virtual void refreshRecalcAndShow() {}
    virtual void showBtnNotebookTab() {}
    // LoadPropTreeAndShowProp: the list rebuilt with its filter and the
    // property found and shown. False when the window has no list: the
    // session then reads the property itself.
    virtual bool reloadPropertyList(qint64 propID) { (void)propID; return false; }
    // CheckLoadPropTreeIfOrderByDblsChanged.
    virtual void checkListOrderAfterSave(const TProperty& current, const TProperty& snapshot) {
        (void)current;
        (void)snapshot;
    }
    // The comparison group: slot 1 to 5 property ids, the year and the include-summary choice.
    virtual qint64 groupSlot(int slot) const { (void)slot; return 0; }
    virtual int groupYear() const { return 1; }
    virtual bool groupIncludeSummary() const { return false; }

    // Single controls by name.
    virtual int tabIndex(const QString& tabControl) const { (void)tabControl; return 0; }
    virtual void selectTab(const QString& tabControl, int index) { (void)tabControl; (void)index; }
    virtual QString comboText(const QString& combo) const { (void)combo; return {}; }
    virtual void setComboText(const QString& combo, const QString& text) { (void)combo; (void)text; }
    virtual void setChecked(const QString& control, bool on) { (void)control; (void)on; }
    virtual bool isVisible(const QString& control) const { (void)control; return false; }
    virtual void setText(const QString& control, const QString& text) { (void)control; (void)text; }
    virtual void setTrackBarValue(const QString& trackBar, int value) { (void)trackBar; (void)value; }
};
