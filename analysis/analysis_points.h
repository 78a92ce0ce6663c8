#pragma once
// Entry points of the analysis pages that the main window's frame calls. Each
// one is a seam that the analysis issues fill: until then it does nothing.

class QChartView;
class QComboBox;
class QSlider;
class QSpinBox;

// Resets the comparison year box and the comparison's data. (Analysis fills it.)
void ClearGroupData(QSpinBox* groupSpinbox);
// The common look of one chart (ApplyChartLook).
void ChartsSetUp(QChartView* chart);
// Enables the controls of the chosen retirement purchasing plan. (Analysis fills it.)
void EnableRetirePHPlanControls();
// Fills the reserves funding combo: "Annual Dollar Amount", "Annual Percent of GOI".
void LoadRepResFundingCombo(QComboBox* combo);
// Clears the window's FLoadingInputTab and gives the focus to FocusEdit.
void EndLoadingInputTab();
// Hides page 0 of CapAddTabControl, shows and selects page 1 (the tab
// handlers resting).
void SelectCapAddFirstTab();
// Selects the first page of RepResAnnualUpfrontTabControl.
void SelectRepResAnnualTab();
// Refreshes the page that BtnNotebook shows (analysis/pages/page_dispatch.h).
void ShowBtnNotebookTab();
// Refreshes the visible analysis page (analysis/pages/page_dispatch.h).
void ShowDataAnalysisTab();
// A what-if slider moved: its value into the property (analysis/sliders/slider_mode.h).
void HandleSliderTrackChange(QSlider* track);
