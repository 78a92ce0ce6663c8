/*
 * Turns tables of RowSpec into sheet rows and resolves the array names they carry. WriteYearRows
 * and WriteMonthRows share one template, writeRows, in which the writer's type selects the arrayOf
 * overload and so the yearly or monthly array. An array row also gets a source name from
 * SheetSourceName, which the FindSheetSource functions can resolve back to the array. A name that
 * can't be resolved throws, and RunSectionLoader, wrapped around a section's body, turns that into
 * the load error message.
 */
#include "spreadsheets/sheet_blocks.h"

#include "common/message_helpers.h"
#include "model/property.h"
#include "model/result_arrays.h"

#include <QSet>

#include <algorithm>

#include <stdexcept>
#include <type_traits>

// prop and yar are dereferenced here, so both must be non-null; ar may be null. The context holds
// references, so the input must outlive it.
SheetLoadCtx::SheetLoadCtx(const SheetInput& input, bool print, TSheetPeriod p)
    : in(input),
      prop(*input.prop),
      dr(input.prop->DR),
      yar(*input.yar),
      ar(input.ar),
      period(p),
      printFlag(print),
      showAll(input.testGrid) {}

const TMonthArrObj& SheetMonths(const SheetLoadCtx& ctx) {
    if (!ctx.ar)
        throw std::runtime_error("no month arrays");
    return *ctx.ar;
}

