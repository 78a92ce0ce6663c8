#pragma once
// The mortgage record and the fourteen loan types.
//
// Every property carries exactly two mortgages, numbered 1 and 2 (cfMtgArr of
// TcfDataRec). Five inputs come in dollar/percent pairs (down payment, closing
// costs, points, up-front and monthly mortgage insurance): a setter stores one
// member and zeroes the other; readers use the dollars when they are not zero,
// else the percent of the pair's base (model/mortgage_amounts.h).

#include <QString>

#include <cstdint>
#include <initializer_list>

// Loan types; the ordinals are stored in the database.
enum class TcfMtgType : uint8_t {
    FixedFullyAmortized = 0,
    FixedInterestOnly = 1,
    FixedInterestOnlyFirst = 2,
    FixedInterestToAccrue = 3,
    ArmFullyAmortized = 4,
    ArmInterestOnly = 5,
    OptionArmMinPayment = 6,
    InterimArmFixedFirst = 7,
    InterimArmInterestOnlyFirst = 8,
    ArmHeloc = 9,
    ArmMTA = 10,
    NoLoan = 11,
    FixedInterestOnlyVariable = 12,
    HardMoney = 13,
};

inline constexpr int MtgTypeCount = 14;

constexpr int MtgTypeCode(TcfMtgType t) { return static_cast<int>(t); }
// Any stored ordinal (a damaged row may hold one above 13).
constexpr TcfMtgType MtgTypeFromCode(int code) { return static_cast<TcfMtgType>(static_cast<uint8_t>(code)); }
constexpr bool MtgTypeIsDefined(TcfMtgType t) { return MtgTypeCode(t) < MtgTypeCount; }

// A set of loan types: one bit per ordinal.
class TMtgTypeSet {
public:
    constexpr TMtgTypeSet(std::initializer_list<TcfMtgType> types) {
        for (TcfMtgType t : types)
            m_bits |= uint16_t(1u << MtgTypeCode(t));
    }
    // False for an undefined code.
    constexpr bool contains(TcfMtgType t) const { return MtgTypeIsDefined(t) && ((m_bits >> MtgTypeCode(t)) & 1u) != 0; }

private:
    uint16_t m_bits = 0;
};

// The adjustable-rate types: the buyer's rate follows the ARM index, margin,
// adjustments, floor and cap (the interim ARM with a fixed first period only
// after its fixed years).
inline constexpr TMtgTypeSet MtgArmTypes = {
    TcfMtgType::ArmFullyAmortized,
    TcfMtgType::ArmInterestOnly,
    TcfMtgType::OptionArmMinPayment,
    TcfMtgType::InterimArmFixedFirst,
    TcfMtgType::InterimArmInterestOnlyFirst,
    TcfMtgType::ArmHeloc,
    TcfMtgType::ArmMTA,
};
// Codes 4 to 10; false for an undefined code.
constexpr bool MtgTypeIsArm(TcfMtgType t) { return MtgArmTypes.contains(t); }

// One loan of a property (a plain record, copied by value).
struct TMortgage {
    int64_t mtID = 0;       // key of the mortgage's row in mtTbl
    int32_t MtgNum = 0;     // 1 or 2
    int64_t mtTbl1ID = 0;   // key of the property's row in prTbl1
    TcfMtgType MtgType = TcfMtgType::NoLoan;
    double MtgLoanAmountNotInclude = 0;  // loan entered directly; 0 = acquire price less down payment
    double MtgFinancedRehabCosts = 0;    // mortgage 1 only
    double MtgDownPmtDollar = 0;
    double MtgDownPmtPct = 0;
    double MtgClosingCostsDollar = 0;
    double MtgClosingCostsPct = 0;
    bool MtgClosingCostsInclude = false;  // financed
    double MtgPointsDollar = 0;
    double MtgPointsPct = 0;              // percent of the base loan amount
    bool MtgPointsInclude = false;        // financed
    double MtgInterest = 0;               // annual percent
    double MtgAmortPeriod = 0;            // years
    double MtgTerm = 0;                   // years; the loan ends in its last month
    double MtgExtraPayment = 0;           // extra principal every month
    bool MtgSellerRefinanced = false;     // owner analyses
    double MtgSellerRefiLoanDate = 0;     // day count from 30 Dec 1899
    double MtgSellerLoanBalance = 0;
    double MtgSellerRefiLoanAmount = 0;
    double MtgPMIUpFrontPct = 0;
    double MtgPMIUpFrontDollar = 0;
    double MtgPMIMonthlyPct = 0;          // annual percent of the balance
    double MtgPMIMonthlyDollar = 0;
    double MtgArmIndex = 0;
    double MtgArmMargin = 0;
    double MtgArmFloor = 0;
    double MtgArmCap = 0;                 // 0 = no cap
    int32_t MtgInterestOnlyMonths = 0;
    int32_t MtgArmFixedYears = 0;
    double MtgArmFixedYearsRate = 0;
    double MtgArmMinPmtStartRate = 0;
    int32_t MtgArmPmtAdjustMonths = 0;
    int32_t MtgArmPmtFixedMonths = 0;     // stored and edited; not used by the arithmetic
    double MtgArmPmtChangeCap = 0;
    int32_t MtgArmPmtRecastYears = 0;
    double MtgArmNegAmortCapPct = 0;
    int32_t MtgArmAdjMonth1 = 0;
    double MtgArmAdjPct1 = 0;
    int32_t MtgArmAdjMonth2 = 0;
    double MtgArmAdjPct2 = 0;
    int32_t MtgArmAdjMonth3 = 0;          // interval of the further adjustments
    double MtgArmAdjPct3 = 0;

    bool operator==(const TMortgage&) const = default;
};

// Stored texts (with their leading sequence number): "0 Fixed, Fully Amortized",
// ..., "11 Hard Money" for code 13, "No Loan" for 11, "Undefined MtgType" above 13.
QString MtgTypeStoredLongStr(TcfMtgType t);
// Stored short texts; "No Loan" for 11 and above 13.
QString MtgTypeStoredShortStr(TcfMtgType t);
// The member name, for messages ("HardMoney"); "MtgType <code>" above 13.
QString MtgTypeMemberName(TcfMtgType t);

// Codes 0, 1, 2, 3, 11, 12, 13.
bool MtgTypeIsFixedRate(TcfMtgType t);
// Every code but 9 and 10.
bool MtgTypeIsNotHelocOrMta(TcfMtgType t);
// Mortgage insurance is charged: code 0 only.
bool MtgTypeAllowsPMI(TcfMtgType t);
