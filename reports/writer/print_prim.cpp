/*
 * Places the parts of a property report on the page: sections, footers, page columns, tabbed rows
 * and year grids. Position and progress live in the writer and in the TPropReportRec handed from
 * call to call, which holds the section top, the column number, the last header and the first-pass
 * flag. Text blocks are built as lines of fields parted by bars, pass a room check and are then
 * printed, moving to the right column or a new page when space runs out. Grids take a separate
 * path that cuts the years into pages and starts each page with a fresh record.
 */
#include "reports/writer/print_prim.h"

#include "database/agent.h"
#include "common/message_helpers.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/math/numeric.h"
#include "common/text/text_prims.h"
#include "common/text/words.h"
#include "model/data_rec.h"
#include "reports/engine/rp_fast.h"
#include "reports/engine/rp_procs.h"

#include <algorithm>

namespace {

constexpr double kTabMargin = 3;  // hundredths of an inch
constexpr double kGridDescWidth = 2.3;
constexpr double kGridYearWidth = 1.05;
// Equals a full grid row, 2.3 + 5 * 1.05 = 7.55, so the rule under a title is as wide as five year
// columns. Change these widths together.
constexpr double kGridTitleWidth = 7.55;
constexpr int kGridYearsPerPage = 5;
constexpr double kGridLineSpacing = 0.92;

// The footer's height without touching the writer's font. The footer prints
// at the default line spacing whatever spacing the page above it used.
double footerHeightKeepingFont(const TBaseReport&) {
    // Has to agree with GetPageFooterHeight at the default spacing. With a font height of 0.12 it
    // gives 5 * 0.9 * 0.12 + 0.25 = 0.79.
    constexpr double defaultLineHeightMult = 0.9;
    return 5 * defaultLineHeightMult * FontHeight(QStringLiteral("Arial"), 8) + 0.25;
}

// A line in the current font fits above limit: its advance and its printed
// height (taller than the advance at a tight line spacing).
bool lineFitsAbove(const TBaseReport& R, double limit) {
    // The tiny tolerance lets a line that ends exactly on the limit fit despite floating-point
    // error.
    return R.YPos() + std::max(R.LineHeight(), R.FontHeight()) <= limit + 1e-9;
}

// A block that has no room left in its page column goes on in the right one,
// or on a new page in the left one, its section header repeated.
void continueBlockElsewhere(TBaseReport& R, TPropReportRec& PRR, bool textColumns) {
    // Needs prBundle, prPageHeader and prColHeader to be set, as the new page and the repeated
    // header are built from them. The bundle is stored by roomCheck, so a room check comes before
    // the printing of a block.
    if (PRR.prColNum == 1) {
        textColumns ? BeginRightTextPageColumn(R, PRR) : BeginRightPageColumn(R, PRR);
    } else {
        NewPageWithHeaderGO(R, PRR.prBundle, PRR.prPageHeader + QStringLiteral(" Cont."), PRR);
        textColumns ? BeginLeftTextPageColumn(R, PRR) : BeginLeftPageColumn(R, PRR);
    }
    PrintSectionHeaderBelow(R, PRR, PRR.prColHeader);
    // The header has just been printed, so the next room check must not print it again.
    PRR.prFirstPass = false;
}

void printColSL(TBaseReport& R, TPropReportRec& PRR, StringList& SL, int fields) {
    auto setTabs = [&] { fields == 2 ? SetTwoColTabs(R, PRR) : SetThreeColTabs(R, PRR); };
    setTabs();
    for (int i = 0; i < SL.count(); ++i) {
        // Tested for every line, so a list longer than a whole column is split wherever the space
        // ends.
        if (!lineFitsAbove(R, R.SectionBottom() - footerHeightKeepingFont(R))) {
            continueBlockElsewhere(R, PRR, false);
            // Printing the section header changed the font, and the section's left edge may have
            // moved, so the tabs are set again before the row prints.
            setTabs();
        }
        const QString& line = SL[i];
        for (int f = 1; f < fields; ++f)
            R.PrintTab(stExtractBarField(f, line));
        R.PrintTabLn(stExtractBarField(fields, line));
    }
    SL.clear();
}

void roomCheck(int lines, TBaseReport& R, const TPrintBundle* GO, TPropReportRec& PRR, bool textColumns) {
    PRR.prBundle = GO;
    const double footer = GetPageFooterHeight(R);
    // GetPageFooterHeight has just selected the 8 point font, so the rows are measured in that
    // font and the order of these two lines matters. Ten lines at 0.12 with a footer of 0.79 need
    // 12 * 0.12 + 0.79 = 2.23.
    const double needed = (lines + 2) * R.FontHeight() + footer;
    if (R.HeightLeft() >= needed) {
        // The section header waits for the first successful check, so it is not left alone at the
        // foot of a column. If there is no room, continueBlockElsewhere prints it instead.
        if (PRR.prFirstPass) {
            PRR.prFirstPass = false;
            PrintSectionHeaderBelow(R, PRR, PRR.prColHeader);
        }
        return;
    }
    continueBlockElsewhere(R, PRR, textColumns);
}

void setTwoTabs(TBaseReport& R, const TPropReportRec& PRR, bool third) {
    rpClearTabsSetFont(R, PRR.prDataFontName, PRR.prDataFontSize, 0);
    R.SetTab(R.SectionLeft(), pjLeft, PRR.prCol1Width, kTabMargin, rpFrameNone, 0);
    R.SetTab(-1, pjRight, PRR.prCol2Width, kTabMargin, rpFrameNone, 0);
    if (third)
        R.SetTab(-1, pjRight, PRR.prCol3Width, kTabMargin, rpFrameNone, 0);
}

void addLine(StringList& SL, const QStringList& fields) { SL.add(stJoinBars(fields)); }

}  // namespace

