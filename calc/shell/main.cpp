// corvex: the RPN calculator's keypad window. The command line is ignored.

#include "calc/shell/calc_app.h"
#include "platform/window/display_check.h"
#include "platform/window/font_warm_up.h"
#include "platform/window/session_bus_warm_up.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    // Without a display there is no keypad: said as X programs say it.
    if (const auto problem = corvex::window::CheckDisplay()) {
        std::fprintf(stderr, "%s\n",
                     corvex::window::DisplayProblemMessage("corvex", *problem).c_str());
        return 1;
    }
    // The font configuration loads while the toolkit starts.
    corvex::window::FontWarmUp fonts;
    // The name the desktop knows the program by, and its desktop entry.
    corvex::CalcApp::NameTheProgram();
    QApplication qt(argc, argv);
    // The session bus connects while the keypad is built.
    corvex::window::SessionBusWarmUp bus;
    corvex::CalcApp app;
    return app.Run();
}
