// SPDX-License-Identifier: MIT
#include "install/dialogs/setup_dialogs.h"

#include "install/dialogs/dialog_routines.h"
#include "install/dialogs/setup_templates.h"
#include "install/infparse/infparse.h"
#include "install/setup/setup_options.h"
#include "install/setup/string_table.h"

#include <QApplication>
#include <QLineEdit>

#include <fstream>

namespace corvex::install {
namespace {

using window::Command;

// A directory typed into the insert-disk prompt holds at most this many.
constexpr qsizetype kMaxDiskDirectory = 127;

// The key text comes from the program's string table and its value from the setup file. An empty
// string goes in, and whatever InfLookup leaves there is returned.
std::string Lookup(int keyTextId) {
    std::string value;
    InfLookup(LoadText(keyTextId), value);
    return value;
}

} // namespace

// --- Information ------------------------------------------------------------

InfoDialog::InfoDialog(window::Dialog* owner, std::string fileName, const SearchPlaces& places,
                       const dos::DosServices& dos)
    : Dialog(owner, kInfoTemplate), fileName_(std::move(fileName)), places_(places), dos_(dos) {
    // Ids need to differ only within one template: this id has the value 4, as does the Exit
    // button of the copy error dialog.
    RespondToControl(kIdInfoContinue, [this](const Command& c) {
        if (c.code == window::Clicked)
            EndDialog(1);
    });
}

// Returns a null string when the file can't be opened. Being static, it needs no dialog.
QString InfoDialog::TextOfFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return QString();
    // The buffer starts at the full limit and is trimmed to what was read. A 300-byte file makes
    // read() hit the end early, and gcount() then gives 300; a longer file than the limit is cut
    // there.
    std::string bytes(kMaxInfoText, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // When the text holds no NUL, find() returns npos, the largest size_t, so the minimum taken
    // next keeps the whole length.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    // The text ends at a NUL, as the block read into memory did.
    bytes.resize(std::min(bytes.size(), bytes.find('\0')));
    QString text = ShownText(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

void InfoDialog::SetupWindow() {
    CenterDialog(*this);
    const std::optional<std::filesystem::path> file = SearchFile(fileName_, places_, dos_);
    const bool readable = file && std::ifstream(*file, std::ios::binary).is_open();
    SetItemText(kIdInfoText,
                readable ? TextOfFile(*file) : ShownText(Translated(kNoIntroFileText)));
}

// --- Install directory --------------------------------------------------------

InstallDirDialog::InstallDirDialog(window::Dialog* owner, InstallerState& state,
                                   DestinationCheck check)
    : Dialog(owner, kInstallDirTemplate), state_(state), check_(std::move(check)) {
    RespondToControl(kIdContinue, [this](const Command& c) {
        if (c.code != window::Clicked)
            return;
        std::string dest = SetupText(ItemText(kIdDestination));
        dest.resize(std::min(dest.size(), kMaxDestDir));
        if (const std::string problem = check_ ? check_(dest) : std::string(); !problem.empty()) {
            AlertText(problem);
            FocusItem(kIdDestination);
            return;
        }
        state_.InstallAllFiles = !IsChecked(kIdKeepNewer);
        state_.DestDir = dest;
        EndDialog(1);
    });
    RespondToControl(kIdCancel, [this](const Command& c) {
        if (c.code == window::Clicked)
            Leave();
    });
}

void InstallDirDialog::SetupWindow() {
    CenterDialog(*this);
    SetChecked(kIdKeepNewer, false);
    SetChecked(kIdInstallAll, true);
    SetItemText(kIdInstallingLine, ShownText(FormatText(Translated(kInstallingFormat),
                                                        InfShownText(Lookup(kTextAppNameKey)))));
    // The field shows capitals only, the proposal too.
    // Up to the directory's limit, however wide its characters are drawn:
    // the field scrolls.
    LimitText(kIdDestination, static_cast<int>(kMaxDestDir));
    SetItemText(kIdDestination, ShownText(Lookup(kTextDefaultDirKey)).toUpper());
    FocusItem(kIdDestination);
    if (auto* field = qobject_cast<QLineEdit*>(Item(kIdDestination))) {
        field->deselect();
        field->end(false);
    }
}

void InstallDirDialog::CloseRequested() {
    Leave();
}

// The box defaults to No, and No leaves the dialog open with its fields as they are.
void InstallDirDialog::Leave() {
    if (ConfirmBox(kTextConfirmExit))
        EndDialog(0);
}

// --- File Copy Error ------------------------------------------------------------

CopyErrorDialog::CopyErrorDialog(window::Dialog* owner, QString text)
    : Dialog(owner, kCopyErrorTemplate), text_(std::move(text)) {
    const std::pair<int, CopyErrorAnswer> buttons[] = {
        {kIdExitButton, kCopyErrorExit},
        {kIdRetryButton, kCopyErrorRetry},
        {kIdIgnoreButton, kCopyErrorIgnore},
    };
    // The answer is captured by value because the loop's variables are gone by the time a button
    // is clicked.
    for (const auto& [id, answer] : buttons)
        RespondToControl(id, [this, answer](const Command& c) {
            if (c.code != window::Clicked)
                return;
            answer_ = answer;
            EndDialog(answer);
        });
}

// The result travels through answer_, not through RunDialog's return value. Resetting it first
// keeps an answer from an earlier run from being returned again.
CopyErrorAnswer CopyErrorDialog::Run() {
    answer_ = kCopyErrorExit;
    RunDialog(*this);
    return answer_;
}

void CopyErrorDialog::SetupWindow() {
    SetItemText(kIdErrorText, text_);
    CenterDialog(*this);
}

// --- Insert disk ------------------------------------------------------------------

DiskDialog::DiskDialog(window::Dialog* owner, char diskId, std::string& directory)
    : Dialog(owner, kDiskTemplate), diskId_(diskId), directory_(directory) {
    RespondToControl(kIdDiskOk, [this](const Command& c) {
        if (c.code != window::Clicked)
            return;
        // Here the limit is applied to the field's characters, before the conversion. The caller's
        // string changes on OK alone.
        directory_ = SetupText(ItemText(kIdDiskDirectory).left(kMaxDiskDirectory));
        answer_ = kDiskOk;
        EndDialog(kDiskOk);
    });
    RespondToControl(kIdCancel, [this](const Command& c) {
        if (c.code != window::Clicked)
            return;
        answer_ = kDiskCancel;
        EndDialog(kDiskCancel);
    });
}

// Starting from kDiskCancel makes a window that ends without a button count as Cancel.
DiskAnswer DiskDialog::Run() {
    answer_ = kDiskCancel;
    RunDialog(*this);
    return answer_;
}

void DiskDialog::SetupWindow() {
    std::string disk;
    std::string label;
    if (InfGetValue(nullptr, LoadText(kTextDisksSection), std::string(1, diskId_), disk))
        InfGetField(disk, 2, label);
    SetItemText(kIdDiskLabel, ShownText(InfShownText(label)));
    LimitText(kIdDiskDirectory, static_cast<int>(kMaxDiskDirectory));
    SetItemText(kIdDiskDirectory, ShownText(directory_));
    CenterDialog(*this);
    QApplication::beep();
}

} // namespace corvex::install
