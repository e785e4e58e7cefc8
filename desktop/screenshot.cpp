// SPDX-License-Identifier: MIT
// corvex-screenshot: draws the keypad window as the program opens it into a
// PNG, the screenshot the AppStream metadata names. Runs on any Qt platform,
// the offscreen one included.
//
//   corvex-screenshot OUT.png

#include "calc/shell/calc_app.h"
#include "calc/shell/calc_window.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: corvex-screenshot OUT.png\n");
        return 2;
    }
    QApplication::setApplicationName(QString::fromLatin1(corvex::shell::CalcApp::kProgramName));
    QApplication qt(argc, argv);
    corvex::shell::CalcApp app;
    if (!app.InitInstance()) {
        std::fprintf(stderr, "corvex-screenshot: the keypad window could not be made\n");
        return 1;
    }
    QWidget* window = app.MainWindow()->Window();
    QApplication::processEvents();
    const QPixmap shot = window->grab();
    if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "corvex-screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    window->close();
    return 0;
}
