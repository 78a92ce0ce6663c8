#include "reports/report_points.h"

// The report issues fill this; until then it does nothing.
void ExecutePrintFm() {}
