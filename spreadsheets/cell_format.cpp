/*
 * Turns a number into the text of a spreadsheet cell. GetGridStrFromRowDescAndDbl takes the sign
 * from the row's label and passes it with the current rounding flag to formatCell, which picks the
 * format by kind. Money, percent and plain decimal kinds pass the sign on; months, years, dates
 * and yes/no cells ignore it.
 */
#include "spreadsheets/cell_format.h"

#include "common/forms/edit_modes.h"
#include "common/time/dates.h"
#include "common/messages.h"
#include "common/text/money_texts.h"
#include "common/text/names.h"
#include "common/text/number_texts.h"
#include "common/math/numeric.h"

namespace {

// Lets dpyDbl1 and dpyDbl2 reuse the percent format for bare numbers such as a ratio of 1.25.
QString noSpaceNoPct(QString t) {
    t.remove(QLatin1Char(' '));
    t.remove(QLatin1Char('%'));
    return t;
}

QString pctText(int decimals, const QString& sign, double v) {
    return ChkPctDesc(sign, stDblToStrCommas(0, decimals, v), v);
}

}  // namespace

QString GetRowDescSign(const QString& label) {
    for (const QChar c : label) {
        if (c == u'+' || c == u'-' || c == u'=')
            return QString(c);
    }
    return QString();
}

QString formatCell(TgrDollarPctYear kind, const QString& sign, double value, bool roundDollars) {
    using K = TgrDollarPctYear;
    switch (kind) {
    case K::dpyDollar: {
        // Must stay alive until the money text is built, because stcfDTM2NbGrid is not handed the
        // rounding choice.
        RoundDollarsScope scope(roundDollars);
        return stcfDTM2NbGrid(sign, value);
    }
    case K::dpyPct1: return pctText(1, sign, value);
    case K::dpyPct2: return pctText(2, sign, value);
    case K::dpyPct3: return pctText(3, sign, value);
    case K::dpyDbl1: return noSpaceNoPct(pctText(1, sign, value));
    case K::dpyDbl2: return noSpaceNoPct(pctText(2, sign, value));
    case K::dpyIntBool: return value == 0 ? QStringLiteral("No") : QStringLiteral("Yes");
    case K::dpyMonth:
        return stDblToStrCommas(0, 0, value) + QLatin1Char(' ') + stSingularPluralDbl(QStringLiteral("Month"), value);
    case K::dpyYear: return stDblToStr(0, 1, value) + QStringLiteral(" Yrs");
    case K::dpyDate: return tdDateToStrLong(value);
    case K::dpyInt:
    // Reports the kind and returns an empty text, so the cell stays blank.
    default: viErrorMsg(QStringLiteral("GetGridStrFromRowDescAndDbl, Invalid DollarPctYear")); return QString();
    }
}

QString GetGridStrFromRowDescAndDbl(const QString& label, TgrDollarPctYear kind, double value) {
    return formatCell(kind, GetRowDescSign(label), value, stRoundDollars);
}

QString GridRateLabel(const QString& shownLabel, double rate) {
    // Two decimals, or the third a rate typed with one has (6.125 %, as its box shows it).
    return shownLabel + QStringLiteral(" @ ") + edFormatDblKeepingDecimals(edDTC2, rate) + QLatin1Char('%');
}
