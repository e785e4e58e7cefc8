// SPDX-License-Identifier: MIT
// CalcApp: the calculator program. Registers the resources, makes the one
// keypad window, loads the accelerator table "CALC" that translates the keys
// of every window of the program for it, and runs the event loop until the
// keypad closes.
#pragma once

#include "platform/window/dialog_template.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace corvex::help {
class HelpEngine;
}

namespace corvex::shell {

class CalcWindow;

class CalcApp {
  public:
    // The application's name, which is also its window class.
    static constexpr const char* kName = "Calc";
    // The program's name on the desktop: the class of its windows as the
    // window manager sees it (WM_CLASS "corvex", "Corvex", which the desktop
    // entry's StartupWMClass names), and the application's name for
    // assistive technology.
    static constexpr const char* kProgramName = "Corvex";
    // The desktop entry the program's windows belong to.
    static constexpr const char* kDesktopEntry = "org.corvex.Corvex";

    // Gives the toolkit the program's name and desktop entry; before the
    // first window is made (it may come before the QApplication).
    static void NameTheProgram();
    // The status when the main window could not be made.
    static constexpr int kStartFailed = -3;

    // `resources` must outlive the application (constant data does).
    explicit CalcApp(const window::ResourceCatalog& resources);
    CalcApp();
    virtual ~CalcApp();

    CalcApp(const CalcApp&) = delete;
    CalcApp& operator=(const CalcApp&) = delete;

    // Makes and shows the main window and loads the accelerators. False when
    // the window could not be made; the status is then kStartFailed.
    bool InitInstance();

    // InitInstance, then the event loop until the main window has closed.
    // Gives 0 after a normal end. A failed start is reported in a message
    // box (the application's error box) and gives kStartFailed.
    int Run();

    // The help viewer alone, without the keypad, on the document at
    // `document` (a host path), or on the calculator's own help when it is
    // empty; the event loop runs until the viewer is closed. Gives 0, or 1
    // when the document could not be found (the viewer said so).
    int RunHelp(const QString& document);

    // The keypad window while it exists, else null.
    CalcWindow* MainWindow() const;
    int Status() const { return status_; }

  protected:
    // The main window, not yet made; it deletes itself when it closes.
    virtual CalcWindow* MakeMainWindow();

  private:
    const window::ResourceCatalog* resources_;
    std::unique_ptr<help::HelpEngine> help_;
    CalcWindow* main_ = nullptr;
    QPointer<QWidget> mainWidget_; // gone once the main window object is deleted
    int status_ = 0;
};

} // namespace corvex::shell
