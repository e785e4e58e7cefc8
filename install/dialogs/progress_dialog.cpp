// SPDX-License-Identifier: MIT
#include "install/dialogs/progress_dialog.h"

#include "install/copy/status_sink.h"
#include "install/dialogs/dialog_routines.h"
#include "install/dialogs/gauge.h"
#include "install/dialogs/setup_templates.h"
#include "install/setup/string_table.h"

namespace corvex::install {
namespace {

// A status line holds at most this many characters.
constexpr qsizetype kMaxStatusText = 203;

} // namespace

ProgressDialog::ProgressDialog(window::Dialog* owner, std::function<void()> cancel,
                               std::function<void(ProgressDialog*)> gone)
    : Dialog(owner, kProgressTemplate), cancel_(std::move(cancel)), gone_(std::move(gone)) {
    // The dialog stays: the main window decides, and closes it if the user
    // confirms.
    RespondToControl(kIdCancel, [this](const window::Command& c) {
        // Other notifications from the button are ignored, and the cancel function may be empty.
        if (c.code == window::Clicked && cancel_)
            cancel_();
    });
}

// Reporting from the destructor covers every way the dialog can go. The receiver gets a dialog
// already being destroyed, so it may compare the pointer but must not use it.
ProgressDialog::~ProgressDialog() {
    if (gone_)
        gone_(this);
}

Gauge* ProgressDialog::GaugeControl() const {
    return dynamic_cast<Gauge*>(Item(kIdGauge));
}

void ProgressDialog::SetupWindow() {
    // The loop relies on the status line ids being consecutive. Blanking them before CenterDialog
    // also means its substitution pass skips these lines.
    for (int line = kStatusPhase; line <= kStatusSpare; ++line)
        SetItemText(line, QString());
    // The unused frame shares the gauge's rectangle and lies behind it.
    if (QWidget* gauge = Item(kIdGauge))
        gauge->raise();
    CenterDialog(*this);
}

ProgressWindow::ProgressWindow(std::function<window::Dialog*()> owner, std::function<void()> cancel)
    : owner_(std::move(owner)), cancel_(std::move(cancel)) {}

ProgressWindow::~ProgressWindow() {
    DeleteDialog();
}

void ProgressWindow::DeleteDialog() {
    // Both deletions run the callback given in ProgressShow, which uses this object's members, so
    // they must happen while it is still alive.
    delete dialog_; // clears dialog_ on its way
    delete closing_;
}

void ProgressWindow::ProgressShow() {
    // The count rises even when the window can't be made, so each call needs its own
    // ProgressClose. A nested call keeps the existing dialog but still resets the gauge to 0 of
    // 100.
    ++references_;
    if (!dialog_) {
        auto* dialog =
            new ProgressDialog(owner_ ? owner_() : nullptr, cancel_, [this](ProgressDialog* gone) {
                // The dialog may go while it is current or while it is closing, so both pointers
                // are compared. One that was never stored matches neither.
                if (dialog_ == gone)
                    dialog_ = nullptr;
                if (closing_ == gone)
                    closing_ = nullptr;
            });
        if (dialog->Create()) {
            dialog_ = dialog;
            dialog->Window()->show();
            // Paints at once, without waiting for the event loop.
            dialog->Window()->repaint();
        } else {
            // The installation goes on without it.
            delete dialog;
        }
    }
    SetGaugeRange(100);
    GaugeSetPos(0);
}

void ProgressWindow::ProgressClose() {
    --references_;
    // After two shows, the first close leaves 1 and the dialog stays. The test is for exactly 0,
    // so closes must not outnumber shows.
    if (dialog_ && references_ == 0) {
        delete closing_;
        // The dialog is moved aside before Destroy, so status updates no longer reach it and a new
        // ProgressShow makes a fresh one. It is deleted at the latest by the next real close or by
        // DeleteDialog.
        closing_ = dialog_;
        dialog_ = nullptr;
        closing_->Destroy();
    }
}

void ProgressWindow::SetStatusText(int line, std::string_view text) {
    // The phase lines are the string table's texts, the one of the group
    // building sent as written by the layer that builds them.
    if (dialog_)
        dialog_->SetItemText(line,
                             ShownText(line == kStatusPhase ? Translated(text) : std::string(text))
                                 .left(kMaxStatusText));
}

void ProgressWindow::SetGaugeRange(unsigned range) {
    if (dialog_)
        if (Gauge* gauge = dialog_->GaugeControl())
            gauge->SetRange(static_cast<std::uint16_t>(range));
}

void ProgressWindow::GaugeSetPos(unsigned position) {
    if (dialog_)
        if (Gauge* gauge = dialog_->GaugeControl())
            gauge->SetPosition(static_cast<std::uint16_t>(position));
}

void ProgressWindow::GaugeStep(unsigned amount) {
    if (dialog_)
        if (Gauge* gauge = dialog_->GaugeControl())
            gauge->Step(static_cast<std::uint16_t>(amount));
}

} // namespace corvex::install
