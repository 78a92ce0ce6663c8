#pragma once
// The property details report: the assumptions behind the projection that
// the annual report does not show, in boxed tables (TBoxPrintObj) under the
// page header "Property Details, Year 1": the future value escalator, the
// vacancy percents, the itemized other income and expenses of years 1 to 5,
// the income and expense escalators, the cost recovery periods, the other
// assumptions, the investment comparisons and each adjustable-rate loan.
//
// The boxes are built without the writer (PropertyDetailsBoxes) and printed
// in order; a box that does not fit above the footer goes whole to a new
// page with the same header, so no box is ever split.

#include "common/text/string_list.h"
#include "reports/writer/print_vars.h"

#include <QList>
#include <QString>
#include <QStringList>

class TBaseReport;
class TPropGO;

struct TDetailsBox {
    QString Title;
    double W1 = 1.9;        // the description column
    double W2 = 0.8;        // each value column
    int Columns = 1;        // value columns
    QStringList Headers;    // " ", "Year 1", ...; empty: no header row
    StringList Rows;        // "|" lines, the description first
    int R = 0;              // the row count of the page-break test
};

// "Property Details, Year 1".
QString GetPropertyDetailsTitle();

// The boxes in print order, from the property and the bundle's month arrays.
QList<TDetailsBox> PropertyDetailsBoxes(const TPropGO& GO);

// The whole report on new pages. The page record is not read.
void PrintPropertyDetails(TBaseReport& R, TPropGO& GO, TPageRec& PageRec);
