// The program's entry: where no display can be reached it says so in one
// line and ends with status 2, before Qt; a display or a window system the
// user chose lets it start.
#include "app/run_application.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QProcessEnvironment environmentOf(const QStringList& pairs) {
    QProcessEnvironment env;
    for (const QString& pair : pairs)
        env.insert(pair.section('=', 0, 0), pair.section('=', 1));
    return env;
}

}  // namespace

TEST(RunApplication, NoDisplayAndNoChosenWindowSystemIsTheOneCaseThatCannotStart) {
    struct Case {
        QStringList environment;
        QStringList arguments;
        bool starts;
    };
    const QString program = QStringLiteral("quorvane-analyzer");
    const QList<Case> cases = {
        {{}, {program}, false},
        {{"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="}, {program}, false},
        {{"DISPLAY=  ", "HOME=/tmp"}, {program, "ShowPaths"}, false},
        {{}, {program, "-platform"}, false},  // no name after it
        {{}, {program, "platform", "offscreen"}, false},
        {{"DISPLAY=:0"}, {program}, true},
        {{"WAYLAND_DISPLAY=wayland-0"}, {program}, true},
        {{"QT_QPA_PLATFORM=offscreen"}, {program}, true},
        {{"QT_QPA_PLATFORM=xcb"}, {program}, true},
        {{}, {program, "-platform", "offscreen"}, true},
        {{}, {program, "--platform", "xcb"}, true},
        {{}, {program, "NoSamples", "-platform", "minimal"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.environment.join(' ') + " | " + c.arguments.join(' ')).toStdString());
        EXPECT_EQ(noDisplayMessage(c.arguments, environmentOf(c.environment)), c.starts ? QString() : kNoDisplayText);
    }
}

TEST(RunApplication, TheProgramStartedWithoutADisplaySaysSoInOneLineAndEndsWithStatus2) {
    const QString exe = QStringLiteral(QA_BINARY_DIR "/quorvane-analyzer");
    ASSERT_TRUE(QFileInfo(exe).isExecutable()) << exe.toStdString();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // As `env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= quorvane-analyzer` starts it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "");
    env.insert("HOME", home.path());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(exe, {});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_EQ(QString::fromLocal8Bit(p.readAllStandardError()),
              "No display: start it on a desktop, or as `xvfb-run -a bash scripts/run.sh` on a machine without one\n");
    EXPECT_EQ(p.readAllStandardOutput(), QByteArray());
    EXPECT_TRUE(QDir(home.path()).isEmpty());  // nothing written
}
