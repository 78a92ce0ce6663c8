#include "common/time/dates.h"

#include "common/messages.h"
#include "common/services.h"
#include "common/text/number_texts.h"
#include "common/text/text_prims.h"
#include "common/text/words.h"

#include <QLocale>

#include <cmath>
#include <cstdint>

namespace {

constexpr int64_t firstDay = -693593;  // 1 January 0001
constexpr int64_t lastDay = 2958465;   // 31 December 9999
constexpr int64_t msPerDay = 86400000;
constexpr double emptyTimeRead = 0.000001;

QDate epoch() { return QDate(1899, 12, 30); }

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

const CharSet& letters() {
    static const CharSet set = stCharRange('A', 'Z') | stCharRange('a', 'z');
    return set;
}
const CharSet& digits() {
    static const CharSet set = stCharRange('0', '9');
    return set;
}
const CharSet& digitsAndColons() {
    static const CharSet set = stCharRange('0', '9') | stCharSet(u":");
    return set;
}

// The runs of characters of the set, in order.
QStringList runsOf(const QString& text, const CharSet& set) {
    QStringList runs;
    stSplitToSL(text, runs, set);
    return runs;
}

QString firstRunOf(const QString& text, const CharSet& set) {
    const QStringList runs = runsOf(text, set);
    return runs.isEmpty() ? QString() : runs.first();
}

bool allDigits(const QString& text) {
    for (const QChar c : text)
        if (!isDigit(c))
            return false;
    return !text.isEmpty();
}

// A whole number of digits only (no sign), within low..high.
bool readDigits(const QString& text, int low, int high, int& value) {
    if (!allDigits(text) || text.size() > 9)
        return false;
    value = text.toInt();
    return value >= low && value <= high;
}

QString twoDigits(int n) { return stIntToStrZeroPad(n, 2); }

// The text of a day number in a message: thousands separators, no decimals.
QString dayNumberText(double d) {
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (std::fabs(d) < 9e18)
        return stIntToStrCommas(int64_t(std::nearbyint(d)));
    return stDblToStrCommas(0, 0, d);
}

// The time of day of a serial's fraction, or an invalid time.
QTime timeOfDay(double t) {
    QDate date;
    QTime time;
    if (!std::isfinite(t))
        return QTime();
    tdDecodeSerial(std::fabs(t - std::trunc(t)), date, time);
    return time;
}

// The locale's formats: short, then long; a two-digit year follows the window of tdFullYear.
QDate platformDate(const QString& st) {
    const QLocale locale;
    const QString text = st.trimmed();
    for (const auto type : {QLocale::ShortFormat, QLocale::LongFormat}) {
        const QString format = locale.dateFormat(type);
        QDate date = locale.toDate(text, format);
        if (!date.isValid())
            continue;
        if (format.contains(QStringLiteral("yy")) && !format.contains(QStringLiteral("yyyy"))) {
            const int twoDigit = date.year() - 1900;  // Qt reads "yy" as 19yy
            if (twoDigit >= 0 && twoDigit <= 99)
                date = QDate(tdFullYear(twoDigit), date.month(), date.day());
        }
        if (date.isValid())
            return date;
    }
    return QDate();
}

QTime platformTime(const QString& text) {
    const QLocale locale;
    QTime time = locale.toTime(text, QLocale::ShortFormat);
    if (!time.isValid())
        time = locale.toTime(text, QStringLiteral("h:mm:ss AP"));
    return time;
}

// "H:mm" or "H:mm:ss" on the 24-hour clock.
QTime clock24(const QString& clock) {
    const QStringList parts = clock.split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return QTime();
    int h = 0, m = 0, s = 0;
    if (parts[0].size() > 2 || !readDigits(parts[0], 0, 23, h))
        return QTime();
    if (parts[1].size() != 2 || !readDigits(parts[1], 0, 59, m))
        return QTime();
    if (parts.size() == 3 && (parts[2].size() != 2 || !readDigits(parts[2], 0, 59, s)))
        return QTime();
    return QTime(h, m, s);
}

double timeReadFailed(const QString& st) {
    viErrorMsg(QStringLiteral("tdStrToTime, St = ") + st);
    return 0.0;
}

}  // namespace

// --- day numbers and calendar dates ------------------------------------------

