#include "analysis/analysis_points.h"

#include "analysis/charts/chart_view.h"
#include "analysis/compare/comparison_group.h"
#include "analysis/pages/page_dispatch.h"
#include "analysis/retire/retire_page.h"
#include "analysis/sliders/slider_mode.h"
#include "common/ui/list_helpers.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>

namespace {

QTabWidget* windowTabs(const char* name) {
    const TPageDispatchHost& h = pageDispatchHost();
    if (!h.window)
        return nullptr;
    const TDispatchWindow w = h.window();
    if (!w.widget || !w.control)
        return nullptr;
    return qobject_cast<QTabWidget*>(w.control(QString::fromLatin1(name)));
}

}  // namespace

// EndLoadingInputTab, ShowBtnNotebookTab and ShowDataAnalysisTab are the
// page dispatch's (analysis/pages/page_dispatch.cpp).
// The comparison's year back to 1 and every slot empty.
void ClearGroupData(QSpinBox* groupSpinbox) {
    if (groupSpinbox) {
        const QSignalBlocker quiet(groupSpinbox);
        groupSpinbox->setValue(1);
    }
    comparisonGroup().ClearGroupData();
}
void ChartsSetUp(QChartView* chart) { ApplyChartLook(chart); }
void EnableRetirePHPlanControls() { ApplyRetirePHPlanControls(); }

void LoadRepResFundingCombo(QComboBox* combo) {
    coLoadFromArr(combo, {QStringLiteral("Annual Dollar Amount"), QStringLiteral("Annual Percent of GOI")}, QString());
}

void SelectCapAddFirstTab() {
    // Page 0 first, so that page 1's change is a real one.
    if (QTabWidget* tabs = windowTabs("CapAddTabControl")) {
        tabs->setCurrentIndex(0);
        if (tabs->count() > 1)
            tabs->setCurrentIndex(1);
    }
}

void SelectRepResAnnualTab() {
    if (QTabWidget* tabs = windowTabs("RepResAnnualUpfrontTabControl"))
        tabs->setCurrentIndex(0);
}
void HandleSliderTrackChange(QSlider* track) { SliderTrackChanged(track); }
