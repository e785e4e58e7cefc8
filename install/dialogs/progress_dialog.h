// SPDX-License-Identifier: MIT
#pragma once

// The modeless progress dialog (template 400): four status lines, the hint
// "Press F3 to exit Install.", the gauge and a Cancel button that asks the
// main window to leave the installer. ProgressWindow is its life: a
// reference count, so that the dialog closes only after as many closes as
// shows; and while no dialog is open, every progress call does nothing.

#include "install/progdde/group_progress.h"
#include "platform/window/dialog.h"

#include <functional>

namespace corvex::install {

class Gauge;

class ProgressDialog : public window::Dialog {
  public:
    // cancel runs when the Cancel button is chosen; gone when the object is
    // deleted (with its window, or with its owner).
    ProgressDialog(window::Dialog* owner, std::function<void()> cancel,
                   std::function<void(ProgressDialog*)> gone);
    ~ProgressDialog() override;

    Gauge* GaugeControl() const;

  protected:
    void SetupWindow() override;
    void CloseRequested() override {}

  private:
    std::function<void()> cancel_;
    std::function<void(ProgressDialog*)> gone_;
};

class ProgressWindow final : public GroupProgress {
  public:
    // owner: the window the dialog belongs to, asked for each time it opens.
    // cancel: what the dialog's Cancel button does.
    ProgressWindow(std::function<window::Dialog*()> owner, std::function<void()> cancel);
    ~ProgressWindow() override;

    // GroupProgress: status lines, the gauge's range, show and close.
    void SetStatusText(int line, std::string_view text) override;
    void SetGaugeRange(unsigned range) override;
    void ProgressShow() override;
    void ProgressClose() override;
    void GaugeStep(unsigned amount) override;
    void GaugeSetPos(unsigned position);

    // The open dialog, or null.
    ProgressDialog* Dialog() const { return dialog_; }
    int References() const { return references_; }

    // Deletes the dialog at once, open or closing (before its owner goes).
    void DeleteDialog();

  private:
    std::function<window::Dialog*()> owner_;
    std::function<void()> cancel_;
    ProgressDialog* dialog_ = nullptr;
    // Closed, and deleted once control is back in the event loop.
    ProgressDialog* closing_ = nullptr;
    int references_ = 0;
};

} // namespace corvex::install
