// qa-dbgen: writes the database files the program installs.
//
//   qa-dbgen blank <file>    the blank template of a new property database
//   qa-dbgen samples <source.ini> <file>    the sample properties (samples_gen.cpp)
//
// Messages go to the standard error; the exit status is 0 when the file was
// written and 1 otherwise (the target is then left as it was).

#include "common/services.h"
#include "database/blank_db.h"
#include "database/tools/samples_gen.h"

#include <QCoreApplication>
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
    std::fprintf(stderr, "usage: qa-dbgen blank <file> | qa-dbgen samples <source.ini> <file>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    commonServices().messages.show = showOnStderr;
    if (argc == 4 && std::strcmp(argv[1], "samples") == 0)
        return WriteSampleDatabase(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    if (argc != 3)
        return usage();
    const QString target = QString::fromLocal8Bit(argv[2]);
    if (std::strcmp(argv[1], "blank") == 0)
        return dbMakeBlankDatabase(target) ? 0 : 1;
    return usage();
}
