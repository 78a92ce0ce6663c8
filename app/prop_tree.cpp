#include "app/prop_tree.h"
#include "app/commands/window_commands.h"

#include "state/cf_recs.h"
#include "app/main_refresh.h"
#include "app/main_window.h"
#include "app/prop_filter_ui.h"
#include "app/prop_tree_query.h"
#include "common/halt.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/math/numeric.h"
#include "common/text/string_list.h"
#include "common/ui/form_helpers.h"
#include "common/ui/list_helpers.h"
#include "database/db_obj.h"
#include "database/keywords_people.h"
#include "database/prop_read.h"
#include "database/sql_builders.h"
#include "app/wiring/entry_points.h"
#include "app/wiring/main_window_entry.h"
#include "entry/edit_session.h"
#include "model/returns.h"
#include "model/calendar.h"
#include "model/loan_family.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"

#include <QAction>
#include <QElapsedTimer>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <memory>
#include <utility>
#include <vector>

namespace {

// An item of the list: its property's ID and the listed row it was made
// from. Its text and its data (TPropTreeObj) are made from that row when
// first asked for, so the items of a list made whole cost little more than
// Qt's own part of them. The items come from blocks of many (ItemBlocks): a
// list of 100,000 makes that many, and a reload lets them all go.
class PropTreeItem final : public QTreeWidgetItem {
public:
    PropTreeItem(qint64 id, int row, bool copy) : m_id(id), m_row(row), m_copy(copy) {}
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;
    QVariant data(int column, int role) const override;
    qint64 id() const { return m_id; }
    const TPropTreeObj& obj() const;

private:
    qint64 m_id;
    int m_row;
    bool m_copy;
    mutable bool m_made = false;
    mutable QString m_text;
    mutable std::unique_ptr<TPropTreeObj> m_obj;
};

// The memory of the items: blocks of growing size, each handed out in
// order; an item's place starts with its block, and a block is freed when
// its last item is (the block being handed out is used again from its start).
// One block per few thousand items instead of one allocation each, for the
// 100,000 items of a whole list made in idle time or within a key.
constexpr std::size_t kAlign = alignof(std::max_align_t);
constexpr std::size_t roundUp(std::size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }

class ItemBlocks {
public:
    void* take(std::size_t size) {
        const std::size_t need = kHead + roundUp(size);
        if (!m_current || m_current->used + need > m_current->size) {
            const std::size_t bytes = std::max(need, std::min(kLargest, m_current ? m_current->size * 2 : kSmallest));
            if (m_current && m_current->live == 0)
                std::free(m_current);
            void* raw = std::malloc(sizeof(Block) + bytes);
            if (!raw)
                throw std::bad_alloc();
            m_current = new (raw) Block{bytes, 0, 0};
        }
        std::byte* place = m_current->data() + m_current->used;
        m_current->used += need;
        ++m_current->live;
        *reinterpret_cast<Block**>(place) = m_current;
        return place + kHead;
    }
    void give(void* p) noexcept {
        if (!p)
            return;
        Block* block = *reinterpret_cast<Block**>(static_cast<std::byte*>(p) - kHead);
        if (--block->live > 0)
            return;
        if (block == m_current)
            block->used = 0;
        else
            std::free(block);
    }

private:
    struct alignas(std::max_align_t) Block {
        std::size_t size;  // bytes after the header
        std::size_t used;
        std::size_t live;  // items not yet let go
        std::byte* data() { return reinterpret_cast<std::byte*>(this + 1); }
    };
    static constexpr std::size_t kHead = roundUp(sizeof(Block*));
    static constexpr std::size_t kSmallest = 32 * 1024;
    static constexpr std::size_t kLargest = 1024 * 1024;
    static_assert(sizeof(Block) % kAlign == 0);
    Block* m_current = nullptr;
};

ItemBlocks& itemBlocks() {
    static ItemBlocks blocks;
    return blocks;
}

// A row of the list query while the tree is filled.
struct TcfCloneRec {
    bool crValid = false;
    qint64 crID = 0;
    QString crAddress;
    QString crCloneDesc;
    qint32 crCloneIndex = 0;
};

// One row of the last list query as the list keeps it: what its item shows
// and carries. The items themselves are made only as they come into view.
struct ListedRow {
    qint64 id = 0;
    QString address;
    QString cloneDesc;
    SqlValue sortValue;  // the sort order's column as read; NULL for the address order
    qint32 cloneIndex = 0;
    qint32 propType = 0;
    qint32 analType = 0;
};

// A listed row seen as a row of the query, for the item texts.
class ListedFieldRow : public FieldRow {
public:
    ListedFieldRow(const ListedRow& row, const QString& sortField) : m_row(row), m_sortField(sortField) {}
    int fieldIndex(const QString& name) const override {
        if (name == QLatin1String("Address"))
            return 0;
        if (name == QLatin1String("CloneDesc"))
            return 1;
        return !m_sortField.isEmpty() && name == m_sortField ? 2 : -1;
    }
    SqlValue fieldValue(int index) const override {
        switch (index) {
        case 0: return m_row.address;
        case 1: return m_row.cloneDesc;
        case 2: return m_row.sortValue;
        default: return {};
        }
    }

private:
    const ListedRow& m_row;
    const QString& m_sortField;
};

// Top-level items made at a load (a few screens of the list), and at least
// kMoreItems more when the view reaches the last one made.
constexpr int kFirstItems = 100;
constexpr int kMoreItems = 200;

// The state of the list between its routines.
struct PropTreeState {
    SqlText query;        // the last list query
    qint64 tbl1ID = 0;    // the row of prTbl1 the list's table stands on
    qint64 topPropID = 0; // the first row of the last load
    qint64 selectedID = 0;
    TcfCloneRec current;
    TcfCloneRec previous;
    // The rows of the last list query, in its order, and the first row of
    // each top-level item; items exist for the first `made` of them.
    std::vector<ListedRow> rows;
    std::vector<int> groups;
    int made = 0;
    // Items made ahead, in idle time once the list shows, for the entries
    // from `made` on; they join the tree all at once when the last is made
    // (or when a routine needs them), so that End and Ctrl+A find the whole
    // list made.
    QList<QTreeWidgetItem*> ahead;
    bool aheadQueued = false;
    // Within a routine of the list (which may let the window paint), the
    // next step waits for the routine to end.
    int busy = 0;
    TcfOrderBy order = TcfOrderBy::cfOrderAddress;
    // The tree the rows are listed in (as a QObject: its destroyed signal
    // compares it when it is no tree any more).
    QPointer<QObject> tree;
    bool making = false;
    // A load may read only the first rows (the start's first list, so that the
    // window shows before the rest is read): the rows stop there until
    // CompletePropTreeRows reads the whole list again with the same filter.
    int nextLimit = 0;
    bool partial = false;
    TcfPropFilter filter;
};

PropTreeState& state() {
    static PropTreeState s;
    return s;
}

// Marks the time of a routine of the list (see PropTreeState::busy).
struct ListBusy {
    ListBusy() { ++state().busy; }
    ~ListBusy() { --state().busy; }
    ListBusy(const ListBusy&) = delete;
    ListBusy& operator=(const ListBusy&) = delete;
};

void dropAhead();

SqliteDb* mainDb() {
    SqliteDb& db = dbObj().main();
    return db.isOpen() ? &db : nullptr;
}

// Runs the callable with the tree's selection signals held back: the
// selection set here is the list's own doing, not the user's.
template <class F>
void quietly(QTreeWidget* tree, F&& f) {
    const bool was = tree->blockSignals(true);
    f();
    tree->blockSignals(was);
}

bool rowExists(qint64 id) {
    SqliteDb* db = mainDb();
    if (!db || id == 0)
        return false;
    SqlStatement q;
    return sqOpenQueryOnConnection(*db, q, SqlText(QStringLiteral("SELECT pr1ID FROM prTbl1 WHERE pr1ID = ?"), {SqlValue(id)})) &&
           !q.eof();
}

qint64 firstRowID() {
    SqliteDb* db = mainDb();
    if (!db)
        return 0;
    SqlStatement q;
    if (!sqOpenQueryOnConnection(*db, q, SqlText(QStringLiteral("SELECT pr1ID FROM prTbl1 ORDER BY pr1ID LIMIT 1"))) || q.eof())
        return 0;
    return q.asInt64(QStringLiteral("pr1ID"));
}

// Positions the list's table on the ID; false (the table where it was) when there is no such row.
bool locateTbl1(qint64 id) {
    if (!rowExists(id))
        return false;
    state().tbl1ID = id;
    return true;
}

void showPersonAndKeyword(TcfTabFm& fm, const TcfPropFilter& filter) {
    if (auto* e = fm.ctrl<QLineEdit>(QStringLiteral("PersonSelCombo")))
        e->setText(GetPersonFromPeID(filter.pfPersonID));
    if (auto* e = fm.ctrl<QLineEdit>(QStringLiteral("KeywordSelCombo")))
        e->setText(GetKeywordFromKyID(filter.pfKeywordID));
}

// Reads the rows of the list query, each column by its position.
void readListRows(SqlStatement& q, std::vector<ListedRow>& rows) {
    const int id = q.fieldIndex(QStringLiteral("pr1ID"));
    const int address = q.fieldIndex(QStringLiteral("Address"));
    const int cloneDesc = q.fieldIndex(QStringLiteral("CloneDesc"));
    const int cloneIndex = q.fieldIndex(QStringLiteral("CloneIndex"));
    const int propType = q.fieldIndex(QStringLiteral("PropType"));
    const int analType = q.fieldIndex(QStringLiteral("AnalysisType"));
    const QString sortField = GetOrderByFieldName(cfRec.OrderBy);
    const int sort = sortField.isEmpty() ? -1 : q.fieldIndex(sortField);
    for (; !q.eof(); q.next()) {
        ListedRow& r = rows.emplace_back();
        r.id = sqlToInt64(q.fieldValue(id));
        r.address = sqlToText(q.fieldValue(address));
        r.cloneDesc = sqlToText(q.fieldValue(cloneDesc));
        r.cloneIndex = sqlToInt(q.fieldValue(cloneIndex));
        r.propType = sqlToInt(q.fieldValue(propType));
        r.analType = sqlToInt(q.fieldValue(analType));
        if (sort >= 0)
            r.sortValue = q.fieldValue(sort);
    }
}

// Opens the list query and reads its rows; the record count follows, and an
// empty list clears the current property.
void openListQuery(const TcfPropFilter& filter, bool countFirst = false) {
    PropTreeState& st = state();
    st.query = BuildPropListQuery(filter, TprVars.SelectedPropType, cfRec.OrderBy, cfRec.cfShowInTree);
    st.filter = filter;
    dropAhead();
    st.rows.clear();
    st.groups.clear();
    st.made = 0;
    const int limit = std::exchange(st.nextLimit, 0);
    st.partial = false;
    if (SqliteDb* db = mainDb()) {
        SqlText text = st.query;
        if (limit > 0)
            text.text += QStringLiteral(" LIMIT %1").arg(limit + 1);
        if (countFirst) {
            // Room for exactly the rows: a long list read while the window
            // shows grows no larger than it is.
            SqlStatement count;
            if (sqOpenQueryOnConnection(*db, count,
                                        SqlText(QStringLiteral("SELECT count(*) AS n FROM (%1)").arg(text.text), text.values)) &&
                !count.eof())
                st.rows.reserve(size_t(std::max<qint64>(0, count.asInt64(QStringLiteral("n")))));
        }
        SqlStatement q;
        if (sqOpenQueryOnConnection(*db, q, text))
            readListRows(q, st.rows);
        if (limit > 0 && int(st.rows.size()) > limit) {
            st.rows.resize(size_t(limit));
            st.partial = true;
        }
    }
    st.rows.shrink_to_fit();
    cfRec.PropTreeRecordCount = int(st.rows.size());
    if (st.rows.empty())
        ClearCurrentProperty();
}

const QFont& itemFont() {
    static const QFont f = fmArialFont(12);
    return f;
}

QTreeWidgetItem* newItem(const std::vector<ListedRow>& rows, int r, bool copy) {
    return new PropTreeItem(rows[size_t(r)].id, r, copy);  // in the list's face, the tree's font
}

// The listed row an item was made from, while the list still holds it.
const ListedRow* rowOfItem(int row, qint64 id) {
    const PropTreeState& st = state();
    if (row < 0 || size_t(row) >= st.rows.size() || st.rows[size_t(row)].id != id)
        return nullptr;
    return &st.rows[size_t(row)];
}

}  // namespace

