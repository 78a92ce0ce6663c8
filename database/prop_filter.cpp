/*
 * Tests a property record against four criteria, each with a value that switches it off; a record
 * must meet those left on. Both setters replace the whole filter, so no earlier person or keyword
 * criterion survives them.
 */
#include "database/prop_filter.h"

#include "common/reset_list.h"
#include "common/text/text_prims.h"

TcfPropFilter cfPropFilter;

void resetPropFilterGlobals() { cfPropFilter = TcfPropFilter(); }

bool IsAllPropertyTypes(const QString& text) { return stBlank(text) || text == kAllPropertyTypes; }

bool IsAllAnalysisTypes(const QString& text) { return stBlank(text) || text == kAllAnalysisTypes; }

// A filter fresh from ClearPropFilter lets every record pass yet gives false here, because it
// holds the two "All ..." texts.
bool PropFilterIsEmpty(const TcfPropFilter& filter) {
    return stBlank(filter.pfPropTypeStr) && stBlank(filter.pfAnalTypeStr) && filter.pfPersonID == 0 &&
           filter.pfKeywordID == 0;
}

bool PropPassesFilter(const TcfDataRec& dr, const TcfPropFilter& filter) {
    // The comparison is exact, so a filter text differing only in case rejects the record.
    if (!IsAllPropertyTypes(filter.pfPropTypeStr) && filter.pfPropTypeStr != GetPropTypeStr(dr.cfPropType))
        return false;
    if (!IsAllAnalysisTypes(filter.pfAnalTypeStr) && filter.pfAnalTypeStr != GetAnalTypeStr(dr.cfAnalType))
        return false;
    if (filter.pfPersonID != 0 && filter.pfPersonID != dr.cfPersonID)
        return false;
    return filter.pfKeywordID == 0 || filter.pfKeywordID == dr.cfKeywordID;
}

void ClearPropFilter(TcfPropFilter& filter) { filter = {kAllPropertyTypes, kAllAnalysisTypes, 0, 0}; }

void SetPropFilterFromAnalType(TcfAnalType analType, TcfPropFilter& filter) {
    filter = {kAllPropertyTypes, GetAnalTypeStr(analType), 0, 0};
}

namespace {
const ResetRegistration kResets{"cfPropFilter", resetPropFilterGlobals};
}  // namespace
