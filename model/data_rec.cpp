/*
 * Picks the price field, label or unit that fits a record's analysis type or future-value method;
 * nothing is calculated here. The market price is served twice: one pair of accessors may show the
 * under-construction message, the other reports an invalid type or just returns its fallback text.
 * Both pairs take their labels from marketPriceLabel, while reading and writing through the second
 * pair share marketPriceField, so a value is read back from the field it was stored in.
 */
#include "model/data_rec.h"

#include "model/calendar.h"
#include "model/engine_messages.h"

void ClearDataRec(TcfDataRec& dr) {
    // Assigning a fresh record resets all fields at once, including those whose default is not
    // zero, so a field added with an initializer needs no extra line here.
    dr = TcfDataRec{};
    // This selection lives outside the record; it is set to match the default cfAnalType, so the
    // two agree after a clear.
    TprVars.SelectedAnalType = TcfAnalType::cfPurchase;
}

bool Get100PctDownFromDR(const TcfDataRec& dr) { return dr.cf100PctDown; }

QString GetInitialInvestmentLabelFromDR(const TcfDataRec& dr) {
    return dr.cf100PctDown ? QStringLiteral("Initial Investment  100% Down") : QStringLiteral("Initial Investment");
}

QString GetInitialInvestmentLabelUpperFromDR(const TcfDataRec& dr) {
    return dr.cf100PctDown ? QStringLiteral("INITIAL INVESTMENT  100% DOWN") : QStringLiteral("INITIAL INVESTMENT");
}

QString GetFutureValueMethodStr(const TcfDataRec& dr) {
    switch (dr.cfUseFutureValue) {
    case TUseFutureValue::cfUseAppreciation:
    case TUseFutureValue::cfUseSAppreciation: return QStringLiteral("Appreciation");
    case TUseFutureValue::cfUseCapRate: return QStringLiteral("Cap Rate");
    case TUseFutureValue::cfUseGRM: return QStringLiteral("Gross Rent Multiplier");
    }
    // Reached only when the enum holds a value that no case names. Without a default label, a
    // compiler can warn when a new method is left out of the switch.
    return QString();
}

QString GetFutureValueUnitStr(const TcfDataRec& dr) {
    switch (dr.cfUseFutureValue) {
    case TUseFutureValue::cfUseAppreciation:
    case TUseFutureValue::cfUseSAppreciation:
    case TUseFutureValue::cfUseCapRate: return QStringLiteral("%");
    case TUseFutureValue::cfUseGRM: return QString();
    }
    return QString();
}

namespace {

// The four types that have a family and texts but no price fields.
bool AnalTypeIsUnderConstruction(TcfAnalType t) {
    switch (t) {
    case TcfAnalType::cfRefinance:
    case TcfAnalType::cfRentVsBuy:
    case TcfAnalType::cfStayVsBuy:
    case TcfAnalType::cfSpecHome:
        return true;
    default:
        return false;
    }
}

void showPriceUnderConstruction(const char* routine, TcfAnalType t) {
    // Other types pass silently, so the caller's fallback value is then the only sign of an
    // unhandled type.
    if (AnalTypeIsUnderConstruction(t))
        engUnderConstruction(QStringLiteral("%1, %2").arg(QLatin1String(routine), AnalTypeMemberName(t)));
}

}  // namespace

double GetAcquirePriceFromDRDbl(const TcfDataRec& dr) {
    switch (dr.cfAnalType) {
    case TcfAnalType::cfPurchase:
    case TcfAnalType::cfQuickAnalysis: return dr.cfBuyerPrice;
    case TcfAnalType::cfPortfolio: return dr.cfSellerPrice;
    case TcfAnalType::cfDiscount:
    case TcfAnalType::cfFixFlip: return dr.cfAcquirePrice;
    default: break;
    }
    // The 0 that follows looks the same to a caller as a price that was never filled in.
    showPriceUnderConstruction("GetAcquirePriceFromDRDbl", dr.cfAnalType);
    return 0;
}

QString GetAcquirePriceStrFromDR(const TcfDataRec& dr) {
    switch (dr.cfAnalType) {
    case TcfAnalType::cfPurchase:
    case TcfAnalType::cfQuickAnalysis:
    case TcfAnalType::cfFixFlip: return QStringLiteral("Purchase Price");
    case TcfAnalType::cfPortfolio: return QStringLiteral("Original Purchase Price");
    case TcfAnalType::cfDiscount: return QStringLiteral("Discounted Price");
    default: break;
    }
    showPriceUnderConstruction("GetAcquirePriceStrFromDR", dr.cfAnalType);
    return QStringLiteral("?? GetAcquirePriceStrFromDR");
}

