/*
 * Reads, drives and wires the data-entry controls, finding them in the widget tree by object name
 * and C++ type. ReadPageTexts turns a tree into a PageTexts snapshot, which
 * WidgetEntryPages::readPage requests for one tab; the other WidgetEntryPages methods act on named
 * controls or pass the step to a callback. The two Bind functions carry signals the other way,
 * from the controls to the EditSession and the EntryChangeHandlers. A control that is not found is
 * skipped, so a partial tree works too. The bound lambdas hold the session and handlers by
 * reference, so both must outlive the connections.
 */
#include "entry/widget_pages.h"

#include "common/ui/edit_binding.h"
#include "common/ui/images.h"
#include "common/ui/list_helpers.h"
#include "entry/change_bodies.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// The root is tested first because findChild looks only at descendants. A root with the right name
// but another type does not end the search, and a null root gives null.
template <class T>
T* named(QWidget* root, const QString& name) {
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        if (auto* self = qobject_cast<T*>(root))
            return self;
    return root->findChild<T*>(name);
}

}  // namespace

PageTexts ReadPageTexts(const QWidget* root) {
    PageTexts page;
    if (!root)
        return page;
    // The search is recursive but leaves out root itself, so a named root adds nothing of its own
    // to the page.
    for (const QWidget* w : root->findChildren<const QWidget*>()) {
        const QString name = w->objectName();
        // Qt gives its internal children names that start with "qt_", such as the line edit inside
        // a spin box; they are not controls of the page.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        // An image label ends the chain here whatever its name, so one not called PropImage adds
        // neither picture nor text.
        if (auto* image = qobject_cast<const ImageLabel*>(w)) {
            if (name == QLatin1String("PropImage"))
                page.picture = image->bitmap();
        } else if (auto* edit = qobject_cast<const QLineEdit*>(w)) {
            // The line edit of an editable combo box is a child of that combo. It is skipped
            // because the combo branch reads the same text under the combo's own name.
            if (!qobject_cast<const QComboBox*>(edit->parentWidget())) {
                page.setText(name, edit->text());
                // Qt sets the modified flag when the user edits and clears it in setText, so only
                // text typed since the last fill counts as typed.
                if (edit->isModified())
                    page.setTyped(name);
            }
        } else if (auto* combo = qobject_cast<const QComboBox*>(w)) {
            page.setText(name, coGetSelText(combo));
        } else if (auto* label = qobject_cast<const QLabel*>(w)) {
            // QLabel and QTableWidget both derive from QFrame, so the visibility check at the end
            // of the loop records them as well as plain frames.
            page.setText(name, label->text());
        } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
            page.setChecked(name, static_cast<const QAbstractButton*>(w)->isChecked());
        } else if (auto* table = qobject_cast<const QTableWidget*>(w)) {
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c) {
                    const QTableWidgetItem* item = table->item(r, c);
                    // Rows are stored from 1 and columns from 0: the table's item (0, 2) becomes
                    // row 1, column 2. A cell without an item is still stored, as an empty text.
                    page.setCell(name, r + 1, c, item ? item->text() : QString());
                }
        }
        // Shown as far as the page goes: a page that is not in front (the
        // one just left at a tab change) reads as it was filled.
        if (qobject_cast<const QGroupBox*>(w) || qobject_cast<const QFrame*>(w))
            page.setVisible(name, w->isVisibleTo(root));
    }
    return page;
}

WidgetEntryPages::WidgetEntryPages(QWidget* window) : m_window(window) {}

PageTexts WidgetEntryPages::readPage(int pageIndex) {
    // The fix-and-flip page has tabs of its own: its moves read them.
    const bool fixFlip = btnNotebookPage() == TBtnNotebookPage::FixFlip;
    QTabWidget* tabs = named<QTabWidget>(m_window, fixFlip ? QStringLiteral("FixFlipTabControl")
                                                           : QStringLiteral("DataEntryTabControl"));
    PageTexts page;
    // An index outside the notebook, or a missing notebook, leaves the page empty.
    if (tabs && pageIndex >= 0 && pageIndex < tabs->count())
        page = ReadPageTexts(tabs->widget(pageIndex));
    // The picture control may sit outside the tab's own tree, so the property page looks for it in
    // the whole window when the tab gave none.
    if (pageIndex == dePropertyPage && !page.picture)
        if (auto* image = named<ImageLabel>(m_window, QStringLiteral("PropImage")))
            page.picture = image->bitmap();
    return page;
}

TBtnNotebookPage WidgetEntryPages::btnNotebookPage() const { return btnPage ? btnPage() : TBtnNotebookPage::Entry; }

