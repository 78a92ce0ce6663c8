/*
 * Builds a two-column page with one PanelWidget per panel of the view model, using the year box
 * and tab controls it is given and making those that are missing. A refresh runs one way:
 * ShowApodTab has the model recompute from the bundle for the year in the box, then render hands
 * each panel to its widget, selects the tab pages the model chose and settles the heights. A
 * bundle with a property must have been set before a refresh shows anything.
 */
#include "analysis/pages/apod_page.h"

#include "analysis/pages/panel_widget.h"
#include "model/analysis_bundles.h"
#include "model/property.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A control handed in is returned untouched, so it must already have its two pages in the order
// page0, page1: putOnPage reaches them by index, not by title.
QTabWidget* ensureTabs(QTabWidget* tabs, QWidget* parent, const char* name, const char* page0, const char* page1) {
    if (tabs)
        return tabs;
    tabs = new QTabWidget(parent);
    tabs->setObjectName(QString::fromLatin1(name));
    tabs->addTab(new QWidget(tabs), QString::fromLatin1(page0));
    tabs->addTab(new QWidget(tabs), QString::fromLatin1(page1));
    return tabs;
}

// The panel on the tab page, alone in its layout.
void putOnPage(QTabWidget* tabs, int page, QWidget* panel) {
    QWidget* w = tabs->widget(page);
    QLayout* layout = w->layout();
    // A page that already has a layout keeps it, since Qt does not accept a second layout on the
    // same widget.
    if (!layout) {
        layout = new QVBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    panel->setParent(w);
    layout->addWidget(panel);
    if (auto* box = qobject_cast<QBoxLayout*>(layout))
        box->addStretch(1);  // the panel at the top of its page
}

// The tab control as high as its page shown: the other pages do not count.
void fitToCurrentPage(QTabWidget* tabs) {
    // A QTabWidget takes its size hint from all its pages, so a tall hidden page would leave a gap
    // under a short one. An Ignored vertical policy takes a page out of that reckoning. With index
    // 1 shown, page 0 becomes Ignored and page 1 goes back to Preferred.
    for (int i = 0; i < tabs->count(); ++i) {
        const QSizePolicy::Policy v = i == tabs->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        tabs->widget(i)->setSizePolicy(QSizePolicy::Preferred, v);
    }
    tabs->updateGeometry();
}

// The page changes the tab in code: the window's change handler rests
// meanwhile (through the host, when there is one).
void selectByData(const TApodPageHost& host, QTabWidget* tabs, int page) {
    if (host.changingTabInCode)
        host.changingTabInCode([tabs, page] { tabs->setCurrentIndex(page); });
    else
        tabs->setCurrentIndex(page);
}

}  // namespace

ApodPage::ApodPage(QWidget* parent, QSpinBox* yearBox, QTabWidget* expensesTabs, QTabWidget* reservesTabs)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ApodPage"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    m_year = yearBox;
    // A year box handed in stays where the window has it; only one made here gets a row above the
    // two columns.
    if (!m_year) {
        auto* row = new QHBoxLayout;
        m_year = MakePageYearBox(this, row, "ApodSpinBox", "Year to view");
        grid->addLayout(row, 0, 0, 1, 2);
    }
    m_expensesTabs = ensureTabs(expensesTabs, this, "ApodExpensesTabControl", "Itemized", "Estimated");
    m_reservesTabs = ensureTabs(reservesTabs, this, "ApodReservesTabControl", "With Reserves", "Without Reserves");
    for (int p = 0; p < ApodViewModel::PanelCount; ++p)
        m_widgets[p] = new PanelWidget(m_model.panel(ApodViewModel::Panel(p)), this);
    // The panel widget was constructed before this option was set, so it is rendered again with
    // the option on.
    m_widgets[ApodViewModel::Price]->setKeepRoomForAllLines(true);
    m_widgets[ApodViewModel::Price]->render(m_model.panel(ApodViewModel::Price));
    putOnPage(m_expensesTabs, ApodViewModel::ItemizedPage, m_widgets[ApodViewModel::ExpensesItemized]);
    putOnPage(m_expensesTabs, ApodViewModel::EstimatedPage, m_widgets[ApodViewModel::ExpensesEstimated]);
    putOnPage(m_reservesTabs, ApodViewModel::WithReservesPage, m_widgets[ApodViewModel::CashFlowWithReserves]);
    putOnPage(m_reservesTabs, ApodViewModel::WithoutReservesPage, m_widgets[ApodViewModel::CashFlowWithoutReserves]);
    // Tab controls handed in move into this page here, and from then on Qt deletes them with it.
    // The Maximum policy stops them from growing past their size hint, which leaves spare height
    // to the stretch at the foot of each column.
    for (QTabWidget* tabs : {m_expensesTabs, m_reservesTabs}) {
        tabs->setParent(this);
        tabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        tabs->setDocumentMode(true);  // no frame of its own around the panel
    }

    auto* left = new QVBoxLayout;
    left->addWidget(m_widgets[ApodViewModel::Price]);
    left->addWidget(m_widgets[ApodViewModel::InitialInvestment]);
    left->addWidget(m_widgets[ApodViewModel::Income]);
    left->addWidget(m_expensesTabs);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_widgets[ApodViewModel::NetOpIncome]);
    right->addWidget(m_widgets[ApodViewModel::DebtService]);
    right->addWidget(m_reservesTabs);
    right->addWidget(m_widgets[ApodViewModel::Indicators]);
    right->addStretch(1);
    grid->addLayout(left, 1, 0);
    grid->addLayout(right, 1, 1);
    grid->setRowStretch(1, 1);
}

void ApodPage::ShowApodTab() {
    if (!m_ao || !m_ao->Prop)
        return;
    const TcfDataRec& dr = m_ao->Prop->DR;
    // The key joins property and analysis type, as in "57|3", so a new analysis type on the same
    // property is announced too. A cleared key equals no built one, because each built key
    // contains the bar.
    const QString key = QStringLiteral("%1|%2").arg(dr.prID1).arg(int(dr.cfAnalType));
    const bool announce = key != m_announcedKey;
    m_announcedKey = key;
    m_model.Refresh(*m_ao, m_year->value(), announce);
    render();
}

void ApodPage::render() {
    for (int p = 0; p < ApodViewModel::PanelCount; ++p)
        m_widgets[p]->render(m_model.panel(ApodViewModel::Panel(p)));
    selectByData(m_host, m_expensesTabs, m_model.expensesPage());
    selectByData(m_host, m_reservesTabs, m_model.reservesPage());
    // Fitting reads the current index, so it has to follow the tab selection above.
    fitToCurrentPage(m_expensesTabs);
    fitToCurrentPage(m_reservesTabs);
    // The panels' heights follow their rows now, not at the next event.
    layout()->invalidate();
    // The cached sizes were dropped just before, so this call really lays the page out anew.
    layout()->activate();
}
