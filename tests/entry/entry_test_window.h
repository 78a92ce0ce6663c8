#pragma once
// A main window of real widgets for the data-entry tests: the data-entry
// notebook with the named boxes of its eight pages, the Undo button and menu
// item, the mortgage tabs and type combos, the track bars and spin boxes. Its
// page routine fills the boxes from the property while FLoadingEdits is set,
// as the real page routines do.

#include "entry/change_handlers.h"
#include "entry/edit_session.h"
#include "entry/widget_pages.h"

#include <QAction>
#include <QWidget>

#include <memory>

class QLineEdit;
class QTabWidget;

class EntryTestWindow : public QWidget {
public:
    EntryTestWindow();

    // Connects a session: the pages, the change bodies and the handlers.
    void attach(EditSession& session, EntryChangeHandlers& handlers);
    WidgetEntryPages& pages() { return *m_pages; }
    QTabWidget* dataEntryTabs() const { return m_dataEntry; }
    QAction* undoMenu() const { return m_undoMenu; }
    QLineEdit* edit(const char* name) const;
    // Fills every page from the session's property (the page routine).
    void fill();
    int fills() const { return m_fills; }

private:
    std::unique_ptr<WidgetEntryPages> m_pages;
    QTabWidget* m_dataEntry = nullptr;
    QAction* m_undoMenu = nullptr;
    EditSession* m_session = nullptr;
    int m_fills = 0;
};
