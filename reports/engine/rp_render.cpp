/*
 * Paints a laid-out page through one QPainter that serves the whole page. paintPage sets up the
 * page's coordinates and walks the items in list order, so a later item covers an earlier one. For
 * an item it paints the shadow first, then the text or picture, then the frame, which keeps the
 * frame lines on top. The helpers that change pen, clip or scale wrap the change in save and
 * restore, because the next item relies on the page coordinates. rpPageImage runs the same path on
 * a white image.
 */
#include "reports/engine/rp_render.h"

#include "reports/engine/rp_layout.h"
#include "reports/engine/rp_text.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace {

void drawFrame(QPainter& p, const QRectF& r, const RpFrameLines& f) {
    if (!f.any())
        return;
    p.save();
    // Aliased: a 1 px line stays one solid pixel on screen; PDF and printers
    // get the same vector line either way.
    p.setRenderHint(QPainter::Antialiasing, false);
    // The width is in page units and grows with the painter's scale: at 300 dpi the line is about
    // 3.1 device pixels wide.
    QPen pen(Qt::black, 1.0);
    // Square caps extend a line by half its width at both ends, which closes the corners where two
    // sides meet.
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Top and bottom coincide here, so one line stands for either or both, and the sides are
    // skipped.
    if (r.height() <= 0) {
        // A box of no height is a rule.
        if (f.top || f.bottom)
            p.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
        p.restore();
        return;
    }
    if (f.top)
        p.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
    if (f.bottom)
        p.drawLine(QPointF(r.left(), r.bottom()), QPointF(r.right(), r.bottom()));
    if (f.left)
        p.drawLine(QPointF(r.left(), r.top()), QPointF(r.left(), r.bottom()));
    if (f.right)
        p.drawLine(QPointF(r.right(), r.top()), QPointF(r.right(), r.bottom()));
    p.restore();
}

void drawShadow(QPainter& p, const QRectF& r, const RpShadow& s) {
    if (!s.on || s.width <= 0)
        return;
    const double w = s.width;
    const QColor c = QColor::fromRgba(s.color);
    // The object's rect offset by the shadow width, where the object does not cover it.
    p.fillRect(QRectF(r.right(), r.top() + w, w, r.height()), c);
    // Starts at left + w and stops at the right edge, because the strip above already fills the
    // corner. For a 100 by 50 rect at the origin with w = 4, the right strip covers x 100 to 104,
    // y 4 to 54, and this one x 4 to 100, y 50 to 54.
    p.fillRect(QRectF(r.left() + w, r.bottom(), r.width() - w, w), c);
}

// A text at (x, y) (page pixels) on a painter that drawMemo scaled down by
// rpMeasureScale and gave the measuring font: the glyphs advance exactly as
// rpTextWidthPx measured them.
void drawText(QPainter& p, double x, double y, const QString& text) {
    p.drawText(QPointF(x * rpMeasureScale, y * rpMeasureScale), text);
}

void drawJustified(QPainter& p, const RpFont& font, const QString& line, double x, double y, double width) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2) {
        drawText(p, x, y, line);
        return;
    }
    double total = 0;
    for (const QString& w : words)
        total += rpTextWidthPx(font, w);
    // The gap replaces the spaces between words: three words of 240 px together in a width of 300
    // leave two gaps of 30.
    const double gap = (width - total) / (words.size() - 1);
    // A negative gap would draw the words over one another, so such a line is printed plain from
    // the left.
    if (gap < 0) {
        drawText(p, x, y, line);
        return;
    }
    double cx = x;
    for (const QString& w : words) {
        drawText(p, cx, y, w);
        cx += rpTextWidthPx(font, w) + gap;
    }
}

