#include "tests/support/test_env.h"

#include "common/reset_list.h"
#include "tests/support/recording_messages.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir>& homeDir() {
    static std::unique_ptr<QTemporaryDir> d;
    return d;
}

// Every registered global and seam back to its default before each test, then
// the recording messages in place of the dialogs.
class ResetListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        runAllResets();
        testMessages().clear();
        testMessages().install();
    }
};

}  // namespace

RecordingMessages& testMessages() {
    static RecordingMessages r;
    return r;
}

void restartProgramState() {
    runAllResets();
    testMessages().install();
}

QString testHome() { return homeDir() ? homeDir()->path() : QString(); }

void initTestEnvironment(int, char**) {
    // A fresh HOME: QStandardPaths and every folder of the program derive from it.
    homeDir() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qa-home-XXXXXX"));
    const QByteArray home = homeDir()->path().toLocal8Bit();
    setenv("HOME", home.constData(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CACHE_HOME");
    QDir(homeDir()->path()).mkpath(QStringLiteral("Documents"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
}