QVariant PropTreeItem::data(int column, int role) const {
    if (column != 0 || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QTreeWidgetItem::data(column, role);
    if (QVariant set = QTreeWidgetItem::data(column, role); set.isValid())
        return set;
    if (!m_made) {
        const ListedRow* row = rowOfItem(m_row, m_id);
        if (!row)
            return QString();
        const PropTreeState& st = state();
        const QString sortField = GetOrderByFieldName(st.order);
        const QString sortValue = GetQryOrderByData(ListedFieldRow(*row, sortField), st.order);
        m_text = m_copy ? PropTreeCopyText(st.order, sortValue, row->cloneDesc)
                        : PropTreeParentText(st.order, sortValue, row->address);
        m_made = true;
    }
    return m_text;
}

void* PropTreeItem::operator new(std::size_t size) { return itemBlocks().take(size); }
void PropTreeItem::operator delete(void* p) noexcept { itemBlocks().give(p); }

const TPropTreeObj& PropTreeItem::obj() const {
    if (!m_obj) {
        if (const ListedRow* row = rowOfItem(m_row, m_id))
            m_obj = std::make_unique<TPropTreeObj>(row->id, row->address, row->cloneDesc,
                                                   GetPropTypeStr(static_cast<TcfPropType>(row->propType)),
                                                   GetAnalTypeStr(static_cast<TcfAnalType>(row->analType)),
                                                   row->cloneIndex);
        else
            m_obj = std::make_unique<TPropTreeObj>(m_id, QString(), QString(), QString(), QString(), 0);
    }
    return *m_obj;
}

namespace {

// Places the row of the current-row record: the start of a new top-level
// item, or a copy under the last one.
void AddPropToTree(int rowIndex) {
    PropTreeState& st = state();
    bool child = false;
    switch (cfRec.cfShowInTree) {
    case TcfShowInTree::cfShowOnlyParents: break;
    case TcfShowInTree::cfShowParentAndChildren:
        child = !st.groups.empty() && st.current.crAddress.trimmed() == st.previous.crAddress.trimmed();
        break;
    default: viErrorMsg(QStringLiteral("AddPropToTree, invalid OrderTree")); return;
    }
    if (!child)
        st.groups.push_back(rowIndex);
    ++cfRec.PropTreeRecordCount;
}

// The item of a top-level entry with the items of its copies, in no tree yet.
QTreeWidgetItem* newEntryItem(int g) {
    const PropTreeState& st = state();
    const int first = st.groups[size_t(g)];
    const int end = g + 1 < int(st.groups.size()) ? st.groups[size_t(g) + 1] : int(st.rows.size());
    QTreeWidgetItem* parent = newItem(st.rows, first, false);
    if (end > first + 1) {
        QList<QTreeWidgetItem*> copies;
        copies.reserve(end - first - 1);
        for (int r = first + 1; r < end; ++r)
            copies << newItem(st.rows, r, true);
        parent->addChildren(copies);
    }
    return parent;
}

// The entries that can have items: the last entry of a list read in part
// may have copies still unread.
int makeableEntries() {
    const PropTreeState& st = state();
    return int(st.groups.size()) - (st.partial ? 1 : 0);
}

// Makes the items of the top-level entries up to `count` (copies included),
// those made ahead first, appended in one step.
void makeItems(QTreeWidget* tree, int count) {
    PropTreeState& st = state();
    count = std::min(count, makeableEntries());
    if (!tree || tree != st.tree || st.made >= count || st.making)
        return;
    st.making = true;
    const int taken = std::min<int>(count - st.made, int(st.ahead.size()));
    QList<QTreeWidgetItem*> items = st.ahead.mid(0, taken);
    st.ahead.remove(0, taken);
    items.reserve(count - st.made);
    for (int g = st.made + taken; g < count; ++g)
        items << newEntryItem(g);
    quietly(tree, [&] { tree->addTopLevelItems(items); });
    st.made = count;
    st.making = false;
}

// Lets go of the items made ahead.
void dropAhead() {
    PropTreeState& st = state();
    qDeleteAll(st.ahead);
    st.ahead.clear();
    st.aheadQueued = false;
}

// One idle step of making items ahead: for some milliseconds, then again
// in the next idle time, until the whole list is made and joins the tree.
constexpr int kAheadStepMs = 40;

void makeAhead(QPointer<QTreeWidget> tree);

void queueAhead(QTreeWidget* tree) {
    PropTreeState& st = state();
    if (st.aheadQueued || !tree || tree != st.tree || st.partial || st.made + int(st.ahead.size()) >= makeableEntries())
        return;
    st.aheadQueued = true;
    // A timer, not a posted event: the window's input and painting come
    // between two steps.
    QTimer::singleShot(0, tree, [t = QPointer<QTreeWidget>(tree)] { makeAhead(t); });
}

void makeAhead(QPointer<QTreeWidget> tree) {
    PropTreeState& st = state();
    st.aheadQueued = false;
    // A list not shown waits for its show event; a list read in part is read again first.
    if (!tree || tree != st.tree || st.partial || !tree->isVisible())
        return;
    if (st.busy > 0 || st.making) {
        queueAhead(tree);
        return;
    }
    const int makeable = makeableEntries();
    QElapsedTimer step;
    step.start();
    int g = st.made + int(st.ahead.size());
    st.ahead.reserve(makeable - st.made);
    while (g < makeable) {
        st.ahead << newEntryItem(g++);
        if (g % 256 == 0 && step.elapsed() >= kAheadStepMs)
            break;
    }
    if (g < makeable)
        queueAhead(tree);
    else
        makeItems(tree, makeable);
}

// The text of a top-level entry, made or not.
QString groupText(const QTreeWidget* tree, int g) {
    const PropTreeState& st = state();
    if (g < st.made && g < tree->topLevelItemCount())
        return tree->topLevelItem(g)->text(0);
    const ListedRow& top = st.rows[size_t(st.groups[size_t(g)])];
    return PropTreeParentText(st.order, GetQryOrderByData(ListedFieldRow(top, GetOrderByFieldName(st.order)), st.order),
                              top.address);
}

// The list's own tree: typing goes to the first entry whose text begins with
// what was typed, among all listed rows, made into items or not; as in every
// item view, keys typed within the keyboard interval add to the search, one
// key again and again steps through the entries beginning with it, and the
// search goes on from the current entry to the end, then from the top.
class PropTreeWidget : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

    void keyboardSearch(const QString& search) override {
        CompletePropTreeRows(this);
        PropTreeState& st = ::state();
        if (st.tree != this || st.groups.empty()) {
            QTreeWidget::keyboardSearch(search);
            return;
        }
        const int n = int(st.groups.size());
        QTreeWidgetItem* cur = currentItem();
        while (cur && cur->parent())
            cur = cur->parent();
        const int curGroup = cur ? indexOfTopLevelItem(cur) : -1;
        int start = std::max(curGroup, 0);
        bool skipRow = false;
        const bool timed = m_typed.isValid();
        const qint64 elapsed = timed ? m_typed.restart() : 0;
        if (!timed)
            m_typed.start();
        if (search.isEmpty() || !timed || elapsed > QApplication::keyboardInputInterval()) {
            m_input = search;
            skipRow = curGroup >= 0;
        } else {
            m_input += search;
        }
        // One key typed again and again: the next entry beginning with it.
        const bool sameKey = m_input.size() > 1 && m_input.count(m_input.back()) == m_input.size();
        if (sameKey)
            skipRow = true;
        const QString wanted = sameKey ? QString(m_input.back()) : m_input;
        if (skipRow)
            start = (start + 1) % n;
        if (wanted.isEmpty())
            return;
        for (int i = 0; i < n; ++i) {
            const int g = (start + i) % n;
            if (!groupText(this, g).startsWith(wanted, Qt::CaseInsensitive))
                continue;
            if (g >= st.made)
                makeItems(this, g + kMoreItems);
            if (QTreeWidgetItem* item = topLevelItem(g)) {
                setCurrentItem(item);
                scrollToItem(item);
            }
            return;
        }
    }

private:
    QString m_input;
    QElapsedTimer m_typed;
};

// More items when the view shows the last ones made.
void moreIfAtEnd(QTreeWidget* tree) {
    PropTreeState& st = state();
    if (tree != st.tree)
        return;
    const int makeable = makeableEntries();
    if (st.made >= makeable && !st.partial)
        return;
    const QScrollBar* bar = tree->verticalScrollBar();
    if (bar->value() < bar->maximum() - bar->pageStep())
        return;
    if (st.made >= makeable)
        CompletePropTreeRows(tree);  // the rows read in part are all shown
    else
        makeItems(tree, st.made + std::max(kMoreItems, st.made / 2));
}

// The keys that go to the end of the list or select all of it need every
// item; once the list shows, the items are made ahead in idle time.
class PropTreeKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            queueAhead(qobject_cast<QTreeWidget*>(watched));
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::SelectAll) || key->key() == Qt::Key_End)
                MakeAllPropTreeItems(qobject_cast<QTreeWidget*>(watched));
        }
        return false;
    }
};

