// Test main for logic tests: a QCoreApplication, so Qt's file and text
// classes behave as in the application.
#include "test_main_environment.h"

#include <QCoreApplication>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    SetTestMainEnvironment();
    QCoreApplication app(argc, argv);
    // As in the application: libmpv refuses to start under other numeric
    // locales, which QCoreApplication takes from the environment.
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
