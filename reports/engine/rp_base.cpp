/*
 * Implements a page writer that keeps a cursor, a section and one shared object description,
 * m_dbr, and turns each print call into an item of m_page. Text, boxes and pictures all fill m_dbr
 * and hand it to the frCreate functions, so a value one call leaves there reaches the next unless
 * it is set again. BeginPage must come before printing, since it creates the page and derives
 * section, columns and cursor from it. EndPage turns the built page into prepared pages, and
 * FinishedDocument picks what is shown or printed. Tab cells work by narrowing the section for a
 * while, and NewLine decides between next line, next column and page break.
 */
#include "reports/engine/rp_base.h"

#include "reports/engine/rp_layout.h"
#include "reports/engine/rp_output.h"
#include "common/picture/picture_decode.h"

#include "common/math/numeric.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

// Guards whole-line counts against the noise of binary fractions.
constexpr double lineNoise = 1e-6;

}  // namespace

TBaseReport::TBaseReport() {
    // Paired with rpEndRun in the destructor; the class cannot be copied, so each report object
    // opens and closes exactly one run.
    rpBeginRun();
    // A virtual call inside a constructor runs this class's version, even when a derived class
    // overrides it.
    SetFontFamilyAndSize(QStringLiteral("Arial"), 10);
    m_tabJustify = tjNone;
    m_tabShade = 0;
    m_tabColor = m_boxLineColor = 0xFF000000;
    m_fixedTabWidth = 0.5;
    m_aborted = m_pageInvalid = false;
    m_pageNum = 0;
    m_firstPage = 1;
    m_lastPage = 9999;
    m_jobPages = 9999;
    m_printing = true;
}

TBaseReport::~TBaseReport() {
    m_printing = false;
    ClearAllTabs();
    ClearReport();
    rpEndRun();
}

// ---------------------------------------------------------------------------
// Page and report

void TBaseReport::BeginPage() {
    ClearReport();
    ++m_pageNum;
    // Everything below depends on this new page: the margins and the printing width and height are
    // read from it. Columns and section must be set before Home, which computes the cursor from
    // them. Font, memo width and defined tab stops are not reset and carry over from the previous
    // page.
    m_page = frCreatePage();
    m_leftMargin = frMMToInches(m_page.marginLeftMM);
    m_topMargin = frMMToInches(m_page.marginTopMM);
    m_rightMargin = frMMToInches(m_page.marginRightMM);
    m_bottomMargin = frMMToInches(m_page.marginBottomMM);
    m_columns = 1;
    m_columnNum = 1;
    m_columnBetween = 0;
    m_columnWidth = PrintingWidth();
    m_lineNum = 1;
    m_page.frame = rpFrameNone;
    m_lineHeightMult = 0.9;
    ResetSectionsToMargins();
    ResetTabs();
    Home();
}

void TBaseReport::EndPage() {
    // Layout may return several pages for one built page, and all are appended. m_page itself is
    // left as it is, so call this once for each BeginPage.
    std::vector<RpPage> pages = rpLayoutPage(m_page);
    if (m_pageNum <= 1)
        m_prepared.pages.clear();
    for (RpPage& p : pages)
        m_prepared.pages.push_back(std::move(p));
}

void TBaseReport::EndPageBeginPage() {
    EndPage();
    BeginPage();
}

void TBaseReport::ClearReport() { m_page.items.clear(); }

RpDocument TBaseReport::FinishedDocument() const {
    // A single page is laid out afresh from m_page, so it shows even without EndPage. From the
    // second page on only prepared pages count, and the last one must have been ended.
    if (m_pageNum == 1) {
        RpDocument doc;
        doc.pages = rpLayoutPage(m_page);
        return doc;
    }
    return m_prepared;
}

void TBaseReport::ShowReport() { rpShowDocument(FinishedDocument()); }

void TBaseReport::PrintReport() { rpPrintDocumentWithDialog(FinishedDocument()); }

// BeginPage sets the frame back to none, so call this after it, for every page that needs a frame.
void TBaseReport::SetPageFrame(TrpFrame frame) { m_page.frame = frame; }

void TBaseReport::Abort() {
    // Only flags are raised here; a report's own loop has to test Aborted() to stop printing.
    m_aborted = true;
    m_pageInvalid = true;
}

