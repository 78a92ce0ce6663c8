#pragma once
// What the "Assume" page (data-entry page 4) shows, worked out without
// widgets: the cost to sell and the rates, the future value escalator in its
// full form (method, four yearly figures, the "Years 2. 3. 4" choice) or its
// simple form (one annual appreciation). The boxes the assumptions mover
// reads carry its own texts (same format), so a page read back untouched
// stores what the page showed.
//
// The builders report as the page does: the "Auto-Populate" notice of the
// cap-rate and GRM methods (silenced with "Do not show again"), the
// analysis types without an escalator and the internal errors.

#include "analysis/pages/page_fill.h"
#include "model/property.h"

class TMonthArrObj;
class TYearArrObj;

struct TAssumeFillContext {
    // The what-if sliders are sliding: the panels stay as they are and the
    // escalator's controls are locked.
    bool sliding = false;
    // The first refresh after a property load: the analysis types without
    // an escalator are announced.
    bool announce = true;
};

// The whole page: the simple form or the escalator, then the other
// assumptions.
PageFill AssumePageFill(const TProperty& prop, const TMonthArrObj& ar, const TYearArrObj& yar,
                        const TAssumeFillContext& ctx);

// The full escalator panel for the property's method, its radio buttons,
// captions, the four yearly boxes (auto-populated) and the locks.
void FillFutureValueEscalator(PageFill& fill, const TProperty& prop, const TMonthArrObj& ar,
                              const TYearArrObj& yar, const TAssumeFillContext& ctx);
// The four yearly boxes of the cap-rate and the GRM methods.
void FillCapRateEdits(PageFill& fill, const TProperty& prop, const TMonthArrObj& ar, const TYearArrObj& yar);
void FillGRMEdits(PageFill& fill, const TProperty& prop, const TMonthArrObj& ar);

// The yearly boxes of years 2 to 4 from the ones before them, on shown texts
// (the data-entry layer's rule, entryServices().autoPopulateFutureValueEdits).
void AutoPopulateFutureValueTexts(TUseFutureValue method, TFutureValuePopulate populate, PageTexts& texts);

// The notice texts of the two methods.
extern const char* const CapRateAutoPopulateNotice;
extern const char* const GRMAutoPopulateNotice;
