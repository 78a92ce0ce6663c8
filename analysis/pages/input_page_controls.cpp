/*
 * Builds the widgets of the data-entry tabs from static tables and later writes a page's values
 * and looks onto them by object name. BuildInputControls makes each table row's widget, places it
 * through a Placer and hands it to the caller's callback. ApplyPageFill finds the names again
 * through child(), which asks the window's own look-up first, then an index of the tree below the
 * root. Both look-up aids are file-level pointers that a fill sets for its own length; outside
 * one, child() falls back on findChild. ShowMoverTexts recalculates the current property before it
 * fills a page.
 */
#include "analysis/pages/input_page_controls.h"

#include "analysis/pages/assume_page.h"
#include "analysis/pages/capadd_page.h"
#include "analysis/pages/costrec_page.h"
#include "analysis/pages/expense_page.h"
#include "analysis/pages/financing_page.h"
#include "analysis/pages/income_page.h"
#include "analysis/pages/property_page.h"
#include "analysis/pages/taxes_page.h"
#include "common/ui/form_helpers.h"
#include "common/ui/images.h"
#include "entry/page_movers.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <stdexcept>
#include <utility>

// A null and an empty captionName both give the default, so a row "Foo" gets "FooLbl". applyLook
// builds the same suffix itself when it hides a row, so the two must agree.
QString InputCaptionName(const TInputCtrlDef& d) {
    if (d.captionName && *d.captionName)
        return QString::fromLatin1(d.captionName);
    return QString::fromLatin1(d.name) + QStringLiteral("Lbl");
}

std::span<const TInputPageTable> InputPageTables() {
    // Filled on the first call and kept as a static, so the span handed out stays valid after the
    // return.
    static const TInputPageTable t[] = {
        {0, "PropertyTab", PropertyPageControls()},    {1, "BuyerFinTab", FinancingPageControls()},
        {2, "EstIncTab", IncomePageControls()},        {3, "EstExpTab", ExpensePageControls()},
        {4, "TabSheet11", AssumePageControls()},       {5, "CapAddRepResTab", CapAddPageControls()},
        {6, "CostRecTab", CostRecPageControls()},      {7, "TaxesTab", TaxesPageControls()},
    };
    return t;
}

namespace {

using K = TInputCtrlKind;

// These kinds have no text of their own to show the caption, so it goes into a separate label,
// which also takes the help tag.
bool hasCaptionLabel(K k) { return k == K::Edit || k == K::ValueLabel || k == K::Combo || k == K::EllipsisEdit; }

// Puts w into parent: the next row of a grid (or the next column of the last
// row), the end of a box layout before its closing stretch.
class Placer {
public:
    // In a grid a captioned first control puts its label at (0,0) and itself at (0,1). A sameRow
    // control without caption then lands at (0,2), and the next ordinary one opens row 1 at column
    // 0.
    void place(QWidget* parent, QWidget* caption, QWidget* w, bool sameRow) {
        QLayout* layout = parent->layout();
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            // The row value counts the rows begun, and operator[] starts it at 0 for a grid not
            // met before. The two references point into separate hashes, so the second insertion
            // cannot invalidate the first.
            int& row = m_rows[grid];
            int& col = m_cols[grid];
            // A grid's first control opens a row even when it is marked sameRow; without this test
            // r would be -1.
            if (!sameRow || row == 0) {
                ++row;
                col = 0;
            }
            const int r = row - 1;
            if (caption)
                grid->addWidget(caption, r, col++);
            grid->addWidget(w, r, col++);
            return;
        }
        auto* box = qobject_cast<QBoxLayout*>(layout);
        // A parent without a layout, such as a bare tab, gets a vertical one here, which the next
        // control placed on it finds and extends.
        if (!box) {
            box = new QVBoxLayout(parent);
            box->setContentsMargins(3, 3, 3, 3);
            box->setSpacing(3);
        }
        int at = box->count();
        // With four items of which the last is a stretch, the new widget goes in at index 3, so
        // the stretch stays at the end.
        if (at > 0 && box->itemAt(at - 1)->spacerItem())
            --at;
        // A box layout has one cell per item, so label and control share a small line widget; the
        // stretch factor of 1 gives the control the spare width.
        if (caption) {
            auto* line = new QWidget(parent);
            auto* l = new QHBoxLayout(line);
            l->setContentsMargins(0, 0, 0, 0);
            caption->setParent(line);
            w->setParent(line);
            l->addWidget(caption);
            l->addWidget(w, 1);
            box->insertWidget(at, line);
        } else {
            box->insertWidget(at, w);
        }
    }

private:
    // Counts the rows placed by this Placer and not those the grid may already hold, so a grid's
    // rows should all come from one BuildInputControls call.
    QHash<QGridLayout*, int> m_rows;
    QHash<QGridLayout*, int> m_cols;
};