namespace {

bool isMtgYearArray(const QString& name) {
    static const QSet<QString> names = [] {
        const QStringList& l = TYearArrObj::MtgYearArrayNames();
        return QSet<QString>(l.begin(), l.end());
    }();
    return names.contains(name);
}

// The destructor ends the busy state on every way out, exceptions included; copying is off so that
// each viBusyOn has one viBusyOff.
struct BusyScope {
    BusyScope() { viBusyOn(); }
    ~BusyScope() { viBusyOff(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

}  // namespace

QString SheetSourceName(const QString& arrayName, int mtgNum) {
    // Any mortgage number but 2 counts as 1, so 0 also gives "MYArr[1].". A property array keeps
    // its bare name whatever the number.
    if (isMtgYearArray(arrayName) || TMonthArrObj::MtgMonthArrayNames().contains(arrayName))
        return QStringLiteral("MYArr[%1].").arg(QChar(u'0' + (mtgNum == 2 ? 2 : 1))) + arrayName;
    return arrayName;
}

namespace {

// "MYArr[2].Name" -> Name and 2; "Name" -> Name and 0.
QString splitSource(const QString& source, int& mtgNum) {
    mtgNum = 0;
    // The prefix has a fixed width: "MYArr[" fills positions 0 to 5, the digit is at 6, "]" at 7,
    // "." at 8, and the name starts at 9. Testing the size first keeps at() within the text.
    if (source.startsWith(QLatin1String("MYArr[")) && source.size() > 9 && source.at(7) == u']' &&
        source.at(8) == u'.') {
        mtgNum = source.at(6).digitValue();
        return source.mid(9);
    }
    return source;
}

}  // namespace

const TDblYearArr* FindSheetSourceYear(const TYearArrObj& yar, const QString& source) {
    int mtg = 0;
    const QString name = splitSource(source, mtg);
    const bool mtgArr = isMtgYearArray(name);
    // A mortgage array needs the prefix with 1 or 2 and a property array must come without it, so
    // "MtgPrincipalArrYear" alone and "MYArr[1].cfGSIArrYear" both give nullptr.
    if (mtgArr != (mtg == 1 || mtg == 2))
        return nullptr;
    const QStringList& props = TYearArrObj::YearArrayNames();
    if (!mtgArr && !props.contains(name))
        return nullptr;
    return yar.FindYearArray(name, mtgArr ? mtg : 1);
}

const TDblMonthArr* FindSheetSourceMonth(const TMonthArrObj& ar, const QString& source) {
    int mtg = 0;
    const QString name = splitSource(source, mtg);
    const bool mtgArr = TMonthArrObj::MtgMonthArrayNames().contains(name);
    if (mtgArr != (mtg == 1 || mtg == 2))
        return nullptr;
    if (!mtgArr && !TMonthArrObj::MonthArrayNames().contains(name))
        return nullptr;
    return ar.FindMonthArray(name, mtgArr ? mtg : 1);
}

namespace {

// The array a row reads: years by the yearly name, months by the name with
// Month for Year. Throws when there is none.
const TDblYearArr& arrayOf(const SheetLoadCtx& ctx, const GridYWriter&, const char* source, int mtg,
                           QString& sourceName) {
    const QString name = QString::fromLatin1(source);
    const TDblYearArr* arr = ctx.yar.FindYearArray(name, mtg);
    if (!arr)
        throw std::runtime_error("unknown year array");
    sourceName = SheetSourceName(name, mtg);
    return *arr;
}

const TDblMonthArr& arrayOf(const SheetLoadCtx& ctx, const GridMWriter&, const char* source, int mtg,
                            QString& sourceName) {
    // "MtgLoanBalanceArrEndYear" with mtg 2 becomes "MYArr[2].MtgLoanBalanceArrEndMonth", which is
    // both the lookup key and the source name handed to the row.
    sourceName = SheetSourceName(MonthSourceOf(source), mtg);
    const TDblMonthArr* arr = FindSheetSourceMonth(SheetMonths(ctx), sourceName);
    if (!arr)
        throw std::runtime_error("unknown month array");
    return *arr;
}

// The one writer of both periods; a year has periodsPerYear cells.
template <class Writer>
void writeRows(SheetLoadCtx& ctx, Writer& w, std::span<const RowSpec> rows, int periodsPerYear) {
    for (const RowSpec& r : rows) {
        // Tested first, so the label, help, kind and value functions of a hidden row are not
        // called.
        if (r.shown && !r.shown(ctx))
            continue;
        const QString label = r.labelOf ? r.labelOf(ctx) : QString::fromLatin1(r.label);
        const int help = r.helpOf ? r.helpOf(ctx) : r.help;
        const TgrDollarPctYear kind = r.kindOf ? r.kindOf(ctx) : r.kind;
        switch (r.op) {
        case RowOp::Heading: w.AddGridHeadingRow(help, label); break;
        case RowOp::Value: w.AddGridValueRow(help, label, kind, r.value ? r.value(ctx) : 0.0); break;
        case RowOp::Text: w.AddGridTextRow(help, label, QString::fromLatin1(r.source)); break;
        case RowOp::Spacer: w.AddGridSpacerRow(); break;
        case RowOp::Blank: w.AddGridBlankRow(); break;
        case RowOp::Separator: w.AddGridBlockSeparator(ctx.printFlag); break;
        case RowOp::FirstMonth:
            if constexpr (std::is_same_v<Writer, GridMWriter>)
                w.AddGridFirstMonthValueRow(help, label, r.value ? r.value(ctx) : 0.0);
            else
                throw std::logic_error("a first-month row in a yearly table");
            break;
        case RowOp::Array:
        case RowOp::Rate: {
            const int mtg = r.mtg != 0 ? r.mtg : ctx.mtgNum;
            QString source;
            const auto& arr = arrayOf(ctx, w, r.source, mtg, source);
            if (r.op == RowOp::Array)
                w.AddGridArrayRow(help, label, arr, kind, source);
            else
                w.AddGridArrayRateRow(help, label, arr, kind, r.value ? r.value(ctx) : 0.0, source);
            if (r.noResult) {
                QString noneName;
                const auto& none = arrayOf(ctx, w, r.noResult, mtg, noneName);
                // Periods count from 1. The limit is the smaller of the sheet's value columns and
                // the array's Count, so a sheet wider than the array does not read past it.
                const int last = std::min(w.valueColumns(), int(std::remove_cvref_t<decltype(none)>::Count));
                for (int p = 1; p <= last; ++p) {
                    if (none[p] == 1)
                        w.BlankLastRowCells(p, p);
                }
            }
            break;
        }
        }
        // With 5 fixed years a monthly load gets fixed = 60: FixedPeriod empties cells 1 to 60,
        // AfterFixedPeriod cells 61 to the last. The years are those of ctx.mtgNum, also for a row
        // that sets its own mtg.
        if (r.blank != CellBlank::None) {
            // Held to the arrays' years first, so that no stored count overflows in months.
            const int fixed =
                std::clamp(ctx.dr.cfMtgArr[ctx.mtgNum].MtgArmFixedYears, -1, MaxYearArr) * periodsPerYear;
            if (r.blank == CellBlank::FixedPeriod)
                w.BlankLastRowCells(1, fixed);
            else
                w.BlankLastRowCells(fixed + 1, w.valueColumns());
        }
    }
}

}  // namespace

QString MonthSourceOf(const char* source) {
    QString name = QString::fromLatin1(source);
    // A name without "Year" passes unchanged, which lets a monthly table name its month arrays
    // directly.
    name.replace(QLatin1String("Year"), QLatin1String("Month"));
    return name;
}

void WriteYearRows(SheetLoadCtx& ctx, GridYWriter& w, std::span<const RowSpec> rows) { writeRows(ctx, w, rows, 1); }

void WriteMonthRows(SheetLoadCtx& ctx, GridMWriter& w, std::span<const RowSpec> rows) {
    writeRows(ctx, w, rows, 12);
}

void RunSectionLoader(const QString& name, TSheetPeriod period, GridWriterBase& w,
                      const std::function<void()>& body) {
    // Declared outside the try, so the busy state lasts until the failure report below has
    // returned.
    BusyScope busy;
    try {
        body();
        // Inside the try, after the body: a body that throws gets no section end.
        w.AddGridSectionEnd();
    } catch (...) {
        if (period == TSheetPeriod::Year)
            cfGridYLoadError(name);
        else
            cfGridMLoadError(name);
    }
}

bool ShowAllGridRows(const SheetLoadCtx& ctx) { return ctx.showAll; }

bool GridHasFundedReserves(const SheetLoadCtx& ctx) {
    if (ctx.period == TSheetPeriod::Month)
        return GridHasFundedReservesMonthly(ctx);
    return YearArrHasNonZero(ctx.in.horizon, ctx.yar.cfRepResArrYearBalanceGt0) ||
           YearArrHasNonZero(ctx.in.horizon, ctx.yar.cfRepResArrYearShortfall);
}

bool GridHasFundedReservesMonthly(const SheetLoadCtx& ctx) {
    // Gives false where SheetMonths would throw, so a row condition can ask without month arrays.
    if (!ctx.in.ar)
        return false;
    return MonthArrHasNonZero(ctx.in.horizon, ctx.in.ar->cfRepResArrMonthBalanceGt0) ||
           MonthArrHasNonZero(ctx.in.horizon, ctx.in.ar->cfRepResArrMonthShortfall);
}