// Once per tree: items are made as the view scrolls to the end, the rows are
// let go with the tree.
void watchTree(QTreeWidget* tree) {
    if (tree->property("qaListWatched").toBool())
        return;
    tree->setProperty("qaListWatched", true);
    QScrollBar* bar = tree->verticalScrollBar();
    QObject::connect(bar, &QScrollBar::valueChanged, tree, [tree] { moreIfAtEnd(tree); });
    QObject::connect(bar, &QScrollBar::rangeChanged, tree, [tree] {
        QMetaObject::invokeMethod(tree, [tree] { moreIfAtEnd(tree); }, Qt::QueuedConnection);
    });
    tree->installEventFilter(new PropTreeKeys(tree));
    QObject::connect(tree, &QObject::destroyed, [tree] {
        PropTreeState& st = state();
        if (st.tree == tree || st.tree.isNull()) {
            dropAhead();
            st.rows = {};
            st.groups = {};
            st.made = 0;
            st.partial = false;
        }
    });
}

// The position of the row of that ID among the top-level entries; -1 for none.
int groupOfID(qint64 id) {
    const PropTreeState& st = state();
    for (size_t r = 0; r < st.rows.size(); ++r) {
        if (st.rows[r].id != id)
            continue;
        const auto after = std::upper_bound(st.groups.begin(), st.groups.end(), int(r));
        return after == st.groups.begin() ? -1 : int(after - st.groups.begin()) - 1;
    }
    return -1;
}

