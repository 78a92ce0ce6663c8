#pragma once
// The calculation horizon on the state of the moment: the rule of
// model/calc_period.h fed from cfRec and, when one exists, the main window's
// controls; and the seam that puts it on the projection
// (model/model_services.h).

#include "model/calc_period.h"

class TProperty;

// The state of the moment: cfRec's flags and pages, and the controls of the
// main window when it exists (defaults otherwise).
TCalcPeriodState CalcPeriodStateNow();

// GetCalcPeriod on the present state; the property is not consulted.
void GetCalcPeriod(const TProperty& prop, TprMaxCalcVarsRec& rec);
// Run the period routine into the global horizon and return its months/years.
int GetCalcPeriodMonths(const TProperty& prop);
int GetCalcPeriodYears(const TProperty& prop);
// IsCapAddHistoryTabShowing of the property's analysis type on the present state.
bool IsCapAddHistoryTabShowing(const TProperty& prop);

// modelServices().calcPeriodMonths := the rule on the present state;
// modelServices().calcInitialized := cfRec.Initialized1.
void installCalcPeriodServices();
