// SPDX-License-Identifier: MIT
// CalcWindow: the keypad window. A modeless dialog built from the template
// "CALC" that owns the calculator's engine and is its host: it shows the
// display and indicator texts, the engine's message boxes and dialogs, routes
// every click, accelerator key and menu command to the engine, and paints the
// label strips and the two owner-drawn keys.
#pragma once

#include "calc/engine/engine.h"
#include "platform/window/bitmap.h"
#include "platform/window/dialog.h"

#include <QImage>

#include <cstdint>

namespace corvex::help {
class HelpEngine;
}

namespace corvex::shell {

class CalcWindow : public window::Dialog, public engine::EngineHost {
  public:
    // The calculator's help document, by the name Help, Index asks for.
    static constexpr const char* kHelpFile = "CORVEX.HLP";

    // The engine takes its initial values here, before the window exists, so
    // the display keeps its template text "0" until the first command.
    CalcWindow();
    ~CalcWindow() override;

    engine::CalcEngine& Engine() { return engine_; }
    const engine::CalcEngine& Engine() const { return engine_; }

    // Shows the key `id` pressed for the hold, then released. Returns at once
    // (no hold) when the keypad has no control with that id. A request to
    // close the keypad that comes during the hold closes it and ends the
    // hold; the object stays until the routing has returned (IsRunning() is
    // false after the hold then).
    void ShowKeyPress(int id);

    // The Stack Viewer that routed commands refresh while the program-wide
    // viewer-open flag (IsStackViewerOpen) is set; null when none is
    // attached. The pointer is used only while the flag is set (the viewer's
    // destructor clears it).
    void AttachStackViewer(window::Dialog* viewer) { stackViewer_ = viewer; }
    window::Dialog* StackViewer() const { return stackViewer_; }

    // The program's help engine, told to quit first when the window closes;
    // it must outlive the window. Null: no help.
    void SetHelpEngine(help::HelpEngine* engine) { help_ = engine; }
    help::HelpEngine* HelpEngine() const { return help_; }

    // EngineHost.
    void ShowDisplayText() override;
    void ShowMessage(std::string_view text, std::string_view caption,
                     engine::MessageIcon icon) override;
    void SetShiftIndicator(bool on) override;
    void SetHypIndicator(bool on) override;
    void SetModeLabels(std::string_view angleLabel, std::string_view typeLabel) override;
    engine::DialogResult RunExponentDialog() override;
    engine::DialogResult RunPreferencesDialog() override;
    engine::DialogResult RunStoreDialog() override;
    engine::DialogResult RunRecallDialog() override;
    void RunAboutDialog() override;

    // The hold of a keyboard or menu command, in milliseconds.
    static constexpr int kHoldMilliseconds = 50;

  protected:
    // The one place where a routed command reaches the engine.
    virtual void RunEngineCommand(std::uint8_t code) { engine_.Execute(code); }

    void SetupWindow() override;
    void CloseRequested() override;
    void DefaultCommand(const window::Command& command) override;
    void DefaultNotification(const window::Command& command) override;
    void Paint(QPainter& painter) override;
    void DrawItem(const window::DrawItemInfo& item) override;
    window::ControlColors ColorsFor(window::ColorTarget target) const override;
    // Any pop-up of the menu bar opening: the Paste item is enabled only while
    // the clipboard holds a usable number.
    void MenuOpening(int popupIndex) override;
    // The keypad moved: an open Stack Viewer follows it.
    void Moved(QPoint clientTopLeft) override;

  private:
    // Exit, the close button and Alt+F4: the help engine is released first,
    // then the window goes, and with it the program's event loop.
    void CloseKeypad();
    void RefreshStackViewer();
    // The responses of Copy, Paste, Stack Viewer, Index and Using help
    // (keypad_menu_commands.cpp, stack_viewer_docking.cpp).
    void RespondToMenuCommands();
    void CopyToClipboard();
    void PasteFromClipboard();
    void OpenStackViewer();
    // A field's text, also given to assistive technology as the field's
    // description (its name says which field it is).
    void SetField(int id, const QString& text);
    window::ScaleFactors ClientScale() const;
    // The face of the ENTER or the square-root key pressed, loaded at its
    // first use.
    const QImage& PressedFace(bool enter);

    QImage squareStrip_;
    QImage upperStrip_;
    QImage lowerStrip_;
    QImage squareRootDown_;
    QImage squareRootUp_;
    QImage enterUp_;
    QImage enterDown_;
    bool pressedFacesLoaded_ = false;
    window::Dialog* stackViewer_ = nullptr;
    help::HelpEngine* help_ = nullptr;
    engine::CalcEngine engine_;
    QObject* closeKeyFilter_ = nullptr;
};

} // namespace corvex::shell
