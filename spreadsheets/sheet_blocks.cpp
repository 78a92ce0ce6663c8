#include "spreadsheets/sheet_blocks.h"

#include "common/message_helpers.h"
#include "model/property.h"
#include "model/result_arrays.h"

#include <QSet>

#include <algorithm>

#include <stdexcept>

SheetLoadCtx::SheetLoadCtx(const SheetInput& input, bool print)
    : in(input), prop(*input.prop), dr(input.prop->DR), yar(*input.yar), printFlag(print), showAll(input.testGrid) {}

namespace {

bool isMtgYearArray(const QString& name) {
    static const QSet<QString> names = [] {
        const QStringList& l = TYearArrObj::MtgYearArrayNames();
        return QSet<QString>(l.begin(), l.end());
    }();
    return names.contains(name);
}

struct BusyScope {
    BusyScope() { viBusyOn(); }
    ~BusyScope() { viBusyOff(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

}  // namespace

QString SheetSourceName(const QString& arrayName, int mtgNum) {
    if (isMtgYearArray(arrayName) || TMonthArrObj::MtgMonthArrayNames().contains(arrayName))
        return QStringLiteral("MYArr[%1].").arg(QChar(u'0' + (mtgNum == 2 ? 2 : 1))) + arrayName;
    return arrayName;
}

namespace {

// "MYArr[2].Name" -> Name and 2; "Name" -> Name and 0.
QString splitSource(const QString& source, int& mtgNum) {
    mtgNum = 0;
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

void WriteYearRows(SheetLoadCtx& ctx, GridYWriter& w, std::span<const RowSpec> rows) {
    for (const RowSpec& r : rows) {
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
        case RowOp::Array:
        case RowOp::Rate: {
            const QString name = QString::fromLatin1(r.source);
            const int mtg = r.mtg != 0 ? r.mtg : ctx.mtgNum;
            const TDblYearArr* arr = ctx.yar.FindYearArray(name, mtg);
            if (!arr)
                throw std::runtime_error("unknown year array");
            const QString source = SheetSourceName(name, mtg);
            if (r.op == RowOp::Array)
                w.AddGridArrayRow(help, label, *arr, kind, source);
            else
                w.AddGridArrayRateRow(help, label, *arr, kind, r.value ? r.value(ctx) : 0.0, source);
            if (r.noResult) {
                const TDblYearArr* none = ctx.yar.FindYearArray(QString::fromLatin1(r.noResult), mtg);
                if (!none)
                    throw std::runtime_error("unknown year array");
                for (int y = 1; y <= std::min(w.valueColumns(), MaxYearArr); ++y) {
                    if ((*none)[y] == 1)
                        w.BlankLastRowCells(y, y);
                }
            }
            break;
        }
        }
        if (r.blank != CellBlank::None) {
            const int fixedYears = ctx.dr.cfMtgArr[ctx.mtgNum].MtgArmFixedYears;
            if (r.blank == CellBlank::FixedPeriod)
                w.BlankLastRowCells(1, fixedYears);
            else
                w.BlankLastRowCells(fixedYears + 1, w.valueColumns());
        }
    }
}

void RunSectionLoader(const QString& name, TSheetPeriod period, GridWriterBase& w,
                      const std::function<void()>& body) {
    BusyScope busy;
    try {
        body();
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
    return YearArrHasNonZero(ctx.in.horizon, ctx.yar.cfRepResArrYearBalanceGt0) ||
           YearArrHasNonZero(ctx.in.horizon, ctx.yar.cfRepResArrYearShortfall);
}

bool GridHasFundedReservesMonthly(const SheetLoadCtx& ctx) {
    if (!ctx.in.ar)
        return false;
    return MonthArrHasNonZero(ctx.in.horizon, ctx.in.ar->cfRepResArrMonthBalanceGt0) ||
           MonthArrHasNonZero(ctx.in.horizon, ctx.in.ar->cfRepResArrMonthShortfall);
}
