#pragma once
// The report writer: a line-printer model on report pages. Positions and sizes
// are inches from the top-left corner of the page's printable area. A page has
// a section that bounds printing, a print cursor that moves down line by line,
// a current font whose size fixes the line height, tab stops for tabular rows,
// optional newspaper columns, and boxes, rules and pictures. Every printed text
// becomes one memo item of the page.
//
// Page cycle: BeginPage ... print ... EndPage, repeated, then ShowReport. Each
// BeginPage clears the page being built, so a page begun and not ended is lost;
// EndPage lays the page out and appends it to the prepared pages (on the first
// page it replaces them).
//
// Beyond the line-printer model: an optional page-break handler (installed by
// the report) is called when NewLine in the last column leaves no full line
// above SectionBottom; temporary files that a report run makes are registered
// here and deleted after the preview (rpShowReportAndClearTemp), and no other file.

#include "reports/engine/rp_document.h"
#include "reports/engine/rp_fast.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TBaseReport {
public:
    TBaseReport();
    virtual ~TBaseReport();
    TBaseReport(const TBaseReport&) = delete;
    TBaseReport& operator=(const TBaseReport&) = delete;

    // ---- Page and report
    void BeginPage();
    void EndPage();
    void EndPageBeginPage();
    void ClearReport();
    void ShowReport();
    void PrintReport();
    RpPage& GetReportPage() { return m_page; }
    // The report-title band: the page's printable area, the origin of every position.
    RpPage& GetReportTitle() { return m_page; }
    void SetPageFrame(TrpFrame frame);
    void Abort();
    void Reset();
    void ResetSectionsToMargins();

    // ---- Cursor and lines
    void Home();
    void GotoXY(double newXPos, double newYPos);
    void NewLine();
    void SoftLine() { NewLine(); }
    int LinesLeft() const;
    double HeightLeft() const { return LinesLeft() * LineHeight(); }
    double GetLineStartPos() const { return m_columnWidth * (m_columnNum - 1) + m_sectionLeft; }
    void SetLineHeightMult(double lineHeightMult) { m_lineHeightMult = lineHeightMult; }
    void SetLineHeightMultDefault() { m_lineHeightMult = 0.9; }
    double LineHeightMult() const { return m_lineHeightMult; }
    int LineNum() const { return m_lineNum; }

    // ---- Text: one memo at YPos; the Ln forms then call NewLine.
    void PrintLeft(const QString& text);
    void PrintLeftPos(const QString& text, double pos);
    void PrintCenter(const QString& text);
    void PrintCenterPos(const QString& text, double pos);
    void PrintLnCenter(const QString& text);
    void PrintLnCenterPos(const QString& text, double pos);
    void PrintRight(const QString& text);
    void PrintRightPos(const QString& text, double pos);
    void Println(const QString& text);
    void PrintMemoWrap(const QString& text);
    void PrintMemoNotWrap(const QString& text);
    void PrintMemoPrim(const QString& text, double pos, TfrxAlign textAlign, TfrxHAlign textHAlign, TrpWrap wrap);
    void SetMemoWidth(double width) { m_dbr.MemoWidth = width; }
    double GetMemoWidth() const { return m_dbr.MemoWidth; }
    void SetMemoFrame(TrpFrame frame) { m_dbr.MemoFrame = frame; }
    void SetMemoAlign(TfrxAlign align) { m_dbr.TextAlign = align; }
    void SetMemoHAlign(TfrxHAlign hAlign) { m_dbr.TextHAlign = hAlign; }
    void CancelMemo();

    // ---- Tabs
    // NewPos < 0 places the tab right after the current one; NewMargin is in
    // hundredths of an inch; width, margin, frame and shade apply only when
    // NewWidth > 0.
    void SetTab(double newPos, TPrintJustify newJustify, double newWidth, double newMargin, TrpFrame newFrame,
                int newShade);
    void ClearTabs();
    void ClearAllTabs() { ClearTabs(); }
    void ResetTabs();
    virtual void PrintTab(const QString& text);
    virtual void PrintTabLn(const QString& text);
    // Index 0: the current tab; 1..TabCount(): that tab; otherwise none.
    const TTab* GetTab(int index) const;
    int TabCount() const { return m_tabs ? int(m_tabs->size()) : 0; }
    double TabStart(int index) const;
    double TabEnd(int index) const;
    double TabWidth(int index) const;
    bool OnTab() const { return m_onTab; }
    bool BeforeTabs() const { return m_beforeTabs; }

    // ---- Columns
    void SetColumns(int newColumns, double between);
    void SetColumnWidth(double width, double between);
    void ClearColumns();
    void NewColumn();

    // ---- Boxes and pictures
    void PrintBox(double left, double top, double width, double height);
    void PrintBoxShadow(double left, double top, double width, double height, QRgb shadowColor, double shadowWidth);
    // Source: the file PF when it is not empty, else the bitmap InputBmp.
    void PrintPicturePrim(const QString& PF, const QImage* inputBmp, TrpPictureMode picureMode,
                          TrpHorzPrintPos horzPrintPos, double leftOfs, double topPos, double maxWidth,
                          double maxHeight, double& finalWidth, double& finalHeight, TrpBorder border,
                          TrpShadow dropShadow, QRgb shadowColor, double shadowWidth);
    double PctToOpacity(double pct) const { return pct / 100.0 * 0.5; }

    // ---- Font
    QString FontFamily() const { return m_dbr.FontFamily; }
    void SetFontFamily(const QString& family) { m_dbr.FontFamily = family; }
    int FontSize() const { return m_dbr.FontSize; }
    void SetFontSize(int size) { m_dbr.FontSize = size; }
    virtual void SetFontFamilyAndSize(const QString& newFamily, int newSize);
    bool Bold() const { return (m_dbr.FontStyles & fsBold) != 0; }
    void SetBold(bool on) { setStyle(fsBold, on); }
    bool Italic() const { return (m_dbr.FontStyles & fsItalic) != 0; }
    void SetItalic(bool on) { setStyle(fsItalic, on); }
    bool Underline() const { return (m_dbr.FontStyles & fsUnderline) != 0; }
    void SetUnderline(bool on) { setStyle(fsUnderline, on); }
    QRgb FontColor() const { return m_dbr.FontColor; }
    void SetFontColor(QRgb color) { m_dbr.FontColor = color; }
    double FontHeight() const;
    double LineHeight() const { return m_lineHeightMult * FontHeight(); }
    double LinesPerInch() const;

    // ---- Cursor and section
    double XPos() const { return m_xPos; }
    void SetXPos(double x) { m_xPos = x; }
    double YPos() const { return m_yPos; }
    void SetYPos(double y) { m_yPos = y; }
    double SectionLeft() const { return m_sectionLeft; }
    void SetSectionLeft(double v);
    double SectionRight() const { return m_sectionRight; }
    void SetSectionRight(double v);
    double SectionTop() const { return m_sectionTop; }
    void SetSectionTop(double v);
    double SectionBottom() const { return m_sectionBottom; }
    void SetSectionBottom(double v);
    double SectionWidth() const { return m_sectionRight - m_sectionLeft; }
    double SectionHeight() const { return m_sectionBottom - m_sectionTop; }
    double SectionCenter() const { return SectionWidth() / 2; }
    double PrintingWidth() const;
    double PrintingHeight() const;

    // ---- Margins: the writer's values; the page keeps its own (BeginPage reads them back).
    void SetMargins(double all);
    void SetLeftMargin(double v) { m_leftMargin = v; }
    void SetTopMargin(double v) { m_topMargin = v; }
    void SetRightMargin(double v) { m_rightMargin = v; }
    void SetBottomMargin(double v) { m_bottomMargin = v; }
    double LeftMargin() const { return m_leftMargin; }
    double TopMargin() const { return m_topMargin; }
    double RightMargin() const { return m_rightMargin; }
    double BottomMargin() const { return m_bottomMargin; }

    // ---- Columns as properties
    int ColumnNum() const { return m_columnNum; }
    void SetColumnNum(int n);
    int Columns() const { return m_columns; }
    double ColumnStart() const { return GetLineStartPos(); }
    double ColumnEnd() const { return GetLineStartPos() + m_columnWidth - m_columnBetween; }
    double ColumnWidth() const { return m_columnWidth - m_columnBetween; }

    // ---- Pages and job
    int CurrentPage() const { return m_pageNum; }
    int RelativePage() const { return m_pageNum + m_pageNumOffset; }
    int PageNumOffset() const { return m_pageNumOffset; }
    void SetPageNumOffset(int v) { m_pageNumOffset = v; }
    bool PageInvalid() const { return m_pageInvalid; }
    bool OutputInvalid() const { return m_pageInvalid; }
    bool Aborted() const { return m_aborted; }
    int FirstPage() const { return m_firstPage; }
    void SetFirstPage(int v) { m_firstPage = v; }
    int LastPage() const { return m_lastPage; }
    void SetLastPage(int v) { m_lastPage = v; }
    int JobPages() const { return m_jobPages; }
    bool Printing() const { return m_printing; }
    QString Selection() const { return m_selection; }
    void SetSelection(const QString& s) { m_selection = s; }
    QString StatusFormat() const { return m_statusFormat; }
    void SetStatusFormat(const QString& s) { m_statusFormat = s; }

    // ---- Tab settings kept with the tabs
    TTabJustify TabJustify() const { return m_tabJustify; }
    void SetTabJustify(TTabJustify j) { m_tabJustify = j; }
    int TabShade() const { return m_tabShade; }
    void SetTabShade(int pct);
    QRgb TabColor() const { return m_tabColor; }
    void SetTabColor(QRgb c) { m_tabColor = c; }
    QRgb BoxLineColor() const { return m_boxLineColor; }
    void SetBoxLineColor(QRgb c) { m_boxLineColor = c; }
    double FixedTabWidth() const { return m_fixedTabWidth; }

    // ---- Page breaks (see the top of this file)
    using PageBreakHandler = std::function<void(TBaseReport&)>;
    void SetPageBreakHandler(PageBreakHandler handler) { m_pageBreak = std::move(handler); }
    bool HasPageBreakHandler() const { return bool(m_pageBreak); }

    // ---- Temporary files of this run
    void RegisterTempFile(const QString& path);
    const QStringList& TempFiles() const { return m_tempFiles; }
    // Deletes the registered files (and only those).
    void DeleteTempFiles();

    // ---- Output
    // The current object description.
    const TfrDataBandRec& MemoDBR() const { return m_dbr; }
    TfrDataBandRec& MemoDBR() { return m_dbr; }
    // The pages prepared by EndPage so far.
    const RpDocument& PreparedDocument() const { return m_prepared; }
    // What ShowReport shows: with one page begun that page laid out, else the
    // prepared pages.
    RpDocument FinishedDocument() const;

