/*
 * Builds the main window from the frame tables, makes the property and result objects its pages
 * work on, and takes it from first show to close. The constructor creates widgets, menus and
 * timers and registers them by name in FControls, where later code finds them. The first show runs
 * runSetUp, which makes the model objects and attaches the pages over them; ShowTimer then starts
 * the start sequence. An application-wide event filter supplies keys, list clicks and layout
 * requests. FormCloseQuery decides whether the window may close, FormClose halts the program, and
 * the destructor ends the data-entry session before FormDestroy frees the objects.
 */
#include "app/main_window.h"
#include "app/backup_commands.h"
#include "app/cloud/cloud_view.h"
#include "app/presentations/presentations.h"

#include "analysis/analysis_points.h"
#include "app/wiring/main_window_pages.h"
#include "app/cf_rec_combos.h"
#include "state/cf_recs.h"
#include "app/check_local.h"
#include "app/form_size_hint.h"
#include "app/frame_points.h"
#include "app/help_view.h"
#include "app/main_refresh.h"
#include "app/main_window_tables.h"
#include "app/prop_tree.h"
#include "app/commands/help_clicks.h"
#include "app/commands/help_commands.h"
#include "app/commands/no_props_page.h"
#include "app/data_file_commands.h"
#include "app/commands/property_commands.h"
#include "app/commands/spreadsheet_export.h"
#include "app/commands/window_commands.h"
#include "app/page_buttons.h"
#include "app/start_points.h"
#include "common/cmdline.h"
#include "common/files/folders.h"
#include "common/forms/form_sizes.h"
#include "common/halt.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/text/number_texts.h"
#include "common/program_records.h"
#include "common/services.h"
#include "common/text/text_prims.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"
#include "common/ui/grid_obj.h"
#include "common/ui/images.h"
#include "common/ui/list_helpers.h"
#include "common/ui/pickers.h"
#include "app/wiring/entry_points.h"
#include "app/wiring/input_pages_wiring.h"
#include "app/wiring/quick_page_wiring.h"
#include "app/wiring/slider_wiring.h"
#include "app/wiring/main_window_entry.h"
#include "app/wiring/window_hosts.h"
#include "model/analysis_bundles.h"
#include "app/wiring/print_command.h"
#include "app/wiring/main_window_page.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "model/rep_reserves_data.h"
#include "model/result_arrays.h"

#include <QApplication>
#include <QTabBar>
#include <QHash>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include <vector>

namespace {

// What cfTabFm() returns. It is set before anything is built, so routines called during FormCreate
// already find the window, and the destructor clears it only while it still points to the window
// being destroyed.
TcfTabFm* gMainForm = nullptr;

using GridField = std::unique_ptr<GridObj> TcfTabFm::*;

// Pairs a field's name with a pointer to the member, so that runSetUp can fill the grid objects,
// gridObj find one by text and FormDestroy free them, all from one list.
struct GridFieldDef {
    const char* name;
    GridField field;
};

// The grid objects by field name, in the order FormDestroy frees them.
const std::vector<GridFieldDef>& gridFields() {
    // A grid object left out of this list is not created by runSetUp, not found by gridObj and not
    // freed by FormDestroy's loop, so a new field needs a row here as well as its row in the grid
    // table.
    static const std::vector<GridFieldDef> f = {
        {"FCapAddFutureGridObj", &TcfTabFm::FCapAddFutureGridObj},
        {"FCapAddHistoryGridObj", &TcfTabFm::FCapAddHistoryGridObj},
        {"FSpreadGridObj", &TcfTabFm::FSpreadGridObj},
        {"FGroupGridObj", &TcfTabFm::FGroupGridObj},
        {"FFixFlipGridObj", &TcfTabFm::FFixFlipGridObj},
        {"FRepResGridObj", &TcfTabFm::FRepResGridObj},
    };
    return f;
}

// The object name of a page: its own name if the table gives one, otherwise the tab control's
// name, "Page" and the index from 0. The third unnamed page of ChartsTabControl is thus
// ChartsTabControlPage2. Parents and look-ups use this name, so moving an unnamed page renames it.
QString pageName(const TFrameTabDef& tab, size_t index) {
    const TFramePageDef& p = tab.pages[index];
    if (p.name && *p.name)
        return QString::fromLatin1(p.name);
    return QStringLiteral("%1Page%2").arg(QString::fromLatin1(tab.name), stIntToStr(static_cast<int>(index)));
}

// The kinds that cannot show a caption themselves. place() puts their caption in a label to the
// left; buttons, labels, group boxes, check boxes and radio buttons take theirs as they are made.
bool hasSideLabel(TFrameCtrlKind k) {
    using K = TFrameCtrlKind;
    return k == K::Edit || k == K::EllipsisEdit || k == K::Combo || k == K::Spin || k == K::Track;
}

// Builds the window's widgets from the tables: each row's parent is made
// before the row (on demand), then everything is placed in its parent's
// layout in creation order; containers without a growing child get a stretch
// at their end so that their controls stay at the top.
class FrameBuilder {
public:
    // Indexes the rows by name so that container() can make a parent before the loop reaches it.
    // The maps hold pointers into the tables, which therefore have to outlive the builder.
    FrameBuilder(TcfTabFm& fm, QHash<QString, QObject*>& registry) : m_fm(fm), m_registry(registry) {
        for (const TFrameCtrlDef& d : frameCtrlTable())
            m_ctrlRows.insert(QString::fromLatin1(d.name), &d);
        for (const TFrameTabDef& t : framePageTable())
            for (size_t i = 0; i < t.pages.size(); ++i)
                m_pageOwner.insert(pageName(t, i), &t);
    }

    // The container() calls are made for their effect: each makes the named widget unless an
    // earlier row already needed it as a parent. The order of creation becomes the order on the
    // window, because place() appends the widgets as they were made.
    void build() {
        for (const TFrameCtrlDef& d : frameCtrlTable())
            container(QString::fromLatin1(d.name));
        // Asking for the first page is enough: makeTab creates the whole tab control with all its
        // pages. Tab controls that a control needed as a parent exist by now and are not made
        // twice.
        for (const TFrameTabDef& t : framePageTable())
            container(pageName(t, 0));
        // Grids and charts come last, so in a parent they share with controls they stand after
        // them. Both are marked as growing and take the spare room.
        for (const TFrameGridDef& g : frameGridTable()) {
            auto* grid = new QTableWidget(container(QString::fromLatin1(g.parent)));
            add(grid, QString::fromLatin1(g.name), container(QString::fromLatin1(g.parent)), QString(), nullptr, true);
        }
        for (const TFrameChartDef& c : frameChartTable()) {
            QWidget* parent = container(QString::fromLatin1(c.parent));
            auto* view = new QChartView(new QChart, parent);
            view->setMinimumHeight(120);
            add(view, QString::fromLatin1(c.name), parent, QString(), nullptr, true);
        }
        place();
    }

private:
    // One widget waiting for place(). The caption is filled only for kinds that need a side label,
    // extra is the "..." button of an ellipsis edit, and grows marks a widget that wants spare
    // height for itself, not through a child.
    struct Made {
        QWidget* w;
        QWidget* parent;
        QString caption;
        QWidget* extra;
        bool grows;
    };

