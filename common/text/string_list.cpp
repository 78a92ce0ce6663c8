/*
 * Keeps a list of text lines with a 64-bit number beside each, and supplies the free functions
 * that fill, search, edit, wrap, join, load and save such lists. m_lines and m_objects run in
 * parallel, so an insertion, removal or move in one is matched in the other. A sorted list is kept
 * in stCompareText order, because find searches it by halves; add and setLine place lines through
 * find, and slReverse and slSortByObjectInt leave sorted lists alone. Loading runs from bytes
 * through fiDecodeText, slSplitTextForm and setLines; saving runs through text() and a QSaveFile.
 */
#include "common/text/string_list.h"
#include "common/text/text_limits.h"

#include "common/files/files.h"
#include "common/files/path_texts.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/text/text_prims.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <numeric>
#include <vector>

// The reading counterpart of StringList::text(). A line feed ends a line rather than separating
// two, so "a\r\nb\n" gives "a" and "b" with no empty third line, "\n" gives one empty line and an
// empty text gives none.
QStringList slSplitTextForm(const QString& text) {
    QStringList out;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype lf = text.indexOf(QLatin1Char('\n'), start);
        if (lf < 0) {
            out.append(text.mid(start));
            break;
        }
        qsizetype end = lf;
        // Just one carriage return is dropped, and only directly before the line feed; others
        // belong to the line. StringList::text() relies on this.
        if (end > start && text.at(end - 1) == QLatin1Char('\r'))
            --end;
        out.append(text.mid(start, end - start));
        start = lf + 1;
    }
    return out;
}

qsizetype slMemoLength(const QStringList& lines) {
    if (lines.isEmpty())
        return 0;
    // One character is counted for each break between lines and none after the last: "ab" and "c"
    // make 1 + 3 = 4.
    qsizetype n = lines.size() - 1;
    for (const QString& line : lines)
        n += line.size();
    return n;
}

// Measures the text as slAddTextLines would store it, so carriage returns and a final line feed do
// not count: "ab\r\nc\n" has length 4.
qsizetype slMemoTextLength(const QString& text) {
    StringList lines;
    slAddTextLines(text, lines);
    return slMemoLength(lines.lines());
}

StringList::StringList(std::initializer_list<QString> lines) {
    for (const QString& s : lines)
        add(s);
}

StringList::StringList(const QStringList& lines) { setLines(lines); }

QString StringList::line(int index) const { return (index >= 0 && index < count()) ? m_lines.at(index) : QString(); }

int StringList::setLine(int index, const QString& text) {
    if (index < 0 || index >= count())
        return -1;
    if (!m_sorted) {
        m_lines[index] = text;
        return index;
    }
    // Saved before the removal so that the number travels with its line.
    const qint64 obj = m_objects.at(index);
    m_lines.removeAt(index);
    m_objects.removeAt(index);
    int pos = 0;
    // The result of find is not needed: pos is the place to insert whether or not an equal line
    // exists.
    find(text, pos);
    // The line was there before, so a duplicate is kept here: it only changed.
    while (pos < count() && stCompareText(m_lines.at(pos), text) == 0)
        ++pos;
    m_lines.insert(pos, text);
    m_objects.insert(pos, obj);
    return pos;
}

// An index out of range gives 0, which is also the number setLines gives its lines, so 0 does not
// prove that the line exists.
qint64 StringList::object(int index) const { return (index >= 0 && index < count()) ? m_objects.at(index) : 0; }

void StringList::setObject(int index, qint64 value) {
    if (index >= 0 && index < count())
        m_objects[index] = value;
}

int StringList::add(const QString& text, qint64 object) {
    if (!m_sorted) {
        m_lines.append(text);
        m_objects.append(object);
        return count() - 1;
    }
    int pos = 0;
    if (find(text, pos)) {
        // The line already there keeps its own number; the one passed in is dropped.
        if (m_ignoreDuplicates)
            return pos;
        // After the equal lines already there, so that additions stay in order.
        while (pos < count() && stCompareText(m_lines.at(pos), text) == 0)
            ++pos;
    }
    m_lines.insert(pos, text);
    m_objects.insert(pos, object);
    return pos;
}

