#pragma once
// The printed pages of the Charts page's three charts. Each builds its own
// ChartData (analysis/core/main_chart_data.h) from the bundle with one point a
// year and prints an offscreen picture of it (charts/chart_picture.h): the
// screen charts are left alone.

#include <QString>
#include <QStringList>

class TBaseReport;
class TPropGO;

// The page of one chart over `years` years (5 to 40, five a step) of the
// bundle: title, two lines of text, the chart's picture, three notes, footer.
void PrintAnnualChartPage(TBaseReport& R, TPropGO& GO, int years);
void PrintEquityChartPage(TBaseReport& R, TPropGO& GO, int years);
void PrintComparisonChartPage(TBaseReport& R, TPropGO& GO, int years);

// The page titles ("Cash Flow Chart %s" ...) and text lines of a bundle.
QString ChartPageTitle(int page, const TPropGO& GO);
QStringList ChartPageLines(int page, const TPropGO& GO, int years);