template <class F>
void forEachItem(QTreeWidget* tree, F&& f) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tree->topLevelItem(i);
        f(top);
        for (int j = 0; j < top->childCount(); ++j)
            f(top->child(j));
    }
}

QTreeWidget* windowTree() {
    TcfTabFm* fm = cfTabFm();
    return fm ? fm->PropTree() : nullptr;
}

}  // namespace

// --- Loading ----------------------------------------------------------------------

void LoadPropTree(QTreeWidget* tree, const TcfPropFilter& filter) {
    const ListBusy busy;
    TcfTabFm* fm = cfTabFm();
    if (!fm || !tree || fm->FDestroyingCFTabsFm)
        return;
    showPersonAndKeyword(*fm, filter);
    openListQuery(filter);
    FillPropTreeFromQry(tree);
    RefreshMainForm();
}

void FillPropTreeFromQry(QTreeWidget* tree) {
    const ListBusy busy;
    TcfTabFm* fm = cfTabFm();
    if (!tree)
        return;
    PropTreeState& st = state();
    crSetHourGlassCursor();
    if (fm)
        fm->FLoadingPropTree = true;
    watchTree(tree);
    const bool updates = tree->updatesEnabled();
    tree->setUpdatesEnabled(false);
    quietly(tree, [&] {
        cfRec.PropTreeRecordCount = 0;
        st.previous = TcfCloneRec{};
        ClearPropTree(tree);
        dropAhead();
        st.tree = tree;
        st.order = cfRec.OrderBy;
        st.groups.clear();
        st.groups.reserve(st.rows.size());
        for (size_t r = 0; r < st.rows.size(); ++r) {
            const ListedRow& row = st.rows[r];
            st.current.crID = row.id;
            st.current.crAddress = row.address;
            st.current.crCloneDesc = row.cloneDesc;
            st.current.crCloneIndex = row.cloneIndex;
            if (r == 0)
                st.topPropID = row.id;
            AddPropToTree(int(r));
            st.previous = st.current;
        }
        st.groups.shrink_to_fit();
        makeItems(tree, kFirstItems);
    });
    // A list read in part that cannot fill the view is read whole at once.
    if (st.partial && int(st.groups.size()) <= kFirstItems)
        CompletePropTreeRows(tree);
    tree->setUpdatesEnabled(updates);
    queueAhead(tree);
    if (fm)
        fm->FLoadingPropTree = false;
    crSetDefaultCursor();
}

