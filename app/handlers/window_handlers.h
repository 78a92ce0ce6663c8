#pragma once
// WindowHandlers: the main window's input handlers bound to its controls by
// objectName from the tables of handler_tables.h, with the filters every row
// shares, the deferred combo-box actions and the window's timers that defer
// work after events.
//
// Qt events stand for the window's: focus in runs the enter rows, focus out
// the exit rows; a combo box's close-up is the hiding of its list, or a
// choice made without the list; a track bar's "changing" is a move while the
// mouse holds it, "changed" its release or a move by key; radio buttons act
// on becoming checked.
//
// The handlers are made with the window's data-entry session (they live
// beside it, app/wiring/main_window_entry.h) and bind once.

#include "app/handlers/handler_tables.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class EditSession;
class EntryChangeHandlers;
class QComboBox;
class QLineEdit;
class QTimer;
class QWidget;
class TcfTabFm;

class WindowHandlers : public QObject {
public:
    WindowHandlers(TcfTabFm& window, EditSession& session, EntryChangeHandlers& handlers);
    ~WindowHandlers() override;

    TcfTabFm& window() { return m_fm; }
    EditSession& session() { return m_s; }
    EntryChangeHandlers& entryHandlers() { return m_h; }

    // The handlers bound to a control, in table order (tests, the README's list).
    QStringList boundHandlers(const QString& control) const { return m_bound.value(control); }
    // How many controls were bound.
    int boundControlCount() const { return int(m_bound.size()); }

    // --- shared filters -----------------------------------------------------
    // True when the box's text differs from the text it had when entered.
    bool editChanged(const QObject* sender) const;
    // True when the combo box's selected text differs from FOrigComboText.
    bool comboChanged(const QComboBox* combo) const;

    // --- combo boxes ---------------------------------------------------------
    // The close-up of a combo box: nothing when the hidden last item was
    // picked (the previous text is back); otherwise the combo box and its
    // value are recorded for ComboBoxTimer. A close-up still pending runs
    // first, so that no choice is lost.
    void RecordComboCloseup(QComboBox* combo, THandlingComboBoxCloseup value);
    void ComboBoxTimerTimer();
    QComboBox* comboBoxSender() const;

    // --- timers --------------------------------------------------------------
    // The spreadsheet's one load after its spin box settles: again later while
    // the window is not ready, then the period and the section shown.
    void SpreadSheetTimerTimer();
    QTimer* timer(const char* name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindRows();
    void bindRow(const THandlerRow& row, QObject* control);
    void bindTimers();
    void watch(QObject* control, const THandlerRow& row);
    void runRows(QObject* control, TRowEvent event);
    void closeUp(const THandlerRow& row, QComboBox* combo);
    void runComboAction();
    bool alive() const;

    TcfTabFm& m_fm;
    EditSession& m_s;
    EntryChangeHandlers& m_h;
    QHash<QString, QStringList> m_bound;
    // Rows answered from the event filter, by control (edits, combos, track bars).
    QHash<QObject*, std::vector<const THandlerRow*>> m_filtered;
    // A combo box's list (its popup container) -> the combo box.
    QHash<QObject*, QComboBox*> m_popupOf;
    // A line edit as the focus came to it: its text, and whether the property
    // was marked changed then.
    struct TEntered {
        QString text;
        bool marked = false;
    };
    QHash<QObject*, TEntered> m_entered;
    void refuseImpossibleNumber(QObject* watched);
    QHash<QComboBox*, QString> m_lastChoice;  // a combo box's last choice that was not its blank item
    bool revertBlankItem(QComboBox* combo);
    // Combo boxes whose close-up the list's hiding has just recorded.
    QSet<QComboBox*> m_justClosed;
    QPointer<QComboBox> m_comboSender;
    QString m_pendingOrigText;  // FOrigComboText of the recorded close-up
    QPointer<QObject> m_window;  // as a QObject: read while the window is being taken down
};
