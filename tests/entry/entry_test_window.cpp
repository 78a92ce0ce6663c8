/*
 * Assembles a window of real Qt widgets that the entry code can find by object name. The
 * constructor asks FillPageTexts for the names on each page and creates a matching box for each,
 * then adds the mortgage, slider and spin controls. attach must follow with a session: it makes
 * the pages' refresh callback run fill and binds the change bodies and handlers. fill uses the
 * same FillPageTexts call on the session's property, so the names that shaped the window also
 * direct the values into it.
 */
#include "tests/entry/entry_test_window.h"

#include "common/ui/images.h"
#include "entry/page_movers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Indexed by page number, so it needs an entry, in page order, for each of the DataEntryPageCount
// pages.
const char* const kPageCaptions[] = {"Property", "Financing", "Income", "Expenses",
                                     "Assume",   "CapAdd/Res", "CostRec", "Taxes"};

// The choices of a named combo box. An empty list tells the constructor that the name belongs to a
// plain line edit, so a new combo has to be listed here to be built as one.
QStringList comboItems(const QString& name) {
    if (name == QLatin1String("IncEstItmCombo"))
        return {"Estimated Income", "Itemized Income"};
    if (name == QLatin1String("ExpEstItmCombo"))
        return {"Estimated Expenses", "Itemized Expenses"};
    // Matching the ending covers every monthly/annual combo, whatever its prefix.
    if (name.endsWith(QLatin1String("MonthlyAnnualCombo")))
        return {"Monthly", "Annual"};
    if (name == QLatin1String("EstExpCombo"))
        return {"Percent of Gross Operating Income", "Dollars", "Dollars per unit"};
    return {};
}

// The object name is what makes the widget reachable, since findChild looks it up by that. The
// parent owns the widget, so the returned pointer must not be deleted by the caller.
template <class T>
T* add(QWidget* parent, QLayout* layout, const QString& name) {
    auto* w = new T(parent);
    w->setObjectName(name);
    layout->addWidget(w);
    return w;
}

}  // namespace

EntryTestWindow::EntryTestWindow() {
    auto* top = new QVBoxLayout(this);
    add<QPushButton>(this, top, "UndoBtn")->setEnabled(false);
    m_undoMenu = new QAction(QStringLiteral("Undo"), this);
    m_undoMenu->setObjectName(QStringLiteral("UndoMenu"));
    m_undoMenu->setEnabled(false);
    addAction(m_undoMenu);
    // A plain group box takes no focus by default; this policy lets it receive focus by Tab or
    // click.
    add<QGroupBox>(this, top, "HelpBtnFocusGB")->setFocusPolicy(Qt::StrongFocus);
    add<ImageLabel>(this, top, "PropImage");
    add<QLabel>(this, top, "CloneDescEditBtn");

    m_dataEntry = add<QTabWidget>(this, top, "DataEntryTabControl");
    for (int i = 0; i < DataEntryPageCount; ++i) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        // A default property serves only to learn the names; its values are not put into the
        // widgets here.
        const PageTexts shape = FillPageTexts(TProperty(), i);
        QStringList names = shape.texts.keys();
        // Sorting fixes the creation order, and with it the layout and the Tab order, whatever
        // order the container gives its keys in.
        names.sort();
        for (const QString& name : names) {
            const QStringList items = comboItems(name);
            if (!items.isEmpty())
                add<QComboBox>(page, layout, name)->addItems(items);
            else
                add<QLineEdit>(page, layout, name);
        }
        QStringList checks = shape.checked.keys();
        checks.sort();
        for (const QString& name : checks)
            add<QCheckBox>(page, layout, name);
        for (auto it = shape.grids.cbegin(); it != shape.grids.cend(); ++it) {
            auto* grid = add<QTableWidget>(page, layout, it.key());
            // The size must cover the largest grid fill writes, because setItem does not add rows
            // or columns.
            grid->setRowCount(12);
            grid->setColumnCount(6);
        }
        m_dataEntry->addTab(page, QString::fromLatin1(kPageCaptions[i]));
    }

    auto* buyerTabs = add<QTabWidget>(this, top, "BuyerMtgTabControl");
    buyerTabs->addTab(new QWidget, "1st Mortgage");
    buyerTabs->addTab(new QWidget, "2nd Mortgage");
    auto* layouts = add<QTabWidget>(this, top, "BuyerMtgTypeTabControl");
    for (int i = 0; i < 12; ++i) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        // Each of the 12 layout pages has its own combo, named BuyerMtgTypeCombo0 to
        // BuyerMtgTypeCombo11.
        auto* combo = add<QComboBox>(page, layout, QStringLiteral("BuyerMtgTypeCombo%1").arg(i));
        combo->addItems({"Fixed, Fully Amortized", "Fixed, Interest-only", "No Loan", "Hard Money"});
        combo->addItem(QStringLiteral("\t"));
        layouts->addTab(page, QString::number(i));
    }
    auto* sellerTabs = add<QTabWidget>(this, top, "SellerMtgTabControl");
    sellerTabs->addTab(new QWidget, "1st Mortgage");
    sellerTabs->addTab(new QWidget, "2nd Mortgage");
    auto* sellerCombo = add<QComboBox>(this, top, "SellerMtgTypeCombo");
    sellerCombo->addItems({"Fixed, Fully Amortized", "Fixed, Interest-only", "No Loan"});
    sellerCombo->addItem(QStringLiteral("\t"));

    for (const TYearTrackBar& pair : kYearTrackBars) {
        auto* slider = add<QSlider>(this, top, QLatin1String(pair.trackBar));
        slider->setRange(1, 8);
        add<QLabel>(this, top, QLatin1String(pair.label));
    }
    for (const char* name : {"SpreadsheetSpinBox", "EstIncSpinBox", "ReturnSpinBox"}) {
        auto* spin = add<QSpinBox>(this, top, QLatin1String(name));
        spin->setRange(0, 100);
    }
    // Created last, when all the widgets it may look up already exist.
    m_pages = std::make_unique<WidgetEntryPages>(this);
}

