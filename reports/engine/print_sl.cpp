/*
 * Lays out a title, a list and a free text as single printed lines in one local report, then opens
 * the preview. The page-break handler is installed before the first page, so a full page is closed
 * and a new one opened while lines are still being printed.
 */
#include "reports/engine/print_sl.h"

#include "reports/engine/rp_layout.h"
#include "reports/engine/rp_procs.h"
#include "reports/engine/rp_text.h"

#include "common/services.h"
#include "common/text/text_prims.h"

namespace {

void continueOnNextPage(TBaseReport& R) {
    // EndPage has to come first, because BeginPage clears the items of the page being built.
    R.EndPage();
    R.BeginPage();
    R.SetMemoWidth(R.SectionWidth());
}

}  // namespace

void PrintSLWithFont(const QString& fontFamily, int fontSize, const QString& title, const StringList* SL,
                     const QString& memo) {
    TBaseReport R;
    R.SetPageBreakHandler(continueOnNextPage);
    R.BeginPage();
    R.SetMemoWidth(R.SectionWidth());
    const QString family = stBlank(fontFamily) ? QStringLiteral("Arial") : fontFamily;
    rpSetFont(R, family, fontSize, 0);
    rpPrintLnIfNotBlank(R, title);
    if (SL)
        rpPrintLnSL(R, *SL);
    if (!memo.isEmpty()) {
        // The memo text is wrapped here, line by line, so that it can go on to
        // the next page; the width is the memo's text area.
        const RpFont font{R.FontFamily(), R.FontSize(), 0};
        // The gap is taken off twice, once for each side of the memo.
        const double widthPx = frInchesToPixels(R.GetMemoWidth()) - 2 * rpMemoGapX;
        for (const RpTextLine& line : rpWrapText(font, memo, widthPx))
            R.Println(line.text);
    }
    R.EndPage();
    R.ShowReport();
}

void installPrintSL() {
    commonServices().upward.printSL = [](const QString& title, const std::optional<QString>& memoText,
                                         const QStringList& lines) {
        const StringList sl(lines);
        PrintSLWithFont(QStringLiteral("Arial"), 12, title, &sl, memoText.value_or(QString()));
    };
}
