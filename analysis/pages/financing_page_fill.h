#pragma once
// What the "Financing" page (data-entry page 1) shows, worked out without
// widgets: the price lines, the buyer's mortgage of the mortgage tab shown
// (its type page, its type combos and its value lines), the owner's mortgage,
// the initial investment, and the looks (tab fonts of a "No Loan" mortgage,
// lines shown or hidden, the price panel's height).
//
// The buyer's mortgage lines are one table for every loan type
// (MtgDisplayLines): each line has its design text, the caption it shows for
// the type, its value text and whether the type shows it. The page names a
// line's controls "BuyerMtg<key>DescLbl" (caption) and "BuyerMtg<key>Lbl"
// (value).

#include "analysis/pages/page_fill.h"
#include "model/mortgage_record.h"

#include <QString>
#include <QStringList>

#include <vector>

class TMonthArrObj;
class TProperty;
struct TcfDataRec;

struct TMtgDisplayLine {
    QString key;         // "DownPmt", "DebtSvc", ...
    QString designText;  // the caption the page is designed with
    QString caption;     // the caption for this type
    QString value;
    bool visible = false;
};

// Every buyer mortgage line, in the page's order, for mortgage n (1 or 2) of
// the given type. Types without a display (ArmHeloc, ArmMTA, the variable
// interest-only loan, an undefined code) show no line. Month values come from
// the month arrays of mortgage n (a month outside the arrays counts as 0).
std::vector<TMtgDisplayLine> MtgDisplayLines(TcfMtgType type, int n, const TcfDataRec& dr, const TMonthArrObj& ar);
// The keys of MtgDisplayLines in its order.
const QStringList& MtgDisplayLineKeys();
QString MtgLineDescName(const QString& key);   // "BuyerMtg<key>DescLbl"
QString MtgLineValueName(const QString& key);  // "BuyerMtg<key>Lbl"

// The texts a buyer type combo offers for mortgage n: "No Loan", the four
// fixed types and, for mortgage 1 only, the five adjustable ones.
QStringList BuyerMtgTypeItems(int n);
// The owner's type combo: "No Loan" and the two fixed types.
QStringList SellerMtgTypeItems();

// What the page routine knows of the window when it fills the page.
struct TFinancingPageInputs {
    int buyerMtgTab = 0;   // the tab shown of BuyerMtgTabControl (0, 1)
    int sellerMtgTab = 0;  // of SellerMtgTabControl
    // The height of the price panel's second caption label (the line the
    // "Purchase" price panel leaves out is 1.4 times as high).
    int priceLine2Height = 0;
    // The whole page (ShowFinancingTab); false: without the variant's
    // selection and the price panel (after the owner's purchase date changed).
    bool wholePage = true;
    // The owner asked for the points-amortization fields of the existing loan.
    bool pointsAmortizationShown = false;
};

struct TFinancingPageFill {
    PageFill fill;
    bool buyer = true;
    int mtgNum = 1;        // the mortgage shown (1 or 2), 0 when none can be
    int buyerTypePage = 0; // the page of BuyerMtgTypeTabControl shown
    int priceHelp = 0;     // the help topic of the first price line, 0: as it is
    // The internal errors met, in order (each shown as "Error: " + text).
    QStringList errors;
};

// The page for the property; the month arrays are the projection of the
// property (CalcAO already run); the owner's monthly PITI is worked out
// through GetMtgPITIForMonth, which keeps it in the arrays.
TFinancingPageFill FinancingPageFill(const TProperty& prop, TMonthArrObj& ar, const TFinancingPageInputs& in);

// The panel names the page uses.
inline constexpr const char* FinBuyerMtgPanels[2] = {"BuyerMtgPanel1st", "BuyerMtgPanel2nd"};
inline constexpr const char* FinSellerMtgPanels[2] = {"SellerMtgPanel1st", "SellerMtgPanel2nd"};
