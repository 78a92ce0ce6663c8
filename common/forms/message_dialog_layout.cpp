/*
 * Prepares message text for measuring, for the label and for plain display, and computes the
 * dialog's geometry from sizes measured elsewhere. A quoted semicolon travels as a private-use
 * character, so each routine that breaks lines handles the plain ";" first and restores the quoted
 * ones afterwards. Nothing here keeps state between calls.
 */
#include "common/forms/message_dialog_layout.h"

#include "common/text/text_prims.h"

#include <algorithm>
#include <cmath>

QString dmQuoted(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char(';'), dmQuotedSemicolon);
    return s;
}

QString dmUnquoted(const QString& msg) {
    QString s = msg;
    s.replace(dmQuotedSemicolon, QLatin1Char(';'));
    return s;
}

QStringList dmMeasureLines(const QString& msg) {
    QString s = msg;
    // "a;;b" becomes "a;abc;b" and measures as three lines. The split drops empty parts, so
    // without the filler the blank line would get no height.
    s.replace(QStringLiteral(";;"), QStringLiteral(";abc;"));
    QStringList lines = s.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = dmUnquoted(line);
    return lines;
}

QString dmLabelText(const QString& msg) {
    QString s = msg;
    // Breaks are made before unquoting; the other way round, a semicolon the user typed would turn
    // into a line break.
    s.replace(QLatin1Char(';'), QLatin1Char('\r'));
    return stDoubleAmpersands(dmUnquoted(s));
}

QString dmDisplayText(const QString& labelText) {
    QString out;
    out.reserve(labelText.size());
    for (qsizetype i = 0; i < labelText.size(); ++i) {
        const QChar c = labelText.at(i);
        if (c == QLatin1Char('&')) {
            // Pairs are consumed from the left, so "&&&x" shows as "&x": the first two give one
            // "&" and the third is dropped as a mark.
            if (i + 1 < labelText.size() && labelText.at(i + 1) == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;  // a lone "&" marks an accelerator and does not show
        }
        if (c == QLatin1Char('\r')) {
            if (i + 1 < labelText.size() && labelText.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += QLatin1Char('\n');
            continue;
        }
        out += c;
    }
    return out;
}

DialogMacLayout dmComputeLayout(const DialogMacMetrics& m) {
    DialogMacLayout r;
    const int lines = m.lineCount;
    const double W = 1.08 * m.widestLine;
    const double L = 1.08 * m.lineHeight;
    const double T = L * lines;
    r.labelWidth = W;
    r.labelHeight = T;

    double widestCaption = 0;
    for (double w : m.captionWidths)
        widestCaption = std::max(widestCaption, w);
    r.buttonWidth = std::max(80.0, widestCaption + 20);

    r.tooManyButtons = m.captionWidths.size() > dmMaxButtons;
    const int n = std::min<int>(int(m.captionWidths.size()), dmMaxButtons);

    // The wider of text and button column wins: a 200 line gives W = 216 and 216 + 77 = 293, while
    // an 80 button needs only 172, so the width is 293.
    r.width = std::max(int(std::trunc(W + 62 + 15)), int(std::trunc(62 + r.buttonWidth + 30)));

    const double H = std::max(32.0, T);
    // Two lines of height 15 give T = 32.4; with two buttons the sum is 32.4 + 45 + 8 + 54 + 6 +
    // 30 = 175.4, cut to 175. The button tops are then 61.4 and 94.4.
    r.height = int(std::trunc(H + 45 + 8 + 27.0 * n + 6.0 * (n - 1) + 30));

    double top = 21 + H + 8;
    // A single line pulls the buttons up and shortens the window by the same text height, rounded
    // for the window only. From three lines on the buttons drop by 2 while the height stays.
    if (lines <= 1) {
        top -= m.aHeight;
        r.height -= int(std::nearbyint(m.aHeight));
    } else if (lines >= 3) {
        top += 2;
    }
    for (int i = 0; i < n; ++i) {
        r.buttonTops.push_back(top);
        top += r.buttonHeight + r.buttonGap;
    }
    return r;
}

QString dmTooManyButtonsText(int count) {
    return QStringLiteral("DialogMac, ButtonCount of %1 has exceeded %2").arg(count).arg(dmMaxButtons);
}
