/*
 * Builds the rent roll as one string in memory, from the unit mix lines a property stores as text.
 * RentRollCsvText drives the work: for each month slot in use it parses every non-blank line
 * again, takes that slot's record out of the row and hands the values to the small formatting
 * helpers. Escaping is finished field by field before joinLine puts the commas and the line end
 * in, since joinLine itself checks nothing.
 */
#include "model/rent_roll_csv.h"

#include "common/text/string_list.h"
#include "model/property.h"
#include "model/unit_mix_rows.h"
#include "model/unit_mix_slots.h"

#include <QStringList>

#include <cmath>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Fixed decimals, never "-0.00".
QString fixedNumber(double x, int decimals) {
    // The sign is judged on the rounded text, not on x: -0.004 is below zero but prints as "-0.00"
    // at two decimals. QString::number ignores the user's locale, so no decimal comma can split a
    // field.
    const QString s = QString::number(x, 'f', decimals);
    const QString zero = QString::number(0.0, 'f', decimals);
    if (s == QLatin1Char('-') + zero)
        return zero;
    return s;
}

QString money(double x) { return fixedNumber(x, 2); }

// Up to two decimals, trailing zeros and a bare point dropped.
QString count(double x) {
    QString s = fixedNumber(x, 2);
    if (s.contains(QLatin1Char('.'))) {
        // The point ends the loop, so zeros of the whole part survive: "100.00" becomes "100." and
        // then "100", while "1.50" becomes "1.5".
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}

// A text typed by a user (or brought in with a data file), always quoted. One
// that begins as a formula does ("=", "+", "-", "@") gets an apostrophe in
// front, so that a spreadsheet opening the file shows it as text.
QString userText(const QString& text) {
    // Trimming comes first so that leading blanks cannot hide a formula sign. The apostrophe goes
    // in before the quoting and so lands inside the quotes: -5 is written as "'-5".
    QString t = text.trimmed();
    if (!t.isEmpty() && QStringLiteral("=+-@").contains(t.front()))
        t.prepend(QLatin1Char('\''));
    return CsvField(t, true);
}

QString joinLine(const QStringList& fields) { return fields.join(QLatin1Char(',')) + kCrLf; }

// The order here must match the field lists joined in RentRollCsvText, six for commercial and nine
// otherwise; a column added in one place only would shift the values under the wrong headers.
QStringList headerFields(bool commercial, const QString& periodWord) {
    if (commercial)
        return {QStringLiteral("Month"),
                QStringLiteral("Tenant"),
                QStringLiteral("SqFt"),
                QStringLiteral("Rent / Sq Ft / ") + periodWord,
                QStringLiteral("CAMS / ") + periodWord,
                QStringLiteral("Vacancy Status")};
    return {QStringLiteral("Month"),         QStringLiteral("Unit #"),
            QStringLiteral("Unit Type"),     QStringLiteral("# of Units"),
            QStringLiteral("Beds"),          QStringLiteral("Baths"),
            QStringLiteral("SqFt"),          QStringLiteral("Rent / Unit / ") + periodWord,
            QStringLiteral("Vacancy Status")};
}

QString statusField(TmxVacancyStatus status, bool itemized, const StringList& vacancyDescSL) {
    // The empty field still takes its place in the line, so the column count stays the same in
    // every month.
    return itemized ? userText(MixVacancyStatusToStr(status, vacancyDescSL)) : QString();
}

}  // namespace

QString CsvField(const QString& text, bool forceQuotes) {
    const bool needs = forceQuotes || text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                       text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (!needs)
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too: 5" pipe becomes "5"" pipe".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString RentRollCsvText(const TProperty& prop) {
    const bool commercial = PropTypeIsCommercial(prop);
    const bool residential =
        prop.DR.cfPropType == TcfPropType::cfSingleFamily || prop.DR.cfPropType == TcfPropType::cfMultiFamily;
    const QString periodWord =
        GetIncMonthYearFromProp(prop) == TcfUseMonthYear::cfUseYear ? QStringLiteral("Year") : QStringLiteral("Month");
    QStringList header;
    for (const QString& h : headerFields(commercial, periodWord))
        header.append(CsvField(h));
    QString text = joinLine(header);
    // Any other property type gets the header alone, with the residential columns, because
    // headerFields asks only about commercial.
    if (!commercial && !residential)
        return text;

    for (int n = 0; n < MixSlotCount; ++n) {
        const int month = GetUnitMixMonthNumberFromProp(prop, n);
        // Skips the slot instead of ending the loop, so a slot in use after an unused one is still
        // written.
        if (month == 0)
            continue;
        const QString monthField = QString::number(month);
        const bool itemized = UnitMixMonthIsItmVacancy(prop, n);
        for (const QString& line : prop.UnitMixRowSL.lines()) {
            if (line.trimmed().isEmpty())
                continue;
            if (commercial) {
                TComMixRow row;
                MoveStrToComMixRow(row, line);
                const TComMixMonthRec& slot = row.cmMonthArr[n];
                text +=
                    joinLine({monthField, userText(row.cmTenant), count(row.cmSqFt), fixedNumber(slot.cmRentSqFt, 5),
                              money(slot.cmCAMS), statusField(slot.cmStatus, itemized, prop.VacancyDescSL)});
            } else {
                TResMixRow row;
                StrToResMixRow(row, line);
                const TResMixMonthRec& slot = row.rmMonthArr[n];
                text += joinLine({monthField, userText(row.rmUnitNum), userText(row.rmUnitType), count(row.rmNumOfType),
                                  count(row.rmBd), count(row.rmBa), count(row.rmSqFt), money(slot.rmRent),
                                  statusField(slot.rmStatus, itemized, prop.VacancyDescSL)});
            }
        }
    }
    return text;
}
