// qa-dbgen pres <source.txt> <file>: a presentation database (table cfPres,
// one row a page) from its text source. A source line is one page:
//
//   number | title | course page | jump | page choice | sample property | body
//
// numbered 0, 1, 2, ... in order without gaps; lines that are empty or start
// with ";" are notes. Each page's picture is drawn here (a 1024 x 640 JPEG of
// the title, the course page and the body), so the tool needs a
// QGuiApplication for its fonts (run offscreen).

#include "database/sqlite_db.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace {

// Builds a SQLite table of pages from a text source, with a JPEG drawn for each. WritePresDatabase
// first has readPages parse and check the whole source, so a bad line ends the run before a
// database is opened. It then draws each page with PresPagePicture and inserts it, all in one
// transaction, into a file beside the target that is renamed into place at the end. The body text
// is stored only as part of the picture, while the title and the course page also get columns.
struct PresPage {
    int num = 0;
    QString title;
    QString coursePage;
    int jump = 0;
    int selectTab = 0;
    int sampleProp = 0;
    QString body;
};

constexpr int kJumpCount = 41;  // the jumps 0 to 40
// The messages in readPages spell out the ranges of both counts, so a changed count needs its
// message changed too.
constexpr int kSelectTabCount = 3;

// Returns false in every case, so a bool function can print its reason and leave in one statement.
bool fail(const QString& why) {
    std::fprintf(stderr, "qa-dbgen pres: %s\n", why.toLocal8Bit().constData());
    return false;
}

// Both bounds are allowed values. Empty text, other text and a number too large for an int fail
// through ok; value is overwritten even then, so it counts only after true.
bool readNumber(const QString& text, int low, int high, int& value) {
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok && value >= low && value <= high;
}

bool readPages(const QString& sourcePF, QList<PresPage>& pages) {
    QFile f(sourcePF);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QStringLiteral("cannot read ") + sourcePF);
    int lineNo = 0;
    while (!f.atEnd()) {
        ++lineNo;
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        // Empty fields are kept: "0|Intro||0|0|0|" still gives seven parts. A "|" inside the body
        // makes an eighth, and the line is refused.
        const QStringList parts = line.split(QLatin1Char('|'));
        const QString where = QStringLiteral("%1 line %2: ").arg(sourcePF).arg(lineNo);
        if (parts.size() != 7)
            return fail(where + QStringLiteral("a page has seven fields separated by \"|\""));
        PresPage p;
        // The number must equal the count of pages already read: after pages 0 and 1 only 2
        // passes, so gaps, repeats and a wrong order all fail here.
        if (!readNumber(parts[0], 0, 100000, p.num) || p.num != pages.size())
            return fail(where + QStringLiteral("pages are numbered 0, 1, 2, ... without gaps"));
        p.title = parts[1].trimmed();
        p.coursePage = parts[2].trimmed();
        if (p.title.isEmpty())
            return fail(where + QStringLiteral("a page needs a title"));
        if (!readNumber(parts[3], 0, kJumpCount - 1, p.jump))
            return fail(where + QStringLiteral("the jump is a number from 0 to 40"));
        if (!readNumber(parts[4], 0, kSelectTabCount - 1, p.selectTab))
            return fail(where + QStringLiteral("the page choice is 0, 1 or 2"));
        if (!readNumber(parts[5], 0, 99, p.sampleProp))
            return fail(where + QStringLiteral("the sample property is a number from 0 to 99"));
        p.body = parts[6].trimmed();
        // A page is one source line, so a line break in its body is written as a backslash and an
        // "n" and becomes a real one here.
        p.body.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        pages.append(p);
    }
    if (pages.isEmpty())
        return fail(sourcePF + QStringLiteral(": no pages"));
    return true;
}

}  // namespace

QImage PresPagePicture(const QString& title, const QString& coursePage, const QString& body) {
    QImage image(1024, 640, QImage::Format_RGB32);
    image.fill(QColor(246, 244, 238));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, 1024, 110), QColor(31, 72, 110));
    QFont titleFont;
    titleFont.setPixelSize(40);
    titleFont.setBold(true);
    p.setFont(titleFont);
    p.setPen(Qt::white);
    p.drawText(QRect(40, 0, 944, 110), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, title);
    QFont bodyFont;
    bodyFont.setPixelSize(28);
    p.setFont(bodyFont);
    p.setPen(QColor(40, 40, 40));
    // Long text wraps within 904 pixels; the box ends at y 550, clear of the page line that starts
    // at 580.
    p.drawText(QRect(60, 150, 904, 400), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, body);
    QFont small;
    small.setPixelSize(20);
    p.setFont(small);
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRect(40, 580, 944, 40), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Page ") + coursePage);
    p.end();
    return image;
}

bool WritePresDatabase(const QString& sourcePF, const QString& targetPF) {
    QList<PresPage> pages;
    if (!readPages(sourcePF, pages))
        return false;
    const QString temp = targetPF + QStringLiteral(".tmp");
    // A file left by a broken run would be opened as it is, and CREATE TABLE would then fail on
    // its existing cfPres.
    QFile::remove(temp);
    bool ok = false;
    QString error;
    {
        SqliteDb db;
        if (!db.open(temp, DbOpenMode::CreateIfMissing))
            return fail(db.lastError());
        // From here ok carries the first failure along: the loop stops, COMMIT is skipped and the
        // error is picked up after it.
        ok = db.exec(SqlText(QStringLiteral(
                 "CREATE TABLE cfPres (PresNum INTEGER PRIMARY KEY, PresDesc VARCHAR(100), PresBlob BLOB, "
                 "PresCoursePageNum VARCHAR(20), PresJumpTo INTEGER, PresSelectTab INTEGER, PresSampleProp INTEGER)"))) &&
             db.exec(SqlText(QStringLiteral("BEGIN IMMEDIATE")));
        for (const PresPage& page : std::as_const(pages)) {
            if (!ok)
                break;
            QByteArray jpeg;
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            ok = PresPagePicture(page.title, page.coursePage, page.body).save(&buffer, "JPG", 85);
            if (!ok) {
                error = QStringLiteral("cannot draw the picture of page %1").arg(page.num);
                break;
            }
            ok = db.exec(SqlText(QStringLiteral("INSERT INTO cfPres (PresNum, PresDesc, PresBlob, PresCoursePageNum, "
                                                "PresJumpTo, PresSelectTab, PresSampleProp) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                 {SqlValue(static_cast<qint64>(page.num)), SqlValue(page.title), SqlValue::blob(jpeg),
                                  SqlValue(page.coursePage), SqlValue(static_cast<qint64>(page.jump)),
                                  SqlValue(static_cast<qint64>(page.selectTab)),
                                  SqlValue(static_cast<qint64>(page.sampleProp))}));
        }
        ok = ok && db.exec(SqlText(QStringLiteral("COMMIT")));
        // A drawing failure has set its own text, which the database's last error must not
        // replace.
        if (!ok && error.isEmpty())
            error = db.lastError();
        // Closed before the rename, since Windows does not rename a file that is still open.
        db.close();
    }
    if (ok) {
        QFile::remove(targetPF);
        ok = QFile::rename(temp, targetPF);
        if (!ok)
            error = QStringLiteral("cannot rename the new file into place: ") + targetPF;
    }
    if (!ok) {
        QFile::remove(temp);
        return fail(error);
    }
    return true;
}
