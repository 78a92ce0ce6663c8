// qa-dbgen help <source folder> <file>: the help database from its topic
// sources (one file per topic, see database/help_db.h).

#include "database/help_db.h"

#include <QString>

#include <cstdio>

int runHelpGen(const QString& sourceFolder, const QString& target) {
    QList<THelpSource> topics;
    QString error;
    if (!ReadHelpSources(sourceFolder, topics, error) || !WriteHelpDatabase(target, topics, error)) {
        std::fprintf(stderr, "qa-dbgen help: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

// qa-dbgen help-export <Help.qadb> <folder>: the topics of a help database
// written back as the sources "qa-dbgen help" reads, so that topics written in
// the program's help writer are kept as text. The folder's existing topic
// files of the same numbers are replaced; nothing is written when a topic
// cannot become a source (a negative number, a description that is blank or
// over 50 characters).

#include "database/sqlite_db.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// "Fixed rate, fully amortized" -> "fixed_rate_fully_amortized".
QString fileWords(const QString& desc) {
    static const QRegularExpression nonWord(QStringLiteral("[^a-z0-9]+"));
    QString s = desc.toLower();
    s.replace(nonWord, QStringLiteral("_"));
    while (s.startsWith(QLatin1Char('_')))
        s.remove(0, 1);
    while (s.endsWith(QLatin1Char('_')))
        s.chop(1);
    return s.isEmpty() ? QStringLiteral("topic") : s.left(40);
}

int fail(const QString& why) {
    std::fprintf(stderr, "qa-dbgen help-export: %s\n", why.toLocal8Bit().constData());
    return 1;
}

}  // namespace

int runHelpExport(const QString& helpDbPF, const QString& folder) {
    QList<THelpSource> topics;
    {
        SqliteDb db;
        if (!db.open(helpDbPF, DbOpenMode::OpenExisting))
            return fail(QStringLiteral("cannot open ") + helpDbPF);
        SqlStatement q;
        if (!q.prepare(db, SqlText(QStringLiteral(
                               "SELECT HelpNum, HelpDesc, HelpBlobIs, HelpBlob FROM cfHelp ORDER BY HelpNum"))))
            return fail(QStringLiteral("no help table in ") + helpDbPF);
        while (q.step() == SqlStatement::Step::Row) {
            THelpSource t;
            t.HelpNum = q.asInt(QStringLiteral("HelpNum"));
            t.HelpDesc = q.asStr(QStringLiteral("HelpDesc")).trimmed();
            t.HelpBlobIs = q.asInt(QStringLiteral("HelpBlobIs"));
            t.HelpBlob = q.asBlob(QStringLiteral("HelpBlob"));
            if (t.HelpNum < 0)
                return fail(QStringLiteral("topic %1 has a negative number").arg(t.HelpNum));
            if (t.HelpDesc.isEmpty() || t.HelpDesc.size() > 50)
                return fail(QStringLiteral("topic %1: the description must be 1 to 50 characters").arg(t.HelpNum));
            topics.append(t);
        }
        if (q.failed())
            return fail(QStringLiteral("cannot read the topics of ") + helpDbPF);
    }
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder))
        return fail(QStringLiteral("cannot make the folder ") + folder);
    for (const THelpSource& t : std::as_const(topics)) {
        // An older source of the same number (another description) goes.
        for (const QString& old :
             dir.entryList({QStringLiteral("%1_*.txt").arg(t.HelpNum), QStringLiteral("%1_*.html").arg(t.HelpNum)},
                           QDir::Files))
            dir.remove(old);
        const QString name = QStringLiteral("%1_%2.%3")
                                 .arg(t.HelpNum)
                                 .arg(fileWords(t.HelpDesc))
                                 .arg(t.HelpBlobIs == 1 ? QStringLiteral("html") : QStringLiteral("txt"));
        QSaveFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("cannot write ") + dir.filePath(name));
        QByteArray bytes = t.HelpDesc.toUtf8() + "\n\n" + t.HelpBlob;
        f.write(bytes);
        if (!f.commit())
            return fail(QStringLiteral("cannot write ") + dir.filePath(name));
    }
    return 0;
}