// ---------------------------------------------------------------------------
// Section tops and headers

void SetSectionTopPos(TBaseReport& R, TPropReportRec& PRR, double Y) {
    // The top is kept in the record as well as in the writer, so that RestoreSectionTopPos can
    // return to it after other code has moved the writer's section.
    PRR.prTopPos = Y;
    R.SetSectionTop(Y);
    R.Home();
}

void AdvanceSectionTop(TBaseReport& R, TPropReportRec& PRR, double Dy) { SetSectionTopPos(R, PRR, R.SectionTop() + Dy); }

void MoveSectionTopUp(TBaseReport& R, TPropReportRec& PRR, double Dy) { SetSectionTopPos(R, PRR, R.SectionTop() - Dy); }

void RestoreSectionTopPos(TBaseReport& R, const TPropReportRec& PRR) {
    R.SetSectionTop(PRR.prTopPos);
    R.Home();
}

void BeginNextSection(TBaseReport& R, TPropReportRec& PRR) {
    // Counts back one line of the current font before adding the gap, so the result depends on the
    // font set at the call. From 4.00 with a font height of 0.15 and a gap of 0.25, the next top
    // is 4.10.
    SetSectionTopPos(R, PRR, R.YPos() - R.FontHeight() + PRR.prSectionToSectionSpace);
}

void ResetSectionsAndDataFont(TBaseReport& R, const TPropReportRec& PRR) {
    R.ResetSectionsToMargins();
    rpSetFont(R, PRR.prDataFontName, PRR.prDataFontSize, 0);
}

void BeginDataSectionAt(TBaseReport& R, TPropReportRec& PRR, double Y) {
    // The reset comes first; done afterwards, it would put the section back to the margins and
    // lose Y.
    ResetSectionsAndDataFont(R, PRR);
    SetSectionTopPos(R, PRR, Y);
}

double GetPageHeaderLineHeight(TBaseReport& R, const TPropReportRec& PRR) {
    rpSetFont(R, PRR.prPageHeaderFontName, PRR.prPageHeaderFontSize, 0);
    return PRR.prHorzLineBottomSpace + R.FontHeight();
}

void PrintHorzLine(TBaseReport& R, TPropReportRec& PRR) {
    rpPrintHorzRule(R, R.SectionTop(), R.SectionLeft(), R.SectionWidth());
    AdvanceSectionTop(R, PRR, PRR.prHorzLineBottomSpace);
}