void TBaseReport::Reset() {
    ClearColumns();
    ClearTabs();
    ResetSectionsToMargins();
    Home();
    m_tabJustify = tjNone;
}

void TBaseReport::ResetSectionsToMargins() {
    // Positions are measured from the printable area, not the paper edge, so left and top are 0
    // and the margins do not enter.
    m_sectionLeft = 0;
    m_sectionTop = 0;
    m_sectionRight = PrintingWidth();
    m_sectionBottom = PrintingHeight();
}

// ---------------------------------------------------------------------------
// Cursor and lines

void TBaseReport::Home() {
    // The column has to be reset before GetLineStartPos, which computes the line start from it.
    m_columnNum = 1;
    m_lineNum = 1;
    ResetTabs();
    m_xPos = GetLineStartPos();
    m_yPos = m_sectionTop;
}

void TBaseReport::GotoXY(double newXPos, double newYPos) {
    m_xPos = newXPos;
    m_yPos = newYPos;
}

int TBaseReport::LinesLeft() const {
    const double lh = LineHeight();
    if (lh <= 0)
        return 0;
    // The count includes the line at the cursor. With 0.45 in left and lines of 0.15 in, a
    // quotient of 2.9999999 still gives 3. A cursor below the section gives 0 rather than a
    // negative count.
    const double n = std::floor((m_sectionBottom - m_yPos) / lh + lineNoise);
    return n < 0 ? 0 : int(n);
}

// Both tests are needed because a line normally advances by only 0.9 of the font height. With a
// font height of 0.20 in the advance is 0.18 in: if 0.19 in remain, LinesLeft() is 1 but the text
// would not fit, so the result is false.
bool TBaseReport::fullLineLeft() const {
    // A full line: the advance of one line and the printed height of its memo.
    return LinesLeft() >= 1 && m_yPos + FontHeight() <= m_sectionBottom + lineNoise;
}

void TBaseReport::NewLine() {
    // The cursor is still on the line just printed, so in a column before the last more than one
    // line must be left for another to follow; otherwise printing goes on at the top of the next
    // column. The last column always moves down, even past the section when no handler is
    // installed.
    if (m_columnNum >= m_columns || LinesLeft() > 1) {
        m_xPos = GetLineStartPos();
        ++m_lineNum;
        m_yPos += LineHeight();
        // The handler may print headings itself, and m_inPageBreak keeps their NewLine calls from
        // starting another break. The line height test matters because LinesLeft() is 0 for a zero
        // height, which would otherwise break the page on every line.
        if (m_pageBreak && !m_inPageBreak && m_columnNum >= m_columns && LineHeight() > 0 && !fullLineLeft())
            breakPage();
    } else {
        m_lineNum = 1;
        m_xPos = GetLineStartPos();
        m_yPos = m_sectionTop;
        SetColumnNum(m_columnNum + 1);
    }
    ResetTabs();
}

void TBaseReport::breakPage() {
    m_inPageBreak = true;
    m_pageBreak(*this);
    m_inPageBreak = false;
    m_lineNum = 1;
    m_xPos = GetLineStartPos();
    // The handler's position is kept, so body text continues below a heading it printed: if it
    // stopped at 1.2 in, the next line starts there. Only a cursor above the section top is moved
    // down.
    m_yPos = std::max(m_yPos, m_sectionTop);
}

double TBaseReport::FontHeight() const { return ::FontHeight(m_dbr.FontFamily, m_dbr.FontSize); }

double TBaseReport::LinesPerInch() const { return maSafeDiv(1.0, LineHeight()); }

// ---------------------------------------------------------------------------
// Text

