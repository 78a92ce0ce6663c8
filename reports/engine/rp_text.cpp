/*
 * Measures text and breaks it into lines, using fonts many times larger than their printed size
 * and dividing the results down to page pixels. The fonts and their metrics sit in one static
 * table, filled on first use and emptied when the application shuts down. That table has no lock,
 * so calls that reach it must not overlap between threads. Wrapping decides with the same width
 * function that the renderer aligns with, so line breaks and drawn positions agree.
 */
#include "reports/engine/rp_text.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>

#include <memory>

namespace {

// Reference size: a font of size * 100 pixels is 75 times its size at 96 pixels
// per inch (a point is 4/3 pixel), and a whole number of pixels.
constexpr double refScale = rpMeasureScale;

// Zero and negative sizes become 1, since a font needs a positive pixel size.
int clampedSize(int size) { return size < 1 ? 1 : (size > 1000 ? 1000 : size); }

QString familyOf(const RpFont& f) { return f.family.isEmpty() ? QStringLiteral("Arial") : f.family; }

void applyStyles(QFont& q, const RpFont& f) {
    q.setBold((f.styles & fsBold) != 0);
    q.setItalic((f.styles & fsItalic) != 0);
    q.setUnderline((f.styles & fsUnderline) != 0);
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setKerning(true);
}

// The key must cover whatever makeMeasureFont reads, or two different fonts would share one entry.
// It uses the adjusted values, so an empty family with size 0 shares the entry "Arial|1|0" with
// Arial at size 1.
QString keyOf(const RpFont& f) {
    return familyOf(f) + QLatin1Char('|') + QString::number(clampedSize(f.size)) + QLatin1Char('|') +
           QString::number(f.styles);
}

QFont makeMeasureFont(const RpFont& f) {
    QFont q(familyOf(f));
    // Size 12 becomes 1200 pixels; divided by 75 that is 16, which is 12 points at 96 pixels per
    // inch.
    q.setPixelSize(clampedSize(f.size) * 100);
    applyStyles(q, f);
    return q;
}

// A measuring font with its metrics, made once per family, size and style.
struct MeasureFont {
    // The metrics are built from the font member, so font must stay declared before metrics.
    explicit MeasureFont(const RpFont& f) : font(makeMeasureFont(f)), metrics(font) {}
    QFont font;
    QFontMetricsF metrics;
};

using MetricsCache = QHash<QString, std::shared_ptr<MeasureFont>>;

MetricsCache& metricsCache() {
    static MetricsCache cache;
    return cache;
}

// Fonts must go before the application's font database does.
void clearMetricsCache() { metricsCache().clear(); }

const MeasureFont& measureFont(const RpFont& f) {
    MetricsCache& cache = metricsCache();
    // Tested before the insert, so the cleanup is registered with the first font, and again with
    // the first one after a clear.
    if (cache.isEmpty())
        qAddPostRoutine(clearMetricsCache);
    const QString key = keyOf(f);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, std::make_shared<MeasureFont>(f));
    // The entry is held by pointer, so this reference survives growth of the table and stays valid
    // until the table is cleared.
    return *it.value();
}

const QFontMetricsF& refMetrics(const RpFont& f) { return measureFont(f).metrics; }

// The longest start of a word that fits (at least one character).
int fittingPrefix(const RpFont& font, const QString& word, double widthPx) {
    // Binary search on the prefix length. Rounding mid up is what ends it: with lo = 3 and hi = 4,
    // rounding down would try 3 for ever. Length 1 is accepted without measuring.
    int lo = 1, hi = int(word.size());
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (rpTextWidthPx(font, word.left(mid)) <= widthPx)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

}  // namespace

const QFont& rpMeasureFont(const RpFont& font) { return measureFont(font).font; }

QFont rpPrintFont(const RpFont& font, double deviceDpi) {
    QFont q(familyOf(font));
    // A point size in a painter scaled by deviceDpi / 96 must give size * 4/3
    // logical pixels.
    q.setPointSizeF(clampedSize(font.size) * 96.0 / (deviceDpi > 0 ? deviceDpi : 96.0));
    applyStyles(q, font);
    return q;
}

double rpTextWidthPx(const RpFont& font, const QString& text) {
    return refMetrics(font).horizontalAdvance(text) / refScale;
}

double rpLineSpacingPx(const RpFont& font) { return refMetrics(font).lineSpacing() / refScale; }

double rpAscentPx(const RpFont& font) { return refMetrics(font).ascent() / refScale; }

QStringList rpSplitParagraphs(const QString& text) {
    // CR LF comes first in the pattern so that the pair counts as one break and adds no empty
    // paragraph.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

QList<RpTextLine> rpUnwrappedLines(const QString& text) {
    QList<RpTextLine> out;
    if (text.isEmpty())
        return out;
    // The true flag marks the line as a paragraph's end, so block alignment prints it from the
    // left instead of stretching it.
    for (const QString& p : rpSplitParagraphs(text))
        out.append(RpTextLine{p, true});
    return out;
}

QList<RpTextLine> rpWrapText(const RpFont& font, const QString& text, double widthPx) {
    QList<RpTextLine> out;
    if (text.isEmpty())
        return out;
    // Absorbs rounding, so a text exactly as wide as the line is not broken.
    constexpr double slack = 1e-6;
    for (const QString& para : rpSplitParagraphs(text)) {
        // Empty parts are kept, so a run of spaces inside a line survives when the words are
        // joined again.
        const QStringList words = para.split(QLatin1Char(' '));
        QString line;
        bool lineHasWord = false;
        auto endLine = [&](bool last) {
            out.append(RpTextLine{line, last});
            line.clear();
            lineHasWord = false;
        };
        for (const QString& w : words) {
            // lineHasWord, not an empty line, tells whether a space is due: for " a" the first
            // word is empty, and the space before "a" must still be added.
            const QString candidate = lineHasWord ? line + QLatin1Char(' ') + w : line + w;
            if (!lineHasWord || rpTextWidthPx(font, candidate) <= widthPx + slack) {
                line = candidate;
                lineHasWord = true;
            } else {
                endLine(false);
                line = w;
                lineHasWord = true;
            }
            // A word wider than the whole line is broken inside.
            while (line.size() > 1 && rpTextWidthPx(font, line) > widthPx + slack) {
                // At least one character leaves the line in a pass, so the loop ends even for a
                // width of zero. The rest stays open, and the next word may join it.
                const int n = fittingPrefix(font, line, widthPx);
                const QString rest = line.mid(n);
                line = line.left(n);
                endLine(false);
                line = rest;
                lineHasWord = true;
            }
        }
        endLine(true);
    }
    return out;
}