void PrintSectionHeader(TBaseReport& R, TPropReportRec& PRR, const QString& Title) {
    rpSetMemoWidthToSection(R);
    rpSetFont(R, PRR.prSectionHeaderFontName, PRR.prSectionHeaderFontSize, rpStyleBold | rpStyleItalic);
    R.Home();
    QString text = Title;
    // Compares with the last title as passed in, without the suffix, so a third printing still
    // reads "Income Cont." and not "Income Cont. Cont.".
    if (stTrim(Title) == stTrim(PRR.prLastColHeader))
        text += QStringLiteral(" Cont.");
    rpPrintLnCenterIfNotBlank(R, text);
    // The footer's own header is not remembered. Otherwise a page break within a section would
    // replace the section's title here, and the header on the next page would lose its " Cont.".
    if (!Title.startsWith(QStringLiteral("Prepared By"), Qt::CaseInsensitive))
        PRR.prLastColHeader = Title;
    R.SetItalic(false);
    R.SetBold(false);
    // Moves down by the header font's height, so this has to run before another font is chosen;
    // the rule then lies under the title.
    AdvanceSectionTop(R, PRR, R.FontHeight());
    PrintHorzLine(R, PRR);
}

void PrintSectionHeaderBelow(TBaseReport& R, TPropReportRec& PRR, const QString& Title) {
    R.SetSectionTop(R.YPos() + 0.2);
    R.Home();
    PrintSectionHeader(R, PRR, Title);
}

// ---------------------------------------------------------------------------
// Footer and page breaks

double GetPageFooterHeight(TBaseReport& R) {
    rpSetFont(R, QStringLiteral("Arial"), 8, 0);
    // Uses the line spacing in force at the call, so PrintPageFooter restores the default before
    // asking for the height.
    return 5 * R.LineHeight() + 0.25;
}

int GetPageFooterLines(TBaseReport& R) {
    rpSetFont(R, QStringLiteral("Arial"), 8, 0);
    const double lh = R.LineHeight();
    if (lh <= 0)
        return 0;
    // Rounds down to whole lines. With a line height of 0.125 the footer is 0.875, or 7 lines; the
    // small addition keeps a quotient of 6.9999999999 from becoming 6.
    return int((5 * lh + 0.25) / lh + 1e-9);
}

void PrintPreparedBy(TBaseReport& R, TPropReportRec& PRR) {
    PrintSectionHeader(R, PRR, QStringLiteral("Prepared By"));
    rpSetMemoWidthToSection(R);
    rpSetFont(R, QStringLiteral("Arial"), 8, 0);
    StringList lines;
    curAgent().LoadAgentCompany2LineSL(lines);
    for (int i = 0; i < lines.count(); ++i)
        if (!stBlank(lines[i]))
            R.Println(lines[i]);
}

void PrintFooterDisclaimer(TBaseReport& R, TPropReportRec& PRR) {
    rpSetMemoWidthToSection(R);
    rpSetFont(R, QStringLiteral("Arial"), 8, 0);
    R.Println(QStringLiteral(" "));
    StringList& disclaimer = curAgent().agDisclaimerSL;
    // Wraps the current agent's own list and not a copy, so the lines printed below are the
    // wrapped ones.
    slWrapLines(disclaimer, R.SectionWidth(), frGetCharsPerInch(QStringLiteral("Arial"), 8));
    for (int i = 0; i < disclaimer.count(); ++i)
        if (!stBlank(disclaimer[i]))
            R.Println(disclaimer[i]);
    BeginNextSection(R, PRR);
}

void PrintPageFooter(TBaseReport& R, TPropReportRec& PRR) {
    rpSetLineSpacingDefault(R);
    // The page may end inside a narrow page column; the footer needs the full width and the bottom
    // margin to measure from.
    R.ResetSectionsToMargins();
    const double footer = GetPageFooterHeight(R);
    SetSectionTopPos(R, PRR, R.SectionBottom() - footer);
    PrintPreparedBy(R, PRR);
    PrintFooterDisclaimer(R, PRR);
    rpSetLineSpacingDefault(R);
}

void EndPageWithFooter(TBaseReport& R, TPropReportRec& PRR) {
    SetSectionTopPos(R, PRR, R.SectionBottom() - 4 * R.LineHeight());
    PrintPageFooter(R, PRR);
    R.EndPageBeginPage();
}

void NewPageWithHeaderGO(TBaseReport& R, const TPrintBundle* GO, const QString& Msg, TPropReportRec& PRR) {
    EndPageWithFooter(R, PRR);
    SetSectionTopPos(R, PRR, 0);
    PrintLogoPhotoPageHeaderGO(R, GO, Msg, PRR);
}

void NewPageWithHeaderAO(TBaseReport& R, const TPrintBundle* AO, const QString& Msg, TPropReportRec& PRR) {
    EndPageWithFooter(R, PRR);
    SetSectionTopPos(R, PRR, 0);
    PrintLogoPhotoPageHeaderAO(R, AO, Msg, PRR);
}

