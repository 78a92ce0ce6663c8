#pragma once
// What an itemized expense panel shows for one expense year, worked out
// without widgets: the captions, each basis row (taxes, insurance,
// management fee) as a percent with the dollars it gives or as dollars
// alone, maintenance, the three list totals, the year total and the lines a
// commercial lease strikes out. Dollar amounts are shown monthly (a twelfth)
// unless the property enters expenses annually; percents are never
// converted. The texts are those the mover of the panel compares its boxes
// with, so a box left alone is not stored again.

#include "model/property.h"

#include <QString>
#include <QStringList>

struct TItmExpBasisRowFill {
    QStringList comboItems;  // the percent item, "Dollars"
    QString comboText;       // the item selected
    bool asPercent = false;
    QString pctText;     // the percent box (empty when in dollars)
    QString dolText;     // the dollar box (empty when a percent)
    QString amountText;  // the dollars a percent gives (empty when in dollars)
    bool struckOut = false;
};

struct TItmExpPanelFill {
    QString heading;    // "Itemized %s Expenses"
    QString totalDesc;  // "Total %s Expenses"
    TItmExpBasisRowFill taxes;
    TItmExpBasisRowFill insurance;
    TItmExpBasisRowFill mgtFee;
    QString repairMaintText;
    bool repairMaintStruckOut = false;
    QString utilitiesText;
    QString servicesText;
    QString otherExpensesText;
    QString totalText;
};

// The panel of expense year `year` (1 to 5); brings the year's totals up to
// date first.
TItmExpPanelFill BuildItmExpensesPanelFill(TProperty& prop, int year);
