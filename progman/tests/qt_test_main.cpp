// GoogleTest main with a QApplication (widgets tests) or a QCoreApplication
// (PROGMAN_TEST_CORE set: bus tests without a display).

#include <QApplication>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

int main(int argc, char** argv) {
    std::unique_ptr<QCoreApplication> app;
    if (qEnvironmentVariableIsSet("PROGMAN_TEST_CORE"))
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