bool NewPageIfNoRoomAO(TBaseReport& R, const TPrintBundle* AO, const QString& Msg, TPropReportRec& PRR, int Lines) {
    const int footerLines = GetPageFooterLines(R);
    // Lines are counted in the 8 point font that GetPageFooterLines leaves set. Asking for 10
    // lines with a footer of 7 needs at least 17 left.
    if (R.LinesLeft() >= Lines + footerLines)
        return false;
    SetSectionTopPos(R, PRR, R.SectionBottom() - GetPageFooterHeight(R));
    PrintPageFooter(R, PRR);
    R.EndPageBeginPage();
    // The record is set up afresh for the new page, unlike in NewPageWithHeaderAO, which keeps its
    // state. The true result tells the caller that this happened.
    InitPropReportRec(PRR, prSetFirstPass);
    PrintLogoPhotoPageHeaderAO(R, AO, Msg, PRR);
    return true;
}

// ---------------------------------------------------------------------------
// Page columns

double GetSectionWidth(const TPropReportRec& PRR) {
    switch (PRR.prPrintingTabCol) {
    case prPrinting1TabCol: return PRR.prCol1Width;
    case prPrinting2TabCol: return PRR.prCol1Width + PRR.prCol2Width;
    case prPrinting3TabCol: return PRR.prCol1Width + PRR.prCol2Width + PRR.prCol3Width;
    }
    // An unknown column mode is reported and gives a width of 0.
    rpInternalError(QStringLiteral("cfPrintPrim.GetSectionWidth, invalid prPrintingTabCol"));
    return 0;
}

namespace {
void beginColumnOfWidth(TBaseReport& R, TPropReportRec& PRR, double width) {
    // Both columns start at prPageColumnTop and so line up. This call resets the side margins, so
    // the left and right edges have to be set after it.
    BeginDataSectionAt(R, PRR, PRR.prPageColumnTop);
    if (PRR.prColNum == 2) {
        // The right column ends at the printing edge: a printing width of 7.5 and a column of 3.5
        // give a section from 4.0 to 7.5. A column number other than 2 is treated as the left
        // column.
        R.SetSectionLeft(R.PrintingWidth() - width);
        R.SetSectionRight(R.SectionLeft() + width);
    } else {
        R.SetSectionLeft(0);
        R.SetSectionRight(width);
    }
    R.Home();
    rpSetMemoWidthToSection(R);
}

double textColumnWidth(const TPropReportRec& PRR) {
    // Text columns are allowed in the one-tab mode alone; other modes are reported and get a width
    // of 0.
    if (PRR.prPrintingTabCol == prPrinting1TabCol)
        return PRR.prCol1Width;
    rpInternalError(QStringLiteral("cfPrintPrim.GetSectionWidth, invalid prPrintingTabCol"));
    return 0;
}
}  // namespace

void BeginPageColumn(TBaseReport& R, TPropReportRec& PRR) { beginColumnOfWidth(R, PRR, GetSectionWidth(PRR)); }

void BeginTextPageColumn(TBaseReport& R, TPropReportRec& PRR) { beginColumnOfWidth(R, PRR, textColumnWidth(PRR)); }

namespace {
void beginNumberedColumn(TBaseReport& R, TPropReportRec& PRR, int colNum, bool textColumn) {
    // Must be set before the column begins, because the number decides which side of the page is
    // used.
    PRR.prColNum = colNum;
    textColumn ? BeginTextPageColumn(R, PRR) : BeginPageColumn(R, PRR);
}
}  // namespace

void BeginLeftPageColumn(TBaseReport& R, TPropReportRec& PRR) { beginNumberedColumn(R, PRR, 1, false); }
void BeginRightPageColumn(TBaseReport& R, TPropReportRec& PRR) { beginNumberedColumn(R, PRR, 2, false); }
void BeginLeftTextPageColumn(TBaseReport& R, TPropReportRec& PRR) { beginNumberedColumn(R, PRR, 1, true); }
void BeginRightTextPageColumn(TBaseReport& R, TPropReportRec& PRR) { beginNumberedColumn(R, PRR, 2, true); }

// ---------------------------------------------------------------------------
// Tabbed rows