void TBaseReport::PrintMemoPrim(const QString& text, double pos, TfrxAlign textAlign, TfrxHAlign textHAlign,
                                TrpWrap wrap) {
    // A preceding picture or box leaves its source and shadow in m_dbr, so they are cleared before
    // text is created. MemoWidth and MemoFrame are deliberately not set here: they come from
    // SetMemoWidth, SetMemoFrame or PrintTab.
    m_dbr.FieldName.clear();
    m_dbr.PicturePF.clear();
    m_dbr.PictureImage = QImage();
    m_dbr.DropShadow = false;
    m_dbr.Printing = frPrintingMemo;
    m_dbr.MemoText = text;
    m_dbr.MemoWrap = wrap;
    m_dbr.TextAlign = textAlign;
    m_dbr.TextHAlign = textHAlign;
    m_dbr.MemoLeft = m_sectionLeft + pos;
    // The cursor goes to the memo's left edge and YPos stays put, so several prints can share a
    // line until NewLine is called.
    m_xPos = m_dbr.MemoLeft;
    m_dbr.MemoTop = m_yPos;
    m_dbr.MemoHeight = FontHeight();
    frCreateMemoView(m_page, m_dbr);
}

void TBaseReport::PrintLeft(const QString& text) { PrintMemoPrim(text, 0, baNone, haLeft, rpNotWrap); }
void TBaseReport::PrintLeftPos(const QString& text, double pos) { PrintMemoPrim(text, pos, baNone, haLeft, rpNotWrap); }
void TBaseReport::PrintCenter(const QString& text) { PrintMemoPrim(text, 0, baNone, haCenter, rpNotWrap); }
void TBaseReport::PrintCenterPos(const QString& text, double pos) {
    PrintMemoPrim(text, pos, baNone, haCenter, rpNotWrap);
}
void TBaseReport::PrintLnCenter(const QString& text) {
    PrintCenter(text);
    NewLine();
}
void TBaseReport::PrintLnCenterPos(const QString& text, double pos) {
    PrintCenterPos(text, pos);
    NewLine();
}
void TBaseReport::PrintRight(const QString& text) { PrintMemoPrim(text, 0, baNone, haRight, rpNotWrap); }
void TBaseReport::PrintRightPos(const QString& text, double pos) {
    PrintMemoPrim(text, pos, baNone, haRight, rpNotWrap);
}
void TBaseReport::Println(const QString& text) {
    PrintMemoPrim(text, 0, baNone, haLeft, rpNotWrap);
    NewLine();
}
void TBaseReport::PrintMemoWrap(const QString& text) { PrintMemoPrim(text, 0, baNone, haLeft, rpWrap); }
void TBaseReport::PrintMemoNotWrap(const QString& text) { PrintMemoPrim(text, 0, baNone, haLeft, rpNotWrap); }

void TBaseReport::CancelMemo() {
    m_dbr.MemoText = QStringLiteral("????????????");
    m_dbr.MemoWrap = rpNotWrap;
}

// ---------------------------------------------------------------------------
// Tabs

void TBaseReport::SetTab(double newPos, TPrintJustify newJustify, double newWidth, double newMargin,
                         TrpFrame newFrame, int newShade) {
    if (!m_tabs)
        m_tabs = std::make_unique<std::vector<TTab>>();
    // The next PrintTab therefore starts at the first tab, although m_currentTab points at the one
    // just added.
    m_beforeTabs = true;
    TTab tab;
    if (newPos >= 0) {
        tab.tbPos = newPos;
    } else if (const TTab* cur = currentTab()) {
        // Since each new tab becomes the current one, negative positions chain: after a tab at 0
        // with width 2.3, the next starts at 2.3 and, if 1.0 wide, the one after at 3.3.
        tab.tbPos = cur->tbPos + cur->tbWidth;
    } else {
        tab.tbPos = m_leftMargin;
    }
    tab.tbJustify = newJustify;
    if (newWidth > 0) {
        tab.tbWidth = newWidth;
        tab.tbMargin = newMargin / 100.0;
        const RpFrameLines lines = frFrameLines(newFrame);
        tab.tbDrawLeft = lines.left;
        tab.tbDrawRight = lines.right;
        tab.tbDrawTop = lines.top;
        tab.tbDrawBottom = lines.bottom;
        tab.tbShade = newShade;
    }
    m_tabs->push_back(tab);
    m_currentTab = int(m_tabs->size()) - 1;
}

void TBaseReport::ClearTabs() {
    m_tabs.reset();
    ResetTabs();
}

void TBaseReport::ResetTabs() {
    m_currentTab = -1;
    m_onTab = false;
    m_beforeTabs = true;
    // PrintTabLn returns to these edges after a row, so they must be saved while the section still
    // has its full width, before a cell narrows it.
    m_initSectionLeft = m_sectionLeft;
    m_initSectionRight = m_sectionRight;
}

