// Draws the button pictures of the dialogs (resources/buttons/*.png).
//
// Run by hand when a picture changes; the PNGs it writes are committed.
//   g++ -std=c++20 -fPIC draw_button_pictures.cpp -o /tmp/draw_button_pictures \
//       $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/draw_button_pictures resources/buttons
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

// Most shapes below use fixed coordinates on a 32 by 32 grid with its centre at 16, so changing
// this number alone would not scale them.
constexpr int kSize = 32;

const QColor kGreen(0x2e, 0x8b, 0x3a);
const QColor kRed(0xc6, 0x28, 0x28);
const QColor kBlue(0x1f, 0x5f, 0xb4);
const QColor kNavy(0x23, 0x3a, 0x6e);
const QColor kOrange(0xe0, 0x8a, 0x1e);
const QColor kGrey(0x5a, 0x62, 0x6a);
const QColor kLight(0xf4, 0xf6, 0xf8);

// Round caps reach half the pen width past the end points, so shapes need that much margin inside
// the picture.
QPen pen(const QColor& c, double w) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A thick arrow pointing up, centred on the picture, turned by the angle.
void arrow(QPainter& p, double angle, const QColor& c) {
    p.save();
    // The outline is drawn around (0, 0), so it turns about its own middle before being moved to
    // the centre. Positive angles turn clockwise: 180 points down, and -90 takes the tip from (0,
    // -13) to (-13, 0), which is left.
    p.translate(16, 16);
    p.rotate(angle);
    QPainterPath a;
    a.moveTo(0, -13);
    a.lineTo(11, -1);
    a.lineTo(4, -1);
    a.lineTo(4, 12);
    a.lineTo(-4, 12);
    a.lineTo(-4, -1);
    a.lineTo(-11, -1);
    a.closeSubpath();
    p.setPen(pen(c.darker(130), 1.5));
    p.setBrush(c);
    p.drawPath(a);
    p.restore();
}

void tray(QPainter& p) {
    p.setPen(pen(kGrey, 3));
    // The path is open at the top, and a brush would fill it as if it were closed.
    p.setBrush(Qt::NoBrush);
    QPainterPath t;
    t.moveTo(4, 20);
    t.lineTo(4, 28);
    t.lineTo(28, 28);
    t.lineTo(28, 20);
    p.drawPath(t);
}

void page(QPainter& p, const QRectF& r) {
    p.setPen(pen(kGrey, 1.6));
    p.setBrush(kLight);
    p.drawRect(r);
    p.setPen(pen(kGrey.lighter(150), 1.2));
    // Text lines are 4 apart and stop short of the bottom edge: a page from y 2 to 14 gets lines
    // at 7 and 11.
    for (double y = r.top() + 5; y < r.bottom() - 2; y += 4)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

void drawAdd(QPainter& p) {
    // With no outline the two bars merge into one plus sign, without edges showing where they
    // cross.
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawRoundedRect(QRectF(12, 3, 8, 26), 2, 2);
    p.drawRoundedRect(QRectF(3, 12, 26, 8), 2, 2);
}

void drawEdit(QPainter& p) {
    p.save();
    p.translate(16, 16);
    // The pencil is laid out upright with its tip at (0, 14); the turn brings the tip to the lower
    // left, near (6, 26).
    p.rotate(45);
    p.setPen(pen(kOrange.darker(140), 1.4));
    p.setBrush(kOrange);
    p.drawRect(QRectF(-4, -14, 8, 20));
    p.setBrush(QColor(0xf0, 0xd0, 0xa0));
    QPainterPath tip;
    tip.moveTo(-4, 6);
    tip.lineTo(4, 6);
    tip.lineTo(0, 14);
    tip.closeSubpath();
    p.drawPath(tip);
    p.setBrush(kGrey);
    // Drawn last, so that it covers the top edge of the body.
    p.drawRect(QRectF(-4, -16, 8, 3));
    p.restore();
}

void drawCross(QPainter& p, const QColor& c, double inset, double width) {
    p.setPen(pen(c, width));
    // Both strokes keep the same inset from the picture's edges: inset 6 runs from 6 to 26.
    p.drawLine(QPointF(inset, inset), QPointF(kSize - inset, kSize - inset));
    p.drawLine(QPointF(kSize - inset, inset), QPointF(inset, kSize - inset));
}

void drawDelete(QPainter& p) { drawCross(p, kRed, 6, 5); }

void drawHelp(QPainter& p) {
    p.setPen(pen(kBlue.darker(130), 1.5));
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(2, 2, 28, 28));
    QFont f;
    // A size in pixels keeps the glyph the same on any screen resolution.
    f.setPixelSize(22);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, QStringLiteral("?"));
}

void drawOk(QPainter& p) {
    // No brush is set: the new painter that main passes has none, so the open tick is stroked and
    // not filled.
    p.setPen(pen(kGreen, 5));
    QPainterPath c;
    c.moveTo(5, 17);
    c.lineTo(13, 25);
    c.lineTo(27, 7);
    p.drawPath(c);
}

