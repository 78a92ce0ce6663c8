#pragma once
// The blank data entry forms, to collect a property's data on paper: the
// two-page fix-and-flip form ("Fix and Flip Property Data Form" and "Fix and
// Flip Property Details Form") and the one-page "Quick Analysis Data Entry
// Form". They print no property data: boxed tables of labels with empty
// fields, some with a unit or the choices to circle, separated by three blanks.

#include <QString>
#include <QStringList>

#include <vector>

class TBaseReport;

// One box of a form: its title, the label and field column widths (inches),
// its rows as (label, field).
struct TBlankFormBox {
    QString header;
    double labelWidth = 0;
    double fieldWidth = 0;
    QList<std::pair<QString, QString>> rows;
};

// The boxes of each page, in print order (the details form: the left column,
// then the right one).
std::vector<TBlankFormBox> FixFlipDataFormBoxes();
std::vector<TBlankFormBox> FixFlipDetailsFormBoxes();
std::vector<TBlankFormBox> QuickAnalysisDataFormBoxes();

// The pages into R.
void PrintFixFlipDataForm(TBaseReport& R);
void PrintFixFlipDetailsForm(TBaseReport& R);
void PrintQuickAnalysisDataForm(TBaseReport& R);

// Each prints its form and shows it. A failure while printing or showing shows
// "Exception: " with the routine's name and reason; the report is freed and
// nothing is shown.
void PrintFixFlipBlankForm();
void PrintQuickAnalysisBlankForm();