void SetTwoColTabs(TBaseReport& R, const TPropReportRec& PRR) { setTwoTabs(R, PRR, false); }
void SetThreeColTabs(TBaseReport& R, const TPropReportRec& PRR) { setTwoTabs(R, PRR, true); }

void SetWideTextTab(TBaseReport& R, const TPropReportRec& PRR) {
    rpClearTabsSetFont(R, PRR.prDataFontName, PRR.prDataFontSize, 0);
    // One tab across the description and amount columns, for text too long for the first.
    R.SetTab(R.SectionLeft(), pjLeft, PRR.prCol1Width + PRR.prCol2Width, kTabMargin, rpFrameNone, 0);
}

void PrintTwoColSL(TBaseReport& R, TPropReportRec& PRR, StringList& SL) { printColSL(R, PRR, SL, 2); }
void PrintThreeColSL(TBaseReport& R, TPropReportRec& PRR, StringList& SL) { printColSL(R, PRR, SL, 3); }

// Prints a zero amount too and makes no room check, so the caller has to see to the space.
void PrintMoneyRow(TBaseReport& R, const TPropReportRec& PRR, const QString& Desc, double Value) {
    SetTwoColTabs(R, PRR);
    R.PrintTab(Desc);
    R.PrintTabLn(stDTM0(Value));
}

void PrintPctParenRow(TBaseReport& R, const TPropReportRec& PRR, const QString& Desc, double Value) {
    // A zero percentage leaves no row at all, and the tabs and font stay as they were.
    if (maIsZero(Value))
        return;
    SetTwoColTabs(R, PRR);
    R.PrintTab(Desc);
    R.PrintTabLn(stDTPct2Paren(Value));
}

void PrintYearsRow(TBaseReport& R, const TPropReportRec& PRR, const QString& Desc, double Value) {
    SetTwoColTabs(R, PRR);
    R.PrintTab(Desc);
    R.PrintTabLn(stDblToStr(0, 1, Value) + QStringLiteral(" years"));
}

// ---------------------------------------------------------------------------
// Line builders

void AddMoneyLine(StringList& SL, const QString& Desc, double Value) {
    // The test is for exactly 0 and is made before formatting, so a tiny amount left over from a
    // calculation still produces a line.
    if (Value != 0)
        addLine(SL, {Desc, stcfDTMNb(Value)});
}

void AddPctLine(StringList& SL, const QString& Desc, double Value) {
    if (Value != 0)
        addLine(SL, {Desc, stDTPct2Paren(Value)});
}

void AddNumberLine(StringList& SL, const QString& Desc, double Value) {
    // A value of 0.3 passes the test and adds a line, though it is then written without decimals.
    if (Value != 0)
        addLine(SL, {Desc, stDblToStr(0, 0, Value)});
}

void AddNumberLine2Dec(StringList& SL, const QString& Desc, double Value) {
    if (Value != 0)
        addLine(SL, {Desc, stDblToStr(0, 2, Value)});
}

// Has no amount to test, so a line is added even when the text is empty.
void AddTextLine(StringList& SL, const QString& Desc, const QString& Text) { addLine(SL, {Desc, Text}); }

// Builds three fields, which need PrintThreeColSL; PrintTwoColSL would leave out the text.
void AddMoneyTextLine(StringList& SL, const QString& Desc, const QString& Text, double Value) {
    if (Value != 0)
        addLine(SL, {Desc, stcfDTMNb(Value), Text});
}

void AddMoneyPctLine(StringList& SL, const QString& Desc, double Money, double Pct) {
    // The money alone decides: a zero percentage still prints beside an amount, while a percentage
    // without money is dropped.
    if (Money != 0)
        addLine(SL, {Desc, stcfDTMNb(Money), stDTPct2Paren(Pct)});
}

// ---------------------------------------------------------------------------
// Room checks

void EnsureRoomForSL(const StringList& SL, TBaseReport& R, const TPrintBundle* GO, TPropReportRec& PRR) {
    roomCheck(SL.count(), R, GO, PRR, false);
}

// If the line has to move, it continues in a text column, so prPrintingTabCol must be
// prPrinting1TabCol.
void EnsureRoomForLine(TBaseReport& R, const TPrintBundle* GO, TPropReportRec& PRR) { roomCheck(1, R, GO, PRR, true); }

void PrintTextLineGO(TBaseReport& R, const TPrintBundle* GO, TPropReportRec& PRR, const QString& Text) {
    // The check comes before the tab, as it changes the font and may move the section to another
    // column or page.
    EnsureRoomForLine(R, GO, PRR);
    SetWideTextTab(R, PRR);
    R.PrintTabLn(Text);
}

