// SPDX-License-Identifier: MIT
#pragma once

// The setup program's resources: its five dialog templates, the hidden main
// window's, the diskette icon of the insert-disk prompt, and the catalog that
// holds them.

#include "platform/window/dialog_template.h"

namespace corvex::install {

// Control ids the dialogs answer.
enum SetupControlId : int {
    kIdContinue = 1,       // install-directory dialog: Continue
    kIdCancel = 2,         // Cancel of the directory, disk and progress dialogs
    kIdDiskOk = 1,         // insert-disk dialog: OK
    kIdExitButton = 4,     // "File Copy Error": &Exit
    kIdInfoContinue = 4,   // information dialog: &Continue
    kIdRetryButton = 5,    // "File Copy Error": &Retry
    kIdIgnoreButton = 6,   // "File Copy Error": &Ignore
    kIdDiskDirectory = 11, // insert-disk dialog: the directory field
    kIdDiskLabel = 12,     // insert-disk dialog: the disk's label
    kIdKeepNewer = 14,     // "Don't overwrite existing files that are newer."
    kIdInstallAll = 15,    // "Install all files."
    kIdInstallingLine = 99,
    kIdDestination = 200,
    kIdGauge = 401,
    kIdInfoText = 1000,
    kIdErrorText = 4001,
};

// The setup program's own icon (its group icon 1), the window icon of its
// dialogs and message boxes.
inline constexpr std::string_view kInstallIcon = "1";

// The gauge's control class.
inline constexpr std::string_view kGaugeClass = "PRO";
// The command that asks the main window to leave the installer.
inline constexpr int kCmdExit = 7;

extern const window::DialogTemplate kInstallDirTemplate; // 11
extern const window::DialogTemplate kDiskTemplate;       // 16
extern const window::DialogTemplate kCopyErrorTemplate;  // 19
extern const window::DialogTemplate kProgressTemplate;   // 400
extern const window::DialogTemplate kInfoTemplate;       // 401
extern const window::DialogTemplate kMainWindowTemplate; // never shown

const window::ResourceCatalog& SetupResources();

} // namespace corvex::install
