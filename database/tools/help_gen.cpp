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
