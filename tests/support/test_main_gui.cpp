// Test main for widget test programs (run with QT_QPA_PLATFORM=offscreen).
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
    return RUN_ALL_TESTS();
}