void LimitNextPropTreeLoad(int rows) { state().nextLimit = std::max(rows, 0); }

bool PropTreeRowsPending() { return state().partial; }

void CompletePropTreeRows(QTreeWidget* tree) {
    const ListBusy busy;
    PropTreeState& st = state();
    TcfTabFm* fm = cfTabFm();
    if (!tree || tree != st.tree || !st.partial || st.making || (fm && fm->FDestroyingCFTabsFm))
        return;
    const qint64 selected = GetSelectedPropID(tree);
    const TcfPropFilter filter = st.filter;
    openListQuery(filter, true);
    FillPropTreeFromQry(tree);
    if (selected != 0)
        SelectPropTreeItemByID(tree, selected);
    else
        RefreshMainForm();
}

void MakeAllPropTreeItems(QTreeWidget* tree) {
    const ListBusy busy;
    CompletePropTreeRows(tree);
    if (tree && tree == state().tree) {
        crSetHourGlassCursor();
        makeItems(tree, int(state().groups.size()));
        crSetDefaultCursor();
    }
}

void LoadPropTreeAndLocate(QTreeWidget* tree, qint64 id, const TcfPropFilter& filter) {
    LoadPropTree(tree, filter);
    LocateAndShowProp(tree, id);
}

void LoadPropTreeAndSelect(QTreeWidget* tree, const TcfPropFilter& filter) {
    LoadPropTree(tree, filter);
    LocateAndShowProp(tree, state().topPropID);
}

