// SPDX-License-Identifier: MIT
#include "calc/shell/calc_app.h"

#include "calc/resources/bitmaps.h"
#include "calc/resources/calc_resources.h"
#include "calc/shell/calc_window.h"
#include "platform/help/help_engine.h"
#include "platform/translations/translations.h"
#include "platform/window/bitmap.h"
#include "platform/window/message_box.h"
#include "platform/window/resources.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <clocale>

namespace corvex::shell {

CalcApp::CalcApp(const window::ResourceCatalog& resources) : resources_(&resources) {}

CalcApp::CalcApp() : CalcApp(resources::CalcResources()) {}

CalcApp::~CalcApp() {
    // The loop may have ended (or never run) while the keypad was still
    // open: it goes now; with no loop running, its deletion ends none.
    delete MainWindow();
}

void CalcApp::NameTheProgram() {
    QGuiApplication::setApplicationName(QString::fromLatin1(kProgramName));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopEntry));
}

CalcWindow* CalcApp::MakeMainWindow() {
    return new CalcWindow;
}

CalcWindow* CalcApp::MainWindow() const {
    return mainWidget_ ? main_ : nullptr;
}

bool CalcApp::InitInstance() {
    // The toolkit took the user's locale when the program started; the engine
    // and the display formatter read and write numbers with a point whatever
    // it is.
    std::setlocale(LC_NUMERIC, "C");
    window::SetResources(*resources_);
    CalcWindow* main = MakeMainWindow();
    if (!main->Create()) {
        delete main;
        status_ = kStartFailed;
        return false;
    }
    if (!help_)
        help_ = std::make_unique<help::HelpEngine>();
    main->SetHelpEngine(help_.get());
    main_ = main;
    mainWidget_ = main->Window();
    main->SetMainWindow(true);
    main->Window()->show();
    if (const window::AcceleratorTable* table = window::FindAccelerators("CALC"))
        main->UseAccelerators(*table);
    status_ = 0;
    return true;
}

int CalcApp::RunHelp(const QString& document) {
    window::SetResources(*resources_);
    // The viewer is the calculator's, on the desktop as in its task list.
    const QImage icon = window::LoadIcon(resources::kCalcIcon);
    if (!icon.isNull())
        QApplication::setWindowIcon(QPixmap::fromImage(icon));
    if (!help_)
        help_ = std::make_unique<help::HelpEngine>();
    const bool found = document.isEmpty()
                           ? help_->Call(nullptr, QString::fromLatin1(CalcWindow::kHelpFile),
                                         help::HelpCommand::Index)
                           : help_->ShowFile(nullptr, document);
    // The program ends with its one window, whatever else is open; only
    // while the loop runs, so that a later loop is not ended at its start.
    QMetaObject::Connection ends;
    if (QWidget* viewer = help_->Viewer())
        ends = QObject::connect(viewer, &QObject::destroyed, QCoreApplication::instance(),
                                [] { QCoreApplication::exit(0); });
    const int code = QApplication::exec();
    QObject::disconnect(ends);
    return code != 0 ? code : found ? 0 : 1;
}

int CalcApp::Run() {
    if (!InitInstance()) {
        window::ShowMessageBox(
            nullptr,
            translations::Translate(
                "CalcApp",
                QT_TRANSLATE_NOOP("CalcApp", "Error received: error code = %1\nOK to proceed ?"))
                .arg(status_),
            QString::fromLatin1(kName), window::MessageIcon::Stop, window::MessageButtons::YesNo);
        return status_;
    }
    status_ = QApplication::exec();
    return status_;
}

} // namespace corvex::shell
