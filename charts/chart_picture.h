#pragma once
// Chart pictures for the reports, drawn offscreen from a ChartData: the chart
// on the window is never moved, redrawn or saved to a file for them.

#include "analysis/core/chart_points.h"

#include <QImage>

class TBaseReport;

inline constexpr int ChartPictureSize = 600;

// A 600 x 600 picture of the chart: an offscreen chart in its own scene,
// white, legend on top, no titles; markers with showPoints.
QImage renderChartPicture(const ChartData& data, bool showPoints);
// Prints the chart's picture (markers from cfRec.PrintingChartShowHidePoints)
// from memory, stretched into the box (inches; left is the page position),
// with no border and no shadow.
void PrintChartPicture(TBaseReport& R, const ChartData& data, double left, double top, double maxWidth,
                       double maxHeight);
