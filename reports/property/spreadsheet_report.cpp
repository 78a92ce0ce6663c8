/*
 * Turns one yearly section of the property's spreadsheet into text lines and hands them to the
 * grid page printer. PrintSpreadsheetSection recalculates the bundle, builds the Sheet from it,
 * flattens the rows for the chosen years and sends them on with the title and the year headings.
 * The recalculation has to come before the Sheet is built, because the Sheet takes its figures
 * from the bundle.
 */
#include "reports/property/spreadsheet_report.h"

#include "common/text/text_prims.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/calendar.h"
#include "model/property.h"
#include "model/property_enums.h"
#include "reports/report_bundle.h"
#include "reports/writer/print_prim.h"
#include "spreadsheets/sheet.h"

#include <array>

namespace {

const std::array<QString, 8> kSectionTitles = {
    QStringLiteral("Investment Summary"),         QStringLiteral("Financing"),
    QStringLiteral("Annual Cash Flow Before Tax "), QStringLiteral("Annual Cash Flow After Tax"),
    QStringLiteral("Proceeds from Sale After Tax"), QStringLiteral("Equity"),
    QStringLiteral("Indicators"),                 QStringLiteral("Return on Investment"),
};

// A row with no cells at all counts as blank too, so a label standing alone is taken for a
// heading.
bool allCellsBlank(const QStringList& cells) {
    for (const QString& c : cells)
        if (!stBlank(c))
            return false;
    return true;
}

}  // namespace

QString GetSpreadsheetSectionTitle(int Section) {
    return Section >= 0 && Section < int(kSectionTitles.size()) ? kSectionTitles[size_t(Section)] : QString();
}

QString GetSpreadsheetReportTitle(const QString& SectionTitle, const TPropGO& GO) {
    if (!GO.Prop)
        return SectionTitle;
    const QString copy = GetCloneDescLine(QStringLiteral(" ("), GO.Prop->DR, QStringLiteral(")"));
    if (AnalTypeIsBuyer(GO.Prop->DR.cfAnalType))
        return QStringLiteral("%1 %2").arg(SectionTitle, copy);
    return QStringLiteral("%1 %2 %3").arg(QStringLiteral("Portfolio"), SectionTitle, copy);
}

StringList LoadGridSectionLines(const Sheet& sheet, const QList<int>& Years) {
    StringList lines;
    bool inGroup = false;
    for (const SheetRow& row : sheet.rows) {
        if (stBlank(row.label)) {
            lines.add(QStringLiteral(" "));
            continue;
        }
        if (allCellsBlank(row.cells)) {
            if (inGroup) {
                // The empty row the screen shows before each section heading
                // (the print load leaves it out of the sheet).
                if (lines.count() > 0 && !stBlank(lines[lines.count() - 1]))
                    lines.add(QStringLiteral(" "));
                lines.add(kGridSectionEnd);
            }
            lines.add(row.label);
            inGroup = true;
            continue;
        }
        QString line = row.label;
        // Years are 1-based and cells 0-based. A year beyond the cells adds an empty field, which
        // keeps later years in their columns: cells 10, 20, 30 with years 2 and 4 give
        // "label|20|", trimmed below to "label|20".
        for (int y : Years)
            line += QLatin1Char('|') + (y >= 1 && y <= row.cells.size() ? row.cells[y - 1] : QString());
        while (line.endsWith(QLatin1Char('|')))
            line.chop(1);
        lines.add(line);
    }
    // The loop closes a group only when it meets the next heading, so the last group is closed
    // here. A Sheet without rows yields just this line.
    lines.add(kGridSectionEnd);
    return lines;
}

Sheet BuildPrintSheet(const TPropGO& GO, int Section) {
    return buildSection(MakeSheetInput(GO, TprMaxCalcVars, TGridLoad::GridLoadPrint), Section, TSheetPeriod::Year);
}

void PrintSpreadsheetSection(TBaseReport& R, int Section, const QList<int>& Years, TPropGO& GO,
                             TPageRec& /*PageRec*/) {
    // Years.first() below needs at least one year, so an empty choice ends here, before any
    // recalculation.
    if (!GO.Prop || !GO.YAR || Years.isEmpty())
        return;
    CalcGO(GO);
    const Sheet sheet = BuildPrintSheet(GO, Section);
    if (sheet.rows.empty())
        return;
    StringList lines = LoadGridSectionLines(sheet, Years);
    StringList years;
    for (int y : Years)
        years.add(QString::number(y));
    const TReportBundle bundle(GO.Prop);
    PrintGridSectionPages(R, bundle.get(), Years.first(), ptPrintPageFooter, years, lines,
                          GetSpreadsheetReportTitle(GetSpreadsheetSectionTitle(Section), GO));
}
