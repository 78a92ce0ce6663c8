// Boxed tables.
#include "reports/writer/box_print.h"
#include "tests/reports/writer/writer_fixture.h"

TEST_F(WriterTest, BoxTableLoadedForADescriptionAndDataColumns) {
    TBoxPrintObj box;
    box.LoadBoxHeaderAndDataJustifyRightSL("Purchase", 2.5, 3, 1.5);
    EXPECT_EQ(box.BoxHeader, "Purchase");
    // The header spans the whole table: 2.5 for the description plus 3 times 1.5 for the data
    // columns makes 7.0.
    EXPECT_DOUBLE_EQ(box.BoxHeaderWidth, 7.0);
    // Widths are held as text with two decimals, one entry per column, in step with the
    // justification lists.
    EXPECT_EQ(box.ColWidthSL.lines(), (QStringList{"2.50", "1.50", "1.50", "1.50"}));
    EXPECT_EQ(box.ColJustifySL.lines(), (QStringList{"pjLeft", "pjCenter", "pjCenter", "pjCenter"}));
    EXPECT_EQ(box.DataJustifySL.lines(), (QStringList{"pjLeft", "pjRight", "pjRight", "pjRight"}));
    box.Initialize();
    box.LoadBoxHeaderAndDataJustifyLeftSL("Sale", 2, 2, 1);
    EXPECT_EQ(box.DataJustifySL.lines(), (QStringList{"pjLeft", "pjLeft", "pjLeft"}));
    // A width of 0 is stored as a blank entry, not as "0.00".
    box.LoadColHeader(pjCenter, "Total", 0);
    EXPECT_EQ(box.ColWidthSL.lines().last(), "");
    // "Total" stands alone because the two loaders above fill widths and justifications but no
    // column header texts.
    EXPECT_EQ(box.ColHeaderSL.lines(), QStringList{"Total"});
}

TEST_F(WriterTest, BoxCellsFramesAndPadding) {
    TBoxPrintObj box;
    box.LoadBoxHeader("Costs", 4);
    box.LoadColHeader(pjLeft, "Item", 2.5);
    box.LoadColHeader(pjCenter, "Amount", 1.5);
    box.DataJustifySL.setLines({"pjLeft", "pjRight"});
    box.DataSL.add("a|12");
    box.DataSL.add("b");  // a missing field prints an empty cell
    box.PrintBox(R, ShowBoxFrame);
    // Both columns count although the second row has only one field.
    EXPECT_EQ(box.FColCount, 2);
    auto m = memos();
    QStringList texts = memoTexts();
    // A blank pads the text on the side it is aligned to: in front for left, behind for right. The
    // centered header "Amount" also gets one in front.
    EXPECT_TRUE(texts.contains(" a"));
    EXPECT_TRUE(texts.contains("12 "));
    EXPECT_TRUE(texts.contains(" Item"));
    EXPECT_TRUE(texts.contains(" Amount"));
    for (const RpMemo& mm : m) {
        if (mm.text == "Costs") {
            // The box title has a rule below it but none above, while a data cell is framed on all
            // four sides.
            EXPECT_TRUE(mm.frame.bottom);
            EXPECT_TRUE(mm.font.styles & fsBold);
            EXPECT_FALSE(mm.frame.top);
        }
        if (mm.text == "12 ") {
            EXPECT_TRUE(mm.frame.left && mm.frame.top && mm.frame.right && mm.frame.bottom);
            EXPECT_EQ(mm.hAlign, haRight);
        }
    }
    // Once the box is printed the line height must stand at 0.9, as whatever prints next inherits
    // it.
    EXPECT_DOUBLE_EQ(R.LineHeightMult(), 0.9);
    const QString pdf = writePdf("box.pdf");
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Costs"));
    EXPECT_TRUE(text.contains("Amount"));
    const QImage page = pdfPageImage(pdf, 1, 60);
    ASSERT_FALSE(page.isNull());
    page.save(dir.filePath("box.png"));
    keepSample(dir.filePath("box.png"));
}

TEST_F(WriterTest, BoxWithoutHeadersOrFrames) {
    TBoxPrintObj box;
    box.LoadBoxHeader("Notes", 6);
    box.LoadColWidthAndJustifySL(pjLeft, 2);
    box.LoadColWidthAndJustifySL(pjLeft, 2);
    box.LoadColWidthAndJustifySL(pjLeft, 2);
    box.DataJustifySL.setLines({"pjLeft", "pjCenter"});  // one short: the third column warns, then left
    box.DataSL.add("a||");
    box.PrintBox(R, HideBoxFrame);
    EXPECT_EQ(box.FColCount, 3);
    // The third column asks for index 2 while the list's last index is 1, hence the message;
    // printing goes on.
    EXPECT_TRUE(testMessages().has("Error: rpGetPrintJustifyFromSL: (SLIndex < 0) or (SLIndex > SL.Count-1)"));
    for (const RpMemo& mm : memos()) {
        // HideBoxFrame takes the frames off the cells only; the title keeps its rule.
        if (mm.text == "Notes")
            EXPECT_TRUE(mm.frame.bottom);
        else
            EXPECT_FALSE(mm.frame.left || mm.frame.top || mm.frame.right || mm.frame.bottom) << mm.text.toStdString();
    }
    box.Initialize();
    // Initialize empties the lists and the title but leaves the column count of the last print, so
    // the count says nothing about a table still being loaded.
    EXPECT_EQ(box.FColCount, 3);
    EXPECT_TRUE(box.DataSL.count() == 0 && box.ColWidthSL.count() == 0 && box.BoxHeader.isEmpty());
    EXPECT_EQ(box.DataFontName, "Arial");
}