void ReloadPropTree(QTreeWidget* tree) { LoadPropTreeAndSelect(tree, cfPropFilter); }

void ClearPropTree(QTreeWidget* tree) {
    if (!tree)
        return;
    quietly(tree, [&] { tree->clear(); });
    PropTreeState& st = state();
    if (tree == st.tree) {
        dropAhead();
        st.groups.clear();
        st.made = 0;
    }
}

// --- Showing a property ---------------------------------------------------------

qint64 PropTbl1CurrentID() { return state().tbl1ID; }

void LocateAndShowProp(QTreeWidget* tree, qint64 id) {
    const ListBusy busy;
    if (cfRec.PropTreeRecordCount == 0) {
        RefreshMainForm();
        HidePropAddressLabels();
        return;
    }
    if (!locateTbl1(id)) {
        state().tbl1ID = firstRowID();
        if (tree) {
            quietly(tree, [&] {
                tree->clearSelection();
                if (QTreeWidgetItem* first = tree->topLevelItem(0)) {
                    tree->setCurrentItem(first);
                    first->setSelected(true);
                }
            });
        }
    }
    ShowPropPointedToByTbl1(tree);
}

void LoadPropPointedToByTbl1() {
    TcfTabFm* fm = cfTabFm();
    SqliteDb* db = mainDb();
    if (!fm || !fm->FProp || !db)
        return;
    GetPropFromDB(*fm->FProp, *db, state().tbl1ID);
}

void LoadAndShowPropPointedToByTbl1() {
    TcfTabFm* fm = cfTabFm();
    if (!fm || !fm->FProp)
        return;
    const qint64 before = fm->FProp->DR.prID1;
    LoadPropPointedToByTbl1();
    // The points-amortization fields asked for belong to the property shown.
    if (fm->FProp->DR.prID1 != before) {
        if (MainWindowEntry* entry = mainWindowEntry())
            *entry->session().flags().FForceSellerMtgHistoryValid = false;
        // A stored state (an older file, an import) whose loans lend more
        // than the price: told once, as the property is opened.
        if (const QString problem = LoansExceedPriceProblem(fm->FProp->DR); !problem.isEmpty())
            viInfoNoBeep(problem);
        // Financed rehab above the rehab list counts only up to the list.
        if (const QString problem = FinancedRehabExceedsRehabProblem(fm->FProp->DR); !problem.isEmpty())
            viInfoNoBeep(problem);
        // A stored loan the program holds incomplete counts in no figure:
        // said once, as the property is opened, as the mortgage editor says it.
        if (const QString problem = IncompleteLoansProblem(fm->FProp->DR); !problem.isEmpty())
            viInfoNoBeep(problem);
    }
    // A stored loan of a type the property's family does not offer (a file
    // written before family changes converted the loans) is converted here,
    // once, with one message; the property is then marked changed, so the
    // next save stores the conversion.
    const QString converted = ConvertLoansNotOffered(fm->FProp->DR, fm->FProp->DR.cfAnalType);
    if (fm->FOrigAO) {
        SaveUndoSnapshot(*fm->FProp, *fm->FOrigAO);
        ClearPropChanged();
    } else {
        viErrorMsg(QStringLiteral("LoadAndShowPropPointedToByTbl1, FOrigAO = nil"));
    }
    if (!converted.isEmpty()) {
        viInfo(converted);
        if (MainWindowEntry* entry = mainWindowEntry())
            entry->session().SetPropChanged();
    }
}

