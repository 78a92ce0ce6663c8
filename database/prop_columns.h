#pragma once
// The column maps of a property's row (prTbl1) and of its loan rows (mtTbl):
// for every column the field it carries, how it is read, whether the value is
// rounded to whole dollars on reading, and the analysis types (and property
// types) under which it is read and written. The reader and the writer of a
// property ask this map whether a column applies.

#include "model/property_enums.h"

#include <QString>

#include <cstdint>
#include <vector>

// A set of analysis types: bit n stands for the type of ordinal n.
using TAnalTypeSet = std::uint32_t;

constexpr TAnalTypeSet AnalTypeBit(TcfAnalType t) { return TAnalTypeSet(1) << unsigned(t); }
inline constexpr TAnalTypeSet kNoTypes = 0;
// Every ordinal the enumeration has, the obsolete ones included.
inline constexpr TAnalTypeSet kAllTypes = 0xFFFu;
inline constexpr TAnalTypeSet kBuyerTypes =
    AnalTypeBit(TcfAnalType::cfPurchase) | AnalTypeBit(TcfAnalType::cfDiscount) |
    AnalTypeBit(TcfAnalType::cfFixFlip) | AnalTypeBit(TcfAnalType::cfRentVsBuy) |
    AnalTypeBit(TcfAnalType::cfSpecHome) | AnalTypeBit(TcfAnalType::cfQuickAnalysis);
inline constexpr TAnalTypeSet kOwnerTypes = AnalTypeBit(TcfAnalType::cfPortfolio) |
                                            AnalTypeBit(TcfAnalType::cfRefinance) |
                                            AnalTypeBit(TcfAnalType::cfStayVsBuy);

// How a column's value reaches its field on reading.
enum class TColRead : std::uint8_t {
    Plain,         // the typed value
    NotRead,       // written only (stamps, totals rebuilt from lists, CapAddress)
    Key,           // the row key
    ObsoleteType,  // AnalysisType: 1 and 5 become cfPurchase
    ObsoleteProp,  // PropType: 0 becomes single- or multi-family by NumUnits
    NumberText,    // Stories: a text read as a number, written with no decimals
    Lines,         // a memo read line by line into a string list
    ListMemo,      // a memo in one of the list line formats
    TermCheck,     // MtgDueYears: the term check after reading
    IfPresent,     // read only when the column exists
};

enum class TColWrite : std::uint8_t {
    Plain,       // written as held
    Never,       // keys and columns no routine writes
    ByStamp,     // the post routine stamps it
    Upper,       // CapAddress: the address in capitals
    WholeNumber, // the up-front dollars
    IfPresent,   // written only when the column exists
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

    QString columnName() const { return QString::fromLatin1(column); }
    bool readsFor(TcfAnalType t) const { return (readTypes & AnalTypeBit(t)) != 0; }
    bool writesFor(TcfAnalType t) const { return (writeTypes & AnalTypeBit(t)) != 0; }
    bool appliesToPropType(TcfPropType p) const;
};

// The prTbl1 columns, in the order of the row's description.
const std::vector<TDbColumnMapRow>& PropColumnMap();
// The mtTbl columns, in reading order.
const std::vector<TDbColumnMapRow>& MtgColumnMap();
// nullptr when the map has no such column (case ignored).
const TDbColumnMapRow* FindPropColumn(const QString& column);
const TDbColumnMapRow* FindMtgColumn(const QString& column);
// The prTbl1 columns the schema keeps and no routine reads or writes.
const std::vector<const char*>& PropUnusedColumns();
const std::vector<const char*>& MtgUnusedColumns();
