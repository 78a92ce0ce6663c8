/*
 * Classifies analysis and property types, converts them to and from their display texts, and
 * supplies the filter lists and the question asked after an import. One family switch stands
 * behind both the buyer and the seller test, and one table serves both directions of the analysis
 * texts. Values can come from stored ordinals, so each conversion has an answer for an undefined
 * one. The filter lists repeat the texts as literals, so a change of wording must be made in both
 * places.
 */
#include "model/property_enums.h"

#include "model/engine_messages.h"

#include <array>

namespace {

// Invalid covers the two obsolete members, cfNoAnalType and undefined ordinals.
enum class Family { Buyer, Owner, Invalid };

// The one classification every family test goes through.
Family AnalFamily(TcfAnalType t) {
    // A new analysis type must be listed here, or both family tests will report it as invalid.
    switch (t) {
    case TcfAnalType::cfPurchase:
    case TcfAnalType::cfDiscount:
    case TcfAnalType::cfFixFlip:
    case TcfAnalType::cfRentVsBuy:
    case TcfAnalType::cfSpecHome:
    case TcfAnalType::cfQuickAnalysis:
        return Family::Buyer;
    case TcfAnalType::cfPortfolio:
    case TcfAnalType::cfRefinance:
    case TcfAnalType::cfStayVsBuy:
        return Family::Owner;
    default:
        return Family::Invalid;
    }
}

struct AnalText {
    TcfAnalType type;
    const char* text;
};

// In the order in which GetAnalTypeFromStr tries them.
constexpr std::array<AnalText, 9> kAnalTexts = {{
    {TcfAnalType::cfPurchase, "Purchase and Hold"},
    {TcfAnalType::cfQuickAnalysis, "Quick Analysis"},
    {TcfAnalType::cfFixFlip, "Fix and Flip"},
    {TcfAnalType::cfDiscount, "Discounted Purchase"},
    {TcfAnalType::cfRentVsBuy, "Rent vs. Buy"},
    {TcfAnalType::cfSpecHome, "Spec Home"},
    {TcfAnalType::cfPortfolio, "Existing Portfolio"},
    {TcfAnalType::cfRefinance, "Refinance"},
    {TcfAnalType::cfStayVsBuy, "Stay vs. Buy"},
}};

// Indexed by ordinal, so the order must match the enumeration, obsolete members included: index 6
// is "cfRefinance".
constexpr std::array<const char*, 12> kAnalMembers = {
    "cfPurchase", "cfObsListX",   "cfPortfolio", "cfDiscount", "cfFixFlip",    "cfObsFixHold",
    "cfRefinance", "cfRentVsBuy", "cfStayVsBuy", "cfSpecHome", "cfNoAnalType", "cfQuickAnalysis",
};

}  // namespace

QString AnalTypeMemberName(TcfAnalType t) {
    // The index is unsigned, so the single upper bound check is enough. Ordinal 12 gives
    // "TcfAnalType 12".
    const auto i = static_cast<std::size_t>(t);
    if (i < kAnalMembers.size())
        return QString::fromLatin1(kAnalMembers[i]);
    return QStringLiteral("TcfAnalType %1").arg(int(i));
}

bool AnalTypeIsBuyer(TcfAnalType t) {
    switch (AnalFamily(t)) {
    case Family::Buyer: return true;
    case Family::Owner: return false;
    case Family::Invalid: break;
    }
    // Only an invalid type gets here. The answer is the opposite of the one AnalTypeIsSeller
    // gives, so such a type still belongs to exactly one side; change both together or neither.
    engErrorMsg(QStringLiteral("AnalTypeIsBuyer, invalid cfAnalType"));
    return true;
}

bool AnalTypeIsSeller(TcfAnalType t) {
    switch (AnalFamily(t)) {
    case Family::Buyer: return false;
    case Family::Owner: return true;
    case Family::Invalid: break;
    }
    engErrorMsg(QStringLiteral("AnalTypeIsSeller, invalid cfAnalType"));
    return false;
}

// Being in use is separate from having a family or a text: cfRefinance has both and still gives
// false. These are the same five types that LoadAnalTypeFilterCombo offers.
bool AnalTypeIsInUse(TcfAnalType t) {
    switch (t) {
    case TcfAnalType::cfPurchase:
    case TcfAnalType::cfPortfolio:
    case TcfAnalType::cfDiscount:
    case TcfAnalType::cfFixFlip:
    case TcfAnalType::cfQuickAnalysis:
        return true;
    default:
        return false;
    }
}