void ShowPropPointedToByTbl1(QTreeWidget* tree) {
    const ListBusy busy;
    if (erProgramHalting)
        return;
    viBusyOn();
    if (cfRec.PropTreeRecordCount == 0) {
        ClearCurrentProperty();
        RefreshMainForm();
    } else {
        LoadAndShowPropPointedToByTbl1();
        SelectPropTreeItemByID(tree, state().tbl1ID);
        RefreshRecalcAndShow();
    }
    viBusyOff();
}

namespace {
void byID(qint64 id, void (*then)()) {
    if (cfRec.PropTreeRecordCount != 0) {
        if (!locateTbl1(id))
            state().tbl1ID = firstRowID();
        then();
    }
    RefreshMainForm();
}
}  // namespace

void ShowPropByID(qint64 id) {
    byID(id, [] { ShowPropPointedToByTbl1(windowTree()); });
}

void LoadPropByID(qint64 id) {
    byID(id, [] {
        if (erProgramHalting)
            return;
        if (cfRec.PropTreeRecordCount == 0)
            ClearCurrentProperty();
        else
            LoadPropPointedToByTbl1();
    });
}

// --- Selection ---------------------------------------------------------------------

namespace {

// The top-level item or the copy under it that lists the ID, or nullptr.
QTreeWidgetItem* itemOfIDAt(QTreeWidgetItem* top, qint64 id) {
    if (GetItemPropID(top) == id)
        return top;
    for (int j = 0; j < top->childCount(); ++j)
        if (GetItemPropID(top->child(j)) == id)
            return top->child(j);
    return nullptr;
}

}  // namespace

void SelectPropTreeItemByID(QTreeWidget* tree, qint64 id) {
    const ListBusy busy;
    if (!tree)
        return;
    // The item of the ID exists once the items up to it are made (and the
    // rows up to it are read).
    if (tree == state().tree && state().partial) {
        const int g = groupOfID(id);
        if (g < 0 || g >= int(state().groups.size()) - 1)
            CompletePropTreeRows(tree);
    }
    // The entry of the listed row (the items follow the entries), in the
    // window's own list.
    const int g = tree == state().tree ? groupOfID(id) : -1;
    if (g >= state().made)
        makeItems(tree, g + kMoreItems);
    const auto mode = tree->selectionMode();
    QTreeWidgetItem* match = nullptr;
    quietly(tree, [&] {
        tree->setSelectionMode(QAbstractItemView::SingleSelection);
        tree->clearSelection();
        // The item of that entry first, else every item.
        if (g >= 0 && g < tree->topLevelItemCount())
            match = itemOfIDAt(tree->topLevelItem(g), id);
        for (int i = 0; i < tree->topLevelItemCount() && !match; ++i)
            match = itemOfIDAt(tree->topLevelItem(i), id);
        if (match) {
            match->setExpanded(true);
            if (QTreeWidgetItem* parent = match->parent())
                parent->setExpanded(true);
        }
    });
    RefreshMainForm();
    if (match) {
        quietly(tree, [&] {
            tree->setCurrentItem(match);
            tree->clearSelection();
            match->setSelected(true);
        });
        state().selectedID = id;
        // The window reads the item now selected.
        RefreshMainForm();
    }
    quietly(tree, [&] { tree->setSelectionMode(mode); });
}

void HandlePropTreeChange(QTreeWidget* tree) {
    const ListBusy busy;
    TcfTabFm* fm = cfTabFm();
    if (!fm || !tree)
        return;
    if (!fm->FFormCreated || !fm->FInitialized || cfRec.Importing || !cfRec.Initialized1 || fm->FDestroyingCFTabsFm ||
        !fm->FFormShown || fm->FLoadingPropTree || IgnoreControlChange() || (fm->FSObj && fm->FSObj->Sliding))
        return;
    if (tree->topLevelItemCount() == 0) {
        RefreshMainForm();
        return;
    }
    if (!tvHasSelected(tree)) {
        quietly(tree, [&] {
            QTreeWidgetItem* first = tree->topLevelItem(0);
            tree->setCurrentItem(first);
            first->setSelected(true);
        });
    }
    const qint64 id = GetSelectedPropID(tree);
    if (fm->FProp && id != fm->FProp->DR.prID1) {
        if (!WriteEditsAndRecalcIfChanged(false)) {
            // The save was refused and told: the edited property stays shown
            // and selected, its edits and marks kept for the next save.
            const qint64 editedID = fm->FProp->DR.prID1;
            SelectPropTreeItemByID(tree, editedID);
            viBusyOff();
            return;
        }
        LocateAndShowProp(tree, id);
    }
    tree->setFocus();
    RefreshMainForm();
    viBusyOff();
    state().selectedID = id;
}

namespace {

// The price field of the analysis type, for the reload test.
const double* priceField(const TcfDataRec& dr) {
    switch (dr.cfAnalType) {
    case TcfAnalType::cfPurchase:
    case TcfAnalType::cfQuickAnalysis: return &dr.cfBuyerPrice;
    case TcfAnalType::cfPortfolio: return &dr.cfSellerCurrentValue;
    case TcfAnalType::cfDiscount:
    case TcfAnalType::cfFixFlip: return &dr.cfAcquirePrice;
    default: return nullptr;
    }
}

}  // namespace

