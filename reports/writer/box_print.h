#pragma once
// Boxed tables: a bold title with a rule under it, an optional row of column
// headers and rows of cells, each cell framed on all four sides or not at
// all. The blank input forms and the property details report print them.
// Fill, PrintBox, Initialize, fill again for the next table.

#include "common/text/string_list.h"
#include "reports/engine/rp_base.h"

#include <QString>

enum TBoxFrame { ShowBoxFrame, HideBoxFrame };

class TBoxPrintObj {
public:
    TBoxPrintObj() { Initialize(); }

    void Initialize();
    void LoadBoxHeader(const QString& Header, double Width);
    void LoadColHeader(TPrintJustify Justify, const QString& Text, double Width);
    void LoadColWidthAndJustifySL(TPrintJustify Justify, double Width);
    void LoadBoxHeaderAndDataJustifyRightSL(const QString& Header, double DescColWidth, int NumDataCols,
                                            double DataColWidth);
    void LoadBoxHeaderAndDataJustifyLeftSL(const QString& Header, double DescColWidth, int NumDataCols,
                                           double DataColWidth);
    void PrintBoxHeader(TBaseReport& R);
    void PrintBox(TBaseReport& R, TBoxFrame BoxFrame);

    int FColCount = 0;
    QString BoxHeader;
    double BoxHeaderWidth = 0;
    QString BoxHeaderFontName;
    int BoxHeaderFontSize = 10;
    StringList ColHeaderSL;
    StringList ColWidthSL;
    StringList ColJustifySL;
    QString ColFontName;
    int ColFontSize = 10;
    StringList DataSL;
    QString DataFontName;
    int DataFontSize = 10;
    StringList DataJustifySL;

private:
    void loadBoxHeaderAndData(const QString& Header, double DescColWidth, int NumDataCols, double DataColWidth,
                              const QString& dataJustify);
    void setRowTabs(TBaseReport& R, const StringList& justifySL, TBoxFrame BoxFrame);
};