const TTab* TBaseReport::currentTab() const {
    if (!m_tabs || m_currentTab < 0 || m_currentTab >= int(m_tabs->size()))
        return nullptr;
    // The pointer leads into the vector, so it must not be kept across SetTab or ClearTabs.
    return &(*m_tabs)[size_t(m_currentTab)];
}

void TBaseReport::PrintTab(const QString& text) {
    // The next tab: the first one at the beginning of a line (or after a row
    // ran out of tabs), otherwise the one after the current tab.
    if (!m_tabs || m_tabs->empty())
        m_currentTab = -1;
    else if (m_beforeTabs || m_currentTab < 0)
        m_currentTab = 0;
    else if (m_currentTab + 1 < int(m_tabs->size()))
        ++m_currentTab;
    else
        m_currentTab = -1;
    m_beforeTabs = false;
    m_onTab = m_currentTab >= 0;
    const TTab* tab = currentTab();
    if (!tab) {
        rpInternalError(QStringLiteral("rpBase: PrintTab, CurrentTab = nil"));
        return;
    }
    try {
        TPrintJustify justify = tab->tbJustify;
        // A report-wide justification other than tjNone overrides the tab's own.
        switch (m_tabJustify) {
        case tjCenter: justify = pjCenter; break;
        case tjLeft: justify = pjLeft; break;
        case tjRight: justify = pjRight; break;
        case tjBlock: justify = pjBlock; break;
        case tjNone: break;
        }
        // Tab positions count from the start of the column: with a column step of 4.0 in, a tab at
        // 1.0 in the second column starts at 5.0.
        const double cellLeft = m_columnWidth * (m_columnNum - 1) + tab->tbPos;
        m_dbr.MemoFrame = frFrameFromLines(tab->tbDrawLeft, tab->tbDrawTop, tab->tbDrawRight, tab->tbDrawBottom);
        m_dbr.MemoWidth = tab->tbWidth;
        // The print calls below place text from the section's left edge, so the section is shrunk
        // to the cell first. MemoWidth keeps the cell's width after the row; set it again before
        // printing full-width text.
        SetSectionLeft(cellLeft);
        SetSectionRight(cellLeft + tab->tbWidth);
        switch (justify) {
        case pjCenter: PrintCenter(text); break;
        case pjLeft: PrintLeft(text); break;
        case pjRight: PrintRight(text); break;
        case pjNA:
        case pjBlock: break;
        }
        // The frame is dropped so that text printed outside the tabs does not inherit it.
        m_dbr.MemoFrame = rpFrameNone;
    } catch (...) {
        m_dbr.MemoFrame = rpFrameNone;
        rpInternalError(QStringLiteral("rpBase: PrintTab, CurrentTab > Num of tabs defined"));
    }
}

void TBaseReport::PrintTabLn(const QString& text) {
    PrintTab(text);
    // The edges must be restored before NewLine, which computes the line start from the section
    // and then, through ResetTabs, saves the current edges as the ones to return to.
    SetSectionLeft(m_initSectionLeft);
    SetSectionRight(m_initSectionRight);
    NewLine();
}

const TTab* TBaseReport::GetTab(int index) const {
    if (index == 0)
        return currentTab();
    if (m_tabs && index >= 1 && index <= int(m_tabs->size()))
        return &(*m_tabs)[size_t(index - 1)];
    return nullptr;
}

// These three give the cell's inner area within its column. A tab at 2.3, 1.0 wide with a margin
// of 0.05, starts at 2.35, ends at 3.25 and is 0.9 wide. A missing tab gives 0.
double TBaseReport::TabStart(int index) const {
    const TTab* t = GetTab(index);
    return t ? t->tbPos + t->tbMargin : 0;
}

double TBaseReport::TabEnd(int index) const {
    const TTab* t = GetTab(index);
    return t ? t->tbPos + t->tbWidth - t->tbMargin : 0;
}

double TBaseReport::TabWidth(int index) const {
    const TTab* t = GetTab(index);
    return t ? t->tbWidth - 2 * t->tbMargin : 0;
}

