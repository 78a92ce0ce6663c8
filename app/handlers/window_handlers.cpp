#include "app/handlers/window_handlers.h"

#include "analysis/pages/page_dispatch.h"
#include "app/handlers/window_targets.h"
#include "app/main_window.h"
#include "app/main_window_tables.h"
#include "common/messages.h"
#include "common/program_records.h"
#include "common/ui/edit_binding.h"
#include "common/ui/edit_get_put.h"
#include "common/ui/grid_obj.h"
#include "common/ui/list_helpers.h"
#include "common/message_helpers.h"
#include "entry/change_bodies.h"
#include "entry/change_handlers.h"
#include "entry/page_movers.h"
#include "entry/edit_session.h"
#include "model/analysis_bundles.h"
#include "state/cf_recs.h"

#include <QApplication>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <cmath>

namespace {

// The column the future capital-additions check is given when a row is left:
// the row-number column, for which every row is checked.
constexpr int kCheckEveryRowColumn = 0;

// The grids whose cell validations start a timer of the window.
struct TGridTimer {
    const char* grid;
    const char* timer;
};
constexpr TGridTimer kGridTimers[] = {
    {"CapAddHistoryGrid", "CapAddHistGT"},
    {"CapAddFutureGrid", "CapAddFutureGT"},
    {"RepResGrid", "RepResGT"},
};

const char* gridTimerOf(const QString& grid) {
    for (const TGridTimer& g : kGridTimers)
        if (grid == QLatin1String(g.grid))
            return g.timer;
    return nullptr;
}

bool isYearTrackBar(const QObject* o) {
    for (const TYearTrackBar& pair : kYearTrackBars)
        if (o->objectName() == QLatin1String(pair.trackBar))
            return true;
    return false;
}

}  // namespace

WindowHandlers::WindowHandlers(TcfTabFm& window, EditSession& session, EntryChangeHandlers& handlers)
    : m_fm(window), m_s(session), m_h(handlers), m_window(&window) {
    setObjectName(QStringLiteral("WindowHandlers"));
    bindRows();
    bindTimers();
    // One spreadsheet timer: the spin box's change starts the window's.
    m_h.setSpreadSheetTimer(timer("SpreadSheetTimer"));
    m_h.onYearTrackBarMoved = [this](const QString& trackBar) {
        if (QObject* c = m_fm.control(trackBar))
            runRows(c, TRowEvent::TrackChanged);
    };
}

WindowHandlers::~WindowHandlers() {
    m_h.onYearTrackBarMoved = nullptr;
    m_h.setSpreadSheetTimer(nullptr);
    if (m_window && !m_fm.FDestroyingCFTabsFm)
        for (const TTimerRow& t : TimerRows())
            m_fm.setTimerAction(QLatin1String(t.timer), {});
}

QTimer* WindowHandlers::timer(const char* name) const { return m_fm.timer(QLatin1String(name)); }

QComboBox* WindowHandlers::comboBoxSender() const { return m_comboSender.data(); }

bool WindowHandlers::editChanged(const QObject* sender) const {
    return edGetStrFromSender(sender) != m_fm.FOrigEditText;
}

bool WindowHandlers::comboChanged(const QComboBox* combo) const {
    return combo && coGetSelText(combo) != m_fm.FOrigComboText;
}

bool WindowHandlers::alive() const { return m_window && !m_fm.FDestroyingCFTabsFm; }

// ---------------------------------------------------------------------------
// Binding

void WindowHandlers::bindRows() {
    for (const THandlerRow& row : HandlerRows()) {
        if (row.boundElsewhere)
            continue;
        for (const char* name : row.controls) {
            const QString n = QLatin1String(name);
            QObject* c = m_fm.control(n);
            if (!c)
                c = m_fm.findChild<QWidget*>(n);
            if (!c)
                continue;
            bindRow(row, c);
            m_bound[n] << QLatin1String(row.handler);
        }
    }
}

void WindowHandlers::watch(QObject* control, const THandlerRow& row) {
    std::vector<const THandlerRow*>& list = m_filtered[control];
    if (list.empty())
        control->installEventFilter(this);
    list.push_back(&row);
}

