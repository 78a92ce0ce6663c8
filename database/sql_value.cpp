#include "database/sql_value.h"

#include <QDate>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

const QDate& dayZero() {
    static const QDate d(1899, 12, 30);
    return d;
}

QString zeroPad(qint64 n, int width) {
    return QString::number(n).rightJustified(width, QLatin1Char('0'));
}

// Whole seconds of a day number, split into days from day zero and seconds
// of that day. Negative day numbers count their time forward from the start
// of the day they name, as the in-memory form does.
bool splitDayNumber(double d, qint64& days, int& secs) {
    if (!std::isfinite(d) || std::fabs(d) > 4.0e6)
        return false;
    double whole = std::trunc(d);
    double frac = std::fabs(d - whole);
    days = qint64(whole);
    qint64 s = qint64(std::nearbyint(frac * 86400.0));
    if (s >= 86400) {
        s -= 86400;
        days += d < 0 ? -1 : 1;
    }
    secs = int(s);
    return true;
}

double joinDayNumber(qint64 days, double secs) {
    double frac = secs / 86400.0;
    return days >= 0 ? double(days) + frac : double(days) - frac;
}

bool parseNumber(const QString& t, double& out) {
    bool ok = false;
    double d = t.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;
    out = d;
    return true;
}

// Parses "YYYY-MM-DD[( |T)HH:MM[:SS[.fff]]]", lenient about digit counts.
bool parseDateTimeText(const QString& text, qint64& days, double& secs) {
    const QString t = text.trimmed();
    int pos = 0;
    const int n = int(t.size());
    auto number = [&](int maxDigits, int& out) {
        int start = pos;
        int v = 0;
        while (pos < n && pos - start < maxDigits && t[pos].isDigit() && t[pos].unicode() < 128) {
            v = v * 10 + (t[pos].unicode() - '0');
            ++pos;
        }
        out = v;
        return pos > start;
    };
    auto expect = [&](QChar c) {
        if (pos < n && t[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!number(4, y) || !expect(QLatin1Char('-')) || !number(2, mo) || !expect(QLatin1Char('-')) ||
        !number(2, d))
        return false;
    double fraction = 0;
    if (pos < n) {
        if (!expect(QLatin1Char(' ')) && !expect(QLatin1Char('T')))
            return false;
        while (expect(QLatin1Char(' '))) {
        }
        if (!number(2, h) || !expect(QLatin1Char(':')) || !number(2, mi))
            return false;
        if (expect(QLatin1Char(':'))) {
            if (!number(2, s))
                return false;
            if (expect(QLatin1Char('.'))) {
                double scale = 0.1;
                int start = pos;
                while (pos < n && t[pos].isDigit() && t[pos].unicode() < 128) {
                    fraction += scale * (t[pos].unicode() - '0');
                    scale /= 10;
                    ++pos;
                }
                if (pos == start)
                    return false;
            }
        }
        if (pos != n || h > 23 || mi > 59 || s > 59)
            return false;
    }
    const QDate date(y, mo, d);
    if (!date.isValid())
        return false;
    days = dayZero().daysTo(date);
    secs = h * 3600.0 + mi * 60.0 + s + fraction;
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
        d = std::nearbyint(d);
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
        return parseNumber(sqlToText(v), d) ? d : 0;
    }
    }
    return 0;
}

SqlValue sqlFromBool(bool b) { return SqlValue(qint64(b ? 1 : 0)); }

SqlValue sqlFromDayNumber(double dayNumber, bool dateOnly) {
    if (!std::isfinite(dayNumber) || dayNumber == 0.0)
        return SqlValue();
    const QString t = dayNumberToSqlText(dayNumber, dateOnly);
    if (t.isEmpty())
        return SqlValue(dayNumber);
    return SqlValue(t);
}

QString dayNumberToSqlText(double dayNumber, bool dateOnly) {
    qint64 days = 0;
    int secs = 0;
    if (!splitDayNumber(dayNumber, days, secs))
        return QString();
    const QDate date = dayZero().addDays(days);
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return QString();
    QString out = zeroPad(date.year(), 4) + QLatin1Char('-') + zeroPad(date.month(), 2) + QLatin1Char('-') +
                  zeroPad(date.day(), 2);
    if (dateOnly)
        return out;
    out += QLatin1Char(' ') + zeroPad(secs / 3600, 2) + QLatin1Char(':') + zeroPad(secs / 60 % 60, 2) +
           QLatin1Char(':') + zeroPad(secs % 60, 2);
    return out;
}

double sqlTextToDayNumber(const QString& text, bool* ok) {
    qint64 days = 0;
    double secs = 0;
    const bool good = parseDateTimeText(text, days, secs);
    if (ok)
        *ok = good;
    return good ? joinDayNumber(days, secs) : 0.0;
}

double sqlDayNumberOf(const QDateTime& dateTime) {
    if (!dateTime.isValid())
        return 0.0;
    const qint64 days = dayZero().daysTo(dateTime.date());
    return joinDayNumber(days, double(dateTime.time().msecsSinceStartOfDay() / 1000));
}
