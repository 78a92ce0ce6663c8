#include "analysis/analysis_points.h"

#include "app/main_window.h"
#include "common/ui/list_helpers.h"

#include <QComboBox>

// The analysis issues fill these; until then they do nothing.
void ClearGroupData(QSpinBox*) {}
void ChartsSetUp(QChartView*) {}
void EnableRetirePHPlanControls() {}

void LoadRepResFundingCombo(QComboBox* combo) {
    coLoadFromArr(combo, {QStringLiteral("Annual Dollar Amount"), QStringLiteral("Annual Percent of GOI")}, QString());
}

void EndLoadingInputTab() {
    if (TcfTabFm* fm = cfTabFm())
        fm->FLoadingInputTab = false;
}

void SelectCapAddFirstTab() {}
void SelectRepResAnnualTab() {}
void ShowBtnNotebookTab() {}
void ShowDataAnalysisTab() {}
void HandleSliderTrackChange(QSlider*) {}
