#pragma once
// The property list's filter: property type, analysis type, person and
// keyword. A blank type text, or "All Property Types" / "All Analysis Types",
// lets every type pass; an id of 0 lets every person or keyword pass.
//
// The controls that show the filter live in app/prop_filter_ui.h.

#include "model/data_rec.h"
#include "model/property_enums.h"

#include <QString>

struct TcfPropFilter {
    QString pfPropTypeStr;  // GetPropTypeStr's text or "All Property Types"
    QString pfAnalTypeStr;  // GetAnalTypeStr's text or "All Analysis Types"
    qint64 pfPersonID = 0;
    qint64 pfKeywordID = 0;

    bool operator==(const TcfPropFilter&) const = default;
};

inline const QString kAllPropertyTypes = QStringLiteral("All Property Types");
inline const QString kAllAnalysisTypes = QStringLiteral("All Analysis Types");

// The property list's current filter, for the whole run.
extern TcfPropFilter cfPropFilter;
// Back to the empty filter (fixtures).
void resetPropFilterGlobals();

// Blank, or exactly the "all" text.
bool IsAllPropertyTypes(const QString& text);
bool IsAllAnalysisTypes(const QString& text);
// Both texts blank and both ids 0 ("All ..." texts are not empty).
bool PropFilterIsEmpty(const TcfPropFilter& filter);
// Property type, analysis type, person, keyword, in that order.
bool PropPassesFilter(const TcfDataRec& dr, const TcfPropFilter& filter);

// The record halves of clearing and setting the filter: "All Property Types",
// "All Analysis Types" (or the analysis type's text), 0, 0.
void ClearPropFilter(TcfPropFilter& filter);
void SetPropFilterFromAnalType(TcfAnalType analType, TcfPropFilter& filter);
