// Test main for widget test programs (run with QT_QPA_PLATFORM=offscreen).
#include "common/ui/form_sizing.h"
#include "tests/support/test_env.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    initTestEnvironment(argc, argv);
    QApplication app(argc, argv);
    // Dialogs open as in the program: whole and inside the screen.
    fmInstallDialogFitting();
    return RUN_ALL_TESTS();
}
