#pragma once
// Page primitives of the property reports: section tops and headers (a header
// printed again with the same title reads "<title> Cont."), the page footer
// with the preparer's block and disclaimer, page breaks, the two page columns,
// tabbed rows built from "|" lines, room checks and the year-column grids of
// the printed spreadsheets (five years a page).
//
// Several routines leave the writer's font changed ("Arial" 8 after a footer
// height or room check, the data font after a tab set-up); callers set the
// font they need before printing.

#include "common/text/string_list.h"
#include "reports/engine/rp_base.h"
#include "reports/writer/print_vars.h"

#include <QString>

struct TcfDataRec;

enum TptPrintPageFooter { ptPrintPageFooter, ptNotPrintPageFooter };
enum TptPrintPageHeader { ptPrintPageHeader, ptNotPrintPageHeader };

// The marker that ends a grid section; the next grid line is a section title.
inline const QString kGridSectionEnd = QStringLiteral("GridSectionEnd");

// ---- Section tops and headers
void SetSectionTopPos(TBaseReport& R, TPropReportRec& PRR, double Y);
void AdvanceSectionTop(TBaseReport& R, TPropReportRec& PRR, double Dy);
void MoveSectionTopUp(TBaseReport& R, TPropReportRec& PRR, double Dy);
void RestoreSectionTopPos(TBaseReport& R, const TPropReportRec& PRR);
void BeginNextSection(TBaseReport& R, TPropReportRec& PRR);
void ResetSectionsAndDataFont(TBaseReport& R, const TPropReportRec& PRR);
void BeginDataSectionAt(TBaseReport& R, TPropReportRec& PRR, double Y);
double GetPageHeaderLineHeight(TBaseReport& R, const TPropReportRec& PRR);
void PrintHorzLine(TBaseReport& R, TPropReportRec& PRR);
void PrintSectionHeader(TBaseReport& R, TPropReportRec& PRR, const QString& Title);
void PrintSectionHeaderBelow(TBaseReport& R, TPropReportRec& PRR, const QString& Title);

// ---- Footer and page breaks
double GetPageFooterHeight(TBaseReport& R);
int GetPageFooterLines(TBaseReport& R);
void PrintPreparedBy(TBaseReport& R, TPropReportRec& PRR);
void PrintFooterDisclaimer(TBaseReport& R, TPropReportRec& PRR);
void PrintPageFooter(TBaseReport& R, TPropReportRec& PRR);
void EndPageWithFooter(TBaseReport& R, TPropReportRec& PRR);
void NewPageWithHeaderGO(TBaseReport& R, const TPrintBundle* GO, const QString& Msg, TPropReportRec& PRR);
void NewPageWithHeaderAO(TBaseReport& R, const TPrintBundle* AO, const QString& Msg, TPropReportRec& PRR);
bool NewPageIfNoRoomAO(TBaseReport& R, const TPrintBundle* AO, const QString& Msg, TPropReportRec& PRR, int Lines);

// ---- Page columns
double GetSectionWidth(const TPropReportRec& PRR);
void BeginPageColumn(TBaseReport& R, TPropReportRec& PRR);
void BeginLeftPageColumn(TBaseReport& R, TPropReportRec& PRR);
void BeginRightPageColumn(TBaseReport& R, TPropReportRec& PRR);
void BeginTextPageColumn(TBaseReport& R, TPropReportRec& PRR);
void BeginLeftTextPageColumn(TBaseReport& R, TPropReportRec& PRR);
void BeginRightTextPageColumn(TBaseReport& R, TPropReportRec& PRR);

// ---- Tabbed rows
void SetTwoColTabs(TBaseReport& R, const TPropReportRec& PRR);
void SetThreeColTabs(TBaseReport& R, const TPropReportRec& PRR);
void SetWideTextTab(TBaseReport& R, const TPropReportRec& PRR);
// Both print the lines that fit above the footer and go on in the right page
// column or on a new page (the section header again, " Cont."); SL is cleared.
void PrintTwoColSL(TBaseReport& R, TPropReportRec& PRR, StringList& SL);
void PrintThreeColSL(TBaseReport& R, TPropReportRec& PRR, StringList& SL);
void PrintMoneyRow(TBaseReport& R, const TPropReportRec& PRR, const QString& Desc, double Value);
void PrintPctParenRow(TBaseReport& R, const TPropReportRec& PRR, const QString& Desc, double Value);
void PrintYearsRow(TBaseReport& R, const TPropReportRec& PRR, const QString& Desc, double Value);

// ---- Line builders: a line only when the amount is not exactly 0. Percents
// print as the pages show them: a negative one in parentheses, "(7.58%)".
void AddMoneyLine(StringList& SL, const QString& Desc, double Value);
void AddPctLine(StringList& SL, const QString& Desc, double Value);
void AddNumberLine(StringList& SL, const QString& Desc, double Value);
void AddNumberLine2Dec(StringList& SL, const QString& Desc, double Value);
void AddTextLine(StringList& SL, const QString& Desc, const QString& Text);
void AddMoneyTextLine(StringList& SL, const QString& Desc, const QString& Text, double Value);
void AddMoneyPctLine(StringList& SL, const QString& Desc, double Money, double Pct);

// ---- Room checks. Both remember GO for the page breaks of the block that follows.
void EnsureRoomForSL(const StringList& SL, TBaseReport& R, const TPrintBundle* GO, TPropReportRec& PRR);
void EnsureRoomForLine(TBaseReport& R, const TPrintBundle* GO, TPropReportRec& PRR);
void PrintTextLineGO(TBaseReport& R, const TPrintBundle* GO, TPropReportRec& PRR, const QString& Text);

// ---- Titles
QString GetCloneDescLine(const QString& Prefix, const TcfDataRec& DR, const QString& Suffix);

// ---- Year-column grids
// Both lists are consumed: YearSL ends empty, every data row of DescDataSL
// keeps its description only. A grid longer than its page goes on on a new
// page (header with Msg + " Cont.", the year row, the section title + " Cont.").
void PrintGridSectionPages(TBaseReport& R, const TPrintBundle* GO, int FirstYear, TptPrintPageFooter PrintFooter,
                           StringList& YearSL, StringList& DescDataSL, const QString& Msg);
void PrintGridSectionPage(TBaseReport& R, const TPrintBundle* GO, TPropReportRec& PRR, const QString& Msg,
                          const StringList& OnePageYearSL, const StringList& OnePageDescDataSL);
