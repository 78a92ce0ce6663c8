/*
 * Converts the enumerations behind combo boxes and labels to texts and back, and holds the global
 * state record with the page and period tests on it. Apart from the price names, the
 * property-order items are built from the same texts that the reading functions search for, so the
 * two directions stay in step. A value outside a conversion's set gets a fallback result, in some
 * functions with an internal error and in others quietly. The record returns to its defaults
 * through a function registered with the reset list.
 */
#include "state/cf_recs.h"

#include "common/files/folders.h"
#include "common/messages.h"
#include "common/reset_list.h"
#include "common/text/names.h"
#include "common/text/text_prims.h"
#include "model/data_rec.h"
#include "model/mortgage_amounts.h"

#include <array>
#include <utility>

TcfRec cfRec;

// Assigning a fresh record covers a newly added field without a change here. Values given by the
// set-up are lost too: SpreadsheetSpinboxValue goes back to 0, not 10.
void resetCfRec() { cfRec = TcfRec{}; }

namespace {

// Order texts by value; the price order takes its text from the record.
constexpr std::array<const char*, cfOrderByCount> kOrderTexts = {
    "Address", "Description",  "Date Modified",  "",           "Cap Rate",
    "GRM",     "Cash on Cash", "Cash Flow B.T.", "IRR Year 5", "NPV",
};

// Shared by the writing and the reading function, which must agree on it.
const char* const kNoCopy = "No Copy";

// cfShowParentAndChildren has an empty first part, so ", Address" is trimmed to "Address"; the
// other choice gives "No Copy, Cap Rate".
QString orderItem(TcfShowInTree show, const TcfDataRec& dr, TcfOrderBy order) {
    const QString item =
        QStringLiteral("%1, %2").arg(GetShowInTreeTextFromType(show), GetOrderByTextFromType(dr, order));
    return stTrimSpacesCommas(item);
}

}  // namespace

QString GetOrderByTextFromType(const TcfDataRec& dr, TcfOrderBy order) {
    const int i = static_cast<int>(order);
    // Checked before the table is indexed, because callers cast plain integers to the enumeration.
    if (i < 0 || i >= cfOrderByCount) {
        viErrorMsg(QStringLiteral("GetOrderByTextFromType, invalid Type"));
        return {};
    }
    if (order == TcfOrderBy::cfOrderPrice)
        return GetAcquirePriceStrFromDR(dr);
    return QString::fromLatin1(kOrderTexts[static_cast<size_t>(i)]);
}

QString GetShowInTreeTextFromType(TcfShowInTree show) {
    switch (show) {
    case TcfShowInTree::cfShowOnlyParents:
        return QString::fromLatin1(kNoCopy);
    case TcfShowInTree::cfShowParentAndChildren:
        return {};
    }
    viErrorMsg(QStringLiteral("GetShowInTreeTextFromType, invalid Type"));
    return {};
}

TcfOrderBy GetOrderByTypeFromText(const QString& text) {
    if (stContainsAnyText(
            {QStringLiteral("Purchase Price"), QStringLiteral("Discounted Price"), QStringLiteral("Current Value")},
            text))
        return TcfOrderBy::cfOrderPrice;
    for (int i = 0; i < cfOrderByCount; ++i) {
        // The price has no text of its own in the table, and its three names were tested above.
        if (i == static_cast<int>(TcfOrderBy::cfOrderPrice))
            continue;
        if (stContainsText(QString::fromLatin1(kOrderTexts[static_cast<size_t>(i)]), text))
            return static_cast<TcfOrderBy>(i);
    }
    viErrorMsg(QStringLiteral("GetOrderByTypeFromText"));
    return TcfOrderBy::cfOrderAddress;
}

// The comma belongs to the search text, as orderItem writes it. Any text without it, the blank
// separator included, counts as cfShowParentAndChildren.
TcfShowInTree GetShowInTreeTypeFromText(const QString& text) {
    return stContainsText(QStringLiteral("%1,").arg(QString::fromLatin1(kNoCopy)), text)
               ? TcfShowInTree::cfShowOnlyParents
               : TcfShowInTree::cfShowParentAndChildren;
}

QStringList GetPropOrderByItems(const TcfDataRec& dr) {
    QStringList items;
    for (int i = 0; i < cfOrderByCount; ++i)
        items << orderItem(TcfShowInTree::cfShowParentAndChildren, dr, static_cast<TcfOrderBy>(i));
    items << QStringLiteral(" ");
    // Starts at order 2, so the "No Copy" item of order k stands at index k + 9: "Date Modified"
    // at 11, "NPV" at 18.
    for (int i = static_cast<int>(TcfOrderBy::cfOrderWhenUpdated); i < cfOrderByCount; ++i)
        items << orderItem(TcfShowInTree::cfShowOnlyParents, dr, static_cast<TcfOrderBy>(i));
    return items;
}

QString GetYearStr(int n) { return QStringLiteral("Year %1").arg(n); }

