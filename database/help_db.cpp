/*
 * Builds the help database in two steps that the caller runs in order. ReadHelpSources turns a
 * folder of topic files into a list sorted by number, stopping at the first file that breaks the
 * format, and WriteHelpDatabase stores such a list. The writer works on a temporary file and
 * replaces the target only after the commit and an integrity check have succeeded. Both report
 * failure as false with a reason in error.
 */
#include "database/help_db.h"

#include "database/sqlite_db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

namespace {

// Matches the VARCHAR(50) of column HelpDesc; SQLite does not enforce that length itself, so the
// limit is kept here.
constexpr int kHelpDescLen = 50;

bool readSource(const QFileInfo& fi, THelpSource& topic, QString& error) {
    // Nine digits at most, so the number fits an int and the later toInt cannot fail.
    // "120_Printing.html" gives 120 and "html".
    static const QRegularExpression name(QStringLiteral("^(\\d{1,9})_[^/]*\\.(txt|html)$"));
    const QRegularExpressionMatch m = name.match(fi.fileName());
    if (!m.hasMatch()) {
        error = QStringLiteral("not a topic file name: ") + fi.fileName();
        return false;
    }
    QFile f(fi.filePath());
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read ") + fi.filePath();
        return false;
    }
    QByteArray bytes = f.readAll();
    // Done before the line ends are searched, so files with either kind of line end pass the same
    // checks and are stored with line feeds.
    bytes.replace("\r\n", "\n");
    const qsizetype firstEnd = bytes.indexOf('\n');
    const QString desc = QString::fromUtf8(firstEnd < 0 ? bytes : bytes.left(firstEnd)).trimmed();
    if (desc.isEmpty() || desc.size() > kHelpDescLen) {
        error = fi.fileName() + QStringLiteral(": the first line must be a description of 1 to 50 characters");
        return false;
    }
    // For "Title\n\nText" firstEnd is 5, the byte at 6 must be a line feed, and the text starts at
    // 7. A file with nothing but a description line fails here.
    if (firstEnd < 0 || bytes.mid(firstEnd + 1, 1) != "\n") {
        error = fi.fileName() + QStringLiteral(": the description must be followed by an empty line");
        return false;
    }
    topic.HelpNum = m.captured(1).toInt();
    topic.HelpDesc = desc;
    topic.HelpBlobIs = m.captured(2) == QLatin1String("html") ? 1 : 0;
    topic.HelpBlob = bytes.mid(firstEnd + 2);
    return true;
}

}  // namespace

bool ReadHelpSources(const QString& folder, QList<THelpSource>& topics, QString& error) {
    topics.clear();
    const QDir dir(folder);
    if (!dir.exists()) {
        error = QStringLiteral("no such folder: ") + folder;
        return false;
    }
    for (const QFileInfo& fi : dir.entryInfoList({QStringLiteral("*.txt"), QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
        THelpSource topic;
        // One bad file ends the whole read; topics then still holds those read before it, so the
        // list counts only when the result is true.
        if (!readSource(fi, topic, error))
            return false;
        for (const THelpSource& t : std::as_const(topics))
            if (t.HelpNum == topic.HelpNum) {
                error = QStringLiteral("topic number used twice: ") + fi.fileName();
                return false;
            }
        topics.append(topic);
    }
    // The folder listing is in name order, which puts "10_a.txt" before "9_b.txt"; the numeric
    // order comes from this sort.
    std::sort(topics.begin(), topics.end(), [](const THelpSource& a, const THelpSource& b) { return a.HelpNum < b.HelpNum; });
    return true;
}

bool WriteHelpDatabase(const QString& pathFile, const QList<THelpSource>& topics, QString& error) {
    const QString temp = pathFile + QStringLiteral(".tmp");
    // A file left by an interrupted run would already contain cfHelp, and CREATE TABLE would fail
    // on it.
    QFile::remove(temp);
    bool ok = false;
    {
        // The inner block ends the connection before the file is renamed or removed below.
        SqliteDb db;
        if (!db.open(temp, DbOpenMode::CreateIfMissing)) {
            error = db.lastError();
            return false;
        }
        ok = db.exec(SqlText(QStringLiteral("CREATE TABLE cfHelp (HelpNum INTEGER, HelpDesc VARCHAR(50), "
                                            "HelpBlobIs INTEGER, HelpBlob BLOB)"))) &&
             db.exec(SqlText(QStringLiteral("CREATE INDEX cfHelpHelpNum ON cfHelp (HelpNum)"))) &&
             db.exec(SqlText(QStringLiteral("BEGIN IMMEDIATE")));
        for (const THelpSource& t : topics) {
            if (!ok)
                break;
            ok = db.exec(SqlText(QStringLiteral("INSERT INTO cfHelp (HelpNum, HelpDesc, HelpBlobIs, HelpBlob) VALUES (?, ?, ?, ?)"),
                                 {SqlValue(static_cast<qint64>(t.HelpNum)), SqlValue(t.HelpDesc),
                                  SqlValue(static_cast<qint64>(t.HelpBlobIs)), SqlValue::blob(t.HelpBlob)}));
        }
        ok = ok && db.exec(SqlText(QStringLiteral("COMMIT")));
        if (ok) {
            SqlStatement check;
            ok = check.prepare(db, SqlText(QStringLiteral("PRAGMA integrity_check"))) &&
                 check.step() == SqlStatement::Step::Row && check.asStr(QStringLiteral("integrity_check")) == QLatin1String("ok");
        }
        // The check can fail without an SQL error, by returning a row that is not "ok"; lastError
        // may then be empty, hence the fallback text.
        if (!ok)
            error = db.lastError().isEmpty() ? QStringLiteral("the new help database failed its check") : db.lastError();
        db.close();
    }
    // On POSIX systems std::rename replaces an existing target in one step, where QFile::rename
    // refuses one that exists.
    if (ok && std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(pathFile).constData()) != 0) {
        error = QStringLiteral("cannot rename the new help database into place: ") + pathFile;
        ok = false;
    }
    if (!ok)
        QFile::remove(temp);
    return ok;
}