// Gives null when no line edit has the name, for instance when the name is a combo box's.
QLineEdit* EntryTestWindow::edit(const char* name) const { return findChild<QLineEdit*>(QLatin1String(name)); }

void EntryTestWindow::attach(EditSession& session, EntryChangeHandlers& handlers) {
    // Only the address is kept, so the session must outlive every later fill.
    m_session = &session;
    m_pages->onRefreshRecalcAndShow = [this] { fill(); };
    BindChangeBodies(this, session);
    BindChangeHandlers(this, handlers, session);
}

void EntryTestWindow::fill() {
    if (!m_session)
        return;
    // Counted after the session check, so a test reading fills() sees only refreshes that really
    // ran.
    ++m_fills;
    TEntryFlagsRef& f = m_session->flags();
    // The old flag is remembered and put back at the end. A fill called during an outer load thus
    // leaves the flag set for that load, instead of ending it early.
    const bool loading = (*f.FLoadingEdits);
    (*f.FLoadingEdits) = true;
    for (int i = 0; i < DataEntryPageCount; ++i) {
        const PageTexts page = FillPageTexts(m_session->prop(), i);
        for (auto it = page.texts.cbegin(); it != page.texts.cend(); ++it) {
            // A line edit inside a combo box is that combo's own editor, so it is passed over and
            // the combo is tried instead. A text missing from the combo gives findText -1, which
            // qMax turns into the first item. A name with no widget is skipped.
            if (auto* e = findChild<QLineEdit*>(it.key()); e && !qobject_cast<QComboBox*>(e->parentWidget()))
                e->setText(it.value());
            else if (auto* c = findChild<QComboBox*>(it.key()))
                c->setCurrentIndex(qMax(0, c->findText(it.value())));
        }
        for (auto it = page.checked.cbegin(); it != page.checked.cend(); ++it)
            if (auto* b = findChild<QCheckBox*>(it.key()))
                b->setChecked(it.value());
        // Rows are counted from 1 but stored from 0, so r = 1 reads list entry 0 and fills grid
        // row 0. The table owns each new item and deletes the one it replaces.
        for (auto it = page.grids.cbegin(); it != page.grids.cend(); ++it)
            if (auto* g = findChild<QTableWidget*>(it.key()))
                for (int r = 1; r <= it->size(); ++r)
                    for (int c = 0; c < it->at(r - 1).size(); ++c)
                        g->setItem(r - 1, c, new QTableWidgetItem(it->at(r - 1).at(c)));
    }
    (*f.FLoadingEdits) = loading;
}