void CheckLoadPropTreeIfOrderByDblsChanged(QTreeWidget* tree, const TAllObj& ao, const TAllObj& origAO) {
    if (!ao.Prop || !origAO.Prop)
        return;
    const TcfDataRec& a = ao.Prop->DR;
    const TcfDataRec& b = origAO.Prop->DR;
    bool same = true;
    const double* pa = priceField(a);
    const double* pb = priceField(b);
    if (pa && pb)
        same = maSameValue(*pa, *pb);
    for (double TcfDataRec::*f : {&TcfDataRec::cfIRR, &TcfDataRec::cfMIRR, &TcfDataRec::cfNPV, &TcfDataRec::cfCapRate,
                                  &TcfDataRec::cfGRM, &TcfDataRec::cfCashFlow, &TcfDataRec::cfCashOnCash})
        same = same && maSameValue(a.*f, b.*f);
    if (same || cfRec.OrderBy == TcfOrderBy::cfOrderAddress || cfRec.OrderBy == TcfOrderBy::cfOrderDescription)
        return;
    LoadPropTreeAndLocate(tree, GetSelectedPropID(tree), cfPropFilter);
}

void GetSelectedPropIDSL(QTreeWidget* tree, StringList& list) {
    list.clear();
    list.setSorted(true);
    list.setIgnoreDuplicates(false);
    if (!tree)
        return;
    forEachItem(tree, [&](QTreeWidgetItem* item) {
        if (item->isSelected())
            list.add(GetItemAddress(item), GetItemPropID(item));
    });
}

int GetSelectedPropCount(QTreeWidget* tree) { return tree ? tvGetSelectedCount(tree) : 0; }

qint64 GetSelectedPropID(QTreeWidget* tree) {
    if (!tree)
        return 0;
    QTreeWidgetItem* item = tree->currentItem();
    if (!item || !item->isSelected())
        item = tvGetFirstSelectedItem(tree);
    return GetItemPropID(item);
}

bool CheckPropSelected(QTreeWidget* tree) {
    if (GetSelectedPropCount(tree) > 0)
        return false;
    viInfo(QStringLiteral("No properties are selected (highlighted).;;Please select a property by clicking on it."));
    return true;
}

void SelectFirstProp(QTreeWidget* tree) {
    if (!tree)
        return;
    quietly(tree, [&] { tree->clearSelection(); });
    if (QTreeWidgetItem* first = tree->topLevelItem(0)) {
        tree->setCurrentItem(first);
        first->setSelected(true);
    }
    RefreshMainForm();
}

int GetPropTreeRecordCount() { return cfRec.PropTreeRecordCount; }

// --- Items ---------------------------------------------------------------------------

const TPropTreeObj* itemObj(const QTreeWidgetItem* item) {
    const auto* p = dynamic_cast<const PropTreeItem*>(item);
    return p ? &p->obj() : nullptr;
}

namespace {
QString itemText(const QTreeWidgetItem* item, QString TPropTreeObj::*field) {
    const TPropTreeObj* o = itemObj(item);
    return o ? o->*field : QStringLiteral("???");
}
}  // namespace

qint64 GetItemPropID(const QTreeWidgetItem* item) {
    const auto* p = dynamic_cast<const PropTreeItem*>(item);
    return p ? p->id() : 0;
}
QString GetItemAddress(const QTreeWidgetItem* item) { return itemText(item, &TPropTreeObj::Address); }
QString GetItemCloneDesc(const QTreeWidgetItem* item) { return itemText(item, &TPropTreeObj::CloneDesc); }
QString GetItemPropTypeStr(const QTreeWidgetItem* item) { return itemText(item, &TPropTreeObj::PropTypeStr); }
QString GetItemAnalTypeStr(const QTreeWidgetItem* item) { return itemText(item, &TPropTreeObj::AnalTypeStr); }

QTreeWidget* NewPropTreeWidget(QWidget* parent) {
    auto* tree = new PropTreeWidget(parent);
    tree->setFont(itemFont());
    // Every entry is one line of the list's face (bold or not): the view
    // places 100,000 of them without measuring each.
    tree->setUniformRowHeights(true);
    return tree;
}

void installPropTree() {
    TcfTabFm* fm = cfTabFm();
    if (!fm)
        return;
    QTreeWidget* tree = fm->PropTree();
    QObject::connect(tree, &QTreeWidget::itemSelectionChanged, fm, [tree] { PropTreeChange(tree); });
    if (QAction* a = fm->menuItem(QStringLiteral("ClearSelectionsMenu1")))
        QObject::connect(a, &QAction::triggered, fm, [tree] {
            SaveChangesBeforeAction(tree);
            SelectFirstProp(tree);
        });
    // "Select First Property": the list read again under the current filter,
    // its first property selected.
    if (QAction* a = fm->menuItem(QStringLiteral("ClearSelectionsMenu")))
        QObject::connect(a, &QAction::triggered, fm, [tree] {
            SaveChangesBeforeAction(tree);
            LoadPropTreeAndSelect(tree, cfPropFilter);
            SelectFirstProp(tree);
        });
}
