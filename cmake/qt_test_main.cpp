// SPDX-License-Identifier: MIT
// GoogleTest main for tests that need a Qt application object. corvex_add_test
// builds it with CORVEX_TEST_APP naming the class its QT_APP flag chose:
// QCoreApplication (Core: bus tests without a display), QGuiApplication (Gui:
// screens and images) or QApplication (Widgets).

#include CORVEX_TEST_APP_HEADER

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    CORVEX_TEST_APP app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