void TBaseReport::SetTabShade(int pct) { m_tabShade = pct < 1 ? 0 : (pct >= 100 ? 100 : pct); }

// ---------------------------------------------------------------------------
// Columns

void TBaseReport::SetColumns(int newColumns, double between) {
    if (newColumns < 1)
        newColumns = 1;
    // m_columnWidth is the step from one column to the next, gap included. A 7.5 in section with
    // two columns and a 0.5 in gap gives 4.0: columns start at 0 and 4.0, each with 3.5 in for
    // text.
    m_columnWidth = (SectionWidth() + between) / newColumns;
    m_columnBetween = between;
    m_columns = newColumns;
    SetColumnNum(1);
}

void TBaseReport::SetColumnWidth(double width, double between) {
    m_columnWidth = width + between;
    // A step that is not positive falls back to the whole section, which gives one column.
    if (!(m_columnWidth > 0))
        m_columnWidth = SectionWidth();
    m_columnBetween = between;
    const double n = m_columnWidth > 0 ? std::floor(SectionWidth() / m_columnWidth + lineNoise) : 1;
    m_columns = int(n);
    SetColumnNum(1);
}

void TBaseReport::ClearColumns() {
    m_columnWidth = SectionWidth();
    m_columnBetween = 0;
    m_columns = 1;
    SetColumnNum(1);
}

void TBaseReport::NewColumn() {
    if (m_columnNum >= m_columns) {
        if (m_pageBreak && !m_inPageBreak)
            breakPage();
        else
            BeginPage();
        return;
    }
    m_lineNum = 1;
    m_yPos = m_sectionTop;
    SetColumnNum(m_columnNum + 1);
}

void TBaseReport::SetColumnNum(int n) {
    // The number is set first because the line start depends on it. YPos is not touched, so
    // callers that want the top of the column set it themselves.
    m_columnNum = n;
    m_xPos = GetLineStartPos();
    ResetTabs();
}

// ---------------------------------------------------------------------------
// Boxes and pictures

void TBaseReport::printBox(double left, double top, double width, double height, bool shadow) {
    // Coordinates are taken as given, without adding the section's edges, and the cursor does not
    // move.
    m_dbr.Printing = frPrintingBox;
    m_dbr.BoxLeft = left;
    m_dbr.BoxTop = top;
    m_dbr.BoxWidth = width;
    m_dbr.BoxHeight = height;
    m_dbr.BoxFrame = rpFrameAll;
    m_dbr.DropShadow = shadow;
    frCreateMemoView(m_page, m_dbr);
}

void TBaseReport::PrintBox(double left, double top, double width, double height) {
    printBox(left, top, width, height, false);
}

void TBaseReport::PrintBoxShadow(double left, double top, double width, double height, QRgb shadowColor,
                                 double shadowWidth) {
    m_dbr.ShadowColor = shadowColor;
    m_dbr.ShadowWidth = shadowWidth;
    printBox(left, top, width, height, true);
}