    // Returns the widget of that name and makes it if it does not exist yet. makeCtrl and makeTab
    // call back here for their own parent, so a row may stand before its parent in the table; the
    // chain must end at a row without a parent and never lead back to itself. An unknown name
    // gives null.
    QWidget* container(const QString& name) {
        if (QWidget* w = m_byName.value(name))
            return w;
        if (const TFrameCtrlDef* d = m_ctrlRows.value(name))
            return makeCtrl(*d);
        if (const TFrameTabDef* t = m_pageOwner.value(name)) {
            makeTab(*t);
            return m_byName.value(name);
        }
        return nullptr;
    }

    // Enters a widget in three places: the builder's map for finding parents, the window's
    // registry for look-ups by name, and the list place() works through. Tab pages skip the last,
    // because the tab control places them itself.
    void add(QWidget* w, const QString& name, QWidget* parent, const QString& caption, QWidget* extra, bool grows) {
        w->setObjectName(name);
        m_byName.insert(name, w);
        m_registry.insert(name, w);
        m_made.push_back({w, parent, caption, extra, grows});
    }

    // Constructing the layout with the widget installs it there. place() later finds it through
    // layout(), which is how it tells a container from an ordinary control.
    static QBoxLayout* boxLayout(QWidget* w, bool row) {
        QBoxLayout* l = row ? static_cast<QBoxLayout*>(new QHBoxLayout(w)) : new QVBoxLayout(w);
        l->setContentsMargins(3, 3, 3, 3);
        l->setSpacing(3);
        return l;
    }

    QWidget* makeCtrl(const TFrameCtrlDef& d) {
        using K = TFrameCtrlKind;
        const QString name = QString::fromLatin1(d.name);
        const QString caption = QString::fromLatin1(d.caption);
        // An empty parent name is meant for the outermost widget: place() makes a widget without a
        // parent the central widget, and a second such row would replace the first.
        QWidget* parent = *d.parent ? container(QString::fromLatin1(d.parent)) : nullptr;
        QWidget* w = nullptr;
        QWidget* extra = nullptr;
        bool grows = false;
        switch (d.kind) {
        case K::Panel:
        case K::RowPanel: {
            auto* f = new QFrame(parent);
            boxLayout(f, d.kind == K::RowPanel);
            w = f;
            break;
        }
        case K::SpeedButton:
        case K::StickyButton: {
            auto* b = new QToolButton(parent);
            b->setText(caption);
            b->setAutoRaise(d.kind == K::SpeedButton);
            b->setCheckable(d.kind == K::StickyButton);
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            w = b;
            break;
        }
        case K::Button: {
            auto* b = new QPushButton(caption, parent);
            b->setAutoDefault(false);
            w = b;
            break;
        }
        case K::Label: {
            auto* l = new QLabel(caption, parent);
            // Text set later, such as an address, is shown exactly as typed. With the default
            // format QLabel would treat anything that looks like markup as rich text.
            l->setTextFormat(Qt::PlainText);
            w = l;
            break;
        }
        case K::GroupBox: {
            auto* g = new QGroupBox(caption, parent);
            boxLayout(g, false);
            w = g;
            break;
        }
        case K::Edit: w = new QLineEdit(parent); break;
        case K::EllipsisEdit: {
            auto* e = new QLineEdit(parent);
            e->setReadOnly(true);
            auto* b = new QToolButton(parent);
            b->setText(QStringLiteral("..."));
            // The button is registered under the edit's name plus "Btn", so a box called AddrEdit
            // would get AddrEditBtn. It has no entry of its own in m_made; it travels as extra and
            // place() sets it beside the edit.
            b->setObjectName(name + QStringLiteral("Btn"));
            m_registry.insert(b->objectName(), b);
            extra = b;
            w = e;
            break;
        }
        case K::Combo: w = new QComboBox(parent); break;
        case K::Tree: {
            QTreeWidget* t = NewPropTreeWidget(parent);
            t->setHeaderHidden(true);
            w = t;
            grows = true;
            break;
        }
        case K::Track: {
            auto* s = new QSlider(Qt::Horizontal, parent);
            s->setRange(1, 8);
            // One tick a position: the snapping of the ticked bars steps by it.
            s->setTickInterval(1);
            // Qt's default page step is 10, more than the whole range of 1 to 8, so one Page key
            // would jump to the end of the bar.
            s->setPageStep(1);
            w = s;
            break;
        }
        case K::Spin: {
            auto* s = new QSpinBox(parent);
            s->setRange(0, 99);
            w = s;
            break;
        }
        case K::Check: w = new QCheckBox(caption, parent); break;
        case K::Radio: {
            // The pages group their radio buttons themselves.
            auto* r = new QRadioButton(caption, parent);
            r->setAutoExclusive(false);
            w = r;
            break;
        }
        case K::Image: w = new ImageLabel(parent); break;
        case K::RichEdit: {
            auto* t = new QTextEdit(parent);
            t->setReadOnly(true);
            w = t;
            grows = true;
            break;
        }
        }
        add(w, name, parent, hasSideLabel(d.kind) ? caption : QString(), extra, grows);
        return w;
    }

    // The pages go into both name maps but not into m_made, since addTab already places them. Each
    // page gets a vertical layout for the controls that name it as their parent, and the tab
    // control itself counts as growing.
    void makeTab(const TFrameTabDef& t) {
        QWidget* parent = container(QString::fromLatin1(t.parent));
        auto* tc = new QTabWidget(parent);
        for (size_t i = 0; i < t.pages.size(); ++i) {
            auto* page = new QWidget(tc);
            boxLayout(page, false);
            const QString name = pageName(t, i);
            page->setObjectName(name);
            m_byName.insert(name, page);
            m_registry.insert(name, page);
            tc->addTab(page, QString::fromLatin1(t.pages[i].caption));
        }
        add(tc, QString::fromLatin1(t.name), parent, QString(), nullptr, true);
    }

