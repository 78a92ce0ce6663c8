#include "analysis/analysis_points.h"

#include "charts/chart_view.h"
#include "analysis/core/comparison_group.h"
#include "analysis/pages/capadd_res_page.h"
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

namespace {

// The window's FSettingTabControlIndex set around a tab change made in code,
// so that the page's tab-change handlers rest.
template <class F>
void settingTabInCode(F&& change) {
    const TCapAddResHost& h = capAddResHost();
    bool* flag = h.window ? h.window().settingTabControlIndex : nullptr;
    const bool saved = flag ? *flag : false;
    if (flag)
        *flag = true;
    change();
    if (flag)
        *flag = saved;
}

}  // namespace

void SelectCapAddFirstTab() {
    // The history tab hidden (the CapAdd/Res page's refresh shows it again
    // for an owner), the future tab shown and selected.
    if (QTabWidget* tabs = windowTabs("CapAddTabControl"); tabs && tabs->count() > 1)
        settingTabInCode([tabs] {
            tcHideTabSelectVisible(tabs, 0);
            tcShowAndSelectTab(tabs, 1);
        });
}

void SelectRepResAnnualTab() {
    if (QTabWidget* tabs = windowTabs("RepResAnnualUpfrontTabControl"))
        settingTabInCode([tabs] { tabs->setCurrentIndex(0); });
}
void HandleSliderTrackChange(QSlider* track) { SliderTrackChanged(track); }
