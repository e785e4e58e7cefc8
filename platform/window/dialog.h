// SPDX-License-Identifier: MIT
#pragma once

// Dialog objects: a window built from a dialog template, the object that
// answers its commands, and the rules that tie the two together.
//
// Life of a dialog object:
// - It is constructed with its parent (another dialog, or none) and its
//   template. No window exists yet.
// - Execute() runs it modally: the window is built, SetupWindow() runs, the
//   first tab stop takes the focus, the window shows and a nested event loop
//   runs until EndDialog(). Execute() then destroys the window and returns
//   the result; the object itself belongs to the caller (ExecDialog deletes
//   it for callers that hand it over).
// - Create() makes it modeless: the window is built and set up, and shown if
//   its template says Visible. From then on the object belongs to its window:
//   when the window ends (Destroy(), Cancel, the close button) the object is
//   deleted, as soon as control is back in the event loop. Modeless dialogs
//   with a parent are destroyed with the parent.
// - A window may end during a call into its object that runs a nested loop
//   (a response that runs a modal dialog, a key hold or a message box, which
//   takes the close button's request). The window disappears at once and the
//   modal dialogs it owns end with DialogResult::Cancel, but the object is deleted only
//   once every such call has returned, so the caller's code after the nested
//   loop still runs on a live object (IsRunning() is false by then).
//
// Commands. Every click of a control, menu item, accelerator key and dialog
// key (Enter, Esc) arrives at CommandReceived() as a Command. The default
// dispatch looks, in this order, for a response registered with
// RespondToControl / RespondToCommand, then gives ids 1 and 2 coming from a
// control to Ok() and Cancel(), then hands the rest to DefaultNotification()
// (controls) or DefaultCommand() (menu, accelerators, dialog keys).
//
// Dialog keyboard handling, for the window's own keys (accelerators come
// first, see accelerators.h): Tab and Shift+Tab go through the tab stops in
// template order; the arrow keys move through the current group (from one
// Group control to the next) and mark an automatic radio button they land
// on; Enter chooses the focused push button, else the default push button,
// else id 1; Esc chooses id 2; Alt with a letter (the letter alone when the
// focus is not in an edit) chooses the control whose text marks that letter
// with "&". Space presses the focused button. A key whose id has no control
// arrives as a DialogKey command.

#include "platform/window/command.h"
#include "platform/window/control_factory.h"
#include "platform/window/dialog_template.h"
#include "platform/window/dialog_units.h"
#include "platform/window/message_box.h"

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class QAction;
class QEventLoop;
class QMenu;
class QPainter;

namespace corvex::window {

class AcceleratorTranslator;
class DialogInternals;

// What the owner-drawn button's paint needs: the painter is the button's,
// `rect` its whole area in its own coordinates.
struct DrawItemInfo {
    int id = 0;
    QPainter& painter;
    QRect rect;
    bool selected = false; // shown pressed (mouse, Space, or SetButtonDown)
    bool focused = false;  // holds the focus
    bool disabled = false;
};

// The colour hook's subjects and answers.
enum class ColorTarget {
    Dialog, // the dialog's ground
    Static, // text controls: their ground and text
    Button, // push buttons, radio buttons and group boxes
    Edit,
};

// nullopt leaves the system's colour. A static with a ground fills its whole
// rectangle with it; buttons keep their face whatever is given.
struct ControlColors {
    std::optional<QColor> ground;
    std::optional<QColor> text;
};

class Dialog {
  public:
    // `parent` may be null (a top-level window of its own).
    Dialog(Dialog* parent, const DialogTemplate& tmpl);
    // The template named in the program's resources (resources.h). With no
    // such template, Execute() gives -1 and Create() false.
    Dialog(Dialog* parent, std::string_view templateName);
    virtual ~Dialog();

    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // ---- running

    // Modal run; gives the value passed to EndDialog (DialogResult::Ok, DialogResult::Cancel), or
    // -1 when the window could not be made.
    int Execute();
    // Ends a modal run with `result`. Called during SetupWindow, the run ends
    // before its loop starts.
    void EndDialog(int result);
    // Modeless window; false when it could not be made (the object then
    // still belongs to the caller).
    bool Create();
    // Ends a modeless window: it disappears at once, the object is deleted
    // when control returns to the event loop. Do not use the object after.
    void Destroy();
    // Ends the program's event loop with status 0 when this object is
    // deleted while a loop runs (for the program's main window); deleted with
    // no loop running, it leaves later loops and modal runs undisturbed.
    void SetMainWindow(bool isMain);

    bool IsModal() const { return modal_; }
    bool HasWindow() const;
    bool IsRunning() const { return running_; }

    // ---- the window

    const DialogTemplate& Template() const { return *template_; }
    Dialog* Parent() const { return parent_; }
    // The top-level window (for a Child template: the client widget itself).
    QWidget* Window() const;
    // The client area: the controls' parent and the painted surface.
    QWidget* Client() const;
    const DialogUnits& Units() const { return units_; }
    // The window's frame rectangle on the screen, and moving it there: the
    // frame's top-left corner goes to `topLeft`, also for a window that the
    // window manager has not framed yet. Called before the window exists, it
    // gives the position the window is made at, in place of the template's,
    // so that it is there from its first showing.
    QRect WindowRect() const;
    void MoveWindow(QPoint topLeft);
    void Activate();
    // The caption exactly as given by the template or SetCaption.
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    // Asks for the client area to be painted again.
    void Repaint();

    // ---- controls

