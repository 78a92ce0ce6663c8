#pragma once
// Analysis bundles: one analysis passed around as a single object.
//
// TAllObj refers to the property, its month and year arrays, its reserves
// holder and two controls of the main window (the property tree and the
// picture); TPropGO adds the spreadsheet grid with its tab control and its
// eight section panels. TSliderObj holds the state of the what-if sliders,
// TPropTreeObj the data of one item of the property tree.
//
// No bundle owns what it refers to: freeing one leaves the property, the
// arrays and the controls alone. The controls are opaque QObject pointers
// here (this layer includes no widget header); the interface layers cast
// them back.

#include "common/text/string_list.h"
#include "model/property.h"
#include "model/unit_mix_slot.h"

#include <QString>

#include <cstdint>

class QObject;
class TMonthArrObj;
class TYearArrObj;
class TRepReserves;

class TAllObj {
public:
    TAllObj() = default;
    TAllObj(TProperty* prop, TMonthArrObj* ar, TYearArrObj* yar, TRepReserves* repRes, QObject* treeList,
            QObject* propImage)
        : Prop(prop), AR(ar), YAR(yar), RepRes(repRes), TreeList(treeList), PropImage(propImage) {}
    virtual ~TAllObj() = default;
    TAllObj(const TAllObj&) = default;
    TAllObj& operator=(const TAllObj&) = default;

    TProperty* Prop = nullptr;
    TMonthArrObj* AR = nullptr;
    TYearArrObj* YAR = nullptr;
    TRepReserves* RepRes = nullptr;
    QObject* TreeList = nullptr;   // the property tree view
    QObject* PropImage = nullptr;  // the main window's picture control

    // Adds the other bundle's year arrays into this bundle's (element by
    // element, every year array). Nothing happens when either has none.
    void Add(const TAllObj& other);
};

class TPropGO : public TAllObj {
public:
    TPropGO() = default;
    TPropGO(TProperty* prop, TMonthArrObj* ar, TYearArrObj* yar, TRepReserves* repRes, QObject* treeList,
            QObject* propImage, QObject* spreadGridObj, QObject* spreadGridTabControl, QObject* summaryPanel,
            QObject* financingPanel, QObject* beforeTaxPanel, QObject* afterTaxCashFlowPanel,
            QObject* afterTaxProceedsPanel, QObject* equityPanel, QObject* indicatorsPanel, QObject* roiPanel)
        : TAllObj(prop, ar, yar, repRes, treeList, propImage),
          SpreadGridObj(spreadGridObj),
          SpreadGridTabControl(spreadGridTabControl),
          SpreadGridSummaryPanel(summaryPanel),
          SpreadGridFinancingPanel(financingPanel),
          SpreadGridBeforeTaxPanel(beforeTaxPanel),
          SpreadGridAfterTaxCashFlowPanel(afterTaxCashFlowPanel),
          SpreadGridAfterTaxProceedsPanel(afterTaxProceedsPanel),
          SpreadGridEquityPanel(equityPanel),
          SpreadGridIndicatorsPanel(indicatorsPanel),
          SpreadGridROIPanel(roiPanel) {}

    int32_t StartYear = 0;
    QObject* SpreadGridObj = nullptr;  // the grid object that shows the spreadsheet (stored only)
    QObject* SpreadGridTabControl = nullptr;
    QObject* SpreadGridSummaryPanel = nullptr;
    QObject* SpreadGridFinancingPanel = nullptr;
    QObject* SpreadGridBeforeTaxPanel = nullptr;
    QObject* SpreadGridAfterTaxCashFlowPanel = nullptr;
    QObject* SpreadGridAfterTaxProceedsPanel = nullptr;
    QObject* SpreadGridEquityPanel = nullptr;
    QObject* SpreadGridIndicatorsPanel = nullptr;
    QObject* SpreadGridROIPanel = nullptr;
};

// The what-if sliders: each slider's value at its lowest position and its
// change per step, the state of a slide, and the values before sliding,
// restored when the user discards the change.
class TSliderObj {
public:
    double MinPrice = 0, PriceMult = 0;
    double MinCapRate = 0, CapRateMult = 0;
    double MinDCR = 0, DCRMult = 0;
    double MinCurrentValue = 0, CurrentValueMult = 0;
    double MinIncome = 0, IncomeMult = 0;
    double MinOtherIncome = 0, OtherIncomeMult = 0;
    double MinExpenses = 0, ExpensesMult = 0;
    double MinExpensesPct = 0, ExpensesPctMult = 0;
    double MinVacancy = 0, VacancyMult = 0;
    double MinDownPmt = 0, DownPmtMult = 0;
    double MinAppreciation = 0, AppreciationMult = 0;
    double MinRentEscalator = 0, RentEscalatorMult = 0;
    double MinExpenseEscalator = 0, ExpenseEscalatorMult = 0;
    double MinMtgTerm = 0, MtgTermMult = 0;
    double MinMtgInterest = 0, MtgInterestMult = 0;

    QString OrigEditText;
    bool Sliding = false;
    double ImprovPct = 0;
    double PersonalPct = 0;
    double LandPct = 0;

    double OrigDownPmt = 0;
    StringList OrigUnitMixSL;  // the unit-mix rows (owned)
    double OrigIncomeM0 = 0;
    TIncomeRec OrigIncomeRec;
    double OrigOtherIncome = 0;
    TOtherIncomeYearsArr OrigOIncomeArr;  // 5 x 25 other-income amounts
    double OrigExpenses = 0;
    double OrigExpensesPct = 0;
    TExpenseDefRec OrigExpenseRec;
    TExpenseYearsArr OrigExArr;
    double OrigMtgInterest = 0;
    double OrigMtgTerm = 0;
    TmxMonthDblArr OrigVacancyPctArr;  // one per unit-mix month slot
    double OrigRentEscalatorM1Pct = 0;
    double OrigRentEscalatorM2Pct = 0;
    double OrigRentEscalatorM3Pct = 0;
    double OrigRentEscalatorM4Pct = 0;
    double OrigRentEscalatorM5Pct = 0;
    double OrigRentEscalatorM6Pct = 0;
    double OrigRentEscalatorM7Pct = 0;
    double OrigAppreciation = 0;
    double OrigFutureValue1 = 0;
    double OrigFutureValue2 = 0;
    double OrigFutureValue3 = 0;
    double OrigFutureValue4 = 0;
};

// One item of the property tree.
class TPropTreeObj {
public:
    TPropTreeObj() = default;
    TPropTreeObj(int64_t id, const QString& address, const QString& cloneDesc, const QString& propTypeStr,
                 const QString& analTypeStr, int32_t index)
        : ID(id), Address(address), CloneDesc(cloneDesc), PropTypeStr(propTypeStr), AnalTypeStr(analTypeStr),
          Index(index) {}

    int64_t ID = 0;  // the property's stored row
    QString Address;
    QString CloneDesc;
    QString PropTypeStr;
    QString AnalTypeStr;
    int32_t Index = 0;  // the copy number

    // Copies ID, Address, CloneDesc and Index; the two type texts stay.
    void Assign(const TPropTreeObj& source);
};
