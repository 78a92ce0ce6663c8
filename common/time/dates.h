#pragma once
// Dates and times.
//
// A date is a double, the day number: 0 is 30 December 1899, 1 the day after
// (so 1 March 1900 is 61), negative numbers go back from it; the fraction is
// the time of day (0.5 is noon). A time of day alone is the fraction only.
// A whole part of 0 or -1 is a blank date (shown as an empty text), -2 a date
// that does not exist (also shown as an empty text). NaN counts as blank.
// Day numbers cover 1 January 0001 to 31 December 9999; a number outside that
// is no date. A fraction becomes a clock time rounded to the nearest millisecond.
//
// Texts are made and read through the default QLocale (US English in the
// program and its tests: "Mar 4, 2021"). "Today" and "now" come from the
// clock of commonServices() only. No routine lets an exception out.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

inline constexpr double tdInvalidDate = -2;

// --- day numbers and calendar dates ----------------------------------------
// The calendar date and clock time of a day number; false (and both left
// invalid) for NaN, infinity or a day outside years 1 to 9999.
bool tdDecodeSerial(double serial, QDate& date, QTime& time);
// The day number of a date and a time of day (midnight when left out).
double tdEncodeSerial(const QDate& date, const QTime& time = QTime(0, 0));
// The fraction of a day of a clock time.
double tdTimeFraction(const QTime& time);

// --- current date and time ---------------------------------------------------
double tdGetToday();  // no time part
double tdGetTime();   // time of day
double tdGetNow();    // tdGetToday() + tdGetTime()

// --- tests and arithmetic ------------------------------------------------------
bool tdDateIsBlank(double d);      // whole part 0 or -1, or NaN
bool tdDateIsBlankPrim(double d);  // the same test
bool tdDateIsInvalid(double d);    // whole part -2
bool tdDateIsEmpty(double d);      // below 35 (before 3 February 1900)
bool tdTimeIsEmpty(double t);      // at most 0.000002
bool tdSameDay(double a, double b);
bool tdInRange(double d, double low, double high);
// D = |a - b| days, Y = whole years of 365 days: Y * 12 + (D - 365 Y) / 30.5.
double tdMonthsBetween(double a, double b);
double tdYearsBetween(double a, double b);
// 0-78 -> 2000-2078, 79-99 -> 1979-1999; any other year unchanged.
int tdFullYear(int year);
int tdFullYear2(int year);
// Year, month and day of d; on failure the message "tdDateToYMD: Exception" and 0, 0, 0.
void tdDateToYMD(double d, int& year, int& month, int& day);
// The day number of the three (the year made full by tdFullYear), or -2 when they form no date.
double tdEncodeDateSafe(int year, int month, int day);

// --- texts ---------------------------------------------------------------------
QString tdDateToStrLong(double d);    // "mmm d, yyyy"; empty for a blank or invalid date
QString tdDateToStrShort(double d);   // "m/d/yy"; empty for exactly 0 or an invalid date
QString tdDateToStrMMDDYY(double d);  // "mm/dd/yy"; empty for 0, an invalid date, or only "0" and "/"
// "mm/dd/yyyy"; empty for exactly 0 or an invalid date; a number that is no date
// shows "Exception: tdDigDateFullYear, Date = <number>" and gives an empty text.
QString tdDigDateFullYear(double d);
QString tdTodayStr();                     // "mmm d, yy" of today
QString tdNowTimeStr();                   // "h:nna/p" of now: "3:05p"
QString tdTimeToStr(double t);            // "h:nn AMPM" of the time of day; empty when that is empty
QString tdDateTimeToStr(double d);        // tdDateToStrLong, two spaces, tdTimeToStr
QString tdDateTimeToFileStamp(double d);  // "yyyy-mm-dd_hh-mm-ss"
QString tdDateToISOStr(double d);         // "yyyy-mm-dd"

// --- reading texts ---------------------------------------------------------------
// A typed date: blank, "0" and "." read as 0 without error; eight digits as
// yyyymmdd; words with a month name; one to three numbers (day; month day;
// month day year); otherwise the locale's short and long formats. error is set
// when the parts form no date or nothing can read the text.
double tdStrToDateErr(const QString& st, bool& error);
double tdStrToDate(const QString& st);
// A time with AM or PM ("3:05 pm", "3:05a"), or on the 24-hour clock without
// them ("15:05"). A blank text gives 0.000001 (an empty time); an unreadable one
// shows "Error: tdStrToTime, St = <text>" and gives 0.
double tdStrToTime(const QString& st);
// "hhmm" on the 24-hour clock ("1430" is 2:30 PM, "0030" half past midnight);
// other texts as tdStrToTime reads "h:mm AM/PM" built from them.
double tdHHMMToTime(const QString& st);
// A stored "yyyy-mm-dd hh:mm[:ss]" (a date alone is midnight). A blank text
// gives 0; an unreadable one 0 with error set.
double tdSQLStrToDateTime(const QString& st, bool& error);
double tdSQLStrToDateTime(const QString& st);

// --- inner steps of the date reader --------------------------------------------
// "yyyymmdd" -> "mm/dd/yyyy".
QString tdParseYYYYMMDD(const QString& st);
// Reads a text that is neither blank nor eight digits: the own reading (the
// parts default to today's), then the locale's short and long formats.
double tdStrToDatePrim(const QString& st, bool& error);
// The two forms of the own reading. year, month and day come in as the
// defaults; false when a part cannot be read.
bool tdParseMonthNameDate(const QStringList& letterWords, const QStringList& numberWords, int& year, int& month,
                          int& day);
bool tdParseNumericDate(const QStringList& numberWords, int& year, int& month, int& day);
// 1-12 for the locale's short month name that the word begins with; -2 for none
// and for a word of fewer than three characters.
int tdMonthNameToNum(const QString& word);
// Word number (1-based) read as a whole number within low..high.
bool tdGetDatePart(const QStringList& words, int number, int low, int high, int& value);
bool tdGetMonthPart(const QStringList& words, int number, int& month);
bool tdGetDayPart(const QStringList& words, int number, int& day);
bool tdGetYearPart(const QStringList& words, int number, int& year);  // made full by tdFullYear2
