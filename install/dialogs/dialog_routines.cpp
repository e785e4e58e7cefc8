// SPDX-License-Identifier: MIT
#include "install/dialogs/dialog_routines.h"

#include "install/infparse/infparse.h"
#include "install/setup/string_table.h"
#include "platform/window/dialog_units.h"
#include "platform/window/message_box.h"

#include <QApplication>
#include <QStringDecoder>

namespace corvex::install {
namespace {

// A window text is read up to this many characters.
constexpr qsizetype kMaxWindowText = 127;

// The value of text as a dotted name of the setup file, if it is one.
std::optional<QString> Substitute(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    std::string value;
    // The cut counts QString units before the conversion to UTF-8, so the name looked up may be
    // longer than 127 bytes.
    if (!InfLookup(SetupText(text.left(kMaxWindowText)), value))
        return std::nullopt;
    return ShownText(InfShownText(value));
}

bool OneBox(std::string_view text, window::MessageButtons buttons) {
    window::MessageBoxRequest request;
    request.text = ShownText(text);
    request.caption = ShownText(LoadText(kTextErrorCaption));
    request.icon = window::MessageIcon::Exclamation;
    request.buttons = buttons;
    request.systemModal = true;
    // An OK box yields false as well, which AlertBox and AlertText ignore; only ConfirmBox passes
    // the result on.
    return window::ShowMessageBox(request) == window::DialogResult::Yes;
}

} // namespace

QString ShownText(std::string_view text) {
    // Stateless makes a sequence cut off at the end of the text an error instead of holding it
    // back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    QString shown = utf8.decode(bytes);
    // One bad byte sends the whole text to Latin-1, not just that byte: "caf" followed by a lone
    // E9 is shown as "café".
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return shown;
}

std::string SetupText(const QString& text) {
    return text.toStdString();
}

QPoint CenteredPosition(QSize screen, QSize window) {
    // A 400 x 300 window on a 640 x 480 screen goes to (120, 60), with 120 pixels left below it.
    return {(screen.width() - window.width()) / 2, (screen.height() - window.height()) / 3};
}

void CenterDialog(window::Dialog& dialog) {
    dialog.MoveWindow(CenteredPosition(window::ScreenSize(), dialog.WindowRect().size()));
    SubstituteTexts(dialog);
}

void SubstituteTexts(window::Dialog& dialog) {
    if (std::optional<QString> caption = Substitute(dialog.Caption()))
        dialog.SetCaption(*caption);
    for (int i = 0; i < dialog.ItemCount(); ++i)
        if (std::optional<QString> text = Substitute(dialog.ItemTextAt(i)))
            dialog.SetItemTextAt(i, *text);
}

bool ConfirmBox(int textId) {
    return OneBox(LoadText(textId), window::MessageButtons::YesNoDefaultNo);
}

void AlertBox(int textId) {
    OneBox(LoadText(textId), window::MessageButtons::Ok);
}

void AlertText(std::string_view text) {
    OneBox(text, window::MessageButtons::Ok);
}

int RunDialog(window::Dialog& dialog) {
    const int result = dialog.Execute();
    // Callers cannot tell a dialog that failed to open from one that ended with 0.
    return result < 0 ? 0 : result;
}

void ShowWaitCursor(bool wait) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // Qt stacks override cursors, so a single call with false empties the stack, however many
    // calls with true came before.
    if (wait)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
}

} // namespace corvex::install