bool tdDecodeSerial(double serial, QDate& date, QTime& time) {
    date = QDate();
    time = QTime();
    if (!std::isfinite(serial))
        return false;
    const double whole = std::trunc(serial);
    if (whole < double(firstDay) || whole > double(lastDay))
        return false;
    int64_t day = int64_t(whole);
    // Round, never truncate: 15:05:00 is stored a hair below itself.
    int64_t ms = std::llround(std::fabs(serial - whole) * double(msPerDay));
    if (ms >= msPerDay) {
        ms -= msPerDay;
        ++day;  // the next calendar day, before or after the epoch
        if (day > lastDay)
            return false;
    }
    date = epoch().addDays(day);
    time = QTime::fromMSecsSinceStartOfDay(int(ms));
    return true;
}

double tdTimeFraction(const QTime& time) {
    return time.isValid() ? double(time.msecsSinceStartOfDay()) / double(msPerDay) : 0.0;
}

double tdEncodeSerial(const QDate& date, const QTime& time) {
    const double day = double(epoch().daysTo(date));
    const double fraction = tdTimeFraction(time);
    // Before the epoch the time still counts forward from the day's start.
    return day < 0 ? day - fraction : day + fraction;
}

// --- current date and time -----------------------------------------------------

double tdGetToday() { return tdEncodeSerial(clockNow().date()); }

double tdGetTime() { return tdTimeFraction(clockNow().time()); }

double tdGetNow() {
    const QDateTime now = clockNow();
    return tdEncodeSerial(now.date(), now.time());
}

// --- tests and arithmetic --------------------------------------------------------

bool tdDateIsBlank(double d) {
    if (std::isnan(d))
        return true;
    const double whole = std::trunc(d);
    return whole == 0 || whole == -1;
}

bool tdDateIsBlankPrim(double d) { return tdDateIsBlank(d); }

bool tdDateIsInvalid(double d) { return std::trunc(d) == tdInvalidDate; }

bool tdDateIsEmpty(double d) { return !(d >= 35); }

bool tdTimeIsEmpty(double t) { return !(t > 0.000002); }

bool tdSameDay(double a, double b) { return std::trunc(a) == std::trunc(b); }

bool tdInRange(double d, double low, double high) { return low <= d && d <= high; }

double tdMonthsBetween(double a, double b) {
    const double days = std::fabs(a - b);
    const double years = std::trunc(days / 365);
    return years * 12 + (days - years * 365) / 30.5;
}

double tdYearsBetween(double a, double b) { return tdMonthsBetween(a, b) / 12; }

int tdFullYear(int year) {
    if (year >= 0 && year <= 78)
        return year + 2000;
    if (year >= 79 && year <= 99)
        return year + 1900;
    return year;
}

int tdFullYear2(int year) { return tdFullYear(year); }

void tdDateToYMD(double d, int& year, int& month, int& day) {
    year = month = day = 0;
    QDate date;
    QTime time;
    if (!tdDecodeSerial(d, date, time)) {
        viPlainMsg(QStringLiteral("tdDateToYMD: Exception"));
        return;
    }
    year = date.year();
    month = date.month();
    day = date.day();
}

double tdEncodeDateSafe(int year, int month, int day) {
    year = tdFullYear(year);
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return tdInvalidDate;
    return tdEncodeSerial(QDate(year, month, day));
}

// --- texts -----------------------------------------------------------------------

namespace {

// The date of d in the picture, or an empty text when d is no date.
QString datePicture(double d, const QString& picture) {
    QDate date;
    QTime time;
    if (!tdDecodeSerial(d, date, time))
        return QString();
    return QLocale().toString(date, picture);
}

bool shownEmpty(double d) { return d == 0 || std::isnan(d) || tdDateIsInvalid(d); }

QString isoDate(const QDate& date) {
    return stIntToStrZeroPad(date.year(), 4) + u'-' + twoDigits(date.month()) + u'-' + twoDigits(date.day());
}

}  // namespace

QString tdDateToStrLong(double d) {
    if (tdDateIsBlank(d) || tdDateIsInvalid(d))
        return QString();
    return datePicture(d, QStringLiteral("MMM d, yyyy"));
}

QString tdDateToStrShort(double d) {
    if (shownEmpty(d))
        return QString();
    return datePicture(d, QStringLiteral("M/d/yy"));
}

QString tdDateToStrMMDDYY(double d) {
    if (shownEmpty(d))
        return QString();
    const QString text = datePicture(d, QStringLiteral("MM/dd/yy"));
    return stBlank(QString(text).remove(u'0').remove(u'/')) ? QString() : text;
}