// A label that shows a figure: its width hints keep the widest figure shown
// so far, so that a figure of another width (a slider step) lays nothing out
// again above the label: the tab controls above it would repaint whole.
class FigureLabel : public QLabel {
public:
    using QLabel::QLabel;
    QSize sizeHint() const override {
        QSize s = QLabel::sizeHint();
        // The width only grows: hints of 60 and then 48 both come back as 60. The height follows
        // the present text.
        m_hintWidth = std::max(m_hintWidth, s.width());
        s.setWidth(m_hintWidth);
        return s;
    }
    QSize minimumSizeHint() const override {
        QSize s = QLabel::minimumSizeHint();
        m_minimumWidth = std::max(m_minimumWidth, s.width());
        s.setWidth(m_minimumWidth);
        return s;
    }

private:
    // Mutable because Qt's size hint methods are const, yet each call may raise the remembered
    // width.
    mutable int m_hintWidth = 0;
    mutable int m_minimumWidth = 0;
};

// Makes the bare widget, with its text only for the kinds that show one themselves. Containers get
// their layout here, and Placer later tells from its type whether to fill rows or append.
QWidget* makeControl(const TInputCtrlDef& d, QWidget* parent) {
    const QString caption = QString::fromLatin1(d.caption);
    switch (d.kind) {
    case K::Group: {
        auto* g = new QGroupBox(caption, parent);
        auto* l = new QGridLayout(g);
        l->setContentsMargins(6, 6, 6, 6);
        l->setHorizontalSpacing(6);
        l->setVerticalSpacing(3);
        return g;
    }
    case K::Panel: {
        auto* f = new QFrame(parent);
        auto* l = new QGridLayout(f);
        l->setContentsMargins(3, 3, 3, 3);
        l->setHorizontalSpacing(6);
        l->setVerticalSpacing(3);
        return f;
    }
    case K::Column:
    case K::Row: {
        auto* f = new QFrame(parent);
        QBoxLayout* l = d.kind == K::Row ? static_cast<QBoxLayout*>(new QHBoxLayout(f)) : new QVBoxLayout(f);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(6);
        return f;
    }
    case K::Edit:
        return new QLineEdit(parent);
    case K::ValueLabel: {
        auto* l = new FigureLabel(parent);
        // Plain text keeps a figure or name containing "<" from being taken for markup.
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    }
    case K::Label: {
        auto* l = new QLabel(caption, parent);
        l->setTextFormat(Qt::PlainText);
        return l;
    }
    case K::Combo:
        return new QComboBox(parent);
    case K::EllipsisEdit: {
        auto* e = new QLineEdit(parent);
        e->setReadOnly(true);
        return e;
    }
    case K::Check:
        return new QCheckBox(caption, parent);
    case K::Radio:
        return new QRadioButton(caption, parent);
    case K::Button: {
        auto* b = new QPushButton(caption, parent);
        // In a dialog an auto-default button can be pressed by Enter typed in an edit box.
        b->setAutoDefault(false);
        return b;
    }
    case K::Image:
        return new ImageLabel(parent);
    }
    // Each kind returns above. The caller uses the result unchecked, so a new kind needs a case of
    // its own in the switch.
    return nullptr;
}

}  // namespace

