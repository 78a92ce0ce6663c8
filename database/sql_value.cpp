/*
 * Converts between the five storage types of SqlValue and the types the program works with. The
 * lenient readers build on each other: the numeric ones take texts and blobs through sqlToText and
 * parseNumber, sqlToInt narrows the result of sqlToInt64, and sqlToDayNumber tries a date text
 * before a plain number. For writing, sqlFromDayNumber chooses between NULL, the text of
 * dayNumberToSqlText and REAL. Nothing here keeps state, and unreadable input gives an empty
 * value.
 */
#include "database/sql_value.h"

#include "common/time/dates.h"
#include "common/text/text_prims.h"

#include <QDate>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

QString zeroPad(qint64 n, int width) {
    return QString::number(n).rightJustified(width, QLatin1Char('0'));
}

bool parseNumber(const QString& t, double& out) {
    bool ok = false;
    double d = t.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;
    out = d;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------

qint64 sqlToInt64(const SqlValue& v) {
    switch (v.type()) {
    case SqlValue::Type::Null:
        return 0;
    case SqlValue::Type::Integer:
        return v.integer();
    case SqlValue::Type::Real: {
        double d = v.real();
        if (!std::isfinite(d))
            return 0;
        // Rounds to the nearest whole number, in the default rounding mode with halves to the even
        // one: 2.5 gives 2 and 3.5 gives 4.
        d = std::nearbyint(d);
        // Converting a double beyond the range of qint64 is undefined, so values are clamped a
        // little inside its limits of about 9.223e18.
        if (d >= 9.2e18)
            return std::numeric_limits<qint64>::max();
        if (d <= -9.2e18)
            return std::numeric_limits<qint64>::min();
        return qint64(d);
    }
    case SqlValue::Type::Text:
    case SqlValue::Type::Blob: {
        const QString t = sqlToText(v).trimmed();
        bool ok = false;
        // Tried before the double, which holds whole numbers exactly only up to 2^53:
        // "9007199254740993" keeps its last digit this way. "12.7" fails here and becomes 13
        // through the Real case.
        qint64 i = t.toLongLong(&ok);
        if (ok)
            return i;
        double d = 0;
        if (parseNumber(t, d))
            return sqlToInt64(SqlValue(d));
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return 1;
        return 0;
    }
    }
    return 0;
}

int sqlToInt(const SqlValue& v) {
    qint64 i = sqlToInt64(v);
    if (i > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (i < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(i);
}

double sqlToDouble(const SqlValue& v) {
    double d = 0;
    switch (v.type()) {
    case SqlValue::Type::Null:
        return 0;
    case SqlValue::Type::Integer:
        d = double(v.integer());
        break;
    case SqlValue::Type::Real:
        d = v.real();
        break;
    case SqlValue::Type::Text:
    case SqlValue::Type::Blob:
        if (!parseNumber(sqlToText(v), d))
            d = 0;
        break;
    }
    if (!std::isfinite(d) || d == 0.0)
        return 0.0;  // also turns -0 into +0
    return d;
}

bool sqlToBool(const SqlValue& v) {
    switch (v.type()) {
    case SqlValue::Type::Null:
        return false;
    case SqlValue::Type::Integer:
        return v.integer() != 0;
    case SqlValue::Type::Real:
        return v.real() != 0.0;
    case SqlValue::Type::Text:
    case SqlValue::Type::Blob: {
        const QString t = sqlToText(v).trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        double d = 0;
        // A text that is neither word counts by its number: "2" is true, "0.0" and "abc" are
        // false.
        return parseNumber(t, d) && d != 0.0;
    }
    }
    return false;
}

QString sqlToText(const SqlValue& v) {
    switch (v.type()) {
    case SqlValue::Type::Null:
        return QString();
    case SqlValue::Type::Integer:
        return QString::number(v.integer());
    case SqlValue::Type::Real: {
        char buf[64];
        // Writes the shortest digits that read back as the same double, whatever the locale: 0.1
        // gives "0.1".
        auto r = std::to_chars(buf, buf + sizeof buf, v.real());
        return QString::fromLatin1(buf, int(r.ptr - buf));
    }
    case SqlValue::Type::Text:
        return v.text();
    case SqlValue::Type::Blob:
        return QString::fromUtf8(v.bytes());
    }
    return QString();
}

QByteArray sqlToBytes(const SqlValue& v) {
    switch (v.type()) {
    case SqlValue::Type::Blob:
        return v.bytes();
    case SqlValue::Type::Null:
        return QByteArray();
    default:
        return sqlToText(v).toUtf8();
    }
}

double sqlToDayNumber(const SqlValue& v) {
    switch (v.type()) {
    case SqlValue::Type::Null:
        return 0;
    case SqlValue::Type::Integer:
    case SqlValue::Type::Real:
        return sqlToDouble(v);
    case SqlValue::Type::Text:
    case SqlValue::Type::Blob: {
        bool ok = false;
        double d = sqlTextToDayNumber(sqlToText(v), &ok);
        if (ok)
            return d;
        // A text that is no date may still be a day number written in digits.
        return parseNumber(sqlToText(v), d) ? d : 0;
    }
    }
    return 0;
}

SqlValue sqlFromBool(bool b) { return SqlValue(qint64(b ? 1 : 0)); }

SqlValue sqlFromDayNumber(double dayNumber, bool dateOnly) {
    if (!std::isfinite(dayNumber) || dayNumber == 0.0 || (dateOnly && tdDateIsBlank(dayNumber)))
        return SqlValue();
    const QString t = dayNumberToSqlText(dayNumber, dateOnly);
    if (t.isEmpty())
        return SqlValue(dayNumber);
    return SqlValue(t);
}

QString dayNumberToSqlText(double dayNumber, bool dateOnly) {
    QDate date;
    QTime time;
    if (!tdDecodeSerial(dayNumber, date, time))
        return QString();
    int secs = (time.msecsSinceStartOfDay() + 500) / 1000;  // to the nearest second
    // 23:59:59.600 rounds up to 86400 seconds, which becomes 00:00:00 of the next day. On the last
    // day of 9999 that leaves the four-digit years, so the result is empty and sqlFromDayNumber
    // keeps the number as REAL.
    if (secs >= 86400) {
        secs -= 86400;
        date = date.addDays(1);
        if (date.year() > 9999)
            return QString();
    }
    QString out = zeroPad(date.year(), 4) + QLatin1Char('-') + zeroPad(date.month(), 2) + QLatin1Char('-') +
                  zeroPad(date.day(), 2);
    if (dateOnly)
        return out;
    // 3725 seconds give 01:02:05.
    out += QLatin1Char(' ') + zeroPad(secs / 3600, 2) + QLatin1Char(':') + zeroPad(secs / 60 % 60, 2) +
           QLatin1Char(':') + zeroPad(secs % 60, 2);
    return out;
}

double sqlTextToDayNumber(const QString& text, bool* ok) {
    QString t = text.trimmed();
    if (t.size() > 10 && t[10] == QLatin1Char('T'))  // the ISO form 'YYYY-MM-DDTHH:MM:SS'
        t[10] = QLatin1Char(' ');
    bool error = false;
    const double d = tdSQLStrToDateTime(t, error);
    // A blank text never counts as a date, even when the parser reports no error.
    const bool good = !error && !stBlank(t);
    if (ok)
        *ok = good;
    return good ? d : 0.0;
}

double sqlDayNumberOf(const QDateTime& dateTime) {
    if (!dateTime.isValid())
        return 0.0;
    const QTime t = dateTime.time();
    // The time is rebuilt without its milliseconds, so 12:00:00.900 counts as 12:00:00, where
    // dayNumberToSqlText would round up.
    return tdEncodeSerial(dateTime.date(), QTime(t.hour(), t.minute(), t.second()));
}
