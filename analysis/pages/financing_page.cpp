#include "analysis/pages/financing_page.h"

std::span<const TInputCtrlDef> FinancingPageControls() { return {}; }
