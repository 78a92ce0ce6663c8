#pragma once
// The "APOD" page (Analysis page 0): the panels of ApodViewModel on widgets.
// ShowApodTab refreshes it for the year of its spin box from its bundle (the
// main window's FAO). The expense panels sit on the pages of
// ApodExpensesTabControl ("Itemized", "Estimated") and the cash-flow panels
// on those of ApodReservesTabControl ("With Reserves", "Without Reserves");
// the data chooses the page. The page only displays.

#include "analysis/core/apod_view_model.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

class PanelWidget;
class QSpinBox;
class QTabWidget;
class TAllObj;

// What the page needs of the main window, built by app/ when the page goes on
// the window: plain std::functions, no window header. Empty: the page stands
// alone.
struct TApodPageHost {
    // Runs a tab change the page makes in code with the window's tab-change
    // handlers resting (FSettingTabControlIndex set meanwhile).
    std::function<void(const std::function<void()>& change)> changingTabInCode;
};

class ApodPage : public QWidget {
    Q_OBJECT
public:
    // Over the window's year spin box and tab controls when given; the page
    // makes its own where one is missing.
    explicit ApodPage(QWidget* parent = nullptr, QSpinBox* yearBox = nullptr, QTabWidget* expensesTabs = nullptr,
                      QTabWidget* reservesTabs = nullptr);

    void setBundle(TAllObj* ao) { m_ao = ao; }
    void setHost(TApodPageHost host) { m_host = std::move(host); }
    TAllObj* bundle() const { return m_ao; }

    // Refreshes every panel for the spin box's year. The "under
    // construction" notice of "Refinance" and "Stay vs. Buy" is shown once
    // per property load (NotePropertyLoaded, or a property the page has not
    // shown yet).
    void ShowApodTab();
    // The next refresh counts as the first after a property load.
    void NotePropertyLoaded() { m_announcedKey.clear(); }

    const ApodViewModel& model() const { return m_model; }
    PanelWidget* panelWidget(ApodViewModel::Panel p) const { return m_widgets[p]; }
    QSpinBox* yearBox() const { return m_year; }
    QTabWidget* expensesTabs() const { return m_expensesTabs; }
    QTabWidget* reservesTabs() const { return m_reservesTabs; }

private:
    void render();

    ApodViewModel m_model;
    TApodPageHost m_host;
    TAllObj* m_ao = nullptr;
    QSpinBox* m_year = nullptr;
    QTabWidget* m_expensesTabs = nullptr;
    QTabWidget* m_reservesTabs = nullptr;
    PanelWidget* m_widgets[ApodViewModel::PanelCount] = {};
    QString m_announcedKey;
};
