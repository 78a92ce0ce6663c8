/*
 * Holds lines of text with a number beside each: m_lines and m_objects run parallel, so whatever
 * adds, removes or moves a line does the same to its object. While m_sorted is set, add(),
 * insert() and setLine() choose the place themselves with find(), a binary search that depends on
 * the lines being in stCompareText() order. Whole texts come in through slSplitTextForm() and
 * setLines() and leave through text().
 */
#include "common/string_list.h"

#include "common/text_prims.h"

#include <algorithm>
#include <numeric>
#include <vector>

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
        // Drops one CR before the LF without reaching back into the previous line. "a\r\nb\n"
        // gives "a" and "b": the last LF leaves start equal to n, so no empty line follows, while
        // "a\n\nb" keeps its empty middle line.
        qsizetype end = lf;
        if (end > start && text.at(end - 1) == QLatin1Char('\r'))
            --end;
        out.append(text.mid(start, end - start));
        start = lf + 1;
    }
    return out;
}

StringList::StringList(std::initializer_list<QString> lines) {
    for (const QString& s : lines)
        add(s);
}

StringList::StringList(const QStringList& lines) { setLines(lines); }

QString StringList::line(int index) const {
    return (index >= 0 && index < count()) ? m_lines.at(index) : QString();
}

int StringList::setLine(int index, const QString& text) {
    if (index < 0 || index >= count())
        return -1;
    if (!m_sorted) {
        m_lines[index] = text;
        return index;
    }
    const qint64 obj = m_objects.at(index);
    m_lines.removeAt(index);
    m_objects.removeAt(index);
    int pos = 0;
    find(text, pos);
    // The line was there before, so a duplicate is kept here: it only changed.
    while (pos < count() && stCompareText(m_lines.at(pos), text) == 0)
        ++pos;
    m_lines.insert(pos, text);
    m_objects.insert(pos, obj);
    return pos;
}

qint64 StringList::object(int index) const {
    return (index >= 0 && index < count()) ? m_objects.at(index) : 0;
}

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
        // The object passed in is dropped and the stored one stays; pos is the first of the equal
        // lines.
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
    if (m_sorted)
        return add(text, object);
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

void StringList::exchange(int a, int b) {
    if (a < 0 || b < 0 || a >= count() || b >= count() || a == b)
        return;
    m_lines.swapItemsAt(a, b);
    m_objects.swapItemsAt(a, b);
}

int StringList::indexOf(const QString& text) const {
    if (m_sorted) {
        int pos = 0;
        return find(text, pos) ? pos : -1;
    }
    for (int i = 0; i < count(); ++i)
        if (stCompareText(m_lines.at(i), text) == 0)
            return i;
    return -1;
}

// Halves the range down to the first line not less than text. index is set even when the result is
// false: it is then the place to insert. In b, d, f, looking for e moves lo to 2, then hi to 2, so
// index is 2.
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
    if (on && !m_sorted)
        sort();
    m_sorted = on;
}

void StringList::sort() {
    // Positions are sorted rather than lines, so that the objects can be put in the same new
    // order; equal lines keep their order.
    std::vector<int> order(static_cast<size_t>(count()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return stCompareText(m_lines.at(a), m_lines.at(b)) < 0;
    });
    QStringList lines;
    QList<qint64> objects;
    lines.reserve(count());
    objects.reserve(count());
    for (int i : order) {
        lines.append(m_lines.at(i));
        objects.append(m_objects.at(i));
    }
    m_lines = std::move(lines);
    m_objects = std::move(objects);
}

void StringList::setLines(const QStringList& lines) {
    clear();
    if (!m_sorted) {
        m_lines = lines;
        m_objects = QList<qint64>(lines.size(), 0);
        return;
    }
    // Added one by one, so that each line finds its sorted place and repeated lines follow the
    // duplicates setting.
    for (const QString& s : lines)
        add(s);
}

QString StringList::text() const {
    QString out;
    qsizetype n = 0;
    for (const QString& s : m_lines)
        n += s.size() + 1;
    out.reserve(n);
    for (const QString& s : m_lines) {
        out += s;
        out += QLatin1Char('\n');
    }
    return out;
}

void StringList::setText(const QString& text) { setLines(slSplitTextForm(text)); }

bool StringList::operator==(const StringList& other) const {
    // Texts are compared exactly, not through stCompareText(); the sorted and duplicates settings
    // do not count.
    return m_lines == other.m_lines && m_objects == other.m_objects;
}
