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
// When a line ends in a carriage return of its own, every line is written
// with "\r\n", so that reading gives back each line as it was.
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
    // Every line followed by "\n" ("\r\n" when a line ends in "\r").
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

// ---------------------------------------------------------------------------
// sl* routines. Stateless: each works on the list it is given and keeps
// nothing. Indexes are 0-based. "Blank" is stBlank: empty, or only NUL, line
// feed, carriage return, space, comma and period.

// Searching and testing
// First line equal to the text, ASCII case ignored, by a linear scan; -1 when none.
int slIndexOfText(const QString& text, const StringList& list);
// A sorted list: binary search; an unsorted one: slIndexOfText.
int slIndexOf(const QString& text, const StringList& list);
bool slContains(const QString& text, const StringList& list);
// First line that begins with the text; -1 when none (an empty text matches nothing).
int slIndexOfStartsWith(const QString& text, const StringList& list, bool ignoreCase);
bool slIndexValid(int index, const StringList& list);

// Changing a list
void slClear(StringList& list);
// Sorted at once, and additions of a text already there are ignored.
void slSetSortedNoDups(StringList& list);
void slAddObjectInt(StringList& list, const QString& text, qint64 number);
// The number held beside a line; 0 for an invalid index.
qint64 slGetObjectInt(const StringList& list, int index);
// Lines (with their numbers) in ascending numeric order of the numbers,
// stable for equal numbers. A sorted list keeps its text order.
void slSortByObjectInt(StringList& list);
void slAddNotBlank(StringList& list, const QString& text);
void slAddArrNotBlank(StringList& list, const QStringList& texts);
void slSetFromArr(StringList& list, const QStringList& texts);
// Clears the list, then adds each piece of the text between ";" that is not
// blank, its spaces kept.
void slSetFromWords(StringList& list, const QString& text);
// Adds the lines of a text: carriage returns are dropped; every line feed but
// a final one ends a line (empty lines inside stay); a last line that is
// blank is not added.
void slAddTextLines(const QString& text, StringList& list);
bool slDeleteIfValid(int index, StringList& list);
void slDeleteLeadingBlankLines(StringList& list);
void slDeleteBlankLines(StringList& list);
void slRemoveQuotes(StringList& list);
void slDeleteSuffixAll(const QString& suffix, StringList& list);
// Deletes last lines until the count is n or less.
void slLimitCount(StringList& list, int n);
// Reverses the order of the lines; each keeps its number. A sorted list keeps its order.
void slReverse(StringList& list);
// More than one line: one line of the first, then a space and each further
// line without its leading spaces.
void slJoinToOneLine(StringList& list);
// Re-wrapping to a width in inches, a line's width being its characters
// divided by the characters per inch; lines are cut at spaces, a word wider
// than the width is broken, nothing is dropped but empty pieces.
void slWrapLines(StringList& list, double width, double charsPerInch);
void slWrapLinesTo(const StringList& source, StringList& target, bool append, double width, double charsPerInch);
void slWrapLineTo(const QString& text, StringList& target, bool append, double width, double charsPerInch);
// The 51 state names (the 50 states and the District of Columbia) and their
// postal codes, in the same order.
void slAddUSStateNames(StringList& list);
void slAddUSStateCodes(StringList& list);

// Joining a list into one text
QString slToStrCR(const StringList& list);      // joined by a carriage return
QString slToStrCommas(const StringList& list);  // joined by ", "
QString slToStrConcat(const StringList& list);  // no separator
// A field line: the lines joined by "|", an empty line written as " " and a
// "|" inside a line written as "/", so that a line never gains a field.
QString slToStrBars(const StringList& list);

// Reading line by line: the running index begins at 0 and advances by one on
// every call, also past the end, where the empty value comes back.
QString slNextStr(const StringList& list, int& index);
double slNextDbl(const StringList& list, int& index);
bool slNextBool(const StringList& list, int& index);
// The line at an index read as a whole number (stStrToInt); 0 for an invalid index.
int slGetInt(const StringList& list, int index);

// Files: UTF-8 in the text form above ("\n" after every line). Reading also takes "\r\n", and a
// file that is not valid UTF-8 is read as Latin-1, so nothing is lost.
// Clears the list; loads the file when it exists. Returns whether it loaded.
// A file larger than slMaxFileBytes (no list or settings file of the program
// comes near it) is not read: "The file "<pf>" is larger than 16 MB, ..." is
// shown.
bool slLoadFromFile(StringList& list, const QString& pf);
inline constexpr qint64 slMaxFileBytes = 16 * 1024 * 1024;
// The message on a file over slMaxFileBytes.
QString slFileTooLargeText(const QString& pf);
// Writes the lines, replacing the file at once (an empty list writes an empty
// file). A path without a file name shows "Error: slSaveToFile, PF "<pf>" has
// no file" (not for an empty list) and writes nothing; a missing folder writes
// nothing silently. Returns whether the file was written.
bool slSaveToFile(const StringList& list, const QString& pf);