void WindowHandlers::bindRow(const THandlerRow& row, QObject* c) {
    using E = TRowEvent;
    const THandlerRow* r = &row;
    switch (row.event) {
    case E::Enter:
    case E::Exit:
    case E::ComboEnter:
    case E::ComboLeave:
        watch(c, row);
        break;
    case E::Change:
        if (auto* edit = qobject_cast<QLineEdit*>(c))
            connect(edit, &QLineEdit::textEdited, this, [this, r, edit] {
                if (alive())
                    r->fn(*this, edit);
            });
        break;
    case E::ComboPopup:
    case E::ComboCloseup:
    case E::SliderCloseup: {
        auto* combo = qobject_cast<QComboBox*>(c);
        if (!combo)
            break;
        QWidget* list = combo->view()->parentWidget();  // the popup that holds the list
        m_popupOf.insert(list, combo);
        // The last real choice, which a pick of the hidden blank item puts back.
        if (!m_lastChoice.contains(combo)) {
            m_lastChoice.insert(combo, coGetSelText(combo));
            connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] {
                if (const QString now = coGetSelText(combo); now != coBlankItem && !now.isEmpty())
                    m_lastChoice.insert(combo, now);
            });
        }
        watch(list, row);
        if (row.event != E::ComboPopup)
            // A choice made without the list (keys on the closed box) closes it up as well.
            connect(combo, &QComboBox::activated, this, [this, r, combo, list] {
                if (!alive() || list->isVisible() || m_justClosed.contains(combo))
                    return;
                closeUp(*r, combo);
            });
        break;
    }
    case E::Page:
        if (auto* tabs = qobject_cast<QTabWidget*>(c))
            connect(tabs, &QTabWidget::currentChanged, this, [this, r, tabs] {
                if (alive())
                    r->fn(*this, tabs);
            });
        break;
    case E::GridValidate: {
        const char* timerName = gridTimerOf(c->objectName());
        GridObj* obj = nullptr;
        for (const TFrameGridDef& g : frameGridTable())
            if (c->objectName() == QLatin1String(g.name))
                obj = m_fm.gridObj(QLatin1String(g.gridObj));
        if (!obj || !timerName)
            break;
        connect(obj, &GridObj::cellEdited, this, [this, obj, timerName](int col, int row) {
            if (!alive())
                return;
            m_s.SetPropChanged();
            obj->TriggerValidateTimer(timer(timerName), col, row);
        });
        break;
    }
    case E::GridSelect:
        if (auto* grid = qobject_cast<QTableWidget*>(c))
            // A row is checked when it is left, not cell by cell while it is
            // typed: a message in the middle of a row would take the keys
            // typed after it. The check then looks at every row (a column
            // other than "Year" and "Month").
            connect(grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int prevRow, int prevCol) {
                if (alive() && prevRow >= 0 && prevCol >= 0 && row != prevRow)
                    callTarget(windowTargets().ValidateCapAddFutureCell, kCheckEveryRowColumn, prevRow);
            });
        break;
    case E::TrackChanging:
        if (auto* slider = qobject_cast<QSlider*>(c)) {
            // The year track bars are "changing" only while the mouse holds them;
            // their moves by key or by code are changes (TrackChanged).
            const bool onlyWhileHeld = isYearTrackBar(slider);
            connect(slider, &QSlider::valueChanged, this, [this, r, slider, onlyWhileHeld] {
                if (alive() && (!onlyWhileHeld || slider->isSliderDown()))
                    r->fn(*this, slider);
            });
        }
        break;
    case E::TrackChanged:
        m_filtered[c].push_back(&row);
        break;  // run from the year track bars' handler
    case E::GridExit:
        break;  // the grid objects end the editing themselves
    case E::TrackDown:
    case E::TrackUp:
        if (auto* slider = qobject_cast<QSlider*>(c)) {
            auto signal = row.event == E::TrackDown ? &QSlider::sliderPressed : &QSlider::sliderReleased;
            connect(slider, signal, this, [this, r, slider] {
                if (alive())
                    r->fn(*this, slider);
            });
        }
        break;
    case E::Spin:
        if (auto* spin = qobject_cast<QSpinBox*>(c))
            connect(spin, &QSpinBox::valueChanged, this, [this, r, spin] {
                if (alive())
                    r->fn(*this, spin);
            });
        break;
    case E::Toggled:
    case E::CheckChanged:
        if (auto* button = qobject_cast<QAbstractButton*>(c)) {
            const bool onlyOn = row.event == E::Toggled;
            connect(button, &QAbstractButton::toggled, this, [this, r, button, onlyOn](bool on) {
                if (alive() && (on || !onlyOn))
                    r->fn(*this, button);
            });
        }
        break;
    case E::Clicked:
        if (auto* button = qobject_cast<QAbstractButton*>(c))
            connect(button, &QAbstractButton::clicked, this, [this, r, button] {
                if (alive())
                    r->fn(*this, button);
            });
        break;
    }
}

