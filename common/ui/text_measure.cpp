/*
 * Binds the width-based text routines to a QFont and fills list boxes with the name parts of
 * string lists.
 */
#include "common/ui/text_measure.h"

#include "common/text/words.h"

#include <QFontMetricsF>
#include <QListWidget>

#include <algorithm>

TextWidthFn fontWidthFn(const QFont& font) {
    // The metrics are built once and stored in the function, so measuring many texts does not
    // rebuild them.
    return [metrics = QFontMetricsF(font)](const QString& text) { return metrics.horizontalAdvance(text); };
}

double stTextWidth(const QString& text, const QFont& font) { return stTextWidth(text, fontWidthFn(font)); }

QString stEllipsisToWidth(const QFont& font, const QString& text, double width) {
    return stEllipsisToWidth(fontWidthFn(font), text, width);
}

double slMaxTextWidth(const StringList& list, const QFont& font) {
    const TextWidthFn widthOf = fontWidthFn(font);
    double widest = 0;
    for (const QString& line : list)
        widest = std::max(widest, stTextWidth(line + QLatin1Char('W'), widthOf));
    return widest;
}

void slToListBoxNames(const StringList& list, QListWidget* listBox) {
    if (!listBox)
        return;
    // Repainting is held back while the items are replaced, to avoid flicker.
    listBox->setUpdatesEnabled(false);
    listBox->clear();
    for (const QString& line : list)
        listBox->addItem(stExtractWordEq(1, line));
    listBox->setUpdatesEnabled(true);
    // In an empty list box row 0 does not exist and nothing becomes current.
    listBox->setCurrentRow(0);
}

void slToListBoxNamesSorted(StringList& list, QListWidget* listBox) {
    list.sort();
    slToListBoxNames(list, listBox);
}
