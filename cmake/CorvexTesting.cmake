# SPDX-License-Identifier: MIT
# corvex_add_test(NAME name SOURCES ... [LIBS ...] [GUI] [DBUS] [XVFB] [WM]
#                 [QT_APP Core|Gui|Widgets] [OWN_MAIN] [NEEDS TOOL[=PACKAGE] ...]
#                 [LABELS ...] [ENVIRONMENT VAR=VALUE ...])
#
# Builds one test executable into build/tests and registers it with CTest;
# with BUILD_TESTING off, or in a folder that is not built, only declares it.
#   GUI      runs it on Qt's offscreen platform.
#   DBUS     runs it inside a private session bus (dbus-run-session).
#   XVFB     runs it under a real X server of its own (scripts/with-xvfb.sh)
#            instead of offscreen; labelled x11.
#   WM       (with XVFB) with openbox managing the windows, as on a desktop
#            (scripts/with-window-manager.sh); labelled window-manager.
#   NEEDS    programs it runs (scripts/skip-unless.sh): when one is missing
#            the test is skipped with the reason, not failed.
# Labels name what a test needs beyond the build (x11, window-manager,
# at-spi, peers), so that `ctest -LE 'x11|window-manager'` runs where there
# is no display. A missing tool skips a test with status 77.
#   QT_APP   its main (cmake/qt_test_main.cpp) makes the Qt application
#            object first: a QCoreApplication, QGuiApplication or QApplication.
#   OWN_MAIN the sources bring their own main.
# Otherwise GoogleTest's own main runs it.
# For a test added with add_test: COMMAND ${CORVEX_SKIP_UNLESS} TOOL[=PACKAGE]...
# -- COMMAND..., with SKIP_RETURN_CODE 77.
set(CORVEX_SKIP_UNLESS ${PROJECT_SOURCE_DIR}/scripts/skip-unless.sh)

function(corvex_add_test)
  cmake_parse_arguments(T "GUI;DBUS;XVFB;WM;OWN_MAIN" "NAME;QT_APP" "SOURCES;LIBS;LABELS;ENVIRONMENT;NEEDS" ${ARGN})
  if(T_QT_APP)
    if(NOT T_QT_APP MATCHES "^(Core|Gui|Widgets)$")
      message(FATAL_ERROR "corvex_add_test(${T_NAME}): QT_APP is Core, Gui or Widgets, not '${T_QT_APP}'")
    endif()
    list(APPEND T_SOURCES ${PROJECT_SOURCE_DIR}/cmake/qt_test_main.cpp)
    set(T_OWN_MAIN ON)
  endif()
  if(NOT BUILD_TESTING OR NOT CORVEX_FOLDER_BUILT)
    # Declared, so that what a folder sets on its test still applies, but
    # never built nor run: without the tests nothing needs GoogleTest, and a
    # folder that is not built (see CorvexFolders.cmake) tests nothing.
    add_executable(${T_NAME} EXCLUDE_FROM_ALL ${T_SOURCES})
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CORVEX_TEST_OUTPUT_DIRECTORY})
  # Test sources name headers from the project's root, as the libraries do.
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  if(T_QT_APP)
    set(app_class_Core QCoreApplication)
    set(app_class_Gui QGuiApplication)
    set(app_class_Widgets QApplication)
    set(app_class ${app_class_${T_QT_APP}})
    target_compile_definitions(${T_NAME} PRIVATE CORVEX_TEST_APP=${app_class}
      "CORVEX_TEST_APP_HEADER=<${app_class}>")
    target_link_libraries(${T_NAME} PRIVATE Qt6::${T_QT_APP})
  endif()
  if(T_OWN_MAIN)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  endif()
  set(cmd $<TARGET_FILE:${T_NAME}>)
  if(T_WM)
    set(cmd ${PROJECT_SOURCE_DIR}/scripts/with-window-manager.sh ${cmd})
  endif()
  if(T_XVFB)
    set(cmd ${PROJECT_SOURCE_DIR}/scripts/with-xvfb.sh ${cmd})
  endif()
  if(T_DBUS)
    set(cmd dbus-run-session -- ${cmd})
    list(APPEND T_NEEDS dbus-run-session=dbus-bin)
  endif()
  if(T_NEEDS)
    set(cmd ${PROJECT_SOURCE_DIR}/scripts/skip-unless.sh ${T_NEEDS} -- ${cmd})
  endif()
  if(T_XVFB)
    list(APPEND T_LABELS x11)
  endif()
  if(T_WM)
    list(APPEND T_LABELS window-manager)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${cmd})
  set(env ${T_ENVIRONMENT})
  if(T_GUI AND NOT T_XVFB)
    list(APPEND env QT_QPA_PLATFORM=offscreen)
  endif()
  list(APPEND env "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan.supp:print_suppressions=0")
  list(APPEND env "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300 SKIP_RETURN_CODE 77)
  if(T_LABELS)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()