void WindowHandlers::bindTimers() {
    for (const TTimerRow& t : TimerRows()) {
        const THandlerFn fn = t.fn;
        m_fm.setTimerAction(QLatin1String(t.timer), [this, fn] {
            if (alive())
                fn(*this, nullptr);
        });
    }
}

void WindowHandlers::runRows(QObject* control, TRowEvent event) {
    if (!alive())
        return;
    const auto it = m_filtered.constFind(control);
    if (it == m_filtered.constEnd())
        return;
    QObject* sender = control;
    if (QComboBox* combo = m_popupOf.value(control))
        sender = combo;
    const std::vector<const THandlerRow*> rows = it.value();  // a row may rebind
    for (const THandlerRow* row : rows) {
        if (row->event != event)
            continue;
        if (event == TRowEvent::ComboCloseup)
            closeUp(*row, qobject_cast<QComboBox*>(sender));
        else if (row->fn)
            row->fn(*this, sender);
    }
}

bool WindowHandlers::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            m_entered[edit] = {edit->text(), m_s.IsPropChanged()};
        }
        runRows(watched, TRowEvent::Enter);
        runRows(watched, TRowEvent::ComboEnter);
        break;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The box's own list opening, or another window becoming active, is no exit.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            break;
        // The click that took the focus waits until the exit is done.
        const LibHoldUserInputScope holdInput;
        // The box Tab or a click moves into keeps the focus through the
        // page fill the exit may run (keys typed next go there).
        QWidget* const savedTarget = m_fm.FUserFocusTarget;
        QWidget* target = QApplication::focusWidget();
        const bool userMove = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                              reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
        m_fm.FUserFocusTarget = userMove && target && target != watched && target->window() == &m_fm ? target : nullptr;
        refuseImpossibleNumber(watched);
        runRows(watched, TRowEvent::Exit);
        runRows(watched, TRowEvent::ComboLeave);
        m_fm.FUserFocusTarget = savedTarget;
        break;
    }
    case QEvent::Show:
        if (QComboBox* combo = m_popupOf.value(watched)) {
            coSaveSelText(combo);  // the text a pick of the hidden last item restores
            runRows(watched, TRowEvent::ComboPopup);
        }
        break;
    case QEvent::Hide:
        if (QComboBox* combo = m_popupOf.value(watched)) {
            m_justClosed.insert(combo);
            QTimer::singleShot(0, this, [this, combo] { m_justClosed.remove(combo); });
            runRows(watched, TRowEvent::ComboCloseup);
            runRows(watched, TRowEvent::SliderCloseup);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// A number the box can't hold (a negative price, a vacancy of 150 %) is
// refused as the user leaves the box: the box gets back the text it had when
// it was entered, and the user is told.
void WindowHandlers::refuseImpossibleNumber(QObject* watched) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const TChangeBody* body = edit ? ChangeBodyOf(edit->objectName()) : nullptr;
    if (!body || edit->isReadOnly() || !m_entered.contains(edit))
        return;
    const TEntered entered = m_entered.take(edit);
    if (edit->text() == entered.text)
        return;
    // A text that can't be read (the exit shows "???" and says so) changes
    // no value either: the mark (and Undo) is as it was on entry.
    const QString typed = edit->text();
    const bool badDate = edDateModes(body->mode) && !typed.trimmed().isEmpty() &&
                         edFormatStrByEdMode(typed, body->mode) == edBadDateText;
    if (edNumberTextIsBad(typed, body->mode) || badDate) {
        if (!entered.marked)
            m_s.ClearPropChanged();
        return;
    }
    const QString refused = BoxRangeMessage(edit->objectName(), edit->text(), body->mode);
    if (refused.isEmpty())
        return;
    edit->setText(entered.text);
    // The keys typed set the change mark; the value refused changed nothing,
    // so the mark (and Undo) is as it was when the box was entered.
    if (!entered.marked)
        m_s.ClearPropChanged();
    viInfo(refused);
}

