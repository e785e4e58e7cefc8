// SPDX-License-Identifier: MIT
// The keypad window's own menu responses: Copy and Paste on the desktop's
// clipboard (its CLIPBOARD selection, plain text only), the Paste item's
// enabling, and the two help items. None of them passes through the routing:
// they get no key hold and no Stack Viewer refresh.

#include "calc/resources/resource_ids.h"
#include "calc/shell/calc_window.h"
#include "calc/shell/rules/clipboard_rules.h"
#include "platform/help/help_engine.h"

#include <QAction>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <optional>
#include <string_view>

namespace corvex::shell {
namespace {

namespace ids = resources;

// The clipboard's plain text as UTF-8 bytes. Nothing when it holds no text,
// and also when its owner does not answer in time: the toolkit then gives no
// data, and the clipboard counts as unreadable.
std::optional<QByteArray> ClipboardBytes() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasText())
        return std::nullopt;
    return data->text().toUtf8();
}

ClipboardText AsClipboardText(const std::optional<QByteArray>& bytes) {
    if (!bytes)
        return std::nullopt;
    return std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size()));
}

} // namespace

void CalcWindow::RespondToMenuCommands() {
    RespondToCommand(ids::kCopyCommandId, [this](const window::Command&) { CopyToClipboard(); });
    RespondToCommand(ids::kPasteCommandId,
                     [this](const window::Command&) { PasteFromClipboard(); });
    RespondToCommand(ids::kStackViewerCommandId,
                     [this](const window::Command&) { OpenStackViewer(); });
    RespondToCommand(ids::kHelpIndexCommandId, [this](const window::Command&) {
        if (help_)
            help_->Call(Window(), QString::fromLatin1(kHelpFile), help::HelpCommand::Index);
    });
    RespondToCommand(ids::kUsingHelpCommandId, [this](const window::Command&) {
        if (help_)
            help_->Call(Window(), QStringLiteral("WINHELP.HLP"), help::HelpCommand::HelpOnHelp);
    });
}

void CalcWindow::CopyToClipboard() {
    // The display text is plain ASCII (digits, point, sign, exponent, or
    // "Error"); it replaces whatever the clipboard held.
    const std::string text = CopyText(engine_);
    QGuiApplication::clipboard()->setText(
        QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())),
        QClipboard::Clipboard);
}

void CalcWindow::PasteFromClipboard() {
    // The text is read again now: it may have changed since the menu opened.
    // With no readable text nothing changes.
    Paste(engine_, AsClipboardText(ClipboardBytes()));
}

void CalcWindow::MenuOpening(int) {
    // Whichever pop-up opens, the Paste item of the Data pop-up is set
    // afresh; it is never computed at other times.
    if (QAction* paste = MenuItem(ids::kPasteCommandId))
        paste->setEnabled(PasteAvailable(AsClipboardText(ClipboardBytes())));
}

} // namespace corvex::shell
