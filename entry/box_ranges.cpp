/*
 * Gives each kind of number its range and words the refusal of a number outside it. The typed text
 * is parsed, tested against the range of its kind with a little slack, and answered with an empty
 * string or a message.
 */
#include "entry/box_ranges.h"

#include "common/text/money_texts.h"

TBoxRange BoxKindRange(TBoxKind kind) {
    switch (kind) {
    case TBoxKind::Share:
        return {0, 100};
    case TBoxKind::Rate:
        return {-100, 100};
    case TBoxKind::Money:
        return {0, BoxMoneyMax};
    case TBoxKind::SignedMoney:
        return {-BoxMoneyMax, BoxMoneyMax};
    case TBoxKind::Years:
        return {0, 100};
    case TBoxKind::Months:
        return {0, 1200};
    case TBoxKind::Count:
        return {0, 10000};
    case TBoxKind::Area:
        return {0, 100000000};
    case TBoxKind::CalendarYear:
        return {0, 2200};
    case TBoxKind::Age:
        return {0, 120};
    }
    // Reached only by a value that is none of the enumerators.
    return {0, BoxMoneyMax};
}

bool BoxRangeHolds(const TBoxRange& range, double value, double slack) {
    return value >= range.min - slack && value <= range.max + slack;
}

QString BoxRangeText(const QString& typed, double value, const TBoxRange& range,
                     const std::function<QString(double)>& show) {
    const QString head = QStringLiteral("\"%1\" is not possible here: ").arg(typed.trimmed());
    const QString tail = QStringLiteral(";The value stays as it was.");
    // Only a range from 0 up to the money limit gets the short text: -5 as Money "can't be
    // negative", while -5 as a Share is told the bounds 0 and 100.
    if (value < range.min && range.min == 0 && range.max >= BoxMoneyMax)
        return head + QStringLiteral("the value can't be negative.") + tail;
    return head + QStringLiteral("the value must lie between %1 and %2.").arg(show(range.min), show(range.max)) + tail;
}

QString BoxKindRefusal(TBoxKind kind, const QString& typed, const std::function<QString(double)>& show) {
    bool error = false;
    const double x = stFmtStrToDblErr(typed, error);
    const TBoxRange range = BoxKindRange(kind);
    // A percent is kept to three decimals, an amount to the cent.
    if (error || BoxRangeHolds(range, x, 0.0005))
        return QString();
    return BoxRangeText(typed, x, range, show);
}