QString tdDigDateFullYear(double d) {
    if (shownEmpty(d))
        return QString();
    QDate date;
    QTime time;
    if (!tdDecodeSerial(d, date, time)) {
        viExceptionMsg(QStringLiteral("tdDigDateFullYear, Date = ") + dayNumberText(d));
        return QString();
    }
    return QLocale().toString(date, QStringLiteral("MM/dd/yyyy"));
}

QString tdTodayStr() { return QLocale().toString(clockNow().date(), QStringLiteral("MMM d, yy")); }

QString tdNowTimeStr() {
    const QTime now = clockNow().time();
    const int hour12 = now.hour() % 12 == 0 ? 12 : now.hour() % 12;
    return stIntToStr(hour12) + u':' + twoDigits(now.minute()) + (now.hour() < 12 ? u'a' : u'p');
}

QString tdTimeToStr(double t) {
    if (!std::isfinite(t) || tdTimeIsEmpty(std::fabs(t - std::trunc(t))))
        return QString();
    return QLocale().toString(timeOfDay(t), QStringLiteral("h:mm AP"));
}

QString tdDateTimeToStr(double d) { return tdDateToStrLong(d) + QStringLiteral("  ") + tdTimeToStr(d); }

QString tdDateTimeToFileStamp(double d) {
    QDate date;
    QTime time;
    if (!tdDecodeSerial(d, date, time))
        return QString();
    return isoDate(date) + u'_' + twoDigits(time.hour()) + u'-' + twoDigits(time.minute()) + u'-' +
           twoDigits(time.second());
}

QString tdDateToISOStr(double d) {
    QDate date;
    QTime time;
    if (!tdDecodeSerial(d, date, time))
        return QString();
    return isoDate(date);
}

// --- reading texts -----------------------------------------------------------------

QString tdParseYYYYMMDD(const QString& st) {
    return QStringLiteral("%1/%2/%3").arg(st.mid(4, 2), st.mid(6, 2), st.left(4));
}

int tdMonthNameToNum(const QString& word) {
    const QString w = word.trimmed();
    if (w.size() < 3)
        return -2;
    const QString first3 = w.left(3);
    const QLocale locale;
    for (int month = 1; month <= 12; ++month)
        if (stSameText(first3, locale.monthName(month, QLocale::ShortFormat).trimmed()))
            return month;
    return -2;
}

bool tdGetDatePart(const QStringList& words, int number, int low, int high, int& value) {
    if (number < 1 || number > words.size())
        return false;
    const int v = stStrToInt(words[number - 1]);
    if (v < low || v > high)
        return false;
    value = v;
    return true;
}

bool tdGetMonthPart(const QStringList& words, int number, int& month) {
    return tdGetDatePart(words, number, 1, 12, month);
}

bool tdGetDayPart(const QStringList& words, int number, int& day) { return tdGetDatePart(words, number, 1, 31, day); }

bool tdGetYearPart(const QStringList& words, int number, int& year) {
    int y = 0;
    if (!tdGetDatePart(words, number, 0, 3000, y))
        return false;
    year = tdFullYear2(y);
    return true;
}

bool tdParseMonthNameDate(const QStringList& letterWords, const QStringList& numberWords, int& year, int& month,
                          int& day) {
    if (letterWords.isEmpty())
        return false;
    const int m = tdMonthNameToNum(letterWords.first());
    if (m == -2)
        return false;
    month = m;
    if (numberWords.isEmpty()) {
        day = 1;
        return true;
    }
    if (numberWords.size() == 1)
        return tdGetDayPart(numberWords, 1, day);
    // The day's range waits for the calendar: 31 February makes no date.
    day = stStrToInt(numberWords[0]);
    return tdGetYearPart(numberWords, 2, year);
}

bool tdParseNumericDate(const QStringList& numberWords, int& year, int& month, int& day) {
    switch (numberWords.size()) {
    case 1:
        return tdGetDayPart(numberWords, 1, day);
    case 2:
        return tdGetMonthPart(numberWords, 1, month) && tdGetDayPart(numberWords, 2, day);
    default:
        return tdGetMonthPart(numberWords, 1, month) && tdGetDayPart(numberWords, 2, day) &&
               tdGetYearPart(numberWords, 3, year);
    }
}