    void place() {
        // A container grows when one of its children grows (children are made after their parents).
        QSet<QWidget*> growing;
        for (auto it = m_made.rbegin(); it != m_made.rend(); ++it) {
            if (it->grows || growing.contains(it->w)) {
                growing.insert(it->w);
                // The walk follows the real Qt parents, so from a control on a page it passes the
                // page, the tab control's inner stack and the tab control, and goes on to the top.
                // One tree deep inside is enough to let every container around it grow.
                for (QWidget* p = it->parent; p; p = p->parentWidget())
                    growing.insert(p);
            }
        }
        // Uses the recorded parent, not the current one, because wrapping a control in a row below
        // changes its Qt parent. For the same reason the growing set has to be complete before
        // this loop starts.
        for (const Made& m : m_made) {
            if (!m.parent) {
                m_fm.setCentralWidget(m.w);
                continue;
            }
            auto* layout = qobject_cast<QBoxLayout*>(m.parent->layout());
            if (!layout)
                continue;
            QWidget* item = m.w;
            // A control with a caption or a button is wrapped in a row of label, control and
            // button, and the row takes its place in the parent's layout. The control gets all the
            // spare width, and the label's minimum of 56 lets edits with short captions line up
            // below each other.
            if (!m.caption.isEmpty() || m.extra) {
                auto* row = new QWidget(m.parent);
                auto* rl = new QHBoxLayout(row);
                rl->setContentsMargins(0, 0, 0, 0);
                if (!m.caption.isEmpty()) {
                    auto* label = new QLabel(m.caption, row);
                    label->setMinimumWidth(56);
                    label->setBuddy(m.w);
                    rl->addWidget(label);
                }
                m.w->setParent(row);
                rl->addWidget(m.w, 1);
                if (m.extra) {
                    m.extra->setParent(row);
                    rl->addWidget(m.extra);
                }
                item = row;
            }
            // Growing items share the spare height equally at stretch 1; the others stay at their
            // own size with 0.
            layout->addWidget(item, growing.contains(m.w) ? 1 : 0);
        }
        // Goes over the name map rather than m_made because the tab pages are only in the map.
        // Widgets without a box layout, such as edits and tab controls, are passed over.
        for (QWidget* w : std::as_const(m_byName)) {
            auto* layout = qobject_cast<QBoxLayout*>(w->layout());
            if (layout && !growing.contains(w))
                layout->addStretch(1);
        }
    }

    TcfTabFm& m_fm;
    // The window's own FControls. The builder is gone once build() returns, and these entries are
    // what remains for the look-ups by name.
    QHash<QString, QObject*>& m_registry;
    QHash<QString, const TFrameCtrlDef*> m_ctrlRows;
    QHash<QString, const TFrameTabDef*> m_pageOwner;
    QHash<QString, QWidget*> m_byName;
    std::vector<Made> m_made;
};

QString qs(const char* text) { return QString::fromLatin1(text); }

// A tab control lays itself out and repaints whole, pages included, on every
// layout request that reaches it, and a changed figure in a label of one of
// its pages sends one up through every layout above the label. A request that
// finds the control as it was at its last layout (its size, its bar's and its
// own size hints, the page shown) is kept from it: nothing of its layout would
// change, and a slider step then repaints only the labels it changed. The
// control also lays itself out when it is shown or resized; the shape it has
// then is the one the next request is compared with (a page just opened
// repaints no tab control on its first steps).
class TabLayoutFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::LayoutRequest && type != QEvent::Show && type != QEvent::Resize)
            return false;
        auto* tabs = qobject_cast<QTabWidget*>(watched);
        if (!tabs)
            return false;
        if (!tabs->isVisible()) {
            m_last.remove(tabs);  // a hidden control lays out once shown
            return false;
        }
        const Shape now = shapeOf(tabs);
        const auto was = m_last.constFind(tabs);
        // Returning true swallows the event, and only a layout request can be held back; Show and
        // Resize go through and just renew the stored shape. A label going from 1,200 to 1,300 at
        // the same width leaves every hint equal and is stopped here, while one that widens the
        // page's hint from 300 to 340 gets through.
        if (type == QEvent::LayoutRequest && was != m_last.constEnd() && *was == now)
            return true;
        // The map is keyed by address. Without this removal a tab control created later at the
        // same address would be compared with the shape of the dead one and could lose its first
        // layout request.
        if (was == m_last.constEnd())
            connect(tabs, &QObject::destroyed, this, [this, tabs] { m_last.remove(tabs); });
        m_last.insert(tabs, now);
        return false;
    }

private:
    // Everything that decides how a tab control lays itself out. The defaulted comparison covers
    // each field, so one added here is compared without further code; leaving out something that
    // matters would let a needed layout be swallowed.
    struct Shape {
        QSize size, barHint;
        bool barShown;
        QSize hint, minimumHint;
        int count, current;
        bool operator==(const Shape&) const = default;
    };
    static Shape shapeOf(const QTabWidget* tabs) {
        // isVisibleTo asks whether the bar is hidden itself, whatever the state of the windows
        // above it, so switching a tab strip on or off counts as a new shape.
        return {tabs->size(),     tabs->tabBar()->sizeHint(), tabs->tabBar()->isVisibleTo(tabs),
                tabs->sizeHint(), tabs->minimumSizeHint(),    tabs->count(),
                tabs->currentIndex()};
    }
    QHash<const QObject*, Shape> m_last;
};

}  // namespace

TcfTabFm* cfTabFm() { return gMainForm; }

TcfTabFm::TcfTabFm(QWidget* parent) : QMainWindow(parent) {
    gMainForm = this;
    InstallWindowHosts();  // the pages reach the window through their hosts
    setObjectName(QStringLiteral("cfTabFm"));
    setWindowTitle(QStringLiteral("Quorvane Analyzer"));
    // Kept as a function that can be replaced or emptied before ShowTimer expires; ShowTimerTimer
    // skips an empty one.
    startSequence = [](TcfTabFm& fm) { RunStartSequence(fm); };
    FormCreate();
    // Installed after FormCreate because findChildren sees only the tab controls that exist by
    // then. One made later goes unfiltered unless it is given the filter itself.
    auto* filter = new TabLayoutFilter(this);
    for (QTabWidget* tabs : findChildren<QTabWidget*>())
        tabs->installEventFilter(filter);
}

TcfTabFm::~TcfTabFm() {
    // The data-entry session and the input handlers go before the controls they are bound to.
    if (gMainForm == this)
        resetMainWindowEntry();
    // Qt deletes the child widgets only after this body has ended, so FormDestroy can still use
    // the property list and read ExtendedViewCB.
    FormDestroy();
    if (gMainForm == this)
        gMainForm = nullptr;
}

// --- Look-ups ----------------------------------------------------------------------

QSpinBox* TcfTabFm::spinBox(const QString& name) const { return ctrl<QSpinBox>(name); }
QTabWidget* TcfTabFm::tabControl(const QString& name) const { return ctrl<QTabWidget>(name); }
QComboBox* TcfTabFm::comboBox(const QString& name) const { return ctrl<QComboBox>(name); }
QTimer* TcfTabFm::timer(const QString& name) const { return ctrl<QTimer>(name); }
QAction* TcfTabFm::menuItem(const QString& name) const { return ctrl<QAction>(name); }
QMenu* TcfTabFm::menu(const QString& name) const { return ctrl<QMenu>(name); }
QTreeWidget* TcfTabFm::PropTree() const { return ctrl<QTreeWidget>(QStringLiteral("PropTree")); }