double GetMarketPriceFromDRDbl(const TcfDataRec& dr) {
    switch (dr.cfAnalType) {
    case TcfAnalType::cfPurchase:
    // These two types have one price for both purposes: a cfBuyerPrice of 200,000 is returned here
    // and by GetAcquirePriceFromDRDbl.
    case TcfAnalType::cfQuickAnalysis: return dr.cfBuyerPrice;
    case TcfAnalType::cfPortfolio: return dr.cfSellerCurrentValue;
    case TcfAnalType::cfDiscount:
    case TcfAnalType::cfFixFlip: return dr.cfMarketPrice;
    default: break;
    }
    showPriceUnderConstruction("GetMarketPriceFromDRDbl", dr.cfAnalType);
    return 0;
}

namespace {

// The market-price labels of the five types in use; empty for any other type.
QString marketPriceLabel(TcfAnalType t) {
    switch (t) {
    case TcfAnalType::cfPurchase:
    case TcfAnalType::cfQuickAnalysis: return QStringLiteral("Purchase Price");
    case TcfAnalType::cfPortfolio: return QStringLiteral("Current Value");
    case TcfAnalType::cfDiscount: return QStringLiteral("Market Price");
    case TcfAnalType::cfFixFlip: return QStringLiteral("Projected Market Price");
    default: return QString();
    }
}

}  // namespace

QString GetMarketPriceFromDRStr(const TcfDataRec& dr) {
    const QString label = marketPriceLabel(dr.cfAnalType);
    // An empty label means a type not in use, so marketPriceLabel must not return an empty text
    // for a supported type.
    if (!label.isEmpty())
        return label;
    showPriceUnderConstruction("GetMarketPriceFromDRStr", dr.cfAnalType);
    return QStringLiteral("GetMarketPriceFromDRStr");
}

namespace {

// The field of the market price or current value; nullptr for a type not in use.
template <class DR>
auto* marketPriceField(DR& dr) {
    // DR is deduced as const or non-const, so the same switch yields a const double* for reading
    // and a double* for writing.
    switch (dr.cfAnalType) {
    case TcfAnalType::cfPurchase:
    case TcfAnalType::cfQuickAnalysis: return &dr.cfBuyerPrice;
    case TcfAnalType::cfPortfolio: return &dr.cfSellerCurrentValue;
    case TcfAnalType::cfDiscount:
    case TcfAnalType::cfFixFlip: return &dr.cfMarketPrice;
    // The cast is needed because all returns must deduce the same pointer type, which a bare
    // nullptr would not.
    default: return static_cast<decltype(&dr.cfBuyerPrice)>(nullptr);
    }
}

}  // namespace

double GetMarketPriceOrCurrentValueDblFromDR(const TcfDataRec& dr) {
    // The pointer is tested, not the price, so a stored price of 0 is returned without an error
    // message.
    if (const double* f = marketPriceField(dr))
        return *f;
    engErrorMsg(QStringLiteral("GetMarketPriceOrCurrentValueDblFromDR, Invalid cfAnalType"));
    return 0;
}

void PutMarketPriceorCurrentValueInDR(TcfDataRec& dr, double value) {
    // Only this one field changes. For cfDiscount the dollars, percent and acquire price keep
    // their old values; for cfPurchase the acquire price changes too, being the same field.
    if (double* f = marketPriceField(dr))
        *f = value;
    else
        engErrorMsg(QStringLiteral("PutMarketPriceorCurrentValueInDR, Invalid cfAnalType"));
}

QString GetMarketPriceOrCurrentValueStrFromDR(const TcfDataRec& dr) {
    const QString label = marketPriceLabel(dr.cfAnalType);
    return label.isEmpty() ? QStringLiteral("GetMarketPriceOrCurrentValueStrFromDR") : label;
}

bool IsMarketPriceOrCurrentValueStr(const QString& text) {
    // The comparison is case-sensitive and covers the whole text, so "Original Purchase Price"
    // does not match. A label changed in marketPriceLabel must be changed here as well.
    return text == QLatin1String("Purchase Price") || text == QLatin1String("Projected Market Price") ||
           text == QLatin1String("Market Price") || text == QLatin1String("Current Value");
}
