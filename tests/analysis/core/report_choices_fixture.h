#pragma once
// The choices of a property report run with every section asked for, for the
// tests of the plan and of the run that prints it.

#include "analysis/core/property_report_plan.h"

#include <QStringList>

inline TPropReportChoices everyReportChoice() {
    TPropReportChoices c;
    c.CoverPage = c.AdditionalPhotos = c.AnnualReport = true;
    c.Annual.Amenities = c.Annual.PhysicalData = c.Annual.IncExpRehabDetails = c.Annual.MonthlyValues = true;
    c.Annual.ApodROI = c.Annual.ApodROIUseInitialInvestment = c.Annual.ApodProceeds = true;
    c.ApodYears = {3, 1};
    c.Spreadsheet.fill(true);
    c.SpreadsheetYears = {5, 2};
    c.RentRollMonths = c.RentRollEnabled = true;
    c.RentRollCheckedMonths = {QStringLiteral("1"), QStringLiteral("13")};
    c.PropDetails = c.PropDetailsEnabled = c.AmortizationSchedule = true;
    c.CashFlowChart = c.EquityChart = c.ComparisonChart = true;
    c.ChartYears = 15;
    return c;
}