// Gives null for an unknown name, and also for a known one until runSetUp has created the grid
// objects on the first show.
GridObj* TcfTabFm::gridObj(const QString& fieldName) const {
    for (const GridFieldDef& g : gridFields())
        if (fieldName == QLatin1String(g.name))
            return (this->*g.field).get();
    return nullptr;
}

// A timer has one action, and a second call for the same name replaces the first. An action set
// for ShowTimer would not run, since onTimerExpired handles that timer itself.
void TcfTabFm::setTimerAction(const QString& timerName, std::function<void()> action) {
    FTimerActions.insert(timerName, std::move(action));
}

// --- Building ---------------------------------------------------------------------

void TcfTabFm::buildFrame() {
    FrameBuilder(*this, FControls).build();
    if (auto* left = ctrl<QWidget>(QStringLiteral("SelectSlideTabControl")))
        left->setMaximumWidth(270);
    fmSetTag(control(QStringLiteral("cfTabsDelBtn")), 9999);
    // The Taxes page's "Cash Flow" title opens the help on its panel.
    fmSetTag(control(QStringLiteral("TaxesCashFlowGB")), 441);
    // The focus parks here: it takes the focus without showing anything.
    auto* park = ctrl<QGroupBox>(QStringLiteral("HelpBtnFocusGB"));
    park->setFlat(true);
    park->setFixedSize(0, 0);
}

// A row without an item name creates a menu; any other row adds a command to the menu it names.
// The menu is looked up without a check, so its own row has to come before the rows of its
// commands.
void TcfTabFm::buildMenus() {
    menuBar()->setObjectName(QStringLiteral("MainMenu"));
    FControls.insert(menuBar()->objectName(), menuBar());
    for (const TFrameMenuDef& d : frameMenuTable()) {
        const QString menuName = qs(d.menu);
        if (!*d.name) {
            auto* m = new QMenu(qs(d.caption), this);
            m->setObjectName(menuName);
            m->menuAction()->setObjectName(menuName + QStringLiteral("Action"));
            // A popup menu stays out of the menu bar and is only registered, for the code that
            // opens it to find by name.
            if (!d.popup)
                menuBar()->addMenu(m);
            if (d.hiddenAtCreation)
                m->menuAction()->setVisible(false);
            FControls.insert(menuName, m);
            continue;
        }
        QMenu* m = menu(menuName);
        QAction* a = m->addAction(qs(d.caption));
        const QString name = qs(d.name);
        a->setObjectName(name);
        // A row without a command stays on the menu but greyed, so that a click cannot silently do
        // nothing.
        a->setEnabled(d.hasCommand);
        a->setVisible(!d.hiddenAtCreation);
        FControls.insert(name, a);
        // Every item reports to runMenuCommand, which ignores names it does not handle. Commands
        // connected elsewhere can therefore use the same action without running twice.
        connect(a, &QAction::triggered, this, [this, name] { runMenuCommand(name); });
    }
    for (const char* item : {"ShowHelpMenu", "WriteHelpMenu"})
        menuItem(qs(item))->setCheckable(true);
}

// The timers are only prepared here, not started. Each fires once per start, so an action that
// wants to repeat has to start its timer again.
void TcfTabFm::buildTimers() {
    for (const TFrameTimerDef& d : frameTimerTable()) {
        auto* t = new QTimer(this);
        t->setObjectName(qs(d.name));
        t->setSingleShot(true);
        t->setInterval(d.intervalMs);
        t->setProperty("expiry", qs(d.expiry));
        FControls.insert(t->objectName(), t);
        connect(t, &QTimer::timeout, this, [this, t] { onTimerExpired(t); });
    }
}

void TcfTabFm::onTimerExpired(QTimer* t) {
    t->stop();
    if (t->objectName() == QLatin1String("ShowTimer")) {
        ShowTimerTimer();
        return;
    }
    // value() gives a copy, so an action may set a new one for its own timer while it is running.
    const auto action = FTimerActions.value(t->objectName());
    if (action)
        action();
}

void TcfTabFm::runMenuCommand(const QString& name) {
    if (name == QLatin1String("QuitQuorvaneAnalyzerMenu")) {
        // close() goes through closeEvent, so quitting from the menu asks the same questions as
        // closing the window and can be refused in the same way.
        close();
    } else if (name == QLatin1String("HideQuorvaneAnalyzerMenu")) {
        showMinimized();
    } else if (name == QLatin1String("MouseOverHelpMenu1") || name == QLatin1String("MouseOverHelpMenu2")) {
        ShowHelpNum(MouseOverAWordHelpTopic);
    } else if (name == QLatin1String("ShowHelpMenu") || name == QLatin1String("WriteHelpMenu")) {
        // Qt toggles only the item that was clicked, so both marks are written here. Clicking
        // ShowHelpMenu while it is checked would otherwise uncheck it and leave neither mode
        // marked.
        const bool write = name == QLatin1String("WriteHelpMenu");
        menuItem(QStringLiteral("WriteHelpMenu"))->setChecked(write);
        menuItem(QStringLiteral("ShowHelpMenu"))->setChecked(!write);
        RefreshCaption();
    } else if (name == QLatin1String("ScreenSizeMenu")) {
        ScreenSizeMenuClick(this);
    } else if (name == QLatin1String("SelectAllPropertiesMenu")) {
        // Comes first because expanding and selecting reach only items that are already in the
        // tree.
        MakeAllPropTreeItems(PropTree());
        tvExpandAll(PropTree());
        tvSelectAll(PropTree());
    } else if (name == QLatin1String("ExpandMenu")) {
        MakeAllPropTreeItems(PropTree());
        PropTree()->expandAll();
    } else if (name == QLatin1String("CollapseMenu")) {
        PropTree()->collapseAll();
    }
}

// --- Creation and showing ---------------------------------------------------------