bool AnalTypeIsFixFlip(TcfAnalType t) { return t == TcfAnalType::cfFixFlip; }
bool AnalTypeIsDiscount(TcfAnalType t) { return t == TcfAnalType::cfDiscount; }
bool AnalTypeIsQuickAnalysis(TcfAnalType t) { return t == TcfAnalType::cfQuickAnalysis; }

QString GetAnalTypeStr(TcfAnalType t) {
    for (const auto& a : kAnalTexts)
        if (a.type == t)
            return QString::fromLatin1(a.text);
    return QString();
}

std::optional<TcfAnalType> TryGetAnalTypeFromStr(const QString& text) {
    for (const auto& a : kAnalTexts)
        if (text == QLatin1String(a.text))
            return a.type;
    return std::nullopt;
}

// Cannot tell an unknown text from "Purchase and Hold"; a caller that must know the difference
// needs the optional form.
TcfAnalType GetAnalTypeFromStr(const QString& text) {
    return TryGetAnalTypeFromStr(text).value_or(TcfAnalType::cfPurchase);
}

bool PropTypeIsSingleFamily(TcfPropType t) { return t == TcfPropType::cfSingleFamily; }
bool PropTypeIsCommercial(TcfPropType t) { return t == TcfPropType::cfCommercial; }

// The round trip does not keep cfObsResidential: it is shown as "Single-family", which reads back
// as cfSingleFamily.
QString GetPropTypeStr(TcfPropType t) {
    switch (t) {
    case TcfPropType::cfCommercial: return QStringLiteral("Commercial");
    case TcfPropType::cfMultiFamily: return QStringLiteral("Multi-family");
    default: return QStringLiteral("Single-family");
    }
}

std::optional<TcfPropType> TryGetPropTypeFromStr(const QString& text) {
    if (text == QLatin1String("Single-family"))
        return TcfPropType::cfSingleFamily;
    if (text == QLatin1String("Multi-family"))
        return TcfPropType::cfMultiFamily;
    if (text == QLatin1String("Commercial"))
        return TcfPropType::cfCommercial;
    return std::nullopt;
}

TcfPropType GetPropTypeFromStr(const QString& text) {
    return TryGetPropTypeFromStr(text).value_or(TcfPropType::cfSingleFamily);
}

// "All Property Types" and the separator are not type names: TryGetPropTypeFromStr gives no value
// for them, and GetPropTypeFromStr would turn them into cfSingleFamily. The filter has to handle
// them before converting.
TComboChoices LoadPropTypeFilterCombo() {
    TComboChoices c;
    c.items = QStringList{QStringLiteral("Single-family"), QStringLiteral("Multi-family"),
                          QStringLiteral("Commercial"), QLatin1String(ComboSeparator),
                          QStringLiteral("All Property Types")};
    c.select = QStringLiteral("All Property Types");
    return c;
}

TComboChoices LoadAnalTypeFilterCombo() {
    TComboChoices c;
    c.items = QStringList{QStringLiteral("Purchase and Hold"), QStringLiteral("Discounted Purchase"),
                          QStringLiteral("Fix and Flip"),      QStringLiteral("Quick Analysis"),
                          QStringLiteral("Existing Portfolio"), QLatin1String(ComboSeparator),
                          QStringLiteral("All Analysis Types")};
    // Taken by position, so reordering the items also changes the preselected one.
    c.select = c.items.first();
    return c;
}

TcfAnalType AskAnalTypeAfterImport() {
    const int answer = engAskDlg(
        QStringLiteral("Finished Importing"),
        QStringLiteral("We have finished importing the selected file.;Which analysis type do you want to view?"),
        QStringList{QStringLiteral("All Analysis Types"), QStringLiteral("Purchase and Hold"),
                    QStringLiteral("Discounted Purchase"), QStringLiteral("Fix and Flip"),
                    QStringLiteral("Existing Portfolio")},
        0, true);
    // Answers count the buttons from 1 in the order listed above, so a button that is added or
    // moved needs its case changed too. Button 1 shares the default with every unexpected answer.
    switch (answer) {
    case 2: return TcfAnalType::cfPurchase;
    case 3: return TcfAnalType::cfDiscount;
    case 4: return TcfAnalType::cfFixFlip;
    case 5: return TcfAnalType::cfPortfolio;
    default: return TcfAnalType::cfNoAnalType;
    }
}
