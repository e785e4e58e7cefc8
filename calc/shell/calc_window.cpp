// SPDX-License-Identifier: MIT
#include "calc/shell/calc_window.h"

#include "calc/display/dialogs/exponent_dialog.h"
#include "calc/display/dialogs/prefs_dialog.h"
#include "calc/display/dialogs/show_refusal.h"
#include "calc/resources/bitmaps.h"
#include "calc/resources/keypad_template.h"
#include "calc/resources/resource_ids.h"
#include "calc/shell/keypad_names.h"
#include "calc/shell/register_dialog.h"
#include "platform/help/help_engine.h"
#include "platform/translations/translations.h"
#include "platform/window/bitmap.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace corvex::shell {
namespace {

namespace ids = resources;

QString ToQString(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

engine::DialogResult EngineResult(int result) {
    return result == window::DialogResult::Ok ? engine::DialogResult::Ok
                                              : engine::DialogResult::Cancel;
}

// Alt+F4 closes the keypad also where no window manager turns it into a
// close request.
class CloseKeyFilter : public QObject {
  public:
    explicit CloseKeyFilter(std::function<void()> close) : close_(std::move(close)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const auto mods =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (key->key() != Qt::Key_F4 || mods != Qt::AltModifier)
            return false;
        close_();
        return true;
    }

  private:
    std::function<void()> close_;
};

} // namespace

CalcWindow::CalcWindow() : window::Dialog(nullptr, resources::kKeypadClassName), engine_(*this) {
    // Menu commands with responses of their own: they get no hold and no
    // viewer refresh.
    RespondToMenuCommands();
    RespondToCommand(ids::kExitCommandId, [this](const window::Command&) { CloseKeypad(); });
    // The window does not exist yet: the display keeps its template text.
    engine_.Start();
}

CalcWindow::~CalcWindow() {
    delete closeKeyFilter_;
}

void CalcWindow::SetupWindow() {
    squareStrip_ = window::LoadBitmap(resources::kSquareStripBitmap);
    upperStrip_ = window::LoadBitmap(resources::kUpperStripBitmap);
    lowerStrip_ = window::LoadBitmap(resources::kLowerStripBitmap);
    squareRootUp_ = window::LoadBitmap(resources::kSquareRootUpBitmap);
    enterUp_ = window::LoadBitmap(resources::kEnterUpBitmap);
    // The pressed faces are loaded when a key is first drawn pressed: the
    // first frame shows neither.
    pressedFacesLoaded_ = false;

    const QImage icon = window::LoadIcon(resources::kCalcIcon);
    if (!icon.isNull())
        Window()->setWindowIcon(QPixmap::fromImage(icon));
    NameKeypadControls(*this);
    for (int id : {ids::kDisplayId, ids::kShiftIndicatorId, ids::kHypIndicatorId,
                   ids::kAngleLabelId, ids::kTypeLabelId})
        SetField(id, ItemText(id));

    delete closeKeyFilter_;
    closeKeyFilter_ = new CloseKeyFilter([this] { CloseKeypad(); });
    Window()->installEventFilter(closeKeyFilter_);
}

const QImage& CalcWindow::PressedFace(bool enter) {
    if (!pressedFacesLoaded_) {
        squareRootDown_ = window::LoadBitmap(resources::kSquareRootDownBitmap);
        enterDown_ = window::LoadBitmap(resources::kEnterDownBitmap);
        pressedFacesLoaded_ = true;
    }
    return enter ? enterDown_ : squareRootDown_;
}

void CalcWindow::CloseRequested() {
    CloseKeypad();
}

void CalcWindow::CloseKeypad() {
    if (help_)
        help_->Call(Window(), QString(), help::HelpCommand::Quit);
    // The keypad is a modeless main window: its children (an open Stack
    // Viewer) are asked first and always agree; the object goes with its
    // window.
    if (CanClose())
        Destroy();
}

void CalcWindow::SetField(int id, const QString& text) {
    SetItemText(id, text);
    if (QWidget* field = Item(id))
        field->setAccessibleDescription(text.trimmed());
}

// ---- EngineHost

void CalcWindow::ShowDisplayText() {
    SetField(ids::kDisplayId, QString::fromLatin1(engine_.entry.text.data()));
}

void CalcWindow::ShowMessage(std::string_view text, std::string_view caption,
                             engine::MessageIcon icon) {
    // The engine's messages are marked in the context "Engine"; corvex-cli
    // prints them as written.
    MessageBox(translations::Translate("Engine", text), translations::Translate("Engine", caption),
               display::WindowIcon(icon));
}

void CalcWindow::SetShiftIndicator(bool on) {
    SetField(ids::kShiftIndicatorId, ToQString(engine::ShiftIndicatorText(on)));
}

void CalcWindow::SetHypIndicator(bool on) {
    SetField(ids::kHypIndicatorId, ToQString(engine::HypIndicatorText(on)));
}

void CalcWindow::SetModeLabels(std::string_view angleLabel, std::string_view typeLabel) {
    SetField(ids::kAngleLabelId, translations::Translate("CALC", angleLabel));
    SetField(ids::kTypeLabelId, translations::Translate("CALC", typeLabel));
}

// Each dialog is made by this window, run modally and deleted when its run
// returns. A dialog that could not be shown counts as Cancel.
engine::DialogResult CalcWindow::RunExponentDialog() {
    display::ExponentDialog dialog(engine_, this);
    return EngineResult(dialog.Execute());
}

engine::DialogResult CalcWindow::RunPreferencesDialog() {
    display::PrefsDialog dialog(engine_, this);
    return EngineResult(dialog.Execute());
}

engine::DialogResult CalcWindow::RunStoreDialog() {
    RegisterDialog dialog(engine_, RegisterAction::Store, this);
    return EngineResult(dialog.Execute());
}

engine::DialogResult CalcWindow::RunRecallDialog() {
    RegisterDialog dialog(engine_, RegisterAction::Recall, this);
    return EngineResult(dialog.Execute());
}

void CalcWindow::RunAboutDialog() {
    window::Dialog about(this, "ABOUT");
    about.Execute();
}

} // namespace corvex::shell