// Works through the table once, in order, so a container must stand before the controls that name
// it as parent. A missing parent throws midway, when the earlier rows are already made and
// registered.
void BuildInputControls(std::span<const TInputCtrlDef> defs, QWidget* tab,
                        const std::function<QWidget*(const QString&)>& find,
                        const std::function<void(QObject*)>& registerCtrl) {
    QHash<QString, QWidget*> made;
    QHash<QWidget*, QButtonGroup*> radioGroups;
    Placer placer;
    for (const TInputCtrlDef& d : defs) {
        const QString name = QString::fromLatin1(d.name);
        QWidget* parent = tab;
        if (d.parent && *d.parent) {
            const QString p = QString::fromLatin1(d.parent);
            // A name from this table wins over one of the window, which is asked only when the
            // table has not made it yet.
            parent = made.value(p);
            if (!parent && find)
                parent = find(p);
            if (!parent)
                throw std::logic_error("BuildInputControls: no parent " + p.toStdString() + " for " +
                                       name.toStdString());
        }
        QWidget* w = makeControl(d, parent);
        w->setObjectName(name);
        QLabel* caption = nullptr;
        if (hasCaptionLabel(d.kind)) {
            caption = new QLabel(QString::fromLatin1(d.caption), parent);
            caption->setTextFormat(Qt::PlainText);
            caption->setObjectName(InputCaptionName(d));
            caption->setBuddy(w);
            if (d.help)
                fmSetTag(caption, d.help);
        } else if (d.help) {
            fmSetTag(w, d.help);
            // Plain labels carry the topic as a tag alone; other widgets also get it as their help
            // context.
            if (!qobject_cast<QLabel*>(w))
                fmSetHelpContext(w, d.help);
        }
        if (d.kind == K::EllipsisEdit) {
            // The edit and its button in one cell.
            auto* cell = new QWidget(parent);
            auto* l = new QHBoxLayout(cell);
            l->setContentsMargins(0, 0, 0, 0);
            l->setSpacing(2);
            // The edit moves into the cell, and the cell is what gets placed. The caption's buddy,
            // the registration and the entry in made still refer to the edit itself.
            w->setParent(cell);
            l->addWidget(w, 1);
            auto* b = new QToolButton(cell);
            b->setText(QStringLiteral("..."));
            b->setObjectName(name + QStringLiteral("Btn"));
            l->addWidget(b);
            registerCtrl(b);
            placer.place(parent, caption, cell, d.sameRow);
        } else {
            placer.place(parent, caption, w, d.sameRow);
        }
        if (d.kind == K::Radio) {
            // The reference points at the hash's own entry, so the group made for a parent's first
            // radio button is stored for the next ones. Buttons on different parents land in
            // different groups and do not exclude each other.
            QButtonGroup*& group = radioGroups[parent];
            if (!group)
                group = new QButtonGroup(parent);
            group->addButton(static_cast<QRadioButton*>(w));
        }
        if (caption)
            registerCtrl(caption);
        registerCtrl(w);
        // Only later rows' parent look-ups read this. If a name occurs twice, the later widget
        // replaces the earlier one here.
        made.insert(name, w);
    }
}