QString GetCloneDescLine(const QString& Prefix, const TcfDataRec& DR, const QString& Suffix) {
    // Returns nothing at all for a blank description, so a prefix or suffix does not appear alone.
    if (stBlank(DR.cfCloneDesc))
        return QString();
    return Prefix + DR.cfCloneDesc + Suffix;
}

// ---------------------------------------------------------------------------
// Year-column grids

namespace {

QString dropTwoLeadingSpaces(QString field) {
    // Takes off two spaces at most, so deeper indents survive in part: three leading spaces become
    // one.
    for (int i = 0; i < 2 && field.startsWith(QLatin1Char(' ')); ++i)
        field.remove(0, 1);
    return field;
}

void setGridTabs(TBaseReport& R, int years, TrpFrame frame) {
    R.ClearTabs();
    R.SetTab(R.SectionLeft(), pjLeft, kGridDescWidth, kTabMargin, frame, 0);
    for (int i = 0; i < years; ++i)
        R.SetTab(-1, pjRight, kGridYearWidth, kTabMargin, frame, 0);
}

void printGridEmptyLine(TBaseReport& R) {
    rpClearTabsSetFont(R, QStringLiteral("Arial"), 9, rpStyleBold);
    R.SetTab(R.SectionLeft(), pjLeft, R.SectionWidth(), kTabMargin, rpFrameNone, 0);
    R.PrintTabLn(QString());
}

void printGridYearRow(TBaseReport& R, const StringList& years) {
    printGridEmptyLine(R);
    rpSetFont(R, QStringLiteral("Arial"), 9, rpStyleBold);
    setGridTabs(R, years.count(), rpFrameBottom);
    QStringList cells{QStringLiteral("Year")};
    for (int i = 0; i < years.count(); ++i)
        cells << QStringLiteral("Year ") + stTrim(years[i]);
    // The last cell is held back to end the line. The list holds at least "Year", so last() is
    // valid even without years.
    for (int i = 0; i + 1 < cells.size(); ++i)
        R.PrintTab(cells[i]);
    R.PrintTabLn(cells.last());
    printGridEmptyLine(R);
}

void printGridTitle(TBaseReport& R, const QString& title) {
    rpClearTabsSetFont(R, QStringLiteral("Arial"), 9, rpStyleBold);
    R.SetTab(R.SectionLeft(), pjLeft, kGridTitleWidth, kTabMargin, rpFrameBottom, 0);
    R.PrintTabLn(title);
    R.SetYPos(R.YPos() + 0.03);
}

void printGridRow(TBaseReport& R, int years, const QString& line) {
    rpSetFont(R, QStringLiteral("Arial"), 9, 0);
    setGridTabs(R, years, rpFrameNone);
    const QStringList fields = line.split(QLatin1Char('|'));
    StringList cells;
    // Prints exactly one description and one cell for each year: a short row is filled with empty
    // cells, and surplus fields are ignored, such as the empty one after a closing bar.
    for (int i = 0; i <= years; ++i)
        cells.add(i < fields.size() ? dropTwoLeadingSpaces(fields[i]) : QString());
    rpPrintTabsSL(R, &cells);
}

void printGridPage(TBaseReport& R, const TPrintBundle* GO, TPropReportRec& PRR, const QString& Msg,
                   const StringList& years, const StringList& lines, TptPrintPageFooter footer) {
    if (lines.count() == 0) {
        viInfo(QStringLiteral("cfPrintPrim, OnePageDescDataSL.Count = 0"));
        return;
    }
    printGridYearRow(R, years);
    QString title;
    // The first line is taken as a section title, and so is the line after each end marker; the
    // marker itself does not print.
    bool expectTitle = true;
    for (int i = 0; i < lines.count(); ++i) {
        const QString& line = lines[i];
        if (line == kGridSectionEnd) {
            expectTitle = true;
            continue;
        }
        // Set before the fit test, which measures the line in the current font.
        rpSetFont(R, QStringLiteral("Arial"), 9, expectTitle ? rpStyleBold : 0);
        const double limit =
            footer == ptPrintPageFooter ? R.SectionBottom() - footerHeightKeepingFont(R) : R.SectionBottom();
        if (!lineFitsAbove(R, limit)) {
            // An empty line that has no room is left out: the next page
            // begins with its year header, not with an empty line.
            if (!expectTitle && stBlank(line))
                continue;
            // The footer belongs to the page being left, so it prints before the page ends and
            // before the record is set up again for the next one.
            if (footer == ptPrintPageFooter)
                PrintPageFooter(R, PRR);
            rpSetLineSpacingDefault(R);
            rpEndPage(R);
            rpNewPage(R);
            // The tight grid spacing was put back to the default for the page change and has to be
            // chosen again.
            rpSetLineSpacing(R, kGridLineSpacing);
            InitPropReportRec(PRR, prSetFirstPass);
            PrintLogoPhotoPageHeaderGO(R, GO, Msg + QStringLiteral(" Cont."), PRR);
            printGridYearRow(R, years);
            // Only a section already under way repeats its title. If the line that did not fit is
            // itself a title, it prints below as usual, without " Cont.".
            if (!expectTitle && !title.isEmpty())
                printGridTitle(R, title + QStringLiteral(" Cont."));
        }
        if (expectTitle) {
            title = line;
            printGridTitle(R, line);
            expectTitle = false;
        } else if (stBlank(line)) {
            printGridEmptyLine(R);
        } else {
            printGridRow(R, years.count(), line);
        }
    }
}

}  // namespace