void TcfTabFm::FormCreate() {
    // Widgets come first, then menus, then timers. The code after them looks controls up by name
    // and often uses the result without a check, so renaming a row in a table means changing the
    // names here too.
    buildFrame();
    buildMenus();
    installDatabaseDoctorMenu(*this);
    installBackupMenu(*this);
    installCloudViewMenu(*this);
    installPresentationCommands(*this);
    buildTimers();

    const bool debug = glDebuggingOrCreateBlankDb();
    menu(QStringLiteral("TestMenu"))->menuAction()->setVisible(debug);
    menu(QStringLiteral("HelpWriterMenu"))->menuAction()->setVisible(debug);

    ctrl<QWidget>(QStringLiteral("PopPanel"))->hide();
    ctrl<QWidget>(QStringLiteral("TabFmPresPanel"))->hide();
    ctrl<QWidget>(QStringLiteral("cfTestBtn"))->hide();
    ctrl<QWidget>(QStringLiteral("EnableTabEdit"))->setFixedHeight(0);

    cfSetButtonPicture(ctrl<QAbstractButton>(QStringLiteral("NewBtn")), QStringLiteral("Add"));
    cfSetButtonPicture(ctrl<QAbstractButton>(QStringLiteral("cfTabsDelBtn")), QStringLiteral("Delete"));
    cfSetButtonPicture(ctrl<QAbstractButton>(QStringLiteral("cfTabsHelpBtn")), QStringLiteral("Help"));

    FOrigPhysicalDataPanelYPos = ctrl<QWidget>(QStringLiteral("PhysicalDataPanel"))->y();
    FOrigBuyerInitInvestmentPanelYPos = ctrl<QWidget>(QStringLiteral("BuyerInitInvestmentPanel"))->y();
    FOrigBuyerMtgTabControlYPos = ctrl<QWidget>(QStringLiteral("BuyerMtgTabControl"))->y();
    FOrigFinancingBuyerPricePanelHeight = ctrl<QWidget>(QStringLiteral("FinancingBuyerPricePanel"))->height();

    ctrl<QWidget>(QStringLiteral("GroupShowSummaryCB"))->show();
    // The capital-additions chart's help button at the end of the chart's years row.
    if (QWidget* help = ctrl<QWidget>(QStringLiteral("CapAddChartHelpBtn")))
        if (QWidget* row = ctrl<QWidget>(QStringLiteral("CapAddTrackbar"))->parentWidget())
            if (auto* rowLayout = qobject_cast<QBoxLayout*>(row->layout())) {
                help->setParent(row);
                help->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
                rowLayout->addWidget(help);
            }
    menu(QStringLiteral("PresentationsMenu"))->menuAction()->setVisible(false);

    // Out of sight, still able to take the focus.
    ctrl<QWidget>(QStringLiteral("EstExpTabFixEdit"))->setFixedSize(0, 0);

    fmInitFormSizeRecs(830, 662, 400, 300);
    fmHideMainFormOffScreen(this);

    // The application's notify (qa_application.h) hands what a handler throws to AppException.
    qApp->installEventFilter(this);

    // The data-entry pages' boxes, before the commands and help clicks below
    // bind controls by name.
    AttachInputPages(*this);
    // The what-if sliders of the "Slide" tab.
    AttachSliderMode(*this);

    // The commands of the buttons, the menus and the dialog-opening boxes.
    installWindowCommands(*this);
    installHelpClicks(*this);
    installSpreadsheetExportCommand(*this);
    installNoPropsButtons(*this);
    installDataFileCommands(*this);
    installHelpCommands(*this);

    FExpItmTabYear = 1;
    // Set last: until now showEvent and FormShow do nothing, so the set-up cannot run on a
    // half-built window.
    FFormCreated = true;
}

// The first show after creation leads to the set-up; later ones find FFormShown set and change
// nothing. The check for hiding is queued rather than made at once, so a start that has set
// FInitialized by the time it runs keeps the window visible.
void TcfTabFm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (FFormCreated && !FFormShown) {
        // Shown before the start has run: the window waits hidden for it.
        QTimer::singleShot(0, this, [this] {
            if (!FInitialized)
                hide();
        });
    }
    FormShow();
}

// Runs once for each window. FFormShown is set only after runSetUp, which keeps FormResize from
// treating size changes during the set-up as the user's own.
void TcfTabFm::FormShow() {
    if (!FFormCreated || FFormShown)
        return;
    runSetUp();
    FFormShown = true;
    // While ExtendedViewCB is checked the remembered size is left alone: it is not restored here,
    // not followed in FormResize and not saved in FormDestroy.
    if (!ctrl<QCheckBox>(QStringLiteral("ExtendedViewCB"))->isChecked())
        fmRestoreMainFormSize(this);
    // The start sequence runs from the timer instead of from here, so the show event returns first
    // and the sequence does not run inside it.
    QTimer* show = timer(QStringLiteral("ShowTimer"));
    show->setInterval(100);
    show->start();
}

// Needs FProp, whose DR goes into the order-by list, so it can run only after step 7 of runSetUp.
// The order of the texts fixes each one's index in its box, so inserting one in the middle shifts
// those after it.
void TcfTabFm::loadSetUpCombos() {
    const QStringList annualMonthly = {QStringLiteral("Annual Numbers"), QStringLiteral("Monthly Numbers")};
    coLoadFromArr(comboBox(QStringLiteral("IncEstItmCombo")), {QStringLiteral("Estimated Income"), QStringLiteral("Itemized Income")}, {});
    coLoadFromArr(comboBox(QStringLiteral("ExpEstItmCombo")), {QStringLiteral("Estimated Expenses"), QStringLiteral("Itemized Expenses")},
                  {});
    for (const char* name : {"IncMonthlyAnnualCombo", "ExpMonthlyAnnualCombo", "SpreadsheetMonthlyAnnualCombo"})
        coLoadFromArr(comboBox(qs(name)), annualMonthly, {});
    coLoadFromArr(comboBox(QStringLiteral("QuickMtgTypeComboBox")),
                  {QStringLiteral("Fully Amortized"), QStringLiteral("Interest-only"),
                   QStringLiteral("Interest-only First 'n' Months")},
                  {});
    // The seller's loan offers just these three types. The wording comes from GetMtgTypeStr, so
    // the box shows the same names that function gives elsewhere.
    coLoadFromArr(comboBox(QStringLiteral("SellerMtgTypeCombo")),
                  {GetMtgTypeStr(TcfMtgType::NoLoan), GetMtgTypeStr(TcfMtgType::FixedFullyAmortized),
                   GetMtgTypeStr(TcfMtgType::FixedInterestOnly)},
                  {});
    LoadRepResFundingCombo(comboBox(QStringLiteral("RepResFundingCombo")));
    const TComboChoices propTypes = LoadPropTypeFilterCombo();
    coLoadFromArr(comboBox(QStringLiteral("PropTypeSelCombo")), propTypes.items, propTypes.select);
    const TComboChoices analTypes = LoadAnalTypeFilterCombo();
    coLoadFromArr(comboBox(QStringLiteral("AnalTypeSelCombo")), analTypes.items, analTypes.select);
    LoadPropOrderByCombo(comboBox(QStringLiteral("PropOrderByCombo")), FProp->DR);
}

