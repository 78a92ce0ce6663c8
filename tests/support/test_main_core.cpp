// Test main for headless test programs.
#include "tests/support/test_env.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    initTestEnvironment(argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