namespace {

// While a fill goes on the main window: the window's controls by name, one
// hash look-up instead of a search through its whole widget tree.
std::function<QObject*(const QString&)> s_windowControl;

// While a fill goes on: the objects below its root by name, each name's in
// the order findChild meets them (a parent's children, then the objects
// below each child in turn), made at the first name the registry does not
// know. A fill asks for many names that no control has (the caption and "..."
// buttons a control may have); each would be a search through the whole tree.
class NamedBelow {
public:
    explicit NamedBelow(QObject* root) : m_root(root) {}
    QObject* root() const { return m_root; }
    template <class T>
    T* find(const QString& name) {
        // The index is a snapshot taken at the first request; an object created later in the same
        // fill is not in it.
        if (!m_made) {
            add(m_root);
            m_made = true;
        }
        const auto it = m_byName.constFind(name);
        if (it == m_byName.cend())
            return nullptr;
        // Several objects may share a name, so the first one that is a T is taken, and an entry
        // whose object has been destroyed is passed over.
        for (const QPointer<QObject>& o : it.value())
            if (auto* t = qobject_cast<T*>(o.data()))
                return t;
        return nullptr;
    }

private:
    void add(QObject* parent) {
        const QObjectList& children = parent->children();
        for (QObject* c : children)
            m_byName[c->objectName()].append(c);
        for (QObject* c : children)
            add(c);
    }
    QObject* m_root;
    bool m_made = false;
    // QPointer turns null when its object is destroyed, so an index made early in a fill cannot
    // hand out a dangling pointer.
    QHash<QString, QList<QPointer<QObject>>> m_byName;
};
NamedBelow* s_namedBelow = nullptr;

// Finds a T called name at or below root, or null. If root itself has the name the search ends
// there, even when root is not a T.
template <class T>
T* child(QWidget* root, const QString& name) {
    if (root->objectName() == name)
        return qobject_cast<T*>(root);
    // The window's look-up knows controls on all its pages, so a hit counts only when it lies
    // below root; otherwise the search goes on.
    if (s_windowControl)
        if (auto* found = qobject_cast<T*>(s_windowControl(name)))
            if (root->isAncestorOf(found))
                return found;
    // The index covers the whole tree below its root, so a miss here is final and findChild is not
    // tried.
    if (s_namedBelow && s_namedBelow->root() == root)
        return s_namedBelow->find<T>(name);
    return root->findChild<T*>(name);
}

// Text that is not in the list is shown as typed text in an editable combo; a fixed list ends with
// nothing selected.
void setComboText(QComboBox* c, const QString& text) {
    const int i = c->findText(text);
    if (i >= 0)
        c->setCurrentIndex(i);
    else if (c->isEditable())
        c->setEditText(text);
    else
        c->setCurrentIndex(-1);
}

// An unset optional leaves that trait as it is, so italic can change without touching strike-out.
void applyFont(QWidget* w, const TCtrlLook& look) {
    if (!look.italic && !look.struck)
        return;
    QFont f = w->font();
    if (look.italic)
        f.setItalic(*look.italic);
    if (look.struck)
        f.setStrikeOut(*look.struck);
    w->setFont(f);
}

// The colour goes to three palette roles because labels draw with WindowText, edits with Text and
// buttons with ButtonText.
void applyColour(QWidget* w, quint32 argb) {
    QPalette p = w->palette();
    const QColor c = QColor::fromRgba(argb);
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

// The design place and height of a panel, kept the first time it moves.
void applyGeometry(QWidget* w, const TCtrlLook& look) {
    // The offset counts from the design margin, not the present one. With a design margin of 6,
    // offsets of 10 and then 4 give 16 and then 10; adding to the present margin would give 20.
    if (look.offsetY) {
        const QVariant design = w->property("qaDesignTopMargin");
        const QMargins m = w->contentsMargins();
        const int top = design.isValid() ? design.toInt() : m.top();
        if (!design.isValid())
            w->setProperty("qaDesignTopMargin", top);
        w->setContentsMargins(m.left(), qMax(0, top + *look.offsetY), m.right(), m.bottom());
    }
    // Measured the same way from the first height: a design height of 120 with a delta of -20
    // gives 100, and a later delta of 0 gives 120 again.
    if (look.heightDelta) {
        const QVariant design = w->property("qaDesignHeight");
        const int h = design.isValid() ? design.toInt() : w->sizeHint().height();
        if (!design.isValid())
            w->setProperty("qaDesignHeight", h);
        w->setFixedHeight(qMax(0, h + *look.heightDelta));
    }
}

// The key is a tab control's name, a slash and a tab index: "BtnNotebook/2" is the third tab. The
// last slash splits it, and applyLook has already checked that there is one. An unknown control,
// or an index that is no number or out of range, changes nothing.
void applyTabLook(QWidget* root, const QString& key, const TCtrlLook& look) {
    const int slash = int(key.lastIndexOf(QLatin1Char('/')));
    auto* tabs = child<QTabWidget>(root, key.left(slash));
    bool ok = false;
    const int index = key.mid(slash + 1).toInt(&ok);
    if (!tabs || !ok || index < 0 || index >= tabs->count())
        return;
    QTabBar* bar = tabs->tabBar();
    // Only what differs is set: each of these lays the tab control out and
    // repaints all of it, its pages included.
    if (look.caption && tabs->tabText(index) != *look.caption)
        tabs->setTabText(index, *look.caption);
    if (look.visible && tabs->isTabVisible(index) != *look.visible)
        tabs->setTabVisible(index, *look.visible);
    if (look.enabled && tabs->isTabEnabled(index) != *look.enabled)
        tabs->setTabEnabled(index, *look.enabled);
    if (look.colour && bar->tabTextColor(index) != QColor::fromRgba(*look.colour))
        bar->setTabTextColor(index, QColor::fromRgba(*look.colour));
    if (look.italic || look.struck) {
        // A tab bar has one font; the tab's own look is kept as properties
        // that the bar's style reads (and tests check). The bar is drawn
        // again when a look changes.
        const auto setLook = [bar](const QString& name, bool on) {
            // A property never set counts as different, so even a first false is stored. The bar
            // does not repaint by itself for a dynamic property, hence the update.
            const QByteArray key = name.toLatin1();
            const QVariant was = bar->property(key.constData());
            if (was.isValid() && was.toBool() == on)
                return;
            bar->setProperty(key.constData(), on);
            bar->update();
        };
        if (look.italic)
            setLook(QStringLiteral("qaTabItalic%1").arg(index), *look.italic);
        if (look.struck)
            setLook(QStringLiteral("qaTabStruck%1").arg(index), *look.struck);
    }
}

// Sets only the parts the look carries; unset optionals leave the widget alone. A name with a
// slash means a single tab, which is no widget of its own.
void applyLook(QWidget* root, const QString& name, const TCtrlLook& look) {
    if (name.contains(QLatin1Char('/'))) {
        applyTabLook(root, name, look);
        return;
    }
    QWidget* w = child<QWidget>(root, name);
    if (!w)
        return;
    // Widgets of other kinds, such as edits and combos, show no caption of their own and ignore
    // this field.
    if (look.caption) {
        if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(*look.caption);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            g->setTitle(*look.caption);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(*look.caption);
    }
    if (look.enabled)
        w->setEnabled(*look.enabled);
    applyFont(w, look);
    if (look.colour)
        applyColour(w, *look.colour);
    applyGeometry(w, look);
    // The buddy test keeps out an unrelated label that happens to be called "<name>Lbl". A tool
    // button called "<name>Btn" has no buddy and is matched by name alone.
    if (look.visible) {
        w->setHidden(!*look.visible);
        // A row's caption label and its "..." button follow the control.
        if (auto* caption = child<QLabel>(root, name + QStringLiteral("Lbl")); caption && caption->buddy() == w)
            caption->setHidden(!*look.visible);
        if (auto* b = child<QToolButton>(root, name + QStringLiteral("Btn")))
            b->setHidden(!*look.visible);
    }
}

}  // namespace

// The order of the steps matters: lists before texts, so that a text can select an item just
// added, and looks after texts, so that a look's caption on a label wins over a text for it.
void ApplyPageFill(QWidget* root, const PageFill& fill) {
    if (!root)
        return;
    struct WindowControls {
        explicit WindowControls(QWidget* root) {
            const TPageDispatchHost& h = pageDispatchHost();
            if (!h.window)
                return;
            const TDispatchWindow w = h.window();
            // The window's look-up is used only when root is the window or lies inside it; for
            // another root child() relies on the index.
            if (w.widget && w.control && (w.widget == root || w.widget->isAncestorOf(root)))
                s_windowControl = w.control;
        }
        ~WindowControls() { s_windowControl = nullptr; }
    } windowControls(root);
    NamedBelow named(root);
    struct NamedScope {
        // Keeps the index of an outer fill and puts it back at the end, so fills may nest. The
        // scope is declared after named and so destroyed first, which means s_namedBelow never
        // points at a dead index.
        explicit NamedScope(NamedBelow* n) : outer(std::exchange(s_namedBelow, n)) {}
        ~NamedScope() { s_namedBelow = outer; }
        NamedBelow* outer;
    } namedScope(&named);
    for (auto it = fill.comboItems.cbegin(); it != fill.comboItems.cend(); ++it)
        if (auto* c = child<QComboBox>(root, it.key())) {
            // A list that stays as it is keeps its selection and is not drawn again.
            const QStringList& items = it.value();
            bool same = c->count() == items.size();
            for (int i = 0; same && i < c->count(); ++i)
                same = c->itemText(i) == items[i];
            // Clearing and refilling would each signal a change of the current index; the blocker
            // holds those signals back until this combo is done.
            const QSignalBlocker block(c);
            if (same) {
                // As a list filled anew: its first item, unless the fill chooses one.
                if (!fill.values.texts.contains(it.key()) && c->count() > 0 && c->currentIndex() != 0)
                    c->setCurrentIndex(0);
                continue;
            }
            c->clear();
            c->addItems(items);
        }
    const PageTexts& v = fill.values;
    for (auto it = v.texts.cbegin(); it != v.texts.cend(); ++it) {
        // When nothing has the name, w is null, all three casts give null and the entry is passed
        // over.
        QWidget* w = child<QWidget>(root, it.key());
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(it.value());
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(it.value());
        else if (auto* c = qobject_cast<QComboBox*>(w))
            setComboText(c, it.value());
    }
    // Qt does not let the checked button of an exclusive group be unchecked directly, so a false
    // has no effect on it; the true on another button of the group moves the check.
    for (auto it = v.checked.cbegin(); it != v.checked.cend(); ++it)
        if (auto* b = child<QAbstractButton>(root, it.key()))
            b->setChecked(it.value());
    for (auto it = v.grids.cbegin(); it != v.grids.cend(); ++it) {
        auto* t = child<QTableWidget>(root, it.key());
        if (!t)
            continue;
        // Texts beyond the table's rows or columns are dropped, and cells the texts do not reach
        // keep what they show.
        const QVector<QStringList>& rows = it.value();
        // Data row r (from 1) of the texts is the table's row r - 1, as the page reader reads it.
        for (int r = 0; r < rows.size() && r < t->rowCount(); ++r)
            for (int c = 0; c < rows[r].size() && c < t->columnCount(); ++c) {
                QTableWidgetItem* item = t->item(r, c);
                if (!item) {
                    item = new QTableWidgetItem;
                    t->setItem(r, c, item);
                }
                item->setText(rows[r][c]);
            }
    }
    // Without a picture in the fill the present one stays.
    if (v.picture)
        if (auto* image = child<ImageLabel>(root, QStringLiteral("PropImage")))
            image->setBitmap(*v.picture);
    for (auto it = fill.looks.cbegin(); it != fill.looks.cend(); ++it)
        applyLook(root, it.key(), it.value());
    // Done last because hiding a tab in the looks can move the current index; what the fill asks
    // for then stands.
    for (auto it = fill.tabIndex.cbegin(); it != fill.tabIndex.cend(); ++it)
        if (auto* tabs = child<QTabWidget>(root, it.key()))
            tabs->setCurrentIndex(it.value());
}

std::optional<TDispatchWindow> InputPageWindow() {
    const TPageDispatchHost& h = pageDispatchHost();
    if (!h.window)
        return std::nullopt;
    TDispatchWindow w = h.window();
    // A window without a destroying flag counts as alive. Callers may use widget, ao and Prop
    // unchecked after this.
    if (!w.widget || !w.ao || !w.ao->Prop || (w.destroying && *w.destroying))
        return std::nullopt;
    return w;
}

void ShowMoverTexts(int page) {
    const std::optional<TDispatchWindow> w = InputPageWindow();
    if (!w)
        return;
    // Must come before FillPageTexts, which reads the property's figures. The fill carries values
    // only, so combo lists, looks and tab indexes stay as they are.
    CalcAO(*w->ao);
    PageFill fill;
    fill.values = FillPageTexts(*w->ao->Prop, page);
    ApplyPageFill(w->widget, fill);
}