void WidgetEntryPages::parkFocus() {
    if (!m_window)
        return;
    // The commit must come before setFocus, since afterwards the box being edited is no longer the
    // focused one.
    commitFocusedEdit(m_window);
    if (auto* neutral = named<QWidget>(m_window, QStringLiteral("HelpBtnFocusGB")))
        neutral->setFocus();
}

void WidgetEntryPages::setUndoControlsEnabled(bool enabled) {
    if (!m_window)
        return;
    if (auto* button = named<QAbstractButton>(m_window, QStringLiteral("UndoBtn")))
        button->setEnabled(enabled);
    // A QAction is not a QWidget, so it is looked up directly and not through the widget branch
    // above.
    if (auto* action = m_window->findChild<QAction*>(QStringLiteral("UndoMenu")))
        action->setEnabled(enabled);
}

void WidgetEntryPages::refreshMainForm() {
    if (onRefreshMainForm)
        onRefreshMainForm();
}
void WidgetEntryPages::refreshRecalcAndShow() {
    if (onRefreshRecalcAndShow)
        onRefreshRecalcAndShow();
}
void WidgetEntryPages::showBtnNotebookTab() {
    if (onShowBtnNotebookTab)
        onShowBtnNotebookTab();
}
// Without a callback the result is false, the same as a reload that reports failure.
bool WidgetEntryPages::reloadPropertyList(qint64 propID) {
    return onReloadPropertyList ? onReloadPropertyList(propID) : false;
}

int WidgetEntryPages::tabIndex(const QString& tabControl) const {
    const QTabWidget* tabs = named<QTabWidget>(m_window, tabControl);
    // A missing notebook gives 0, the same as its first tab; a notebook without tabs gives Qt's
    // -1.
    return tabs ? tabs->currentIndex() : 0;
}

void WidgetEntryPages::selectTab(const QString& tabControl, int index) {
    if (QTabWidget* tabs = named<QTabWidget>(m_window, tabControl))
        tcShowAndSelectTab(tabs, index);
}

QString WidgetEntryPages::comboText(const QString& combo) const {
    const QComboBox* box = named<QComboBox>(m_window, combo);
    return box ? coGetSelText(box) : QString();
}

void WidgetEntryPages::setComboText(const QString& combo, const QString& text) {
    if (QComboBox* box = named<QComboBox>(m_window, combo)) {
        // findText matches the whole text and its case by default. A text not in the list gives -1
        // and the selection stays as it was.
        const int i = box->findText(text);
        if (i >= 0)
            box->setCurrentIndex(i);
    }
}

void WidgetEntryPages::setChecked(const QString& control, bool on) {
    if (auto* button = named<QAbstractButton>(m_window, control))
        button->setChecked(on);
}

bool WidgetEntryPages::isVisible(const QString& control) const {
    const QWidget* w = named<QWidget>(m_window, control);
    // Visibility is taken relative to the window, so a control can count as visible while the
    // window itself is hidden.
    return w && m_window && w->isVisibleTo(m_window);
}

void WidgetEntryPages::setText(const QString& control, const QString& text) {
    QWidget* w = named<QWidget>(m_window, control);
    // qobject_cast of null gives null, so a missing control falls through all branches.
    // QLineEdit::setText emits no textEdited, so filling a box this way does not run its bound
    // change body, and it clears the modified flag that ReadPageTexts reads.
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
}

// A new value emits valueChanged, so on a bar bound by BindChangeHandlers this also runs the year
// handler, unless the user is holding the bar.
void WidgetEntryPages::setTrackBarValue(const QString& trackBar, int value) {
    if (auto* slider = named<QSlider>(m_window, trackBar))
        slider->setValue(value);
}

// ---------------------------------------------------------------------------

void BindChangeBodies(QWidget* root, EditSession& session, QObject* context) {
    if (!root)
        return;
    // A character a box refuses puts the property's change mark back as the
    // box was entered with.
    EditChangeMark::attach(
        root, [&session] { return session.IsPropChanged(); }, [&session] { session.ClearPropChanged(); }, context);
    // Lambda connections are not checked for duplicates, so binding the same tree twice would run
    // each body twice per keystroke.
    for (const TChangeBody& body : ChangeBodies()) {
        for (const char* name : body.controls) {
            QLineEdit* edit = named<QLineEdit>(root, QLatin1String(name));
            if (!edit)
                continue;
            const TEdMode mode = body.mode;
            const int maxLength = body.maxLength;
            EditModeBinding* binding = EditModeBinding::track(edit);
            // The receiver decides how long the connection lives: it ends with context, or with
            // the box when there is none. The QPointer turns null if the binding goes first.
            QObject::connect(edit, &QLineEdit::textEdited, context ? context : edit,
                             [edit, binding = QPointer<EditModeBinding>(binding), mode, maxLength, &session] {
                if (session.IgnoreControlChange())
                    return;
                // A change the filter undoes whole (a paste or drop of a text
                // with letters) leaves the box as it was: no change mark.
                const QString before = binding ? binding->lastAcceptedText() : QString();
                edCheckChange(edit, mode, maxLength);
                // The comparison must follow the filter, which may have rewritten the box. If the
                // last accepted text was "1200" and the box holds "1200" again, nothing is marked.
                // Without a binding there is nothing to compare, so the edit counts as a change.
                if (!binding || edit->text() != before)
                    session.SetPropChanged();
            });
        }
    }
}

