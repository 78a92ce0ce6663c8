/*
 * Collects one table in parallel string lists and prints it through the report writer. The load
 * calls store the title, column widths and justifications, the caller puts rows into DataSL as
 * fields parted by bars, and PrintBox prints title, column headers and rows in that order. The
 * column count is worked out at each print, so loading has to be finished first. The lists keep
 * growing until Initialize clears them.
 */
#include "reports/writer/box_print.h"

#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/text/words.h"
#include "reports/engine/rp_procs.h"

namespace {
constexpr double kCellMargin = 3;  // hundredths of an inch
constexpr double kBoxLineSpacing = 1.1;

// Widths are kept as text with two decimals and read back by setRowTabs, so finer fractions of a
// width do not reach the tabs.
QString widthText(double width) { return stDblToStrCommasBlankZero(0, 2, width); }

QString justifyText(TPrintJustify justify) {
    QString text;
    rpPrintJustifyToStr(text, justify);
    return text;
}
}  // namespace

void TBoxPrintObj::Initialize() {
    BoxHeader.clear();
    BoxHeaderWidth = 0;
    BoxHeaderFontName = ColFontName = DataFontName = QStringLiteral("Arial");
    BoxHeaderFontSize = ColFontSize = DataFontSize = 10;
    ColHeaderSL.clear();
    ColWidthSL.clear();
    ColJustifySL.clear();
    DataSL.clear();
    DataJustifySL.clear();
}

void TBoxPrintObj::LoadBoxHeader(const QString& Header, double Width) {
    BoxHeader = Header;
    BoxHeaderWidth = Width;
}

void TBoxPrintObj::LoadColHeader(TPrintJustify Justify, const QString& Text, double Width) {
    ColHeaderSL.add(Text);
    LoadColWidthAndJustifySL(Justify, Width);
}

void TBoxPrintObj::LoadColWidthAndJustifySL(TPrintJustify Justify, double Width) {
    ColWidthSL.add(widthText(Width));
    ColJustifySL.add(justifyText(Justify));
}

void TBoxPrintObj::loadBoxHeaderAndData(const QString& Header, double DescColWidth, int NumDataCols,
                                        double DataColWidth, const QString& dataJustify) {
    // The title's rule spans the whole table: a description column of 2.5 and three data columns
    // of 1.5 give 2.5 + 3 * 1.5 = 7.
    LoadBoxHeader(Header, DescColWidth + NumDataCols * DataColWidth);
    LoadColWidthAndJustifySL(pjLeft, DescColWidth);
    DataJustifySL.add(justifyText(pjLeft));
    for (int i = 0; i < NumDataCols; ++i) {
        LoadColWidthAndJustifySL(pjCenter, DataColWidth);
        DataJustifySL.add(dataJustify);
    }
}

void TBoxPrintObj::LoadBoxHeaderAndDataJustifyRightSL(const QString& Header, double DescColWidth, int NumDataCols,
                                                      double DataColWidth) {
    loadBoxHeaderAndData(Header, DescColWidth, NumDataCols, DataColWidth, justifyText(pjRight));
}

void TBoxPrintObj::LoadBoxHeaderAndDataJustifyLeftSL(const QString& Header, double DescColWidth, int NumDataCols,
                                                     double DataColWidth) {
    loadBoxHeaderAndData(Header, DescColWidth, NumDataCols, DataColWidth, justifyText(pjLeft));
}

void TBoxPrintObj::PrintBoxHeader(TBaseReport& R) {
    R.Println(QString());
    rpClearTabsSetFont(R, BoxHeaderFontName, BoxHeaderFontSize, rpStyleBold);
    R.SetTab(R.SectionLeft(), pjLeft, BoxHeaderWidth, kCellMargin, rpFrameBottom, 0);
    R.PrintTabLn(BoxHeader);
}

void TBoxPrintObj::setRowTabs(TBaseReport& R, const StringList& justifySL, TBoxFrame BoxFrame) {
    const TrpFrame frame = BoxFrame == ShowBoxFrame ? rpFrameAll : rpFrameNone;
    for (int i = 0; i < FColCount; ++i) {
        // Relies on FColCount, which PrintBox sets beforehand. A column with no stored width gets
        // 0.
        const double width = i < ColWidthSL.count() ? stFmtStrToDbl(ColWidthSL[i]) : 0;
        R.SetTab(i == 0 ? R.SectionLeft() : -1, rpGetPrintJustifyFromSL(justifySL, i), width, kCellMargin, frame, 0);
    }
}

void TBoxPrintObj::PrintBox(TBaseReport& R, TBoxFrame BoxFrame) {
    rpSetLineSpacing(R, kBoxLineSpacing);
    // Without column headers the first data row decides: "Roof|1,200|800" has two bars, so three
    // columns. Later rows print that many fields and lose any beyond them. With neither headers
    // nor data the count is 0 and only the title prints.
    if (ColHeaderSL.count() > 0)
        FColCount = ColHeaderSL.count();
    else
        FColCount = DataSL.count() > 0 ? int(DataSL[0].count(QLatin1Char('|'))) + 1 : 0;
    PrintBoxHeader(R);

    if (ColHeaderSL.count() > 0) {
        rpClearTabsSetFont(R, ColFontName, ColFontSize, 0);
        setRowTabs(R, ColJustifySL, BoxFrame);
        for (int i = 0; i < FColCount; ++i) {
            const QString text = QStringLiteral(" ") + ColHeaderSL[i];
            i + 1 < FColCount ? R.PrintTab(text) : R.PrintTabLn(text);
        }
    }

    for (int row = 0; row < DataSL.count(); ++row) {
        // The tabs are built anew for each row, since setting the font here also clears them.
        rpClearTabsSetFont(R, DataFontName, DataFontSize, 0);
        setRowTabs(R, DataJustifySL, BoxFrame);
        const QString& line = DataSL[row];
        for (int i = 0; i < FColCount; ++i) {
            QString cell = stExtractBarField(i + 1, line);
            const TPrintJustify justify =
                i < DataJustifySL.count() ? rpGetPrintJustifyFromSL(DataJustifySL, i) : pjLeft;
            // The extra space keeps text off the frame on the side it leans against; centred cells
            // need none.
            if (justify == pjLeft)
                cell = QStringLiteral(" ") + cell;
            else if (justify == pjRight)
                cell += QStringLiteral(" ");
            i + 1 < FColCount ? R.PrintTab(cell) : R.PrintTabLn(cell);
        }
    }
    rpSetLineSpacingDefault(R);
}