private:
    void setStyle(int bit, bool on);
    void printBox(double left, double top, double width, double height, bool shadow);
    void breakPage();
    bool fullLineLeft() const;
    const TTab* currentTab() const;

    RpPage m_page;          // the page being built
    RpDocument m_prepared;  // the pages prepared by EndPage
    int m_pageNum = 0;
    TfrDataBandRec m_dbr;

    double m_leftMargin = 0, m_rightMargin = 0, m_topMargin = 0, m_bottomMargin = 0;
    double m_sectionLeft = 0, m_sectionRight = 0, m_sectionTop = 0, m_sectionBottom = 0;
    double m_lineHeightMult = 0.9;
    double m_xPos = 0, m_yPos = 0;

    std::unique_ptr<std::vector<TTab>> m_tabs;  // none until the first SetTab
    int m_currentTab = -1;                      // index in m_tabs, -1 = none
    TTabJustify m_tabJustify = tjNone;
    double m_fixedTabWidth = 0.5;
    bool m_onTab = false;
    bool m_beforeTabs = true;
    double m_initSectionLeft = 0, m_initSectionRight = 0;

    double m_columnWidth = 0;
    double m_columnBetween = 0;
    int m_columnNum = 1;
    int m_columns = 1;
    int m_lineNum = 1;

    bool m_pageInvalid = false, m_aborted = false;
    int m_jobPages = 9999;
    bool m_printing = false;
    int m_firstPage = 1, m_lastPage = 9999;
    QString m_selection, m_statusFormat;
    int m_tabShade = 0;
    QRgb m_tabColor = 0xFF000000, m_boxLineColor = 0xFF000000;
    int m_pageNumOffset = 0;

    PageBreakHandler m_pageBreak;
    bool m_inPageBreak = false;
    QStringList m_tempFiles;
};