void drawCancel(QPainter& p) {
    p.setPen(pen(kRed, 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(4, 4, 24, 24));
    // The ends lie about 10.6 from the centre, so they merge into the ring, whose stroke covers 10
    // to 14.
    p.drawLine(QPointF(8.5, 23.5), QPointF(23.5, 8.5));
}

void drawClose(QPainter& p) {
    p.setPen(pen(kGrey, 2));
    p.setBrush(kLight);
    p.drawRoundedRect(QRectF(3, 3, 26, 26), 4, 4);
    drawCross(p, kGrey, 10, 4);
}

void drawSave(QPainter& p) {
    p.setPen(pen(kNavy.darker(120), 1.5));
    p.setBrush(kNavy);
    QPainterPath d;
    d.moveTo(3, 3);
    d.lineTo(24, 3);
    d.lineTo(29, 8);
    d.lineTo(29, 29);
    d.lineTo(3, 29);
    d.closeSubpath();
    p.drawPath(d);
    p.setPen(Qt::NoPen);
    p.setBrush(kLight);
    p.drawRect(QRectF(8, 3, 14, 9));
    p.drawRect(QRectF(7, 17, 18, 12));
    p.setBrush(kNavy);
    p.drawRect(QRectF(17, 4, 3, 7));
}

void drawPrint(QPainter& p) {
    // Order gives the depth: the back sheet first, the body over its lower edge, then the front
    // sheet over the body.
    page(p, QRectF(9, 2, 14, 12));
    p.setPen(pen(kGrey.darker(130), 1.5));
    p.setBrush(kGrey);
    p.drawRoundedRect(QRectF(3, 12, 26, 12), 3, 3);
    page(p, QRectF(9, 20, 14, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QRectF(23, 15, 3, 3));
}

void drawClear(QPainter& p) {
    p.save();
    p.translate(16, 16);
    p.rotate(-35);
    p.setPen(pen(kGrey.darker(130), 1.5));
    p.setBrush(QColor(0xf2, 0x9c, 0xb4));
    p.drawRoundedRect(QRectF(-12, -7, 14, 14), 2, 2);
    p.setBrush(kLight);
    p.drawRoundedRect(QRectF(2, -7, 10, 14), 2, 2);
    p.restore();
    // Drawn after the restore so that the ground line stays level.
    p.setPen(pen(kGrey, 1.5));
    p.drawLine(QPointF(4, 29), QPointF(28, 29));
}

void drawImport(QPainter& p) {
    tray(p);
    p.save();
    // Lifts and flattens the arrow to clear the tray: its tip at y 29 lands at 29 * 0.8 - 3 =
    // 20.2, above the tray floor at 28.
    p.translate(0, -3);
    p.scale(1, 0.8);
    arrow(p, 180, kGreen);
    p.restore();
}

void drawExport(QPainter& p) {
    tray(p);
    p.save();
    p.translate(0, -3);
    p.scale(1, 0.8);
    arrow(p, 0, kBlue);
    p.restore();
}

void drawCopy(QPainter& p) {
    page(p, QRectF(3, 3, 17, 21));
    // The later page is filled, so it hides the overlapped corner of the first.
    page(p, QRectF(12, 9, 17, 21));
}

void drawUndo(QPainter& p) {
    p.setPen(pen(kBlue, 4));
    p.setBrush(Qt::NoBrush);
    QPainterPath c;
    c.moveTo(9, 12);
    c.cubicTo(20, 6, 30, 12, 27, 21);
    c.cubicTo(25, 26, 19, 28, 14, 27);
    p.drawPath(c);
    p.setPen(pen(kBlue.darker(120), 1));
    p.setBrush(kBlue);
    // The head covers the start of the curve at (9, 12), hiding its round cap.
    QPainterPath head;
    head.moveTo(3, 13);
    head.lineTo(13, 4);
    head.lineTo(14, 19);
    head.closeSubpath();
    p.drawPath(head);
}

void drawSpreadsheet(QPainter& p) {
    p.setPen(pen(kGreen.darker(130), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3, 4, 26, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawRect(QRectF(3, 4, 26, 6));
    p.setPen(pen(kGreen.darker(130), 1.2));
    // Rows are 6 high, like the green header band that ends at y 10.
    for (double y : {16.0, 22.0})
        p.drawLine(QPointF(3, y), QPointF(29, y));
    for (double x : {11.0, 20.0})
        p.drawLine(QPointF(x, 4), QPointF(x, 28));
}

// The name becomes the file name, without its extension; std::function holds both the plain
// functions and the lambdas.
struct Picture {
    const char* name;
    std::function<void(QPainter&)> draw;
};

}  // namespace

int main(int argc, char** argv) {
    // Must exist before any drawing, since the help picture draws text and fonts need the
    // application object.
    QGuiApplication app(argc, argv);
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(outDir);
    const Picture pictures[] = {
        {"Add", drawAdd},
        {"Edit", drawEdit},
        {"Delete", drawDelete},
        {"Help", drawHelp},
        {"OK", drawOk},
        {"Cancel", drawCancel},
        {"Close", drawClose},
        {"Left", [](QPainter& p) { arrow(p, -90, kBlue); }},
        {"Save", drawSave},
        {"Print", drawPrint},
        {"Down", [](QPainter& p) { arrow(p, 180, kBlue); }},
        {"Clear", drawClear},
        {"Up", [](QPainter& p) { arrow(p, 0, kBlue); }},
        {"Import", drawImport},
        {"Export", drawExport},
        {"Copy", drawCopy},
        {"Undo", drawUndo},
        {"Spreadsheet", drawSpreadsheet},
    };
    for (const Picture& pic : pictures) {
        QImage img(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so it is cleared before painting.
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        pic.draw(p);
        // Painting has to end before the image is saved.
        p.end();
        const QString pf = outDir + u'/' + QString::fromLatin1(pic.name) + QStringLiteral(".png");
        // The first failure ends the run with status 1; pictures already written stay. A folder
        // that could not be made also shows up here.
        if (!img.save(pf, "PNG")) {
            std::fprintf(stderr, "can't write %s\n", qPrintable(pf));
            return 1;
        }
    }
    return 0;
}