// Both appreciation methods share one text, so the text alone cannot give the method back.
QString cfGetStrFromUseFutureValue(TUseFutureValue method) {
    switch (method) {
    case TUseFutureValue::cfUseCapRate:
        return QStringLiteral("Cap Rate");
    case TUseFutureValue::cfUseGRM:
        return QStringLiteral("GRM");
    case TUseFutureValue::cfUseAppreciation:
    case TUseFutureValue::cfUseSAppreciation:
        return QStringLiteral("Appreciation");
    }
    viErrorMsg(QStringLiteral("cfGetStrFromUseFutureValue, invalid UseFutureValue"));
    return QStringLiteral("Appreciation");
}

// Any value but the first two reads as the professional, without an error;
// GetInvestorStatusFromStr treats unknown texts the same way.
QString GetInvestorStatusStr(TInvestorStatus status) {
    switch (status) {
    case TInvestorStatus::PassiveInvestor:
        return QStringLiteral("Passive Investor");
    case TInvestorStatus::ActiveInvestor:
        return QStringLiteral("Active Investor");
    default:
        return QStringLiteral("Real Estate Professional");
    }
}

TInvestorStatus GetInvestorStatusFromStr(const QString& text) {
    if (text == QLatin1String("Passive Investor"))
        return TInvestorStatus::PassiveInvestor;
    if (text == QLatin1String("Active Investor"))
        return TInvestorStatus::ActiveInvestor;
    return TInvestorStatus::RealEstateProfessional;
}

namespace {
// The position is the basis number that both functions below exchange, so reordering the entries
// changes the meaning of existing numbers.
constexpr std::array<const char*, 3> kExpenseBases = {"Percent of Gross Operating Income", "Dollars",
                                                      "Dollars per unit"};
}

QString GetExpenseBasisStr(int basis, const QString& unchanged) {
    if (basis < 0 || basis >= static_cast<int>(kExpenseBases.size()))
        return unchanged;
    return QString::fromLatin1(kExpenseBases[static_cast<size_t>(basis)]);
}

int GetExpenseBasisFromStr(const QString& text) {
    for (size_t i = 0; i < kExpenseBases.size(); ++i)
        if (text == QLatin1String(kExpenseBases[i]))
            return static_cast<int>(i);
    return 0;
}

QString GetItemizedOrEstimatedStr(bool itemized) {
    return itemized ? QStringLiteral("Itemized") : QStringLiteral("Estimated");
}

// --- Mortgages ------------------------------------------------------------------

int GetBuyerMtgTypeControlIndexFromMtgType(TcfMtgType type) {
    const int code = static_cast<int>(type);
    // Relies on the numeric values of TcfMtgType: renumbering its first nine types would move
    // their pages.
    if (code >= 0 && code <= 8)
        return code;
    switch (type) {
    case TcfMtgType::FixedInterestOnlyVariable:
        return 9;
    case TcfMtgType::NoLoan:
        return 10;
    case TcfMtgType::HardMoney:
        return 11;
    default:
        break;
    }
    ShowMtgTypeError(type, QStringLiteral("GetBuyerMtgTypeControlIndexFromMtgType"));
    return 0;
}

// --- Period and state -------------------------------------------------------------

void SetPrintingReports() { cfRec.PrintingReports = true; }
void ClearPrintingReports() { cfRec.PrintingReports = false; }
// Position 2 gives 121, the first month of year 11, the same as GetFirstMonthOfYear(11).
int GetMonthFromTrackbar() { return cfRec.TrackbarPos * 60 + 1; }
int GetFirstMonthOfYear(int n) { return n * 12 - 11; }

// A page that is not showing gives false before its inner page is looked at, so the error needs an
// unknown page in the record itself.
bool IsBtnNotebookTabIndex(int page, int innerPage) {
    if (cfRec.BtnNotebookTabIndex != page)
        return false;
    switch (page) {
    case 0:
        return cfRec.ThisDataEntryNotebookTabIndex == innerPage;
    case 1:
        return cfRec.ThisAnalysisNotebookTabIndex == innerPage;
    case 2:
        return cfRec.ThisFixFlipNotebookTabIndex == innerPage;
    case 3:
        return cfRec.ThisFixQuickAnalysisTabIndex == innerPage;
    default:
        break;
    }
    viErrorMsg(QStringLiteral("IsBtnNotebookTabIndex , Invalid BtnTabIndex"));
    return true;
}

double GetNegative(double x) { return -x; }

// --- Database texts -----------------------------------------------------------

QString GetDataFileNameWithExt(const QString& name) {
    return QStringLiteral("%1.%2").arg(name, QStringLiteral("qadb"));
}

// The parts are joined without a separator, so the folder path must end with one.
QString GetSamplePropsPF() {
    return paGetSourceDBFilesPath() + GetDataFileNameWithExt(QStringLiteral("SampleProperties"));
}

namespace {
// Constructed during static initialization; no code here calls it by name.
const ResetRegistration kResets{"cfRec", resetCfRec};
}  // namespace