void PrintGridSectionPage(TBaseReport& R, const TPrintBundle* GO, TPropReportRec& PRR, const QString& Msg,
                          const StringList& OnePageYearSL, const StringList& OnePageDescDataSL) {
    // Leaves opening and closing the page to the caller and keeps no space free for a footer.
    printGridPage(R, GO, PRR, Msg, OnePageYearSL, OnePageDescDataSL, ptNotPrintPageFooter);
}

void PrintGridSectionPages(TBaseReport& R, const TPrintBundle* GO, int /*FirstYear*/, TptPrintPageFooter PrintFooter,
                           StringList& YearSL, StringList& DescDataSL, const QString& Msg) {
    // Rounds up: 12 years give 2 full pages and one more, holding 5, 5 and 2 years. Without years
    // there is still one page.
    int pageCount = YearSL.count() / kGridYearsPerPage + (YearSL.count() % kGridYearsPerPage ? 1 : 0);
    if (pageCount < 1)
        pageCount = 1;
    for (int page = 0; page < pageCount; ++page) {
        StringList years;
        // Years are taken from the front of the list, so each round starts with the first year not
        // yet printed.
        while (years.count() < kGridYearsPerPage && YearSL.count() > 0) {
            years.add(YearSL[0]);
            slDeleteIfValid(0, YearSL);
        }
        const int n = years.count();
        StringList lines;
        for (int i = 0; i < DescDataSL.count(); ++i) {
            const QString line = DescDataSL[i];
            // Titles, end markers and empty lines have no bar; they stay in the list and appear
            // again on each page.
            if (!line.contains(QLatin1Char('|'))) {
                lines.add(line);
                continue;
            }
            QStringList fields = line.split(QLatin1Char('|'));
            QString cut;
            // Moves this page's values out of the row. With 7 years, "Rent|1|2|3|4|5|6|7" prints
            // as "Rent|1|2|3|4|5|" and is stored back as "Rent|6|7" for the second page.
            for (int f = 0; f <= n; ++f)
                cut += (f < fields.size() ? fields[f] : QString()) + QLatin1Char('|');
            lines.add(cut);
            QStringList rest{fields[0]};
            for (int f = n + 1; f < fields.size(); ++f)
                rest << fields[f];
            DescDataSL.setLine(i, rest.join(QLatin1Char('|')));
        }
        rpNewPage(R);
        rpSetLineSpacing(R, kGridLineSpacing);
        // A new record for each page, so no header or column state carries over from the page
        // before.
        TPropReportRec PRR;
        InitPropReportRec(PRR, prSetFirstPass);
        PrintLogoPhotoPageHeaderGO(R, GO, Msg, PRR);
        printGridPage(R, GO, PRR, Msg, years, lines, PrintFooter);
        // If the grid ran on to further pages, printGridPage has closed the earlier ones and left
        // the last one open; its footer and page end are done here.
        if (PrintFooter == ptPrintPageFooter)
            PrintPageFooter(R, PRR);
        rpSetLineSpacingDefault(R);
        rpEndPage(R);
    }
}
