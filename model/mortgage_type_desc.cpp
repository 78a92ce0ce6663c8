/*
 * Builds the caption and the help topic of a mortgage from the type that GetMtgTypeFromDR gives.
 * Both are chosen by a switch over the type, and a type without a case is reported under the
 * function's own name and gives an empty text or topic 0.
 */
#include "model/mortgage_type_desc.h"

#include "common/text/names.h"
#include "common/text/number_texts.h"
#include "model/data_rec.h"
#include "model/mortgage_amounts.h"

int GetMtgTypeHelpNumFromDR(TcfMtgType t) {
    using T = TcfMtgType;
    switch (t) {
    case T::FixedFullyAmortized:
    case T::FixedInterestOnly:
    case T::FixedInterestOnlyFirst:
    case T::FixedInterestToAccrue:
    case T::ArmFullyAmortized:
    case T::ArmInterestOnly:
    case T::OptionArmMinPayment:
    case T::InterimArmFixedFirst:
    // Relies on the ordinals 0 to 8 being consecutive and in the order of the help topics:
    // InterimArmFixedFirst, code 7, gives 1104.
    case T::InterimArmInterestOnlyFirst: return 1097 + static_cast<int>(t);
    case T::FixedInterestOnlyVariable: return 1275;
    case T::NoLoan:
    case T::HardMoney: return 0;
    default: ShowMtgTypeError(t, QStringLiteral("GetMtgTypeHelpNumFromDR")); return 0;
    }
}

int GetMtgHelpNumFromDR(int n, const TcfDataRec& dr) { return GetMtgTypeHelpNumFromDR(GetMtgTypeFromDR(n, dr)); }

QString GetMtgTypeDesc(int n, const TcfDataRec& dr) {
    using T = TcfMtgType;
    const T t = GetMtgTypeFromDR(n, dr);
    if (t == T::NoLoan)
        return QStringLiteral("No Loan");
    const QString ord = stIntToOrdinal(n);
    const QString shortText = GetMtgTypeShortStrFromDR(n, dr);
    const TMortgage& mtg = dr.cfMtgArr[n];
    switch (t) {
    case T::FixedFullyAmortized:
    case T::FixedInterestToAccrue:
    case T::ArmFullyAmortized:
    case T::ArmInterestOnly:
    case T::OptionArmMinPayment:
    case T::FixedInterestOnlyVariable:
    case T::HardMoney: return QStringLiteral("%1 MTG - %2").arg(ord, shortText);
    case T::FixedInterestOnly:
    case T::FixedInterestOnlyFirst:
    case T::InterimArmInterestOnlyFirst:
        // The texts go into one arg call, which fills all places in a single pass, so a percent
        // sign inside a text would not be taken for a place marker.
        return QStringLiteral("%1 MTG - %2 %3 months").arg(ord, shortText, stIntToStr(mtg.MtgInterestOnlyMonths));
    case T::InterimArmFixedFirst:
        return QStringLiteral("%1 MTG - %2 %3 yrs").arg(ord, shortText, stIntToStr(mtg.MtgArmFixedYears));
    default: ShowMtgTypeError(t, QStringLiteral("GetMtgTypeDesc")); return QString();
    }
}

void GetMtgTypeDescAndHelpNum(int n, const TcfDataRec& dr, QString& desc, int& helpNum) {
    // For a HELOC both calls reach their error branch, which leaves desc empty and helpNum 0.
    desc = GetMtgTypeDesc(n, dr);
    helpNum = GetMtgHelpNumFromDR(n, dr);
}
