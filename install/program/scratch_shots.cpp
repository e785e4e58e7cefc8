// scratch: screenshots of the dialogs under a real X server (not committed)
#include "install/dialogs/gauge.h"
#include "install/dialogs/progress_dialog.h"
#include "install/dialogs/setup_templates.h"
#include "install/dialogs/windowed_ui.h"
#include "install/program/installer_main.h"
#include "platform/window/dialog.h"
#include "platform/window/modal_observer.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdlib>
#include <string>

using namespace corvex;
// Runs the installer in this process and takes numbered pictures of its dialogs as they open. An
// observer is told of modal dialogs and message boxes; it photographs the dialogs and clicks a
// button in those it knows, and answers message boxes by its return value, so the run can go on
// without a user.
int shot = 0;
// Events are handled during the wait, so the windows can still paint before a shot.
void Wait(int ms) { QElapsedTimer t; t.start(); while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20); }
void Shot(const char* name) {
    Wait(700);
    std::string cmd = std::string("import -window root /tmp/shots/") + std::to_string(++shot) + "_" + name + ".png";
    std::system(cmd.c_str());
}
struct Obs : window::ModalObserver {
    std::optional<int> MessageBoxOpening(const window::MessageBoxRequest& r) override {
        fprintf(stderr, "BOX %s: %s\n", qPrintable(r.caption), qPrintable(r.text));
        return r.buttons == window::MessageButtons::Ok ? window::IdOk : window::IdNo;
    }
    void DialogRunning(window::Dialog& d) override {
        std::string n(d.Template().name);
        // This dialog gives two shots: first it is hidden to show the gauge at 5 of 10, then it is
        // back on top.
        if (n == "19") {
            // the progress dialog with the gauge mid-way sits beneath
            for (QWidget* w : QApplication::allWidgets())
                if (auto* g = dynamic_cast<install::Gauge*>(w)) { g->SetRange(10); g->SetPosition(5); }
            d.Window()->hide();
            Shot("400");
            d.Window()->show();
        }
        Shot(n.c_str());
        auto click = [&](int id) { QTest::mouseClick(d.Item(id), Qt::LeftButton); };
        if (n == "401") click(4);
        else if (n == "11") click(1);
        else if (n == "16") click(2);
        else if (n == "19") click(6);
    }
};
int main(int argc, char** argv) {
    // Has to be called here, before the application is made: InstallerMain skips it once an
    // application object exists.
    window::KeepPixelsExact();
    QApplication app(argc, argv);
    Obs o; window::SetModalObserver(&o);
    return install::InstallerMain(argc, argv);
}
