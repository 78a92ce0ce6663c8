// The calculation horizon on the state of the moment: the seam the start
// installs reads the state record.
#include "app/calc_period_now.h"
#include "model/model_services.h"
#include "model/property.h"
#include "state/cf_recs.h"

#include <gtest/gtest.h>

TEST(CalcPeriod, InstalledSeamReadsTheStateRecord) {
    installCalcPeriodServices();
    EXPECT_FALSE(calcInitialized());
    EXPECT_EQ(calcPeriodMonths(), 480);  // before the start: entry page 0

    cfRec.Initialized1 = true;
    cfRec.BtnNotebookTabIndex = 1;
    cfRec.ThisAnalysisNotebookTabIndex = 2;
    cfRec.SpreadsheetSpinboxValue = 25;
    EXPECT_TRUE(calcInitialized());
    EXPECT_EQ(calcPeriodMonths(), 300);

    TProperty prop;
    EXPECT_EQ(GetCalcPeriodMonths(prop), 302);
    EXPECT_EQ(GetCalcPeriodYears(prop), 26);
    EXPECT_EQ(TprMaxCalcVars.MaxCalcYearsAsMonths, 300);

    cfRec.PrintingReports = true;
    EXPECT_EQ(GetCalcPeriodMonths(prop), 482);
}
