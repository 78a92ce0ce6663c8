#pragma once
// StringList: an ordered list of text lines, each line carrying one whole
// number (its "object", 0 unless set), optionally kept sorted.
//
// - Sorted lists keep their lines in ASCII-case-insensitive order on every
//   addition and are searched by binary search; unsorted lists keep lines
//   where they are added. A stable order keeps equal lines in the order they
//   came in.
// - With ignoreDuplicates set, adding a line that a sorted list already holds
//   (case ignored) adds nothing and gives the index of the line found.
// - The number beside each line is a plain value; callers that own objects
//   keep them beside the list, never in it.
//
// Text form (setText/text, the sl* file routines): lines end with "\n";
// reading also takes "\r\n", and a final line break adds no empty line.
//
// The free sl* routines that the whole program uses on lists follow the class.

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

class StringList {
public:
    StringList() = default;
    StringList(std::initializer_list<QString> lines);
    explicit StringList(const QStringList& lines);

    int count() const { return int(m_lines.size()); }
    bool isEmpty() const { return m_lines.isEmpty(); }

    // The line at a valid index (0-based); an invalid index gives an empty text.
    QString line(int index) const;
    const QString& operator[](int index) const { return m_lines[index]; }
    // Replaces a line's text; a sorted list moves the line to its place and
    // returns the new index (-1 for an invalid index).
    int setLine(int index, const QString& text);

    // The number held beside a line; 0 for an invalid index.
    qint64 object(int index) const;
    void setObject(int index, qint64 value);

    // Adds a line (a sorted list puts it in its place) and returns its index.
    int add(const QString& text, qint64 object = 0);
    void append(const QStringList& lines);
    // Inserts at a position; a sorted list ignores the position and adds.
    int insert(int index, const QString& text, qint64 object = 0);
    // Removes a line at a valid index; returns whether it did.
    bool removeAt(int index);
    void clear();
    // Swaps two lines with their numbers (unsorted lists; valid indexes only).
    void exchange(int a, int b);

    // Index of the line equal to the text, ASCII case ignored; -1 when none.
    // Sorted lists use binary search, unsorted ones a linear scan.
    int indexOf(const QString& text) const;
    bool contains(const QString& text) const { return indexOf(text) >= 0; }
    // Binary search of a sorted list: true and the index of the first equal
    // line, or false and the index where the text would be inserted.
    bool find(const QString& text, int& index) const;

    bool sorted() const { return m_sorted; }
    // Turning sorting on sorts the list at once.
    void setSorted(bool on);
    bool ignoreDuplicates() const { return m_ignoreDuplicates; }
    void setIgnoreDuplicates(bool on) { m_ignoreDuplicates = on; }
    // Sorts an unsorted list once, ASCII case ignored, stable.
    void sort();

    // The lines without their numbers.
    const QStringList& lines() const { return m_lines; }
    // Replaces every line; numbers become 0 (a sorted list sorts them).
    void setLines(const QStringList& lines);
    // Every line followed by "\n".
    QString text() const;
    // Replaces the lines by those of a text ("\n" or "\r\n" breaks; a final
    // break adds no empty line).
    void setText(const QString& text);

    QStringList::const_iterator begin() const { return m_lines.cbegin(); }
    QStringList::const_iterator end() const { return m_lines.cend(); }

    // Same lines and numbers, in the same order (flags not compared).
    bool operator==(const StringList& other) const;

private:
    QStringList m_lines;
    QList<qint64> m_objects;
    bool m_sorted = false;
    bool m_ignoreDuplicates = false;
};

// The lines of a text as the list's text form reads them.
QStringList slSplitTextForm(const QString& text);
