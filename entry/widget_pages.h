#pragma once
// The widget side of the data-entry layer: reading a page's controls into
// PageTexts, EntryPages over any widget tree whose controls carry the
// window's object names, and the binding of the change bodies to the edit
// boxes.

#include "entry/change_handlers.h"
#include "entry/edit_session.h"
#include "entry/entry_pages.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// Every named control under root: line edits, combo boxes (selected text) and
// labels as texts, check boxes and radio buttons as states, group boxes and
// frames as visibility (relative to root: a page not in front reads as
// shown), table widgets as cells,
// an ImageLabel named "PropImage" as the picture.
PageTexts ReadPageTexts(const QWidget* root);

class WidgetEntryPages : public EntryPages {
public:
    // window: the main window (or any widget holding the named controls).
    explicit WidgetEntryPages(QWidget* window);

    PageTexts readPage(int pageIndex) override;
    TBtnNotebookPage btnNotebookPage() const override;
    void parkFocus() override;
    void setUndoControlsEnabled(bool enabled) override;
    void refreshMainForm() override;
    void refreshRecalcAndShow() override;
    void showBtnNotebookTab() override;
    bool reloadPropertyList(qint64 propID) override;
    void checkListOrderAfterSave(const TProperty& current, const TProperty& snapshot) override {
        if (onCheckListOrderAfterSave)
            onCheckListOrderAfterSave(current, snapshot);
    }
    qint64 groupSlot(int slot) const override { return onGroupSlot ? onGroupSlot(slot) : 0; }
    int groupYear() const override { return onGroupYear ? onGroupYear() : 1; }
    bool groupIncludeSummary() const override { return onGroupIncludeSummary ? onGroupIncludeSummary() : false; }
    int tabIndex(const QString& tabControl) const override;
    void selectTab(const QString& tabControl, int index) override;
    QString comboText(const QString& combo) const override;
    void setComboText(const QString& combo, const QString& text) override;
    void setChecked(const QString& control, bool on) override;
    bool isVisible(const QString& control) const override;
    void setText(const QString& control, const QString& text) override;
    void setTrackBarValue(const QString& trackBar, int value) override;

    // What the window does for the steps it owns; empty: nothing.
    std::function<TBtnNotebookPage()> btnPage;
    std::function<void()> onRefreshMainForm;
    std::function<void()> onRefreshRecalcAndShow;
    std::function<void()> onShowBtnNotebookTab;
    std::function<bool(qint64)> onReloadPropertyList;
    std::function<void(const TProperty&, const TProperty&)> onCheckListOrderAfterSave;
    std::function<qint64(int)> onGroupSlot;
    std::function<int()> onGroupYear;
    std::function<bool()> onGroupIncludeSummary;

private:
    QPointer<QWidget> m_window;
};

// The change body of every bound box under root: typing marks the property
// changed (unless IgnoreControlChange) and runs the mode's filter. The
// connections end with context (the session's owner) or with the controls.
void BindChangeBodies(QWidget* root, EditSession& session, QObject* context = nullptr);
// The data-entry and fix-and-flip notebooks, the track bars and the spin
// boxes found under root, to their handlers.
void BindChangeHandlers(QWidget* root, EntryChangeHandlers& handlers, EditSession& session,
                        QObject* context = nullptr);