    // The control with that id (the first, if several share it), or null.
    QWidget* Item(int id) const;
    QString ItemText(int id) const;
    void SetItemText(int id, const QString& text);
    // The controls in template order, whatever their ids: how many there
    // are, and the one at index (null when out of range or gone).
    int ItemCount() const;
    QWidget* ItemAt(int index) const;
    QString ItemTextAt(int index) const;
    void SetItemTextAt(int index, const QString& text);
    // An edit takes at most `chars` characters and scrolls sideways to show
    // them, whatever the width its font gives them (a longer text set from
    // the program is cut there). Without a limit, an edit that does not
    // scroll sideways takes only what fits its width.
    void LimitText(int id, int chars);
    bool IsChecked(int id) const;
    // Marks or unmarks a radio button; sends nothing and leaves the other
    // buttons of its group as they are.
    void SetChecked(int id, bool checked);
    // Shows a button pressed or released, as a press from the keyboard
    // would; the button paints at once.
    void SetButtonDown(int id, bool down);
    // Gives the focus to a control (an edit's text is selected). Called from
    // SetupWindow, it replaces the default first focus.
    void FocusItem(int id);

    // ---- commands, timers, menu, messages

    // Dispatches a command as if it had arrived from its source.
    void SendCommand(const Command& command);

    // Starts (or restarts) timer `timerId` (not 0), firing every
    // `milliseconds` until stopped; gives `timerId`, or 0 when no timer
    // could be started. Timers stop when the window ends.
    int StartTimer(int timerId, int milliseconds);
    void StopTimer(int timerId);

    // The menu's item with that id and its pop-ups (in bar order); null when
    // absent.
    QAction* MenuItem(int id) const;
    QMenu* MenuPopup(int index) const;

    // A message box owned by this dialog's window.
    int MessageBox(const QString& text, const QString& caption, MessageIcon icon,
                   MessageButtons buttons = MessageButtons::Ok);

    // Translates the keys of every window of the program through `table`
    // into commands of this dialog (source Accelerator), while this window
    // exists.
    void UseAccelerators(const AcceleratorTable& table);

  protected:
    using Handler = std::function<void(const Command&)>;
    // Responses: notifications of the control `id`, and menu, accelerator
    // and dialog-key commands with `id`.
    void RespondToControl(int id, Handler handler);
    void RespondToCommand(int id, Handler handler);

    // The window exists and its controls hold their template texts; it is not
    // shown yet.
    virtual void SetupWindow() {}
    // Asked before OK may end the dialog, and before a modeless window
    // closes; true lets it end. By default every modeless child agrees.
    virtual bool CanClose();
    // Id 1 from a control: a modal dialog ends with DialogResult::Ok once CanClose()
    // agrees; a modeless one is destroyed once it agrees.
    virtual void Ok();
    // Id 2 from a control: a modal dialog ends with DialogResult::Cancel, a modeless one
    // is destroyed; no close check either way.
    virtual void Cancel();
    // The window's close button, Alt+F4 or the window menu's Close, for a
    // window with a window menu: a modal dialog ends with DialogResult::Cancel
    // without the close check; a modeless one is destroyed when CanClose()
    // agrees. (A window without a window menu has no close of its own: a
    // close request from the window manager is the Escape key.)
    virtual void CloseRequested();
    // Every command; the default is the dispatch described at the top.
    virtual void CommandReceived(const Command& command);
    // A menu, accelerator or dialog-key command without a response. In a
    // modal dialog, ids 1 and 2 go to Ok() and Cancel(); nothing else.
    virtual void DefaultCommand(const Command& command);
    // A control notification without a response: nothing.
    virtual void DefaultNotification(const Command&) {}
    virtual void TimerFired(int) {}
    // Paints the client area after its ground.
    virtual void Paint(QPainter&) {}
    // Paints an owner-drawn button's whole face.
    virtual void DrawItem(const DrawItemInfo&) {}
    // The colours of the ground and of the controls.
    virtual ControlColors ColorsFor(ColorTarget) const { return {}; }
    // A pop-up of the menu is about to open.
    virtual void MenuOpening(int) {}
    // The window moved; `clientTopLeft` is the client area's new top-left
    // corner on the screen.
    virtual void Moved(QPoint) {}

  private:
    friend class DialogInternals;
    friend class CallGuard;

    bool Build();
    void WidenForTranslatedTexts();
    void RunSetup();
    void TearDown();
    void DeleteChildren();
    // Deletes the ended object once no call into it is going on.
    void DeleteWhenIdle();

    Dialog* parent_ = nullptr;
    const DialogTemplate* template_ = nullptr;
    DialogUnits units_;
    std::unique_ptr<DialogInternals> in_;
    std::map<int, Handler> controlResponses_;
    std::map<int, Handler> commandResponses_;
    std::vector<Dialog*> children_;
    std::vector<Dialog*> modalChildren_; // modal runs with this as parent
    QEventLoop* loop_ = nullptr;
    QString caption_;
    std::optional<QPoint> madeAt_; // MoveWindow before the window existed
    int result_ = DialogResult::Cancel;
    bool modal_ = false;
    bool running_ = false;
    bool ended_ = false;
    bool isMain_ = false;
    bool inParentsChildren_ = false; // a modeless child, deleted with its parent
    bool focusSetInSetup_ = false;
    bool inSetup_ = false;
    int calls_ = 0;               // calls into the object going on (CallGuard)
    bool deleteWhenDone_ = false; // ended during one of them
};

// Runs `dialog` modally and deletes it; gives its result.
int ExecDialog(std::unique_ptr<Dialog> dialog);

// Whether `widget` lies in a window made from a dialog template (a dialog
// object's window), as opposed to another window of the program such as the
// help viewer.
bool IsInDialogWindow(const QWidget* widget);

} // namespace corvex::window
