#pragma once
// The data-entry session of the one main window (TcfTabFm): the session's
// state is the window's state record (cfRec), its flags the window's own
// fields, its snapshot the property of the window's undo bundle (FOrigAO), and
// its pages the window's controls by name. The change bodies and the
// notebook, track-bar and spin-box handlers are bound to the window's
// controls.
//
// The frame's calls into data entry (app/wiring/entry_points.h) are to forward to
// this session once the window has made its bundles (FormShow).

#include "entry/change_handlers.h"
#include "entry/edit_session.h"
#include "entry/widget_pages.h"

#include <QPointer>

#include <functional>
#include <memory>

class TcfTabFm;
class SpreadsheetPage;
class WindowHandlers;

class MainWindowEntry {
public:
    // The window must have its bundles (FAO, FOrigAO).
    explicit MainWindowEntry(TcfTabFm& window);
    ~MainWindowEntry();
    MainWindowEntry(const MainWindowEntry&) = delete;
    MainWindowEntry& operator=(const MainWindowEntry&) = delete;

    EditSession& session() { return *m_session; }
    EntryChangeHandlers& handlers() { return *m_handlers; }
    WidgetEntryPages& pages() { return *m_pages; }
    // The window's input handlers (app/handlers/window_handlers.h), bound with the session.
    WindowHandlers& windowHandlers() { return *m_windowHandlers; }

private:
    TEntryFlags m_extraFlags;  // the flags the window does not keep itself
    std::unique_ptr<WidgetEntryPages> m_pages;
    std::unique_ptr<EditSession> m_session;
    std::unique_ptr<EntryChangeHandlers> m_handlers;
    std::unique_ptr<QObject> m_context;         // ends the connections first
    QPointer<SpreadsheetPage> m_sheetPage;      // its tab handler is ours while we live
    std::function<void(int)> m_pageTabHandler;  // the page's own, given back at the end
    std::function<void()> m_pageViewHandler;
    std::unique_ptr<WindowHandlers> m_windowHandlers;  // goes first
};

// The entry of cfTabFm(), made when first asked for once the window has its
// bundles; nullptr before that or without a window.
MainWindowEntry* mainWindowEntry();
// Drops it (the window goes; test fixtures).
void resetMainWindowEntry();