// The numbered steps depend on each other: the grid objects must exist before FGO takes one, the
// model objects before the pages and combo boxes that use them, and the pages before the refresh
// and page buttons are installed over them.
void TcfTabFm::runSetUp() {
    ++FSetUpRuns;
    // 1-5
    SetAllNotebooksToTabIndex0();
    QTreeWidget* tree = PropTree();
    tvClear(tree);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ClearGroupData(spinBox(QStringLiteral("GroupSpinbox")));
    FOrigTaxesCashFlowGBHeight = ctrl<QWidget>(QStringLiteral("TaxesCashFlowGB"))->height();
    FOrigTaxesProceedsGBTop = ctrl<QWidget>(QStringLiteral("TaxesProceedsGB"))->y();
    ctrl<QRadioButton>(QStringLiteral("rbCapRate"))->setChecked(true);
    ctrl<QRadioButton>(QStringLiteral("IndicatorsAnnualRB"))->setChecked(true);

    // 6: the grid objects
    for (const TFrameGridDef& g : frameGridTable()) {
        // Joins each row of the grid table to its field by name. A row whose name matches no field
        // leaves its table without a grid object, and a field without a row stays null.
        for (const GridFieldDef& f : gridFields()) {
            if (qstrcmp(f.name, g.gridObj) == 0) {
                (this->*f.field) = std::make_unique<GridObj>(ctrl<QTableWidget>(qs(g.name)));
                (this->*f.field)->setObjectName(qs(g.gridObj));
                addControl((this->*f.field).get());  // the pages find their grid objects by name
            }
        }
    }

    // 7: the owned objects, in this order
    QObject* image = control(QStringLiteral("PropImage"));
    // FRepRes is given the address of a member of this property, and FAO and FGO receive plain
    // pointers to it, so FProp has to be created before them.
    FProp = std::make_unique<TProperty>();
    FRepRes = std::make_unique<TRepReserves>(&FProp->RRD);
    AR = TMonthArrObj::Create();
    YAR = TYearArrObj::Create();
    FAO = std::make_unique<TAllObj>(FProp.get(), AR.get(), YAR.get(), FRepRes.get(), tree, image);
    xOrigProp = std::make_unique<TProperty>();
    xOrigRepRes = std::make_unique<TRepReserves>(&FProp->RRD);
    xOrigAR = TMonthArrObj::Create();
    xOrigYAR = TYearArrObj::Create();
    FOrigAO = std::make_unique<TAllObj>(xOrigProp.get(), xOrigAR.get(), xOrigYAR.get(), xOrigRepRes.get(), tree, image);
    // FSpreadGridObj is passed as a plain pointer as it stands now. If step 6 had not filled it,
    // the spreadsheet object would receive null.
    FGO = std::make_unique<TPropGO>(
        FProp.get(), AR.get(), YAR.get(), FRepRes.get(), tree, image, FSpreadGridObj.get(),
        control(QStringLiteral("SpreadGridTabControl")), control(QStringLiteral("SpreadGridSummaryPanel")),
        control(QStringLiteral("SpreadGridFinancingPanel")), control(QStringLiteral("SpreadGridBeforeTaxPanel")),
        control(QStringLiteral("SpreadGridAfterTaxCashFlowPanel")), control(QStringLiteral("SpreadGridAfterTaxProceedsPanel")),
        control(QStringLiteral("SpreadGridEquityPanel")), control(QStringLiteral("SpreadGridIndicatorsPanel")),
        control(QStringLiteral("SpreadGridROIPanel")));
    FSObj = std::make_unique<TSliderObj>();
    FSliderDetailsSL = std::make_unique<StringList>();
    AttachSpreadsheetPage(*this);  // the Spreadsheets page over FGO
    AttachAnalysisPages(*this);    // the APOD and ROI pages over FAO
    AttachQuickPage(*this);        // the quick-analysis page over FAO (after the input pages, made above)
    BindWindowCommandControls(*this);  // the command rows' controls on those pages

    // 8: the combo boxes
    loadSetUpCombos();

    // 9: tab strips, the focus edit, the first panels of the pages
    const bool showTabs = glDebuggingOrCreateBlankDb() && syParamExists(QStringLiteral("ShowTabs"));
    // Hiding the strip leaves no tabs to click, so these controls change page from code. The
    // strips appear only when the debugging mode and the ShowTabs parameter are both on.
    for (const char* name : {"PriceTabControl", "BtnNotebook", "IncomeTabControl", "ExpensesTabControl", "FinancingTabControl",
                             "BuyerMtgTypeTabControl", "ApodReservesTabControl", "ApodExpensesTabControl"})
        tcShowTabStrip(showTabs, tabControl(qs(name)));
    ctrl<QWidget>(QStringLiteral("FocusEdit"))->setFixedSize(0, 0);
    for (const char* name : {"UpFrontFundingTabOrder0Panel", "TaxesTabOrder0Panel", "EstIncTabOrder0Panel", "PropertyTabOrder0Panel"}) {
        auto* panel = ctrl<QWidget>(qs(name));
        panel->setProperty("styleLookup", QStringLiteral("FolderStyle"));
        fmShowFirstInTabOrder(panel);
    }

    // 10: track bars
    cfRec.TrackbarPos = 2;
    SyncYearTrackBars();
    for (const char* name : {"SliderTrack1", "SliderTrack2", "SliderTrack3"})
        tbSetStdStyleNoTicks(ctrl<QSlider>(qs(name)));
    for (const char* name : {"IndicatorsTrackbar", "AnnualTrackBar", "EquityTrackBar", "ComparisonTrackbar", "CostRecTrackBar",
                             "CapAddTrackbar"})
        tbSetStdStyleWithTicks(ctrl<QSlider>(qs(name)));

    // 11: spin boxes
    for (const char* name : {"ApodSpinBox", "ReturnSpinBox", "GroupSpinbox", "EstIncSpinBox", "ItmIncSpinBox", "QuickSpinbox"}) {
        QSpinBox* sb = spinBox(qs(name));
        // Replaces the minimum of 0 from makeCtrl, so these boxes count from 1; the maximum of 99
        // is left as it was.
        sb->setMinimum(1);
        sb->setValue(1);
        sb->setSingleStep(1);
    }
    QSpinBox* years = spinBox(QStringLiteral("SpreadsheetSpinBox"));
    // The range is set before the value because setValue limits what it is given to the range.
    // From 10 the arrows go to 5 or 15 and on up to 40, but a number in between, such as 12, can
    // still be typed.
    years->setRange(5, 40);
    years->setValue(10);
    years->setSingleStep(5);
    // The record starts with the same number as the box above; changing one default means changing
    // the other.
    cfRec.SpreadsheetSpinboxValue = 10;

    // 12: charts
    for (const TFrameChartDef& c : frameChartTable())
        ChartsSetUp(ctrl<QChartView>(qs(c.name)));

    // 13: the property list, the window's refresh and the help commands
    InstallMainRefresh();
    // 14: the page buttons and the change of the top page
    InstallPageButtons(*this);
}

