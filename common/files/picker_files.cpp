/*
 * Turns the lines of a small text file into checked flags or a chosen number, and back. The load
 * routines leave the defaults to the converters, so a missing file and an empty one give the same
 * answer; the save routines pass on the result of the write.
 */
#include "common/files/picker_files.h"

#include "common/text/number_texts.h"
#include "common/text/text_prims.h"

QList<bool> cgCheckedFromLines(const StringList& lines, int count) {
    QList<bool> checked(qMax(count, 0), false);
    bool any = false;
    for (int j = 0; j < lines.count() && j < checked.size(); ++j) {
        checked[j] = stYNToBool(lines[j]);
        any = any || checked[j];
    }
    // Decided after the loop, so a short, empty or all-"N" file still checks item 1; a count of 0
    // or less leaves no item to check.
    if (!any && !checked.isEmpty())
        checked[0] = true;
    return checked;
}

StringList cgLinesFromChecked(const QList<bool>& checked) {
    StringList lines;
    for (bool c : checked)
        lines.add(stBoolToYN(c));
    return lines;
}

StringList cgNumbersOfChecked(const QList<bool>& checked) {
    StringList numbers;
    // Flags true, false, true give "1" and "3".
    for (qsizetype i = 0; i < checked.size(); ++i)
        if (checked.at(i))
            numbers.add(stIntToStr(int(i) + 1));
    return numbers;
}

QList<bool> cgLoadCheckedFile(const QString& pf, int count) {
    StringList lines;
    slLoadFromFile(lines, pf);
    return cgCheckedFromLines(lines, count);
}

bool cgSaveCheckedFile(const QString& pf, const QList<bool>& checked) {
    return slSaveToFile(cgLinesFromChecked(checked), pf);
}

int rgNumberFromLines(const StringList& lines) { return lines.isEmpty() ? 5 : stStrToInt(lines[0]); }

int rgLoadNumberFile(const QString& pf) {
    StringList lines;
    slLoadFromFile(lines, pf);
    return rgNumberFromLines(lines);
}

bool rgSaveNumberFile(const QString& pf, int number) { return slSaveToFile(StringList{stIntToStr(number)}, pf); }
