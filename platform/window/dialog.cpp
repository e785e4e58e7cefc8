// SPDX-License-Identifier: MIT
// The dialog object's life cycle (building its window from the template,
// modal and modeless runs, tearing the window down), its items and its
// response tables. Keys, the control factory, colours, timers and the menu
// have files of their own (see dialog_internals.h).

#include "platform/window/dialog.h"

#include "platform/translations/translations.h"
#include "platform/window/accelerators.h"
#include "platform/window/accessible_controls.h"
#include "platform/window/dialog_internals.h"
#include "platform/window/menu.h"
#include "platform/window/modal_observer.h"
#include "platform/window/modal_state.h"
#include "platform/window/program_style.h"
#include "platform/window/resources.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace corvex::window {

CallGuard::CallGuard(Dialog* dialog)
    : dialog_(dialog), alive_(dialog ? &dialog->in_->deleter : nullptr) {
    if (dialog_)
        ++dialog_->calls_;
}

CallGuard::~CallGuard() {
    if (!dialog_ || !alive_)
        return;
    if (--dialog_->calls_ == 0 && dialog_->deleteWhenDone_) {
        dialog_->deleteWhenDone_ = false;
        dialog_->DeleteWhenIdle();
    }
}

void DialogInternals::TopWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    CallGuard guard(owner_);
    // The close of the window menu; a window without one asks the window
    // manager for no close button, and where one is drawn anyway its close
    // is the Escape key.
    if (owner_->template_->styles.Has(DialogStyle::SysMenu))
        owner_->CloseRequested();
    else if (owner_->in_ && !owner_->in_->closing && !owner_->ended_)
        owner_->in_->ChooseId(DialogResult::Cancel);
}

void DialogInternals::TopWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || minimizable_ || !isMinimized())
        return;
    // Restored once the window manager has finished minimising it; not while
    // its owner is minimised, which takes its dialogs along.
    QTimer::singleShot(0, this, [this] {
        QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        if (isMinimized() && !(owner && owner->isMinimized()))
            showNormal();
    });
}

void DialogInternals::TopWindow::moveEvent(QMoveEvent*) {
    if (owner_->in_ && owner_->in_->client) {
        CallGuard guard(owner_);
        owner_->Moved(owner_->in_->client->mapToGlobal(QPoint(0, 0)));
    }
}

int DialogInternals::IndexOf(const QWidget* w) const {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].widget == w)
            return static_cast<int>(i);
    return -1;
}

void DialogInternals::Notify(int i, int code) {
    if (closing)
        return;
    const Slot& s = items[static_cast<size_t>(i)];
    CallGuard guard(owner);
    owner->CommandReceived(Command{s.control->id, code, CommandSource::Control});
}

void DialogInternals::InstallAccelerators() {
    accelerators.reset();
    if (acceleratorTable && window)
        accelerators = std::make_unique<AcceleratorTranslator>(
            *acceleratorTable, window.data(), [this](int id) {
                CallGuard guard(owner);
                owner->CommandReceived(Command{id, 1, CommandSource::Accelerator});
            });
}

Dialog::Dialog(Dialog* parent, const DialogTemplate& tmpl)
    : parent_(parent), template_(&tmpl), in_(std::make_unique<DialogInternals>(this)) {}

Dialog::Dialog(Dialog* parent, std::string_view templateName)
    : parent_(parent), template_(FindDialogTemplate(templateName)),
      in_(std::make_unique<DialogInternals>(this)) {}