// The two flags are up only while the code itself moves the tabs, so a change handler that reads
// them can tell these moves from the user's. A selection added here belongs between the matching
// pair of lines.
void TcfTabFm::SetAllNotebooksToTabIndex0() {
    FSettingMainTabControlIndex = true;
    for (const char* name : {"DataEntryTabControl", "DataAnalysisTabControl", "SelectSlideTabControl"})
        tcShowAndSelectTab(tabControl(qs(name)), 0);
    FSettingMainTabControlIndex = false;

    FSettingTabControlIndex = true;
    for (const char* name : {"BtnNotebook", "IncomeTabControl", "ExpensesTabControl", "FinancingTabControl", "BuyerMtgTabControl",
                             "BuyerMtgTypeTabControl", "SellerMtgTabControl", "SpreadGridTabControl", "ChartsTabControl",
                             "RetireTabControl", "retPhCalcChartTabControl", "retPspCalcChartTabControl"})
        tcSelectTab(tabControl(qs(name)), 0);
    for (const char* name : {"retPhPanel", "retPSPanel", "retPHRichEdit", "retPSRichEdit"}) {
        auto* w = ctrl<QWidget>(qs(name));
        w->resize(w->width(), w->height() + 35);
    }
    EnableRetirePHPlanControls();
    tcShowAndSelectTab(tabControl(QStringLiteral("CapAddTabControl")), 0);
    tcShowAndSelectTab(tabControl(QStringLiteral("FundingMethodTabControl")), 0);
    tcShowTabStrip(false, tabControl(QStringLiteral("FundingMethodTabControl")));
    FSettingTabControlIndex = false;

    fmSetBtnPressed(ctrl<QAbstractButton>(QStringLiteral("DataEntryBtn")));
    fmSetBtnNotPressed(ctrl<QAbstractButton>(QStringLiteral("DataAnalysisBtn")));
}

void TcfTabFm::ShowTimerTimer() {
    timer(QStringLiteral("ShowTimer"))->stop();
    // Lets waiting events, such as the window's first painting, run before the start sequence
    // takes over.
    QCoreApplication::processEvents();
    if (startSequence)
        startSequence(*this);
}

void TcfTabFm::ShowMainFormAgain() {
    // show() alone would leave a minimised window minimised.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void TcfTabFm::RefreshCaption() { SetMainFormCaption(); }

void TcfTabFm::ParkFocus() {
    if (auto* gb = ctrl<QWidget>(QStringLiteral("HelpBtnFocusGB"))) {
        // A group box without a focus policy passes the focus to a control inside it instead of
        // keeping it. Moving the focus here also ends the editing in the box that had it.
        gb->setFocusPolicy(Qt::StrongFocus);
        gb->setFocus();
    }
}

// The result is the opposite of the box: checked gives false, unchecked gives true.
bool TcfTabFm::GetGrIncludeSummaryFromCB() const { return !ctrl<QCheckBox>(QStringLiteral("GroupShowSummaryCB"))->isChecked(); }

// Works in one direction only: nothing here enables the controls again. A new command that changes
// data and is reached by a menu or button outside these lists has to be added to them.
void TcfTabFm::ApplyReadOnlyMode() {
    if (!CloudReadOnly)
        return;
    fmSetFormReadOnly(this);
    for (const char* name : {"FileMenu", "SetupMenu", "DatabaseMenu", "NetworkMenu", "PresentationsMenu"}) {
        QMenu* m = menu(qs(name));
        m->setEnabled(false);
        m->menuAction()->setEnabled(false);
    }
    for (const char* name : {"AddNewProperty1", "AddCopyofProperty1", "ActualProformaMenuPop", "PopDeleteMenu"})
        menuItem(qs(name))->setEnabled(false);
    // Disabling cfTabsDelBtn also turns off the Delete key on the property list, because
    // FormKeyDown tests that button before it deletes.
    for (const char* name : {"NewBtn", "CopyBtn", "cfTabsDelBtn", "ProAddBtn", "ProImportBtn", "ProSampleBtn"})
        ctrl<QWidget>(qs(name))->setEnabled(false);
}

// --- Resizing and keys ------------------------------------------------------------

void TcfTabFm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

// Does nothing until the set-up is complete, nor while the program halts, so that sizes passed
// through at those times are not recorded. With the ShowFormSize parameter the caption is written
// again on each resize, to keep up with the window's size.
void TcfTabFm::FormResize() {
    if (!FFormShown || erProgramHalting)
        return;
    if (!ctrl<QCheckBox>(QStringLiteral("ExtendedViewCB"))->isChecked())
        fmMainFormResized(this);
    if (syParamExists(QStringLiteral("ShowFormSize")))
        RefreshCaption();
}

// True means the key is used up and the focused control does not get it. Shift and Ctrl are only
// noted and passed on, since the controls need them too.
bool TcfTabFm::FormKeyDown(int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Shift) {
        FShiftKeyDown = true;
        return false;
    }
    if (key == Qt::Key_Control) {
        FControlKeyDown = true;
        return false;
    }
    QTreeWidget* tree = PropTree();
    // The list must have the focus, otherwise Delete in an edit box would remove properties
    // instead of text. The key is used up even when the save is refused.
    if (key == Qt::Key_Delete && ctrl<QWidget>(QStringLiteral("cfTabsDelBtn"))->isEnabled() && tree->hasFocus()) {
        // A refused save keeps the edits; nothing is deleted over them.
        if (SaveChangesBeforeAction(tree))
            DeleteSelectedProperties(tree);
        return true;
    }
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && tabControl(QStringLiteral("SelectSlideTabControl"))->currentIndex() == 1) {
        for (const char* name : {"SliderTrack1", "SliderTrack2", "SliderTrack3"}) {
            auto* track = ctrl<QSlider>(qs(name));
            if (track->hasFocus()) {
                // A key that moves the thumb steps once, by the value change
                // it makes; at the end of the track the key steps here.
                bool up = key == Qt::Key_Right;
                // Right-to-left layout and inverted controls each turn the arrows round, and both
                // together cancel out, hence the comparison for inequality.
                if (track->isRightToLeft() != track->invertedControls())
                    up = !up;
                // With the thumb at 5 of 8, Right moves it to 6 and the value change makes the
                // step. At 8 the value cannot change and no signal would come, so the step is made
                // directly. Calling it in both cases would step twice.
                const bool moves = track->isEnabled() && (up ? track->value() < track->maximum()
                                                             : track->value() > track->minimum());
                if (!moves)
                    HandleSliderTrackChange(track);
                break;
            }
        }
    }
    // While the presentation panel is shown, these keys turn its screens and are used up, so a
    // focused list or slider does not move as well. Other keys go on as usual.
    if (!ctrl<QWidget>(QStringLiteral("TabFmPresPanel"))->isHidden()) {
        switch (key) {
        case Qt::Key_Up:
        case Qt::Key_PageUp:
        case Qt::Key_Left: PresentationPrevScreen(); return true;
        case Qt::Key_Right:
        case Qt::Key_Down:
        case Qt::Key_PageDown:
        case Qt::Key_Return: PresentationNextScreen(); return true;
        default: break;
        }
    }
    return false;
}

