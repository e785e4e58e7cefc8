// corvex: the RPN calculator's keypad window. The command line is ignored.

#include "calc/shell/calc_app.h"
#include "platform/window/font_warm_up.h"
#include "platform/window/session_bus_warm_up.h"

#include <QApplication>

int main(int argc, char** argv) {
    // The font configuration loads while the toolkit starts.
    corvex::window::FontWarmUp fonts;
    QApplication qt(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(corvex::CalcApp::kName));
    // Lets the desktop match the window to its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.corvex.Corvex"));
    // The session bus connects while the keypad is built.
    corvex::window::SessionBusWarmUp bus;
    corvex::CalcApp app;
    return app.Run();
}
