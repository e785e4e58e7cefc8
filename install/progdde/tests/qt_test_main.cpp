// GoogleTest main with the Qt application the bus connections need: a
// QGuiApplication when the test runs with a display platform
// (PROGDDE_TEST_GUI set), else a QCoreApplication, as the installer has
// without a display.

#include <QCoreApplication>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <memory>

int main(int argc, char** argv) {
    std::unique_ptr<QCoreApplication> app;
    if (qEnvironmentVariableIsSet("PROGDDE_TEST_GUI"))
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