void drawMemo(QPainter& p, const RpMemo& memo) {
    RpMemo m = memo;
    // A memo without finished lines is broken here, on a copy because the page is const, with the
    // same inner width that the drawing below uses.
    if (!m.laidOut) {
        m.lines = m.wrap == rpWrap ? rpWrapText(m.font, m.text, m.rect.width() - 2 * rpMemoGapX)
                                   : rpUnwrappedLines(m.text);
    }
    drawShadow(p, m.rect, m.shadow);
    if (!m.lines.isEmpty()) {
        p.save();
        // The clip is set before the scaling below, while m.rect still matches the painter's
        // units.
        if (m.wrap == rpNotWrap)
            p.setClipRect(m.rect, Qt::IntersectClip);
        p.scale(1.0 / rpMeasureScale, 1.0 / rpMeasureScale);
        p.setFont(rpMeasureFont(m.font));
        p.setPen(Qt::black);
        const double ls = rpLineSpacingPx(m.font);
        const double ascent = rpAscentPx(m.font);
        const double left = m.rect.left() + rpMemoGapX;
        const double innerWidth = m.rect.width() - 2 * rpMemoGapX;
        double top = m.rect.top() + rpMemoGapY;
        for (const RpTextLine& line : m.lines) {
            // drawText takes the baseline, not the top of the line, hence the added ascent.
            const double baseline = top + ascent;
            switch (m.hAlign) {
            case haLeft: drawText(p, left, baseline, line.text); break;
            case haRight:
                drawText(p, left + innerWidth - rpTextWidthPx(m.font, line.text), baseline, line.text);
                break;
            case haCenter:
                drawText(p, left + (innerWidth - rpTextWidthPx(m.font, line.text)) / 2, baseline, line.text);
                break;
            case haBlock:
                if (line.endsParagraph)
                    drawText(p, left, baseline, line.text);
                else
                    drawJustified(p, m.font, line.text, left, baseline, innerWidth);
                break;
            }
            top += ls;
        }
        // Restored before the frame, which needs page units and must not be cut by the clip.
        p.restore();
    }
    drawFrame(p, m.rect, m.frame);
}

void drawPicture(QPainter& p, const RpPicture& pic) {
    drawShadow(p, pic.rect, pic.shadow);
    if (!pic.image.isNull() && pic.rect.width() > 0 && pic.rect.height() > 0) {
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform, pic.highQuality);
        if (pic.stretched) {
            p.drawImage(pic.rect, pic.image);
        } else {
            p.setClipRect(pic.rect, Qt::IntersectClip);
            p.drawImage(pic.rect.topLeft(), pic.image);
        }
        p.restore();
    }
    drawFrame(p, pic.rect, pic.frame);
}

}  // namespace

void paintPage(QPainter& painter, const RpPage& page) {
    QPaintDevice* device = painter.device();
    const double dpiX = device ? device->logicalDpiX() : 96.0;
    const double dpiY = device ? device->logicalDpiY() : 96.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.scale(dpiX / rpPixelsPerInch, dpiY / rpPixelsPerInch);
    // Translating after the scale keeps the offsets in page pixels, whatever the device
    // resolution.
    painter.translate(page.originXPx(), page.originYPx());
    for (const RpItem& item : page.items) {
        if (item.isMemo()) {
            drawMemo(painter, item.memo());
        } else if (item.isPicture()) {
            drawPicture(painter, item.picture());
        } else {
            // std::get throws when the item holds another type, so a new kind of item needs its
            // own branch before this one.
            const RpBox& b = std::get<RpBox>(item);
            drawShadow(painter, b.rect, b.shadow);
            drawFrame(painter, b.rect, b.frame);
        }
    }
    drawFrame(painter, QRectF(0, 0, page.printableWidthPx(), page.printableHeightPx()), frFrameLines(page.frame));
    painter.restore();
}

QImage rpPageImage(const RpPage& page, double dpi) {
    const double scale = dpi / rpPixelsPerInch;
    QImage img(qRound(page.paperWidthPx() * scale), qRound(page.paperHeightPx() * scale), QImage::Format_RGB32);
    // paintPage reads its scale from the image's resolution, so this must agree with the size
    // above. At 96 dpi it gives 3780 dots per metre, which reads back as 96.
    const int dpm = qRound(dpi / 0.0254);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter p(&img);
    paintPage(p, page);
    // Ends painting before the image is handed out, so that no painter is still active on it.
    p.end();
    return img;
}