void StringList::append(const QStringList& lines) {
    for (const QString& s : lines)
        add(s);
}

int StringList::insert(int index, const QString& text, qint64 object) {
    // A sorted list ignores the index, since a line put at a chosen place could break the order
    // that find needs.
    if (m_sorted)
        return add(text, object);
    // An index out of range is moved to the nearer end: in a list of 3 lines, -1 inserts at 0 and
    // 99 appends at 3.
    index = std::clamp(index, 0, count());
    m_lines.insert(index, text);
    m_objects.insert(index, object);
    return index;
}

bool StringList::removeAt(int index) {
    if (index < 0 || index >= count())
        return false;
    m_lines.removeAt(index);
    m_objects.removeAt(index);
    return true;
}

void StringList::clear() {
    m_lines.clear();
    m_objects.clear();
}

// The sorted flag is not checked here. Callers must keep away from sorted lists, as slReverse
// does, or find would search lines that are out of order.
void StringList::exchange(int a, int b) {
    if (a < 0 || b < 0 || a >= count() || b >= count() || a == b)
        return;
    m_lines.swapItemsAt(a, b);
    m_objects.swapItemsAt(a, b);
}

int StringList::indexOf(const QString& text) const {
    // In a sorted list with duplicates, find gives the first of the equal lines, so both branches
    // return the lowest matching index.
    if (m_sorted) {
        int pos = 0;
        return find(text, pos) ? pos : -1;
    }
    for (int i = 0; i < count(); ++i)
        if (stCompareText(m_lines.at(i), text) == 0)
            return i;
    return -1;
}

