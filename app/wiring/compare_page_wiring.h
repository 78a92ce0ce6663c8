#pragma once
// Puts the Compare page (analysis/compare/compare_page.h) on the main
// window's xCompareTab over the window's year box, "Without Summary" box,
// grid object and timer, and fills the comparison's seams: the dispatch's
// and the edit session's showGroupGrid, and the window targets of the page
// (its handlers, ClearGroupIfPropsDeleted, GetGroupPropCount and
// ExecuteComparePrintFm, the "Print Comparison Report" dialog).

class ComparePage;
class TcfTabFm;

void AttachComparePage(TcfTabFm& fm);
ComparePage* ComparePageOf(const TcfTabFm& fm);