double tdStrToDatePrim(const QString& st, bool& error) {
    int year = 0, month = 0, day = 0;
    tdDateToYMD(tdGetToday(), year, month, day);
    const QStringList letterWords = runsOf(st, letters());
    const bool read = letterWords.isEmpty()
                          ? tdParseNumericDate(runsOf(st, digits()), year, month, day)
                          : tdParseMonthNameDate(letterWords, runsOf(st, digitsAndColons()), year, month, day);
    if (read) {
        const double date = tdEncodeDateSafe(year, month, day);
        if (date == tdInvalidDate) {
            error = true;
            return 0.0;
        }
        return date;
    }
    const QDate date = platformDate(st);
    if (date.isValid())
        return tdEncodeSerial(date);
    error = true;  // nothing could read it: not a blank
    return 0.0;
}

double tdStrToDateErr(const QString& st, bool& error) {
    error = false;
    if (stBlank(st))
        return 0.0;
    if (stBlank(QString(st).remove(u'0').remove(u'.')))
        return 0.0;
    if (st.size() == 8 && allDigits(st))
        return tdStrToDatePrim(tdParseYYYYMMDD(st), error);
    return tdStrToDatePrim(st, error);
}

double tdStrToDate(const QString& st) {
    bool error = false;
    return tdStrToDateErr(st, error);
}

double tdStrToTime(const QString& st) {
    if (stBlank(st))
        return emptyTimeRead;
    const QString text = stTrimChars(st, stCharSet(u" \""));
    const QString clock = firstRunOf(text, digitsAndColons());
    const QString designator = firstRunOf(text, letters());
    if (clock.isEmpty())
        return timeReadFailed(text);
    if (designator.isEmpty()) {
        const QTime time = clock24(clock);
        return time.isValid() ? tdTimeFraction(time) : timeReadFailed(text);
    }
    const bool am = designator.contains(u'a', Qt::CaseInsensitive);
    const QString withDesignator = clock + (am ? QStringLiteral(" AM") : QStringLiteral(" PM"));
    if (stSameTextAny(withDesignator.trimmed(), {QStringLiteral("0:00 AM"), QStringLiteral("00:00 AM"),
                                                 QStringLiteral("00:00:0 AM"), QStringLiteral("00:00:00 AM")}))
        return 0.0;
    const QTime time = platformTime(withDesignator);
    return time.isValid() ? tdTimeFraction(time) : timeReadFailed(text);
}

double tdHHMMToTime(const QString& st) {
    const QString text = stTrimChars(st, stCharSet(u"\"'"));
    int h = 0, m = 0;
    if (text.size() == 4 && readDigits(text.left(2), 0, 23, h) && readDigits(text.mid(2, 2), 0, 59, m))
        return tdTimeFraction(QTime(h, m));
    h = stStrToInt(text.left(2));
    const bool pm = h > 11;
    if (pm && h != 12)
        h -= 12;
    return tdStrToTime(stIntToStr(h) + u':' + text.mid(2, 2) + (pm ? QStringLiteral(" PM") : QStringLiteral(" AM")));
}

double tdSQLStrToDateTime(const QString& st, bool& error) {
    error = false;
    if (stBlank(st))
        return 0.0;
    // Words separated by runs of "-", space and ":".
    const QString separators = QStringLiteral("- :");
    QStringList words;
    for (int n = 1; n <= stWordCount(st, separators); ++n)
        words << stExtractWord(n, st, separators);
    error = true;
    if (words.size() < 3 || words.size() == 4)
        return 0.0;
    int year = 0, month = 0, day = 0;
    if (!readDigits(words[0], 0, 9999, year) || !readDigits(words[1], 1, 12, month) ||
        !readDigits(words[2], 1, 31, day))
        return 0.0;
    const double date = tdEncodeDateSafe(year, month, day);
    if (date == tdInvalidDate)
        return 0.0;
    QTime time(0, 0);
    if (words.size() >= 5) {
        int h = 0, m = 0;
        if (!readDigits(words[3], 0, 23, h) || !readDigits(words[4], 0, 59, m))
            return 0.0;
        int ms = 0;
        if (words.size() >= 6) {
            bool ok = false;
            const double seconds = words[5].toDouble(&ok);
            if (!ok || !(seconds >= 0 && seconds < 60))
                return 0.0;
            ms = int(std::llround(seconds * 1000));
            if (ms >= 60000)
                ms = 59999;
        }
        time = QTime(h, m).addMSecs(ms);
    }
    QDate calendarDay;
    QTime midnight;
    tdDecodeSerial(date, calendarDay, midnight);
    error = false;
    return tdEncodeSerial(calendarDay, time);
}

double tdSQLStrToDateTime(const QString& st) {
    bool error = false;
    return tdSQLStrToDateTime(st, error);
}
