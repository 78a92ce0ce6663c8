#include "analysis/analysis_points.h"

#include "analysis/sliders/slider_mode.h"
#include "common/ui/list_helpers.h"

#include <QComboBox>

// The analysis issues fill these; until then they do nothing. EndLoadingInputTab,
// ShowBtnNotebookTab and ShowDataAnalysisTab are the page dispatch's
// (analysis/pages/page_dispatch.cpp).
void ClearGroupData(QSpinBox*) {}
void ChartsSetUp(QChartView*) {}
void EnableRetirePHPlanControls() {}

void LoadRepResFundingCombo(QComboBox* combo) {
    coLoadFromArr(combo, {QStringLiteral("Annual Dollar Amount"), QStringLiteral("Annual Percent of GOI")}, QString());
}

void SelectCapAddFirstTab() {}
void SelectRepResAnnualTab() {}
void HandleSliderTrackChange(QSlider* track) { SliderTrackChanged(track); }
