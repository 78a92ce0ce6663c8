#pragma once
// The column maps of a property's row (prTbl1) and of its loan rows (mtTbl):
// for every column the field it carries, how it is read and written, whether
// the value is rounded to whole dollars on reading, and the analysis types
// (and property types) under which it is read and written. The reader and the
// writer of a property both walk these maps: a column's conversion lives in
// one place for both directions.

#include "common/text/string_list.h"
#include "model/property_enums.h"

#include <QString>

#include <cstdint>
#include <vector>

class FieldRow;
class TProperty;
struct TMortgage;

// A set of analysis types: bit n stands for the type of ordinal n; bit 31 for
// every ordinal from 31 on (a damaged row may hold any).
using TAnalTypeSet = std::uint32_t;

constexpr TAnalTypeSet AnalTypeBit(TcfAnalType t) { return TAnalTypeSet(1) << (unsigned(t) < 31 ? unsigned(t) : 31u); }
inline constexpr TAnalTypeSet kNoTypes = 0;
// Every ordinal, the obsolete ones, cfNoAnalType and undefined ones included.
inline constexpr TAnalTypeSet kAllTypes = ~TAnalTypeSet(0);
inline constexpr TAnalTypeSet kBuyerTypes =
    AnalTypeBit(TcfAnalType::cfPurchase) | AnalTypeBit(TcfAnalType::cfDiscount) |
    AnalTypeBit(TcfAnalType::cfFixFlip) | AnalTypeBit(TcfAnalType::cfRentVsBuy) |
    AnalTypeBit(TcfAnalType::cfSpecHome) | AnalTypeBit(TcfAnalType::cfQuickAnalysis);
inline constexpr TAnalTypeSet kOwnerTypes = AnalTypeBit(TcfAnalType::cfPortfolio) |
                                            AnalTypeBit(TcfAnalType::cfRefinance) |
                                            AnalTypeBit(TcfAnalType::cfStayVsBuy);

// How a column's value reaches its field on reading.
enum class TColRead : std::uint8_t {
    Plain,          // the typed value
    NotRead,        // written only (stamps, totals rebuilt from lists, CapAddress)
    Key,            // the row key
    Rounding,       // RoundDollars: also sets stRoundDollars, which governs every r$ after it
    ObsoleteType,   // AnalysisType: also TprVars.SelectedAnalType; 1 and 5 become cfPurchase
    ObsoleteProp,   // PropType: 0 becomes single- or multi-family by NumUnits
    HidesTaxes,     // AnalHidesTaxes: a quick analysis always hides them (the column is not read)
    NumberText,     // Stories: a text read as a number, written with no decimals
    Lines,          // a memo read line by line into a string list
    ListMemo,       // a memo in one of the list line formats (the row's codec)
    TermCheck,      // MtgDueYears: the term check after reading
    IfPresent,      // read only when the column exists
    TaxesDollars,   // ffTaxesValue: r$ when ffTaxesType is a dollar kind
    InsuranceDollars,  // ffInsuranceValue: r$ when ffInsuranceType is monthly dollars
    LinesOrTic,     // SyndicationSL: Lines; a NULL or missing column (a file of an older
                    // build) starts the list as a copy of the TICSL lines read before it
};

enum class TColWrite : std::uint8_t {
    Plain,        // written as held
    Never,        // keys and columns no routine writes
    ByStamp,      // the post routine stamps it
    Results,      // the stored results: written from the storing projection only
    Upper,        // CapAddress: the address in capitals
    WholeNumber,  // the up-front dollars
    IfPresent,    // written only when the column exists
};

// The kind of the field a column carries.
enum class TColValue : std::uint8_t { None, Double, Date, Int32, Int64, Bool, String, Enum, Lines, Memo };

// Where a column's field lives in its record (a TProperty for prTbl1, a
// TMortgage for mtTbl), and its kind.
struct TColField {
    TColValue value = TColValue::None;
    void* (*at)(void* record) = nullptr;
    // An enumeration's largest defined ordinal (a stored value above it is none).
    std::uint8_t maxOrdinal = 0;

    bool isSet() const { return at != nullptr; }
    template <typename T>
    T& in(void* record) const { return *static_cast<T*>(at(record)); }
};

// The line format of a list memo: the property's lists from lines and back.
struct TColMemo {
    void (*fromLines)(TProperty& prop, const StringList& lines) = nullptr;
    StringList (*toLines)(const TProperty& prop) = nullptr;
};

// Property types under which a column applies.
enum class TColPropTypes : std::uint8_t { All, Residential, Commercial };

struct TDbColumnMapRow {
    const char* column;
    const char* field;  // the field it carries, with its part (IR., ER., FV., RRD., PropSLObj.)
    TColRead read;
    bool roundDollars;  // r$: rounded by maRoundDollars on reading
    TAnalTypeSet readTypes;
    TAnalTypeSet writeTypes;
    TColWrite write = TColWrite::Plain;
    TColPropTypes propTypes = TColPropTypes::All;
    TColField target;         // the field (none for the stamps)
    TColField fixFlipTarget;  // Price: for cfFixFlip also read into, and written from, cfAcquirePrice
    TColMemo memo;            // ListMemo: the line format

    QString columnName() const { return QString::fromLatin1(column); }
    bool readsFor(TcfAnalType t) const { return (readTypes & AnalTypeBit(t)) != 0; }
    bool writesFor(TcfAnalType t) const { return (writeTypes & AnalTypeBit(t)) != 0; }
    // Written under some analysis types only (the price columns of SavePrice).
    bool writtenByTypeOnly() const { return writeTypes != kAllTypes && writeTypes != kNoTypes; }
    bool appliesToPropType(TcfPropType p) const;
};

// The first value of a stored row (of the map's table) that reading cannot
// take whole, among the columns read under the row's analysis type: an
// enumeration above its largest ordinal (the analysis type "every type" too),
// or a memo that is no UTF-8 text or longer than a memo keeps. "<column>
// holds ..." with the reason, or an empty text.
QString dbStoredValueProblem(const std::vector<TDbColumnMapRow>& map, const FieldRow& row);

// The prTbl1 columns, in reading order: the rounding option first, the
// analysis type before the columns that depend on it, NumUnits before PropType
// and the property type before the unit mix.
const std::vector<TDbColumnMapRow>& PropColumnMap();
// The mtTbl columns, in reading order.
const std::vector<TDbColumnMapRow>& MtgColumnMap();
// nullptr when the map has no such column (case ignored).
const TDbColumnMapRow* FindPropColumn(const QString& column);
const TDbColumnMapRow* FindMtgColumn(const QString& column);
// The prTbl1 columns the schema keeps and no routine reads or writes.
const std::vector<const char*>& PropUnusedColumns();
const std::vector<const char*>& MtgUnusedColumns();

// One column of a row into its field of the record, and back, by the map row's
// rules (typed access, r$, the list line formats). `type` is the record's
// analysis type (the fix-and-flip price); rounding follows stRoundDollars.
// A column the row does not have reads as the type's empty value and is not written.
void dbReadMappedColumn(const TDbColumnMapRow& col, FieldRow& row, void* record, TcfAnalType type);
void dbWriteMappedColumn(const TDbColumnMapRow& col, FieldRow& row, const void* record, TcfAnalType type);