Dialog::~Dialog() {
    // Modal runs parented here end; they no longer reach back to this object.
    for (Dialog* run : std::vector<Dialog*>(modalChildren_)) {
        run->EndDialog(DialogResult::Cancel);
        run->parent_ = nullptr;
    }
    DeleteChildren();
    if (parent_ && inParentsChildren_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    TearDown();
    // Only a running loop is ended: exit() with none running would leave the
    // quit request pending, and every later modal run (a key hold, a dialog)
    // would return at once.
    if (isMain_ && QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void Dialog::DeleteChildren() {
    while (!children_.empty()) {
        Dialog* child = children_.back();
        delete child; // unregisters itself
    }
}

bool Dialog::HasWindow() const {
    return in_->window != nullptr;
}

QWidget* Dialog::Window() const {
    return in_->window;
}

QWidget* Dialog::Client() const {
    return in_->client;
}

bool Dialog::Build() {
    if (!template_ || HasWindow())
        return false;
    const DialogTemplate& t = *template_;
    InstallAccessibleControls();
    UseProgramStyle();
    const double scale = ScreenScale();
    units_ = DialogUnitsFor(t.font, scale);
    const bool child = t.styles.Has(DialogStyle::Child);
    QWidget* parentWidget = nullptr;
    if (parent_ && parent_->HasWindow())
        parentWidget = child ? parent_->Client() : parent_->Window();
    if (child && !parentWidget)
        return false;

    auto* client = new DialogInternals::ClientArea(this);
    in_->client = client;
    client->setFont(QtFontFor(t.font, scale));
    if (child) {
        client->setParent(parentWidget);
        client->setGeometry(units_.Rect(t.rect));
        in_->window = client;
    } else {
        Qt::WindowFlags flags = t.styles.Has(DialogStyle::Popup) ? Qt::Dialog : Qt::Window;
        flags |= Qt::CustomizeWindowHint;
        if (t.styles.Has(DialogStyle::Caption))
            flags |= Qt::WindowTitleHint;
        else
            flags |= Qt::FramelessWindowHint;
        if (t.styles.Has(DialogStyle::SysMenu))
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (t.styles.Has(DialogStyle::MinimizeBox))
            flags |= Qt::WindowMinimizeButtonHint;
        auto* top = new DialogInternals::TopWindow(this, parentWidget, flags,
                                                   t.styles.Has(DialogStyle::MinimizeBox));
        in_->window = top;
        caption_ = translations::Translate(t.name, t.caption);
        SetExactWindowTitle(top, caption_);
        auto* layout = new QVBoxLayout(top);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        if (!t.menu.empty()) {
            if (const MenuTemplate* menu = FindMenu(t.menu)) {
                in_->menu = std::make_unique<WindowMenu>(
                    *menu, top,
                    [this](int id) {
                        CallGuard guard(this);
                        CommandReceived(Command{id, 0, CommandSource::Menu});
                    },
                    [this](int popupIndex) {
                        CallGuard guard(this);
                        MenuOpening(popupIndex);
                    });
                in_->menu->Bar()->setFont(QtFontFor({}, scale));
                layout->setMenuBar(in_->menu->Bar());
            }
        }
        client->setParent(top);
        QSize clientSize = units_.Size(t.rect);
        if (in_->menu) {
            // The menu bar's bottom line takes the client area's last pixel
            // row, as it did on the platform these templates come from: a
            // keypad of 115 x 213 units has a client area of 230 x 425.
            clientSize.rheight() -= 1;
        }
        client->setFixedSize(clientSize);
        layout->addWidget(client);
        // The template's position is relative to the parent's client area,
        // or to the screen for a window without a parent.
        QPoint origin = parent_ && parent_->Client() ? parent_->Client()->mapToGlobal(QPoint(0, 0))
                                                     : QPoint(0, 0);
        // Before its native window exists, a window's position is its
        // frame's (the window manager is asked to put the frame there).
        top->move(madeAt_ ? *madeAt_ : origin + QPoint(units_.X(t.rect.x), units_.Y(t.rect.y)));
        madeAt_.reset();
        top->installEventFilter(&in_->keys);
        layout->activate();
    }
    client->installEventFilter(&in_->keys);

    in_->items.reserve(t.controls.size());
    for (const ControlTemplate& c : t.controls)
        in_->items.push_back({&c, nullptr});
    for (size_t i = 0; i < t.controls.size(); ++i) {
        QWidget* w = in_->MakeControl(static_cast<int>(i), t.controls[i]);
        in_->items[i].widget = w;
    }
    WidenForTranslatedTexts();
    in_->NameEdits(caption_);
    // Tab order follows the template, for the focus chain Qt keeps itself.
    QWidget* previous = nullptr;
    for (const auto& s : in_->items) {
        if (!s.widget || s.widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, s.widget);
        previous = s.widget;
    }
    in_->InstallAccelerators();
    return true;
}

void Dialog::RunSetup() {
    inSetup_ = true;
    focusSetInSetup_ = false;
    SetupWindow();
    inSetup_ = false;
    if (!focusSetInSetup_ && HasWindow() && !ended_ && (running_ || !modal_))
        in_->FocusFirstTabStop();
}

void Dialog::TearDown() {
    in_->closing = true;
    in_->timers.StopAll();
    in_->accelerators.reset();
    in_->focusNotified.clear();
    // The menu's items are gone for the dialog at once; the menu itself
    // lives until its widgets are deleted with the window.
    const std::unique_ptr<WindowMenu> menu = std::move(in_->menu);
    QWidget* window = in_->window;
    in_->items.clear();
    in_->window = nullptr;
    delete window;
    in_->closing = false;
}

int Dialog::Execute() {
    if (running_ || HasWindow())
        return -1;
    modal_ = true;
    ended_ = false;
    result_ = DialogResult::Cancel;
    if (!Build()) {
        modal_ = false;
        return -1;
    }
    running_ = true;
    // The run belongs to its parent's call: the parent stays while it lasts,
    // and ends it if its window goes.
    CallGuard keepParent(parent_);
    if (parent_)
        parent_->modalChildren_.push_back(this);
    RunSetup();
    if (running_) {
        const bool child = template_->styles.Has(DialogStyle::Child);
        ModalScope scope(child);
        QWidget* window = in_->window;
        QEventLoop loop;
        // A window destroyed from outside (with its owner) ends its run, so
        // the caller gets control back instead of waiting for ever.
        QObject::connect(window, &QObject::destroyed, &loop, [this] { EndDialog(result_); });
        if (!child)
            window->setWindowModality(Qt::ApplicationModal);
        window->show();
        if (!child) {
            window->raise();
            window->activateWindow();
        }
        loop_ = &loop;
        if (ModalObserver* observer = CurrentModalObserver())
            QTimer::singleShot(0, &loop, [this, observer] {
                if (running_)
                    observer->DialogRunning(*this);
            });
        if (running_)
            loop.exec(QEventLoop::DialogExec);
        loop_ = nullptr;
    }
    if (parent_) {
        auto& runs = parent_->modalChildren_;
        runs.erase(std::remove(runs.begin(), runs.end(), this), runs.end());
    }
    running_ = false;
    TearDown();
    modal_ = false;
    return result_;
}

void Dialog::EndDialog(int result) {
    if (!modal_ || !running_)
        return;
    result_ = result;
    running_ = false;
    if (loop_)
        loop_->exit(result);
}

bool Dialog::Create() {
    if (running_ || HasWindow())
        return false;
    modal_ = false;
    ended_ = false;
    if (!Build())
        return false;
    running_ = true;
    if (parent_) {
        parent_->children_.push_back(this);
        inParentsChildren_ = true;
    }
    RunSetup();
    if (!ended_ && template_->styles.Has(DialogStyle::Visible))
        in_->window->show();
    return true;
}

void Dialog::Destroy() {
    if (modal_) {
        EndDialog(DialogResult::Cancel);
        return;
    }
    if (!HasWindow() || ended_)
        return;
    ended_ = true;
    running_ = false;
    in_->closing = true;
    for (Dialog* child : std::vector<Dialog*>(children_))
        child->Destroy();
    for (Dialog* run : std::vector<Dialog*>(modalChildren_))
        run->EndDialog(DialogResult::Cancel);
    in_->timers.StopAll();
    in_->accelerators.reset();
    in_->window->hide();
    if (calls_ > 0)
        deleteWhenDone_ = true;
    else
        DeleteWhenIdle();
}

void Dialog::DeleteWhenIdle() {
    // Not at once: the event that ended the window is still being delivered
    // to its widgets.
    QTimer::singleShot(0, &in_->deleter, [this] {
        if (calls_ > 0)
            deleteWhenDone_ = true;
        else
            delete this;
    });
}

void Dialog::SetMainWindow(bool isMain) {
    isMain_ = isMain;
}

QRect Dialog::WindowRect() const {
    return in_->window ? in_->window->frameGeometry() : QRect();
}

void Dialog::MoveWindow(QPoint topLeft) {
    QWidget* window = in_->window;
    if (!window) {
        madeAt_ = topLeft;
        return;
    }
    // Once shown, the toolkit's move() places the frame only when it knows
    // the frame's size; until the window manager has framed the window, it
    // would put the client area there. The native window's frame position
    // is the frame's in every case.
    QWindow* native = window->isWindow() ? window->windowHandle() : nullptr;
    if (native && window->testAttribute(Qt::WA_WState_Created))
        native->setFramePosition(topLeft);
    else
        window->move(topLeft);
}

void Dialog::Activate() {
    if (in_->window) {
        in_->window->raise();
        in_->window->activateWindow();
    }
}

void Dialog::SetCaption(const QString& caption) {
    in_->CaptionChanged(caption_, caption);
    caption_ = caption;
    if (in_->window)
        SetExactWindowTitle(in_->window, caption);
}

void Dialog::Repaint() {
    if (in_->client)
        in_->client->update();
}

QWidget* Dialog::Item(int id) const {
    for (const auto& s : in_->items)
        if (s.control->id == id)
            return s.widget;
    return nullptr;
}

QString Dialog::ItemText(int id) const {
    QWidget* w = Item(id);
    return w ? DialogInternals::TextOf(w) : QString();
}

void Dialog::SetItemText(int id, const QString& text) {
    SetItemTextAt(in_->IndexOf(Item(id)), text);
}

bool Dialog::IsChecked(int id) const {
    auto* b = qobject_cast<QAbstractButton*>(Item(id));
    return b && b->isChecked();
}

void Dialog::SetChecked(int id, bool checked) {
    if (auto* b = qobject_cast<QAbstractButton*>(Item(id))) {
        const QSignalBlocker quiet(b);
        b->setChecked(checked);
    }
}

void Dialog::SetButtonDown(int id, bool down) {
    if (auto* b = qobject_cast<QAbstractButton*>(Item(id))) {
        b->setDown(down);
        b->repaint();
    }
}

void Dialog::FocusItem(int id) {
    int i = in_->IndexOf(Item(id));
    if (i < 0)
        return;
    in_->GiveFocus(i, Qt::OtherFocusReason);
    if (inSetup_)
        focusSetInSetup_ = true;
}

void Dialog::SendCommand(const Command& command) {
    CallGuard guard(this);
    CommandReceived(command);
}

QAction* Dialog::MenuItem(int id) const {
    return in_->menu ? in_->menu->Item(id) : nullptr;
}

QMenu* Dialog::MenuPopup(int index) const {
    return in_->menu ? in_->menu->Popup(index) : nullptr;
}

int Dialog::MessageBox(const QString& text, const QString& caption, MessageIcon icon,
                       MessageButtons buttons) {
    CallGuard guard(this);
    return ShowMessageBox(Window(), text, caption, icon, buttons);
}

void Dialog::UseAccelerators(const AcceleratorTable& table) {
    in_->acceleratorTable = &table;
    in_->InstallAccelerators();
}

void Dialog::RespondToControl(int id, Handler handler) {
    controlResponses_[id] = std::move(handler);
}

void Dialog::RespondToCommand(int id, Handler handler) {
    commandResponses_[id] = std::move(handler);
}

bool Dialog::CanClose() {
    for (Dialog* child : std::vector<Dialog*>(children_))
        if (!child->CanClose())
            return false;
    return true;
}

void Dialog::Ok() {
    if (modal_) {
        if (running_ && CanClose())
            EndDialog(DialogResult::Ok);
    } else if (CanClose()) {
        Destroy();
    }
}

void Dialog::Cancel() {
    if (modal_)
        EndDialog(DialogResult::Cancel);
    else
        Destroy();
}

void Dialog::CloseRequested() {
    if (modal_)
        EndDialog(DialogResult::Cancel);
    else if (CanClose())
        Destroy();
}

void Dialog::CommandReceived(const Command& command) {
    if (command.source == CommandSource::Control) {
        if (auto it = controlResponses_.find(command.id); it != controlResponses_.end()) {
            it->second(command);
            return;
        }
        if (command.code == Clicked && command.id == DialogResult::Ok) {
            Ok();
            return;
        }
        if (command.code == Clicked && command.id == DialogResult::Cancel) {
            Cancel();
            return;
        }
        DefaultNotification(command);
        return;
    }
    if (auto it = commandResponses_.find(command.id); it != commandResponses_.end()) {
        it->second(command);
        return;
    }
    DefaultCommand(command);
}

void Dialog::DefaultCommand(const Command& command) {
    if (!modal_ || !running_)
        return;
    if (command.id == DialogResult::Ok)
        Ok();
    else if (command.id == DialogResult::Cancel)
        Cancel();
}

int ExecDialog(std::unique_ptr<Dialog> dialog) {
    return dialog ? dialog->Execute() : -1;
}

bool IsInDialogWindow(const QWidget* widget) {
    return widget && dynamic_cast<const DialogInternals::TopWindow*>(widget->window()) != nullptr;
}

} // namespace corvex::window
