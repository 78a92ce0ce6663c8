#include "analysis/analysis_points.h"

#include "analysis/compare/comparison_group.h"

#include "common/ui/list_helpers.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QSpinBox>

// The analysis issues fill the others; until then they do nothing. EndLoadingInputTab,
// ShowBtnNotebookTab and ShowDataAnalysisTab are the page dispatch's
// (analysis/pages/page_dispatch.cpp).
// The comparison's year back to 1 and every slot empty.
void ClearGroupData(QSpinBox* groupSpinbox) {
    if (groupSpinbox) {
        const QSignalBlocker quiet(groupSpinbox);
        groupSpinbox->setValue(1);
    }
    comparisonGroup().ClearGroupData();
}
void ChartsSetUp(QChartView*) {}
void EnableRetirePHPlanControls() {}

void LoadRepResFundingCombo(QComboBox* combo) {
    coLoadFromArr(combo, {QStringLiteral("Annual Dollar Amount"), QStringLiteral("Annual Percent of GOI")}, QString());
}

void SelectCapAddFirstTab() {}
void SelectRepResAnnualTab() {}
void HandleSliderTrackChange(QSlider*) {}
