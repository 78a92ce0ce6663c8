#pragma once
// What the "CostRec" page (data-entry page 6) shows, worked out without
// widgets: the cost basis at acquisition, its allocation to land,
// improvements and personal property, the recovery periods (also the Taxes
// page's two period boxes) and the yearly cost recovery amounts. The period
// boxes carry the taxes mover's own texts.

#include "analysis/pages/page_fill.h"
#include "model/property.h"

class TYearArrObj;

// The improvements' mid-month amount of an owner analysis: 11.5 of 12
// months of the year-1 amount.
inline constexpr double OwnerMidMonthFactor = 0.9583333333333333;

// The panels of the page (the property calculated: CO and the year arrays).
PageFill CostRecPanelsFill(const TProperty& prop, const TYearArrObj& yar);
// The caption of the price line: "<acquire price label> $", or
// "<label> + Rehab Costs $" when the property has rehab costs.
QString CostRecPriceCaption(const TProperty& prop);
// The rehab costs of the fix-and-flip list.
double CostRecRehabTotal(const TProperty& prop);
