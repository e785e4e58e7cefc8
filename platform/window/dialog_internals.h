// SPDX-License-Identifier: MIT
#pragma once

// What a dialog object keeps of its window, shared by the files of the
// layer that build and run it: the dialog's life cycle (dialog.cpp), its
// keyboard handling and focus (dialog_keys.cpp), the control factory
// (control_factory.cpp), its ground and colours (dialog_painting.cpp), its
// timers (dialog_timers.cpp) and its menu (menu.h). Not for programs.

#include "platform/window/accelerators.h"
#include "platform/window/dialog.h"
#include "platform/window/menu.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

class QKeyEvent;
class QLabel;

namespace corvex::window {

QString ToQString(std::string_view s);

// Kinds that can hold the focus.
bool IsFocusableKind(ControlKind kind);
// Kinds that Enter and a mnemonic click.
bool IsPushKind(ControlKind kind);

// Holds a dialog object back from deletion while a call into it is going on
// (a command, a timer, the close button, a modal run it owns): its window
// may end inside a nested loop of that call, and the object then goes only
// once the last such call has returned. A null dialog guards nothing.
class CallGuard {
  public:
    explicit CallGuard(Dialog* dialog);
    ~CallGuard();
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;

  private:
    Dialog* dialog_;
    QPointer<QObject> alive_; // cleared if the object is deleted regardless
};

class DialogInternals {
  public:
    struct Slot {
        const ControlTemplate* control;
        QPointer<QWidget> widget;
    };

    // The client area: the ground, then the dialog's own painting.
    class ClientArea : public QWidget {
      public:
        explicit ClientArea(Dialog* owner) : owner_(owner) {}

      protected:
        void paintEvent(QPaintEvent*) override;

      private:
        Dialog* owner_;
    };

    // The top-level window: the close button and moves go to the object.
    // A window of its own. Without a minimise box it does not stay
    // minimised when a window manager that shows its minimise button anyway
    // (see the Motif hints) minimises it alone: a modal dialog that vanished
    // would leave the program unreachable.
    class TopWindow : public QWidget {
      public:
        TopWindow(Dialog* owner, QWidget* parent, Qt::WindowFlags flags, bool minimizable)
            : QWidget(parent, flags), owner_(owner), minimizable_(minimizable) {}

        // A pop-up's window, which assistive technology reads as a dialog.
        bool IsPopup() const { return owner_->template_->styles.Has(DialogStyle::Popup); }

      protected:
        void closeEvent(QCloseEvent* event) override;
        void moveEvent(QMoveEvent*) override;
        void changeEvent(QEvent* event) override;

      private:
        Dialog* owner_;
        bool minimizable_;
    };

    class TimerHost : public QObject {
      public:
        explicit TimerHost(Dialog* owner) : owner_(owner) {}
        std::map<int, int> qtOf; // our id -> Qt's id

        void StopAll();

      protected:
        void timerEvent(QTimerEvent* event) override;

      private:
        Dialog* owner_;
    };

    // The dialog's keyboard handling and the edits' focus notifications.
    class KeyFilter : public QObject {
      public:
        explicit KeyFilter(DialogInternals* in) : in_(in) {}

      protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            return in_->Filter(watched, event);
        }

      private:
        DialogInternals* in_;
    };

    explicit DialogInternals(Dialog* owner) : owner(owner), timers(owner), keys(this) {}

    Dialog* owner;
    QPointer<QWidget> window;
    QPointer<ClientArea> client;
    std::unique_ptr<WindowMenu> menu;
    std::vector<Slot> items;
    TimerHost timers;
    KeyFilter keys;
    QObject deleter;
    std::unique_ptr<AcceleratorTranslator> accelerators;
    const AcceleratorTable* acceleratorTable = nullptr;
    std::set<QWidget*> focusNotified;
    bool closing = false; // the window is going: controls report nothing more

    // ---- items (dialog.cpp)

    int IndexOf(const QWidget* w) const;
    void Notify(int i, int code);
    void InstallAccelerators();

    // ---- focus and keys (dialog_keys.cpp)

    int FocusedIndex() const;
    bool CanTakeFocus(int i) const;
    // A group runs from a Group control (or the first control) to the next.
    std::pair<int, int> GroupOf(int i) const;
    void GiveFocus(int i, Qt::FocusReason reason);
    void EditFocusIn(QWidget* w);
    void EditFocusOut(QWidget* w);
    // A push button with the focus looks like the default one, since Enter
    // would choose it; elsewhere the template's default button does.
    void ShowDefaultFor(int focused);
    // An automatic radio button marked by the user: the others of its group
    // lose their mark, then the button reports the click.
    void RadioChosen(int i);
    void FocusFirstTabStop();
    void MoveTab(bool forward);
    void MoveInGroup(int from, bool forward);
    // Id chosen by Enter or Esc: from its control when there is one.
    void ChooseId(int id);
    void ChooseEnter(int focused);
    // The control whose mnemonic is `letter`, searched after the focus.
    int MnemonicTarget(QChar letter, int focused) const;
    void ActOnMnemonic(int i);
    static QChar LetterOf(const QKeyEvent& key);
    // The mnemonic a key asks for, or -1.
    int MnemonicFor(const QKeyEvent& key, int focused) const;
    bool HandleKey(QKeyEvent* key);
    bool Filter(QObject* watched, QEvent* event);

    // ---- controls (control_factory.cpp)

    QWidget* MakeControl(int index, const ControlTemplate& c);
    QWidget* MakeEdit(int index, const ControlTemplate& c, const QString& text, QWidget* parent);
    // Each edit is named by the static that labels it, the nearest before it
    // in the template (the static is its buddy, which assistive technology
    // reads as the labelled-by relation); one without is named by the
    // window's caption. An edit that is only drawn (IsDecoration) has no
    // name.
    void NameEdits(const QString& caption);
    // The edit at index is part of the drawing, no field: disabled and
    // empty in the template, with no static before it that would label it
    // (the frame behind the setup program's gauge).
    bool IsDecoration(int index) const;
    void CaptionChanged(const QString& before, const QString& caption);
    static QString TextOf(const QWidget* w);
    static void SetLabelText(QLabel* label, const ControlTemplate& c, const QString& text);
    // A static's text as shown: "&x" underlines nothing here, "&&" is "&".
    static QString ShownText(const QString& text);

    // ---- translated texts (text_fit.cpp)

    // The property set on a control whose template text was translated.
    static constexpr const char* kTranslatedText = "corvexTranslatedText";
    // The factor by which the dialog's widths must grow for its translated
    // texts to fit (1 when they do).
    double WideningForTranslatedTexts() const;

    // ---- colours (dialog_painting.cpp)

    void ApplyColors(QWidget* w, ControlKind kind);
};

} // namespace corvex::window
