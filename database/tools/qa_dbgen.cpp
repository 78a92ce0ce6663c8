// qa-dbgen: writes the database files the program installs.
//
//   qa-dbgen blank <file>    the blank template of a new property database
//   qa-dbgen help <folder> <file>   the help database from its topic sources
//   qa-dbgen help-export <Help.qadb> <folder>   the topics back as those sources
//   qa-dbgen samples <source.ini> <file>    the sample properties (samples_gen.cpp)
//   qa-dbgen pres <source.txt> <file>   a presentation database (pres_gen.cpp)
//
// Messages go to the standard error; the exit status is 0 when the file was
// written and 1 otherwise (the target is then left as it was).

#include "common/services.h"
#include "database/blank_db.h"
#include "database/tools/samples_gen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <cstring>

namespace {

int showOnStderr(const MessageRequest& request) {
    QString text = request.text;
    text.replace(QLatin1Char(';'), QLatin1Char('\n'));
    const QString line = request.caption.isEmpty() ? text : request.caption + QStringLiteral(": ") + text;
    std::fprintf(stderr, "qa-dbgen: %s\n", line.toLocal8Bit().constData());
    return request.cancelButton > 0 ? request.cancelButton : 1;
}

int usage() {
    std::fprintf(stderr, "usage: qa-dbgen blank <file> | help <folder> <file> | help-export <Help.qadb> <folder> | samples <source.ini> <file> | pres <source.txt> <file>\n");
    return 2;
}

}  // namespace

int runHelpGen(const QString& sourceFolder, const QString& target);
int runHelpExport(const QString& helpDbPF, const QString& folder);
bool WritePresDatabase(const QString& sourcePF, const QString& targetPF);

int main(int argc, char** argv) {
    // The presentation pages draw text, which needs the fonts of a
    // QGuiApplication; without a display it runs offscreen.
    if (argc == 4 && std::strcmp(argv[1], "pres") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        commonServices().messages.show = showOnStderr;
        return WritePresDatabase(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    }
    QCoreApplication app(argc, argv);
    commonServices().messages.show = showOnStderr;
    if (argc == 4 && std::strcmp(argv[1], "help") == 0)
        return runHelpGen(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "help-export") == 0)
        return runHelpExport(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "samples") == 0)
        return WriteSampleDatabase(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    if (argc != 3)
        return usage();
    const QString target = QString::fromLocal8Bit(argv[2]);
    if (std::strcmp(argv[1], "blank") == 0)
        return dbMakeBlankDatabase(target) ? 0 : 1;
    return usage();
}