// Any release clears both marks, whichever key it was. A click on the list does not depend on
// them, because eventFilter sets them afresh from the click.
void TcfTabFm::FormKeyUp() {
    FControlKeyDown = false;
    FShiftKeyDown = false;
}

void TcfTabFm::PropTreeMouseUp() {
    FControlKeyDown = false;
    FShiftKeyDown = false;
}

namespace {

// The layout requests the application has handled (the main window counts
// them as they pass its application filter).
int gLayoutRequestsSeen = 0;

// Lays out now whatever waits to be laid out, to the top of every nest of
// layouts. A layout request handled posts the next one up for the widget
// above (a tab control, a scroll area), which Qt sends only on its next pass
// through the events: a page just filled would settle over several passes,
// painted again after each, and its first slider steps would find it still
// settling. Done before the window paints, the page paints once, laid out.
void settlePendingLayouts() {
    // Stops at the first pass that handles no request. The limit of 32 keeps layouts that go on
    // asking each other for room from holding up the painting for good.
    for (int pass = 0; pass < 32; ++pass) {
        const int seen = gLayoutRequestsSeen;
        // The application's filter sees a request before TabLayoutFilter can swallow it, so
        // swallowed ones count too. Without the window's filter on the application the count would
        // stand still and this loop would end after one pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (gLayoutRequestsSeen == seen)
            return;
    }
}

}  // namespace

// Hears the events of every object in the application, so each branch first narrows down what it
// is watching. Apart from keys that FormKeyDown has used up, the events go on to their receiver.
bool TcfTabFm::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::LayoutRequest) {
        ++gLayoutRequestsSeen;
    } else if (type == QEvent::UpdateRequest && watched == this) {
        settlePendingLayouts();
    } else if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        // Each key once: where it is first delivered (the focused control, or the window itself).
        auto* w = qobject_cast<QWidget*>(watched);
        QWidget* focus = QApplication::focusWidget();
        // An unused key is offered to one parent after another and passes this filter each time;
        // without the test one press would count several times. Keys typed in a dialog belong to
        // another window and are left alone.
        if (w && w->window() == this && (w == focus || (!focus && w == this))) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (type == QEvent::KeyRelease) {
                FormKeyUp();
            } else if (FormKeyDown(key->key(), key->modifiers())) {
                return true;
            }
        }
    } else if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        // A click on the list holds Shift or Ctrl as its own event says: a
        // key release that reached another window or a box the key had left
        // leaves no key held for it, and the click selects the property.
        QTreeWidget* tree = PropTree();
        // A scrolling list receives its mouse events on its viewport, not on the tree widget
        // itself.
        if (tree && watched == tree->viewport()) {
            const Qt::KeyboardModifiers mods = static_cast<QMouseEvent*>(event)->modifiers();
            FShiftKeyDown = mods.testFlag(Qt::ShiftModifier);
            FControlKeyDown = mods.testFlag(Qt::ControlModifier);
        }
    } else if (type == QEvent::MouseButtonRelease) {
        QTreeWidget* tree = PropTree();
        if (tree && watched == tree->viewport())
            PropTreeMouseUp();
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- Closing -------------------------------------------------------------------------

void TcfTabFm::closeEvent(QCloseEvent* event) {
    // An ignored event leaves the window open, and nothing of FormClose has been done by then.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TcfTabFm::FormCloseQuery() {
    // Until the start-up checks are done the window refuses to close, and FForceClose does not
    // override that. It skips only the saving and the backup question.
    bool canClose = FStartupchecksPerformed;
    // A save that the database refuses keeps the window open with the edits.
    if (canClose && !FForceClose && !SaveChangesBeforeAction(PropTree()))
        canClose = false;
    if (canClose && !FForceClose) {
        canClose = AskBackupOnClose();
        // The backup's dialogs may have closed just now: their events first.
        RefreshCaptionAfterEvents();
    }
    if (canClose) {
        // Once closing is agreed, a further query passes without asking about the backup again. A
        // refusal below takes both marks back, so the next attempt asks from the beginning.
        FForceClose = true;
        FClosingForm = true;
    } else {
        FForceClose = false;
        FClosingForm = false;
        ParkFocus();
    }
    return canClose;
}

void TcfTabFm::FormClose() {
    // Keeps a close that arrives during a halt from saving and halting a second time.
    if (erProgramHalting)
        return;
    SaveChangesBeforeAction(PropTree());
    FDestroyingCFTabsFm = true;
    FClosingForm = true;
    viPleaseWait(QStringLiteral("Halting program"));
    if (!DataRec.DatabasePF.isEmpty()) {
        crSetHourGlassCursor();
        crSetDefaultCursor();
    }
    paCleanTempPaths();
    // Gives the waiting message a chance to be painted before the halt. Handlers that run in this
    // call already find the closing flags set.
    QCoreApplication::processEvents();
    erHaltProgram();
    viPleaseWaitOff();
}

void TcfTabFm::FormDestroy() {
    // Comes first so that no event reaches eventFilter while the objects below are being freed.
    qApp->removeEventFilter(this);
    FDestroyingCFTabsFm = true;
    // Done while the property and result objects still exist, before the resets below.
    ReleasePropTreeObjects(PropTree());
    for (const GridFieldDef& g : gridFields())
        (this->*g.field).reset();
    FSObj.reset();
    FProp.reset();
    FRepRes.reset();
    AR.reset();
    YAR.reset();
    FAO.reset();
    FGO.reset();
    xOrigProp.reset();
    xOrigRepRes.reset();
    xOrigAR.reset();
    xOrigYAR.reset();
    FOrigAO.reset();
    FSliderDetailsSL.reset();
    if (!ctrl<QCheckBox>(QStringLiteral("ExtendedViewCB"))->isChecked())
        fmSaveMainFormSize(this);
}

// --- Errors that reached the event loop ------------------------------------------

void TcfTabFm::AppException(const QString& message) {
    // A message about a control that cannot take the focus is dropped, as the program can carry on
    // without it. During a halt all messages are dropped, so that an error on the way out does not
    // start another halt.
    if (erProgramHalting || stContainsText(QStringLiteral("cannot focus"), message))
        return;
    // The window is brought back and the busy signs are taken off before the error is reported, so
    // the message does not appear over a minimised window or under a waiting cursor.
    ShowMainFormAgain();
    viBusyOffAll();
    paHaltOnError(QStringLiteral("TcfTabFm.AppException"), message);
}
