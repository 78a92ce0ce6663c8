/*
 * Answers questions about a loan type from its code alone: its stored texts and member name come
 * from one constant table, its properties from switches and comparisons. The text functions check
 * the code before they index the table, because a stored code may lie above the last defined type.
 */
#include "model/mortgage_record.h"

namespace {

struct TypeTexts {
    const char* member;
    const char* longText;
    const char* shortText;
};

// Indexed by MtgTypeCode, so the rows must stay in the order of the enum's ordinals. The number
// inside a text is not the index: HardMoney is row 13 but reads "11 Hard Money". A row left out
// would still compile and leave null pointers at the end.
constexpr TypeTexts kTypes[MtgTypeCount] = {
    {"FixedFullyAmortized", "0 Fixed, Fully Amortized", "0 Fxd, Fully Amortized"},
    {"FixedInterestOnly", "1 Fixed, Interest-only", "1 Fxd, Interest-only"},
    {"FixedInterestOnlyFirst", "2 Fixed, Interest-only First 'n' Years", "2 Fxd, Interest-only First"},
    {"FixedInterestToAccrue", "3 Fixed, Interest to Accrue", "3 Fxd, Interest to Accrue"},
    {"ArmFullyAmortized", "4 ARM, Fully Amortized", "4 ARM, Fully Amortized"},
    {"ArmInterestOnly", "5 ARM, Interest-only", "5 ARM, Interest-only"},
    {"OptionArmMinPayment", "6 Option ARM, Minimum Paid", "6 Option ARM, Minimum Paid"},
    {"InterimArmFixedFirst", "7 Interim ARM, Fixed First 'n' Years", "7 Interim ARM, fixed first"},
    {"InterimArmInterestOnlyFirst", "8 Interim ARM, Interest-only first 'n' Years",
     "8 Interim ARM, Int. Only First"},
    {"ArmHeloc", "9 HELOC", "9 HELOC"},
    {"ArmMTA", "10 Fixed Period MTA ARM", "10 Fixed Period MTA"},
    {"NoLoan", "No Loan", "No Loan"},
    {"FixedInterestOnlyVariable", "12 Fixed, Interest-only, Variable", "12 Fixed, Interest-only Variable"},
    {"HardMoney", "11 Hard Money", "11 Hard Money"},
};

}  // namespace

QString MtgTypeStoredLongStr(TcfMtgType t) {
    if (!MtgTypeIsDefined(t))
        return QStringLiteral("Undefined MtgType");
    return QString::fromLatin1(kTypes[MtgTypeCode(t)].longText);
}

// An undefined code reads the same as NoLoan here; only the long text and the member name tell the
// two apart.
QString MtgTypeStoredShortStr(TcfMtgType t) {
    if (!MtgTypeIsDefined(t))
        return QStringLiteral("No Loan");
    return QString::fromLatin1(kTypes[MtgTypeCode(t)].shortText);
}

QString MtgTypeMemberName(TcfMtgType t) {
    if (!MtgTypeIsDefined(t))
        return QStringLiteral("MtgType %1").arg(MtgTypeCode(t));
    return QString::fromLatin1(kTypes[MtgTypeCode(t)].member);
}

// Not the exact opposite of MtgTypeIsArm: an undefined code such as 14 is false in both.
bool MtgTypeIsFixedRate(TcfMtgType t) {
    switch (t) {
    case TcfMtgType::FixedFullyAmortized:
    case TcfMtgType::FixedInterestOnly:
    case TcfMtgType::FixedInterestOnlyFirst:
    case TcfMtgType::FixedInterestToAccrue:
    case TcfMtgType::NoLoan:
    case TcfMtgType::FixedInterestOnlyVariable:
    case TcfMtgType::HardMoney:
        return true;
    default:
        return false;
    }
}

// An undefined code passes this test, so true does not prove that the type is a defined one.
bool MtgTypeIsNotHelocOrMta(TcfMtgType t) {
    return t != TcfMtgType::ArmHeloc && t != TcfMtgType::ArmMTA;
}

bool MtgTypeAllowsPMI(TcfMtgType t) { return t == TcfMtgType::FixedFullyAmortized; }