// Finds the first line not less than the text, and sets index even when the result is false. In
// "a", "c", "e", searching "d" moves lo to 2 after "c" and hi to 2 after "e": index is 2, the
// place to insert. The lines must already be in stCompareText order.
bool StringList::find(const QString& text, int& index) const {
    int lo = 0;
    int hi = count();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (stCompareText(m_lines.at(mid), text) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    index = lo;
    return lo < count() && stCompareText(m_lines.at(lo), text) == 0;
}

void StringList::setSorted(bool on) {
    // Sorting is needed only when the flag goes from off to on, as a sorted list is already in
    // order. Turning it off leaves the lines where they are.
    if (on && !m_sorted)
        sort();
    m_sorted = on;
}

void StringList::sort() {
    // Indexes are sorted instead of the lines so that the numbers can follow: "b", "a" with
    // numbers 1, 2 gives the order 1, 0 and then "a", "b" with 2, 1. The stable sort keeps equal
    // lines in their earlier order.
    std::vector<int> order(static_cast<size_t>(count()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return stCompareText(m_lines.at(a), m_lines.at(b)) < 0; });
    QStringList lines;
    QList<qint64> objects;
    lines.reserve(count());
    objects.reserve(count());
    for (int i : order) {
        lines.append(m_lines.at(i));
        objects.append(m_objects.at(i));
    }
    // Replaced only now, because the comparisons and both copies read the old lists.
    m_lines = std::move(lines);
    m_objects = std::move(objects);
}

// Every number starts again at 0; the sorted and duplicate settings stay and are applied to the
// new lines.
void StringList::setLines(const QStringList& lines) {
    clear();
    m_lines = lines;
    m_objects = QList<qint64>(lines.size(), 0);
    if (!m_sorted)
        return;
    // Sorted once rather than line by line, so that a long file loads in
    // n log n; the same order as adding the lines one after another.
    sort();
    if (!m_ignoreDuplicates || m_lines.size() < 2)
        return;
    // Equal lines are neighbours after the sort, so comparing with the last kept line is enough:
    // "a", "a", "b" keeps index 0, skips 1 and moves "b" to index 1. The numbers are all 0 at this
    // point, so cutting their list to the same length suffices.
    qsizetype kept = 1;
    for (qsizetype i = 1; i < m_lines.size(); ++i)
        if (stCompareText(m_lines.at(kept - 1), m_lines.at(i)) != 0)
            m_lines[kept++] = m_lines.at(i);
    m_lines.resize(kept);
    m_objects.resize(kept);
}

QString StringList::text() const {
    // Reading drops one carriage return before each line feed, so a line that
    // ends in its own carriage return would lose it: then every line ends in
    // "\r\n", and reading takes off the added one only.
    const bool crlf = std::any_of(m_lines.cbegin(), m_lines.cend(),
                                  [](const QString& s) { return s.endsWith(QLatin1Char('\r')); });
    const qsizetype breakSize = crlf ? 2 : 1;
    // The length must match what the loop below writes to the character, as the buffer starts out
    // uninitialized. "a" and "b" need 2 + 2 = 4 for "a\nb\n".
    qsizetype n = 0;
    for (const QString& s : m_lines)
        n += s.size() + breakSize;
    // Written straight into the characters: memos hold hundreds of lines.
    QString out(n, Qt::Uninitialized);
    QChar* p = out.data();
    for (const QString& s : m_lines) {
        p = std::copy(s.cbegin(), s.cend(), p);
        if (crlf)
            *p++ = QLatin1Char('\r');
        *p++ = QLatin1Char('\n');
    }
    return out;
}

void StringList::setText(const QString& text) { setLines(slSplitTextForm(text)); }

bool StringList::operator==(const StringList& other) const {
    // Compare the numbers element by element: Qt's QList comparison hands an
    // emptied list's null buffer to memcmp, which the sanitizer rejects.
    if (m_lines != other.m_lines || m_objects.size() != other.m_objects.size())
        return false;
    // std::equal takes no end for the second list, so the size check above has to come first. The
    // sorted and duplicate settings do not take part in the comparison.
    return std::equal(m_objects.cbegin(), m_objects.cend(), other.m_objects.cbegin());
}

// ---------------------------------------------------------------------------
// sl* routines

int slIndexOfText(const QString& text, const StringList& list) {
    for (int i = 0; i < list.count(); ++i)
        if (stSameText(list[i], text))
            return i;
    return -1;
}

int slIndexOf(const QString& text, const StringList& list) {
    // Only a sorted list can be searched by halves; others are walked line by line with
    // stSameText.
    return list.sorted() ? list.indexOf(text) : slIndexOfText(text, list);
}

bool slContains(const QString& text, const StringList& list) { return slIndexOf(text, list) != -1; }

int slIndexOfStartsWith(const QString& text, const StringList& list, bool ignoreCase) {
    if (text.isEmpty())
        return -1;
    for (int i = 0; i < list.count(); ++i)
        if (ignoreCase ? stStartsWithText(text, list[i]) : stStartsWith(text, list[i]))
            return i;
    return -1;
}

bool slIndexValid(int index, const StringList& list) { return index >= 0 && index < list.count(); }

void slClear(StringList& list) { list.clear(); }

// Setting the flag on an unsorted list orders the lines it holds but removes none. The duplicate
// rule acts on later calls of add and setLines.
void slSetSortedNoDups(StringList& list) {
    list.setSorted(true);
    list.setIgnoreDuplicates(true);
}

void slAddObjectInt(StringList& list, const QString& text, qint64 number) { list.add(text, number); }

qint64 slGetObjectInt(const StringList& list, int index) { return list.object(index); }

// A sorted list is left as it is, because ordering by number would break its order by text. Lines
// with equal numbers keep their order.
void slSortByObjectInt(StringList& list) {
    if (list.sorted())
        return;
    std::vector<int> order(static_cast<size_t>(list.count()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&list](int a, int b) { return list.object(a) < list.object(b); });
    StringList result;
    for (int i : order)
        result.add(list[i], list.object(i));
    list = std::move(result);
}

void slAddNotBlank(StringList& list, const QString& text) {
    if (stNotBlank(text))
        list.add(text);
}

void slAddArrNotBlank(StringList& list, const QStringList& texts) {
    for (const QString& t : texts)
        slAddNotBlank(list, t);
}

void slSetFromArr(StringList& list, const QStringList& texts) {
    list.clear();
    slAddArrNotBlank(list, texts);
}

// Blank pieces are skipped and the others are stored with their spaces: "a;; b" gives "a" and "
// b".
void slSetFromWords(StringList& list, const QString& text) {
    list.clear();
    for (const QString& piece : text.split(QLatin1Char(';')))
        slAddNotBlank(list, piece);
}

// Adds to what the list holds. Unlike slSplitTextForm it removes every carriage return and drops a
// blank last line: "a\n\nb\n" gives "a", "", "b", but "a\n\n" gives only "a".
void slAddTextLines(const QString& text, StringList& list) {
    // A line without its carriage returns; a line feed that ends the text adds no line.
    auto lineOf = [&text](qsizetype from, qsizetype to) {
        QString line = text.sliced(from, to - from);
        if (line.contains(QLatin1Char('\r')))
            line.remove(QLatin1Char('\r'));
        return line;
    };
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (;;) {
        const qsizetype feed = text.indexOf(QLatin1Char('\n'), start);
        // True for the last piece, whether the text stops without a line feed or right after one.
        // Only this piece goes through the blank test; blank lines before it are kept.
        if (feed < 0 || feed + 1 >= n) {
            slAddNotBlank(list, lineOf(start, feed < 0 ? n : feed));
            return;
        }
        list.add(lineOf(start, feed));
        start = feed + 1;
    }
}

bool slDeleteIfValid(int index, StringList& list) { return list.removeAt(index); }

void slDeleteLeadingBlankLines(StringList& list) {
    while (!list.isEmpty() && stBlank(list[0]))
        list.removeAt(0);
}

void slDeleteBlankLines(StringList& list) {
    // Runs from the end so that a removal does not shift the lines still to be looked at.
    for (int i = list.count() - 1; i >= 0; --i)
        if (stBlank(list[i]))
            list.removeAt(i);
}

namespace {

// Applies a change to every line, keeping each line's number.
template <typename F>
void changeEveryLine(StringList& list, F change) {
    // Rebuilt through add because a changed line may belong elsewhere in a sorted list. The
    // settings must be in place before the first add; where duplicates are ignored, lines that
    // become equal merge into one with the number of the first added.
    StringList result;
    result.setSorted(list.sorted());
    result.setIgnoreDuplicates(list.ignoreDuplicates());
    for (int i = 0; i < list.count(); ++i)
        result.add(change(list[i]), list.object(i));
    list = std::move(result);
}

}  // namespace

void slRemoveQuotes(StringList& list) {
    changeEveryLine(list, [](const QString& s) { return stRemoveQuotes(s); });
}

void slDeleteSuffixAll(const QString& suffix, StringList& list) {
    changeEveryLine(list, [&suffix](const QString& s) { return stDeleteSuffix(s, suffix); });
}

void slLimitCount(StringList& list, int n) {
    // The test for an empty list ends the loop when n is negative, which removes every line.
    while (list.count() > 0 && list.count() > n)
        list.removeAt(list.count() - 1);
}

void slReverse(StringList& list) {
    if (list.sorted())
        return;
    for (int i = 0, j = list.count() - 1; i < j; ++i, --j)
        list.exchange(i, j);
}

// Leading spaces of the second and later lines give way to one space: "a" and "   b" make "a b".
// The first line keeps its own. A list of several lines loses its numbers, while a list of one
// line is not touched at all.
void slJoinToOneLine(StringList& list) {
    if (list.count() <= 1)
        return;
    QString line = list[0];
    for (int i = 1; i < list.count(); ++i) {
        const QString& next = list[i];
        qsizetype k = 0;
        while (k < next.size() && next.at(k) == QLatin1Char(' '))
            ++k;
        line += QLatin1Char(' ');
        line += QStringView(next).mid(k);
    }
    // The joined text is a separate string by now, so emptying the list does not affect it.
    list.clear();
    list.add(line);
}

namespace {

void wrapInto(const QString& text, StringList& target, double width, double charsPerInch) {
    QString rest = text;
    // Each turn places one line and goes on with the remainder. An empty text adds nothing, so
    // empty lines disappear when a list is wrapped.
    while (!rest.isEmpty()) {
        QString line;
        QString next;
        stSplitLineToWidth(rest, line, next, width, charsPerInch);
        if (!line.isEmpty())
            target.add(line);
        // The remainder must get shorter each turn; without this test a width too small for any
        // text could loop forever.
        if (next.size() >= rest.size())  // no progress: nothing more can be placed
            break;
        rest = next;
    }
}

}  // namespace

// Wrapped in a plain list first and handed over through setLines, so the list's own settings apply
// to the result and its numbers become 0.
void slWrapLines(StringList& list, double width, double charsPerInch) {
    StringList wrapped;
    slWrapLinesTo(list, wrapped, false, width, charsPerInch);
    list.setLines(wrapped.lines());
}

void slWrapLinesTo(const StringList& source, StringList& target, bool append, double width, double charsPerInch) {
    if (!append)
        target.clear();
    // The source may be the target itself: work on a copy of its lines.
    const QStringList lines = source.lines();
    for (const QString& s : lines)
        wrapInto(s, target, width, charsPerInch);
}

void slWrapLineTo(const QString& text, StringList& target, bool append, double width, double charsPerInch) {
    if (!append)
        target.clear();
    wrapInto(text, target, width, charsPerInch);
}

namespace {

// The 50 states and the District of Columbia, by name. Entry i belongs to entry i of kStateCodes,
// so "Alaska" and "AK" both stand at index 1; a change to one table needs the same change in the
// other.
const char* const kStateNames[] = {
    "Alabama",        "Alaska",         "Arizona",
    "Arkansas",       "California",     "Colorado",
    "Connecticut",    "Delaware",       "District of Columbia",
    "Florida",        "Georgia",        "Hawaii",
    "Idaho",          "Illinois",       "Indiana",
    "Iowa",           "Kansas",         "Kentucky",
    "Louisiana",      "Maine",          "Maryland",
    "Massachusetts",  "Michigan",       "Minnesota",
    "Mississippi",    "Missouri",       "Montana",
    "Nebraska",       "Nevada",         "New Hampshire",
    "New Jersey",     "New Mexico",     "New York",
    "North Carolina", "North Dakota",   "Ohio",
    "Oklahoma",       "Oregon",         "Pennsylvania",
    "Rhode Island",   "South Carolina", "South Dakota",
    "Tennessee",      "Texas",          "Utah",
    "Vermont",        "Virginia",       "Washington",
    "West Virginia",  "Wisconsin",      "Wyoming",
};

const char* const kStateCodes[] = {
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS",
    "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC",
    "ND", "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY",
};

// Catches an entry added or lost in either table, but not two entries in the wrong order.
static_assert(std::size(kStateNames) == 51 && std::size(kStateCodes) == 51);

QStringList textsOf(const char* const* texts, size_t n) {
    QStringList out;
    out.reserve(qsizetype(n));
    for (size_t i = 0; i < n; ++i)
        out.append(QString::fromLatin1(texts[i]));
    return out;
}

QString joined(const StringList& list, QStringView separator) { return list.lines().join(separator); }

}  // namespace

// The names are added to what the list already holds; a sorted list puts them in its own order.
void slAddUSStateNames(StringList& list) { slAddArrNotBlank(list, textsOf(kStateNames, std::size(kStateNames))); }

void slAddUSStateCodes(StringList& list) { slAddArrNotBlank(list, textsOf(kStateCodes, std::size(kStateCodes))); }

// The separator stands between lines only, so a single line comes back unchanged and an empty list
// gives an empty text.
QString slToStrCR(const StringList& list) { return joined(list, u"\r"); }
QString slToStrCommas(const StringList& list) { return joined(list, u", "); }
QString slToStrConcat(const StringList& list) { return joined(list, u""); }

// Makes one field per line, with bars only as separators: "a", "", "b|c" becomes "a| |b/c". Bars
// inside a line turn into "/", as they would otherwise add a field, and an empty line becomes one
// space.
QString slToStrBars(const StringList& list) {
    QString out;
    for (int i = 0; i < list.count(); ++i) {
        if (i > 0)
            out += QLatin1Char('|');
        QString field = list[i];
        if (field.isEmpty())
            field = QStringLiteral(" ");
        field.replace(QLatin1Char('|'), QLatin1Char('/'));
        out += field;
    }
    return out;
}

// The index moves on even past the end, where the text is empty, so a run of slNext calls stays in
// step with the fields it expects when the list is too short.
QString slNextStr(const StringList& list, int& index) {
    const QString s = list.line(index);
    ++index;
    return s;
}

double slNextDbl(const StringList& list, int& index) {
    // Checked before the index moves. A missing line gives 0.0 without being parsed.
    const bool valid = slIndexValid(index, list);
    const QString s = list.line(index);
    ++index;
    return valid ? stFmtStrToDbl(s) : 0.0;
}

bool slNextBool(const StringList& list, int& index) {
    const QString s = list.line(index);
    ++index;
    return stStrToBool(s);
}

int slGetInt(const StringList& list, int index) { return slIndexValid(index, list) ? stStrToInt(list[index]) : 0; }

QString slFileTooLargeText(const QString& pf) {
    return QStringLiteral("The file \"%1\" is larger than %2 MB, more than any list or settings file of the program "
                          "holds; it was not read.")
        .arg(pf)
        .arg(slMaxFileBytes / (1024 * 1024));
}

QString slFileTooLargeToWriteText(const QString& pf) {
    return QStringLiteral("The file \"%1\" would be larger than %2 MB, more than the program reads back; "
                          "nothing was written.")
        .arg(pf)
        .arg(slMaxFileBytes / (1024 * 1024));
}

bool slLoadFromFile(StringList& list, const QString& pf) {
    // Emptied first, so after any failure the list is empty and does not still show earlier lines.
    list.clear();
    if (!fiFileExists(pf))
        return false;
    QFile file(fiTrimTrailingSlashes(pf));
    if (file.size() > slMaxFileBytes) {
        viInfo(slFileTooLargeText(pf));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // One byte more than allowed is requested: if it arrives the file is too large, and memory use
    // stays bounded however much it has grown.
    const QByteArray bytes = file.read(slMaxFileBytes + 1);
    if (bytes.size() > slMaxFileBytes) {  // grew while it was opened
        viInfo(slFileTooLargeText(pf));
        return false;
    }
    list.setText(fiDecodeText(bytes));
    return true;
}

// Returns true only once the file is in place. The folder must exist, as none is created, and a
// bare file name without "/" is refused.
bool slSaveToFile(const StringList& list, const QString& pf) {
    if (pf.endsWith(QLatin1Char('/')) || stBlank(fiGetFileName(pf))) {
        // An empty list gives no message, since no text is lost, but the result is still false.
        if (!list.isEmpty())
            viErrorMsg(QStringLiteral("slSaveToFile, PF \"%1\" has no file").arg(pf));
        return false;
    }
    // The folder the file goes into, whatever the file's own name looks like.
    const qsizetype slash = pf.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || !fiDirExists(pf.left(slash + 1)))
        return false;
    // Measured after the conversion, because the limit is in bytes and a character outside ASCII
    // takes more than one in UTF-8.
    const QByteArray bytes = list.text().toUtf8();
    if (bytes.size() > slMaxFileBytes) {  // the reader would refuse it
        viErrorMsg(slFileTooLargeToWriteText(pf));
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failed write
    // leaves an existing file as it was.
    QSaveFile file(pf);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
