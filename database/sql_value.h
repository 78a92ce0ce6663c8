#pragma once
// One value as SQLite holds it (NULL, INTEGER, REAL, TEXT, BLOB) and the
// storage forms of the program's field types.
//
// Writing always uses one form per type (see database/README.md); reading is
// lenient, so files written by older versions and by other tools stay readable.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstddef>
#include <variant>

class SqlValue {
public:
    enum class Type { Null, Integer, Real, Text, Blob };

    SqlValue() = default;
    SqlValue(std::nullptr_t) {}
    SqlValue(int v) : m_v(qint64(v)) {}
    SqlValue(qint64 v) : m_v(v) {}
    SqlValue(double v) : m_v(v) {}
    SqlValue(const QString& v) : m_v(v) {}
    SqlValue(const char* v) : m_v(QString::fromUtf8(v)) {}
    SqlValue(bool) = delete;  // Booleans go through sqlFromBool (INTEGER 0/1)
    static SqlValue blob(const QByteArray& bytes) {
        SqlValue v;
        v.m_v = bytes;
        return v;
    }

    Type type() const { return Type(m_v.index()); }
    bool isNull() const { return m_v.index() == 0; }
    qint64 integer() const { return std::get<qint64>(m_v); }
    double real() const { return std::get<double>(m_v); }
    const QString& text() const { return std::get<QString>(m_v); }
    const QByteArray& bytes() const { return std::get<QByteArray>(m_v); }

    bool operator==(const SqlValue& o) const { return m_v == o.m_v; }
    bool operator!=(const SqlValue& o) const { return !(m_v == o.m_v); }

private:
    std::variant<std::monostate, qint64, double, QString, QByteArray> m_v;
};

// ---------------------------------------------------------------------------
// Lenient reading: any stored value as the type a field is read as.
// NULL gives the type's empty value (0, "", false, empty bytes).

qint64 sqlToInt64(const SqlValue& v);
int sqlToInt(const SqlValue& v);         // clamped to the 32-bit range
double sqlToDouble(const SqlValue& v);   // a negative zero reads as 0
bool sqlToBool(const SqlValue& v);       // INTEGER/REAL non-zero, 'True'/'False' ignoring case
QString sqlToText(const SqlValue& v);    // BLOB bytes are UTF-8
QByteArray sqlToBytes(const SqlValue& v);
// A date-time as a day number since 1899-12-30 (the fraction is the time of
// day): from TEXT 'YYYY-MM-DD[ HH:MM[:SS[.fff]]]' (a 'T' may stand for the
// blank), from REAL or INTEGER day numbers; 0 for NULL or an unreadable text.
double sqlToDayNumber(const SqlValue& v);

// ---------------------------------------------------------------------------
// Writing forms.

SqlValue sqlFromBool(bool b);  // INTEGER 0 or 1
// TEXT 'YYYY-MM-DD HH:MM:SS' (dateOnly: 'YYYY-MM-DD'). NULL for 0, and for a
// blank date (whole part 0 or -1) when dateOnly. A day number outside the
// years 1 to 9999 is kept as REAL.
SqlValue sqlFromDayNumber(double dayNumber, bool dateOnly);

// ---------------------------------------------------------------------------
// Day numbers and texts (the seconds are rounded to the nearest second).

QString dayNumberToSqlText(double dayNumber, bool dateOnly);
// The day number of a stored date-time text; ok false (and 0) when unreadable.
double sqlTextToDayNumber(const QString& text, bool* ok = nullptr);
// The day number of a date and time (milliseconds dropped); 0 when invalid.
double sqlDayNumberOf(const QDateTime& dateTime);