void BindChangeHandlers(QWidget* root, EntryChangeHandlers& handlers, EditSession& session,
                        QObject* context) {
    if (!root)
        return;
    const struct {
        const char* name;
        void (EntryChangeHandlers::*handler)(int);
    } kNotebooks[] = {
        {"DataEntryTabControl", &EntryChangeHandlers::HandleDataEntryTabChange},
        {"DataAnalysisTabControl", &EntryChangeHandlers::HandleDataAnalysisTabChange},
        {"FixFlipTabControl", &EntryChangeHandlers::HandleFixFlipTabChange},
        {"SpreadGridTabControl", &EntryChangeHandlers::HandleSpreadGridTabChange},
    };
    for (const auto& notebook : kNotebooks) {
        if (auto* tabs = named<QTabWidget>(root, QLatin1String(notebook.name))) {
            // The member pointer is copied because kNotebooks is a local array that is gone when
            // the signal fires.
            const auto handler = notebook.handler;
            QObject::connect(tabs, &QTabWidget::currentChanged, context ? context : tabs,
                             [&handlers, handler](int index) { (handlers.*handler)(index); });
        }
    }
    for (const TYearTrackBar& pair : kYearTrackBars) {
        auto* slider = named<QSlider>(root, QLatin1String(pair.trackBar));
        if (!slider)
            continue;
        // While the mouse holds the bar nothing moves but its label; the new
        // position counts when it is let go (or moved by key or by code).
        const auto moved = [&handlers, slider, name = QString::fromLatin1(pair.trackBar)] {
            // The handler runs first, and the bar's name is passed on only if it returns true and
            // a callback is set.
            if (handlers.HandleYearTrackBarChange(slider->value()) && handlers.onYearTrackBarMoved)
                handlers.onYearTrackBarMoved(name);
        };
        // Dragging from 1 to 4 skips the values passed on the way, and the release below then runs
        // moved once with 4. A key press or setValue runs it at once.
        QObject::connect(slider, &QSlider::valueChanged, context ? context : slider, [slider, moved] {
            if (!slider->isSliderDown())
                moved();
        });
        QObject::connect(slider, &QSlider::sliderReleased, context ? context : slider, moved);
    }
    static const struct {
        const char* name;
        TYearSpinBox box;
    } kSpins[] = {
        {"SpreadsheetSpinBox", TYearSpinBox::Spreadsheet}, {"EstIncSpinBox", TYearSpinBox::EstInc},
        {"ItmIncSpinBox", TYearSpinBox::ItmInc},           {"ReturnSpinBox", TYearSpinBox::Return},
        {"ApodSpinBox", TYearSpinBox::Apod},
    };
    for (const auto& spin : kSpins) {
        QSpinBox* box = named<QSpinBox>(root, QLatin1String(spin.name));
        if (!box)
            continue;
        const TYearSpinBox kind = spin.box;
        // textChanged also fires while a number is being typed, so the handler sees text that is
        // not yet a finished year.
        QObject::connect(box, &QSpinBox::textChanged, context ? context : box, [box, kind, &handlers, &session](const QString& text) {
            // The year held in range goes into the box before its page is
            // shown: the page reads its year from the box.
            const auto putInBox = [box, &session](int value) {
                // The handler may already have used putInBox before returning the same value; the
                // second call then ends here.
                if (value == box->value())
                    return;
                TEntryFlagsRef& f = session.flags();
                // setValue emits textChanged and enters the outer lambda again, so the flag is up
                // during that nested call. The earlier value is put back rather than false, so
                // that an outer change in progress keeps its flag.
                const bool changing = (*f.FSpinboxChanging);
                (*f.FSpinboxChanging) = true;
                box->setValue(value);
                (*f.FSpinboxChanging) = changing;
            };
            if (const std::optional<int> value = handlers.HandleSpinBoxChange(kind, text, putInBox))
                putInBox(*value);
        });
    }
}
