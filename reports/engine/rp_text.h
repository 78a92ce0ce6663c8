#pragma once
// Text measuring for the layout pass, the renderer and the writers that wrap
// text themselves. Every width and height is in logical pixels of 96 per inch,
// measured on the printed font (unhinted outlines at a large size, so the
// figures do not depend on the screen or the printer).

#include "reports/engine/rp_document.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

// The font a memo prints in, sized for a painter whose device has the given
// logical resolution and whose world transform scales 96 logical pixels to an inch.
QFont rpPrintFont(const RpFont& font, double deviceDpi);

// The font every text is measured in: the memo's font at size x 100 pixels,
// rpMeasureScale times its printed size, unhinted. The renderer draws in it
// under a painter scaled down by rpMeasureScale, so the printed advances are
// the measured ones on every device (a font sized for the device would round
// its advances at the device's size and print up to a few percent wider).
inline constexpr double rpMeasureScale = 75;
const QFont& rpMeasureFont(const RpFont& font);

double rpTextWidthPx(const RpFont& font, const QString& text);
double rpLineSpacingPx(const RpFont& font);
double rpAscentPx(const RpFont& font);

// The paragraphs of a text: split at CR LF, CR and LF.
QStringList rpSplitParagraphs(const QString& text);

// Word-wraps a text into lines no wider than widthPx: breaks at spaces, and
// inside a word only when the word alone is wider than the line. An empty
// paragraph gives an empty line.
QList<RpTextLine> rpWrapText(const RpFont& font, const QString& text, double widthPx);
// The lines of a text without wrapping.
QList<RpTextLine> rpUnwrappedLines(const QString& text);