void TBaseReport::PrintPicturePrim(const QString& PF, const QImage* inputBmp, TrpPictureMode picureMode,
                                   TrpHorzPrintPos horzPrintPos, double leftOfs, double topPos, double maxWidth,
                                   double maxHeight, double& finalWidth, double& finalHeight, TrpBorder border,
                                   TrpShadow dropShadow, QRgb shadowColor, double shadowWidth) {
    // Both results stay 0 when no picture can be obtained, which lets the caller tell that nothing
    // was printed.
    finalWidth = 0;
    finalHeight = 0;
    m_dbr.Printing = frPrintingPicture;
    QImage picture;
    if (!PF.isEmpty()) {
        if (!piReadPictureFile(PF, picture)) {
            rpInternalError(QStringLiteral("PrintPicturePrim, unreadable picture"));
            return;
        }
    } else if (inputBmp) {
        picture = *inputBmp;
    } else {
        rpInternalError(QStringLiteral("PrintPicturePrim, PF = ' and Bmp = nil"));
        return;
    }

    const double w = picture.width(), h = picture.height();
    const double heightToWidth = maSafeDiv(h, w);
    const double widthToHeight = maSafeDiv(w, h);
    double width = 0, height = 0;
    switch (picureMode) {
    case rpForceWidth:
        width = maxWidth;
        height = maxWidth * heightToWidth;
        break;
    case rpForceHeight:
        height = maxHeight;
        width = maxHeight * widthToHeight;
        break;
    case rpForceWidthHeight:
        width = maxWidth;
        height = maxHeight;
        break;
    case rpMaxWidthHeight:
        // The width is tried first and the height corrects it. A 400 x 300 picture with limits of
        // 4 x 2 in would be 3 in high, so it becomes 2 in high and about 2.67 in wide. Small
        // pictures are enlarged to the limits as well.
        width = maxWidth;
        height = maxWidth * heightToWidth;
        if (height > maxHeight) {
            height = maxHeight;
            width = maxHeight * widthToHeight;
        }
        break;
    }
    finalWidth = width;
    finalHeight = height;

    double left = 0;
    switch (horzPrintPos) {
    case rpPrintSectionLeft: left = m_sectionLeft + leftOfs; break;
    case rpPrintSectionCenter: left = (SectionWidth() - width) / 2 + leftOfs; break;
    // The offset is added here too, so a negative value moves the picture in from the right edge.
    case rpPrintSectionRight: left = m_sectionRight - width + leftOfs; break;
    }
    m_dbr.PicturePF = PF;
    m_dbr.PictureImage = picture;
    m_dbr.BoxLeft = left;
    m_dbr.BoxTop = topPos;
    m_dbr.BoxWidth = width;
    m_dbr.BoxHeight = height;
    m_dbr.BoxFrame = border == rpBorder ? rpFrameAll : rpFrameNone;
    m_dbr.Border = border;
    m_dbr.PictureStretched = true;
    m_dbr.PictureHighQuality = true;
    m_dbr.DropShadow = dropShadow == rpShadow;
    m_dbr.ShadowColor = shadowColor;
    m_dbr.ShadowWidth = shadowWidth;
    frCreatePictureView(m_page, m_dbr);
    m_dbr.PictureImage = QImage();  // the page holds the picture now
}

// ---------------------------------------------------------------------------
// Properties

void TBaseReport::SetFontFamilyAndSize(const QString& newFamily, int newSize) {
    // A size of 0 or less leaves the family unchanged too, not just the size.
    if (newSize > 0) {
        m_dbr.FontFamily = newFamily;
        m_dbr.FontSize = newSize;
    }
}

void TBaseReport::setStyle(int bit, bool on) {
    if (on)
        m_dbr.FontStyles |= bit;
    else
        m_dbr.FontStyles &= ~bit;
}

// The four section setters push the cursor back inside when the moved edge passes it. Moving an
// edge outwards leaves the cursor where it is.
void TBaseReport::SetSectionLeft(double v) {
    m_sectionLeft = v;
    if (m_xPos < v)
        m_xPos = v;
}

void TBaseReport::SetSectionRight(double v) {
    m_sectionRight = v;
    if (m_xPos > v)
        m_xPos = v;
}

void TBaseReport::SetSectionTop(double v) {
    m_sectionTop = v;
    if (m_yPos < v)
        m_yPos = v;
}

void TBaseReport::SetSectionBottom(double v) {
    m_sectionBottom = v;
    if (m_yPos > v)
        m_yPos = v;
}

double TBaseReport::PrintingWidth() const { return frPrintingWidth(m_page); }
double TBaseReport::PrintingHeight() const { return frPrintingHeight(m_page); }

void TBaseReport::SetMargins(double all) { m_leftMargin = m_topMargin = m_rightMargin = m_bottomMargin = all; }

// ---------------------------------------------------------------------------
// Temporary files

void TBaseReport::RegisterTempFile(const QString& path) {
    // Storing the absolute path keeps the entry valid if the working directory changes, and lets
    // the same file given as relative and absolute path be listed once.
    const QString abs = QFileInfo(path).absoluteFilePath();
    if (!m_tempFiles.contains(abs))
        m_tempFiles.append(abs);
}

void TBaseReport::DeleteTempFiles() {
    // A file that is already gone does no harm, since remove then just returns false; the list is
    // emptied either way.
    for (const QString& f : m_tempFiles)
        QFile::remove(f);
    m_tempFiles.clear();
}