// ---------------------------------------------------------------------------
// Combo boxes

void WindowHandlers::closeUp(const THandlerRow& row, QComboBox* combo) {
    if (!combo)
        return;
    if (row.event == TRowEvent::SliderCloseup) {
        row.fn(*this, combo);
        return;
    }
    if (revertBlankItem(combo))
        return;
    RecordComboCloseup(combo, row.closeup);
}

// The hidden blank last item does nothing: the box shows the last real choice
// again (the one in force). True when it was the blank item.
bool WindowHandlers::revertBlankItem(QComboBox* combo) {
    if (!combo || coGetSelText(combo) != coBlankItem)
        return false;
    const bool blocked = coOnChangeBlocked;
    coOnChangeBlocked = true;
    coSelectStr(combo, m_lastChoice.value(combo, coSavedSelText));
    coOnChangeBlocked = blocked;
    return true;
}

void WindowHandlers::RecordComboCloseup(QComboBox* combo, THandlingComboBoxCloseup value) {
    QTimer* t = timer("ComboBoxTimer");
    if (t && t->isActive()) {
        // The choice still waiting for the timer is made first.
        const QString origNow = m_fm.FOrigComboText;
        runComboAction();
        m_fm.FOrigComboText = origNow;
    }
    m_fm.FComboBoxSender = combo;
    m_comboSender = combo;
    m_fm.FHandlingComboBoxCloseup = value;
    m_pendingOrigText = m_fm.FOrigComboText;
    if (t) {
        t->setInterval(100);
        t->start();
    }
}

void WindowHandlers::ComboBoxTimerTimer() { runComboAction(); }

void WindowHandlers::runComboAction() {
    if (QTimer* t = timer("ComboBoxTimer"))
        t->stop();
    const THandlerFn action = ComboCloseupAction(m_fm.FHandlingComboBoxCloseup);
    if (!action) {
        viErrorMsg(QStringLiteral("TcfTabFm.ComboBoxTimerTimer, invalid FHandlingComboBoxCloseup"));
        return;
    }
    m_fm.FOrigComboText = m_pendingOrigText;
    // The list may settle on its blank item only after the close-up was recorded.
    if (revertBlankItem(m_comboSender.data()))
        return;
    action(*this, m_comboSender.data());
}

// ---------------------------------------------------------------------------
// Timers

void WindowHandlers::SpreadSheetTimerTimer() {
    QTimer* t = timer("SpreadSheetTimer");
    if (!m_fm.FInitialized || m_s.IgnoreControlChange()) {
        if (t)
            t->start();  // the window is not ready: try again later
        return;
    }
    if (t)
        t->stop();
    if (const QSpinBox* years = m_fm.spinBox(QStringLiteral("SpreadsheetSpinBox")))
        cfRec.SpreadsheetSpinboxValue = years->value();
    const QTabWidget* tabs = m_fm.tabControl(QStringLiteral("SpreadGridTabControl"));
    if (m_fm.FGO)
        ShowSpreadsheet(*m_fm.FGO, tabs ? tabs->currentIndex() : 0);
}
