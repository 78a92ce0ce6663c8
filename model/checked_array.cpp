/*
 * Builds the text of the internal error that a checked array raises for an index outside its
 * range, before it falls back to its empty or spare element.
 */
#include "model/checked_array.h"

#include "model/engine_messages.h"

#include <QString>

const char* ArrKindName(TArrKind kind) {
    switch (kind) {
    case TArrKind::Month: return "MonthArr";
    case TArrKind::Year: return "YearArr";
    case TArrKind::History: return "HistoryArr";
    case TArrKind::Slot: return "SlotArr";
    case TArrKind::Mtg: return "MtgArr";
    case TArrKind::DescAmount: return "DescAmountArr";
    case TArrKind::BasisAdj: return "BasisAdjArr";
    case TArrKind::CapAdd: return "CapAddArr";
    case TArrKind::ExpenseYear: return "ExpenseYearArr";
    case TArrKind::VacancyCat: return "VacancyCatArr";
    }
    // Every enumerator returns above, so only a value outside the enumeration gets here.
    return "Arr";
}

void ReportArrIndexError(TArrKind kind, int index) {
    engErrorMsg(QStringLiteral("%1, Index = %2").arg(QLatin1String(ArrKindName(kind))).arg(index));
}
