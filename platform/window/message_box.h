// SPDX-License-Identifier: MIT
#pragma once

// Message boxes: a caption and a text shown exactly as given (line breaks,
// blanks and odd spelling kept; nothing is read as markup), an icon, and
// either one OK button or Yes and No.

#include <QString>
#include <QWidget>

#include <memory>

class QMessageBox;

namespace corvex::window {

enum class MessageIcon { None, Stop, Exclamation, Information };
enum class MessageButtons {
    Ok,             // Enter, Esc and the close button all give DialogResult::Ok
    YesNo,          // Yes is the default; Esc and the close button do nothing
    YesNoDefaultNo, // the same with No as the default
};

struct MessageBoxRequest {
    QWidget* owner = nullptr; // the window the box belongs to; none: the program's
    QString text;
    QString caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    bool systemModal = false; // stays above every window of the program
};

// Shows the box modally and gives DialogResult::Ok, DialogResult::Yes or DialogResult::No. A
// ModalObserver that answers the request gives its answer instead, and no box is shown.
int ShowMessageBox(const MessageBoxRequest& request);
int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                   MessageButtons buttons = MessageButtons::Ok);

// The box's widget, built but not shown; ShowMessageBox runs one of these.
std::unique_ptr<QMessageBox> BuildMessageBox(const MessageBoxRequest& request);

// Sets a window title to exactly `title` (Qt would otherwise read "[*]" in
// it as the modified-state placeholder).
void SetExactWindowTitle(QWidget* window, const QString& title);

} // namespace corvex::window
