// SPDX-License-Identifier: MIT
#pragma once

// The setup program's string table and the few texts it keeps in its data.
// Every text is shown exactly as written here, odd spelling and spacing
// included ("Insufficent", the space before the question mark of 432), or as
// the program's catalogue gives it in the user's language; the keys and
// names of the setup file stay as written in every language.

#include <QtGlobal>

#include <string>
#include <string_view>

namespace corvex::install {

// Ids of the string table.
enum TextId : int {
    kTextInfoFileKey = 301,     // "infofile.filename"
    kTextAppNameKey = 302,      // "infofile.appname"
    kTextCopyingFormat = 317,   // "Copying %s"
    kTextCopyingFiles = 319,    // "Install is copying files..."
    kTextDisksSection = 329,    // "disks"
    kTextCopyListSection = 332, // "app.copy.appstuff"
    kTextGroupsSection = 354,   // "progman.groups"
    kTextDiskSpaceHint = 359,   // the write fault's hint, ending in a line break
    kTextNoSetupFile = 372,     // the setup file was not found
    kTextNoMemory = 393,        // the setup file could not be read
    kTextBuildingGroups = 431,  // "Building Program Manager Groups..."
    kTextConfirmExit = 432,     // "... Are you sure you want to exit Install ?"
    kTextErrorCaption = 433,    // "Install Error"
    kTextMinSpaceKey = 434,     // "needed.space.minspace"
    kTextNoDiskSpace = 435,     // "Insufficent disk space on\nspecified destination drive."
    kTextSetupFileName = 436,   // "appsetup.inf"
    kTextDefaultDirKey = 437,   // "data.defdir"
    kTextComplete = 438,        // "The installation is complete." (no routine shows it)
    kTextCaptionKey = 439,      // "dialog.caption"
    kTextDosErrorBase = 20000,  // 20000 + a DOS error number: that error's text
    kTextNetworkError = 20032,  // also the text of every error number above 32
};

// The text with that id, at most 127 characters; empty when the table has
// none. Each call gives a text of its own.
std::string LoadText(int id);
// Whether the table holds a text with that id.
bool HasText(int id);

// Texts kept in the program's data rather than in the table; Translated
// gives them in the user's language.
inline constexpr std::string_view kStartupErrorCaption =
    QT_TRANSLATE_NOOP("StringTable", "Install Error!");
inline constexpr std::string_view kCompletedCaption = QT_TRANSLATE_NOOP("StringTable", "Install");
inline constexpr std::string_view kCompletedText =
    QT_TRANSLATE_NOOP("StringTable", "The Installation has completed successfully");
inline constexpr std::string_view kInstallingFormat =
    QT_TRANSLATE_NOOP("StringTable", "Installing %s");
inline constexpr std::string_view kNoIntroFileText =
    QT_TRANSLATE_NOOP("StringTable", "Cannot find the intro file. --- Press the Continue button.");

// A text of the table's kind in the user's language (UTF-8), or `text` as
// it is where the program's catalogue has none.
std::string Translated(std::string_view text);

// format with its one "%s" replaced by argument (a format without one is
// given back unchanged).
std::string FormatText(std::string_view format, std::string_view argument);
// format with its one "%d" replaced by number.
std::string FormatNumberText(std::string_view format, int number);

} // namespace corvex::install
