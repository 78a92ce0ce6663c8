/*
 * Runs poppler's command-line tools as child processes and turns their output into page counts,
 * text, word boxes and images, with a few file helpers beside them. The tool calls share run(),
 * which returns an empty string on failure, and the callers turn that into their own result: -1
 * pages, an empty list or a null image. An empty text can therefore mean a failed tool as well as
 * a page without words.
 */
#include "tests/reports/engine/engine_test_tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Waits up to 60 seconds. A program that cannot start, runs too long, crashes or exits with a code
// other than 0 gives the same empty string; the exit code is looked at after a normal exit is
// known, as it has no meaning otherwise.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The colon is part of the match, so a field name that merely begins a longer one is not taken.
// "Pages:   3" gives "3".
QString infoField(const QString& path, const QString& field) {
    const QString out = run(QStringLiteral("pdfinfo"), {path});
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    }
    return QString();
}

// "&amp;" is replaced last. Done first, "&amp;lt;" would become "&lt;" and then "<", instead of
// the literal "&lt;".
QString unescape(QString s) {
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}

}  // namespace

int pdfPageCount(const QString& path) {
    const QString v = infoField(path, QStringLiteral("Pages"));
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : -1;
}

QString pdfPageSize(const QString& path) { return infoField(path, QStringLiteral("Page size")); }

QString pdfText(const QString& path) { return run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}); }

QList<PdfWord> pdfWords(const QString& path) {
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // The tool's page tags carry no number, so the pattern matches them too and the loop counts
    // them; a word belongs to the last page tag before it.
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" "
                       "yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    int page = 0;
    auto it = tag.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        PdfWord w;
        w.page = page;
        w.xMin = m.captured(1).toDouble();
        w.yMin = m.captured(2).toDouble();
        w.xMax = m.captured(3).toDouble();
        w.yMax = m.captured(4).toDouble();
        w.text = unescape(m.captured(5));
        words.append(w);
    }
    return words;
}

// The match is exact and case-sensitive. Callers test page for 0, since real pages start at 1.
PdfWord pdfFindWord(const QList<PdfWord>& words, const QString& text) {
    for (const PdfWord& w : words)
        if (w.text == text)
            return w;
    return PdfWord{};
}

QImage pdfPageImage(const QString& path, int page, int dpi) {
    QTemporaryDir dir;
    const QString prefix = dir.path() + QStringLiteral("/p");
    // First and last page are the same and -singlefile leaves the page number out of the name, so
    // the result is always prefix + ".png". The image is loaded before dir is destroyed and its
    // folder removed.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                     QString::number(page), QStringLiteral("-l"), QString::number(page),
                                     QStringLiteral("-png"), QStringLiteral("-singlefile"), path, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

std::vector<RpMemo> pageMemos(const RpPage& page) {
    std::vector<RpMemo> out;
    for (const RpItem& i : page.items)
        if (i.isMemo())
            out.push_back(i.memo());
    return out;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // Opening for writing empties an existing file; a short write counts as a failure.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void keepSample(const QString& path) {
    const QString dir = QString::fromLocal8Bit(qgetenv("QA_REPORT_SAMPLES"));
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    const QString target = dir + QLatin1Char('/') + QFileInfo(path).fileName();
    // QFile::copy refuses an existing target, so the sample of an earlier run is removed first.
    QFile::remove(target);
    QFile::copy(path, target);
}
