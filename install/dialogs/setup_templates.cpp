// SPDX-License-Identifier: MIT
#include "install/dialogs/setup_templates.h"

#include "install/dialogs/disk_icon.xpm"
#include "install/dialogs/install_icon.xpm"

namespace corvex::install {
namespace {

using namespace window::template_words;

// Every dialog: a pop-up with a caption bar and a modal frame, no window
// menu, in 8-point "Helv".
constexpr window::DialogStyles kDialogStyles = Popup | Caption | ModalFrame | SetFont;
// Shared by the five visible dialogs; the main window's template sets neither SetFont nor a font.
constexpr window::DialogFont kHelv = {"Helv", 8};

constexpr window::ControlTemplate kInstallDirControls[] = {
    {kIdInstallingLine, Static, "", {20, 10, 102, 10}},
    {103,
     Static,
     CORVEX_TRANSLATABLE("11", "The installation will occur in the following directory, which it "
                               "will create on your hard disk."),
     {20, 22, 200, 16},
     WordWrap},
    {104,
     Static,
     CORVEX_TRANSLATABLE(
         "11",
         "If you want to install in a different directory and/or drive, type in the name of the "
         "directory below."),
     {21, 41, 192, 16},
     WordWrap},
    {105,
     Static,
     CORVEX_TRANSLATABLE("11", "Click Continue to begin the installation."),
     {20, 62, 162, 8}},
    {107, Static, CORVEX_TRANSLATABLE("11", "Install to:"), {21, 87, 31, 8}},
    {kIdDestination, Edit, "", {55, 85, 160, 12}, UpperCase | Border | TabStop},
    // The two choices are one group, so the arrow keys move between them.
    {kIdKeepNewer,
     AutoRadioButton,
     CORVEX_TRANSLATABLE("11", "Don't overwrite existing files that are newer."),
     {41, 102, 177, 9},
     Group | TabStop},
    {kIdInstallAll,
     AutoRadioButton,
     CORVEX_TRANSLATABLE("11", "Install all files."),
     {41, 112, 181, 11},
     TabStop},
    {kIdContinue,
     PushButton,
     CORVEX_TRANSLATABLE("11", "Continue"),
     {45, 131, 42, 12},
     DefaultButton | Group | TabStop},
    {kIdCancel, PushButton, CORVEX_TRANSLATABLE("11", "Cancel"), {135, 131, 42, 12}, TabStop},
    {-1, GroupBox, "", {11, 0, 214, 76}},
    {-1, GroupBox, "", {11, 76, 214, 51}},
};

constexpr window::ControlTemplate kDiskControls[] = {
    {105, Icon, "Disk", {5, 1, 18, 21}},
    {110, Static, CORVEX_TRANSLATABLE("16", "Install needs the following disk"), {37, 1, 143, 12}},
    {kIdDiskLabel, Static, "", {37, 10, 135, 8}},
    {kIdDiskDirectory, Edit, "", {5, 36, 167, 12}, Border | TabStop},
    {kIdDiskOk,
     PushButton,
     CORVEX_TRANSLATABLE("16", "OK"),
     {98, 54, 35, 14},
     DefaultButton | TabStop},
    {kIdCancel, PushButton, CORVEX_TRANSLATABLE("16", "Cancel"), {137, 54, 35, 14}, TabStop},
};

constexpr window::ControlTemplate kCopyErrorControls[] = {
    {kIdErrorText, Static, "", {1, 5, 158, 36}, AlignCenter | WordWrap},
    {kIdRetryButton,
     PushButton,
     CORVEX_TRANSLATABLE("19", "&Retry"),
     {22, 43, 36, 14},
     DefaultButton | TabStop},
    {kIdIgnoreButton, PushButton, CORVEX_TRANSLATABLE("19", "&Ignore"), {62, 43, 36, 14}, TabStop},
    {kIdExitButton, PushButton, CORVEX_TRANSLATABLE("19", "&Exit"), {100, 43, 36, 14}, TabStop},
};

constexpr window::ControlTemplate kProgressControls[] = {
    {kIdGauge, Custom, "Text", {7, 65, 180, 15}, {}, kGaugeClass},
    // The same rectangle as the gauge: a frame behind it, never used.
    {1000, Edit, "", {7, 65, 180, 15}, Disabled | Border | AutoHScroll},
    {4001, Static, "Text", {3, 4, 189, 10}, NoPrefix},
    {4002, Static, "Text", {3, 16, 190, 10}, NoPrefix},
    {4003, Static, "Text", {3, 28, 190, 10}, NoPrefix},
    {4004, Static, "Text", {3, 40, 190, 10}, NoPrefix},
    {-1, Static, CORVEX_TRANSLATABLE("400", "Press F3 to exit Install."), {4, 53, 177, 9}},
    {kIdCancel, PushButton, CORVEX_TRANSLATABLE("400", "Cancel"), {75, 86, 41, 14}, TabStop},
};

constexpr window::ControlTemplate kInfoControls[] = {
    {kIdInfoContinue,
     PushButton,
     CORVEX_TRANSLATABLE("401", "&Continue"),
     {89, 110, 42, 14},
     DefaultButton | TabStop},
    {kIdInfoText, Edit, "", {6, 4, 209, 100}, ReadOnly | MultiLine | Border | VScroll},
};

// The header's extern declarations let this list point to templates defined further down. A new
// template has to be added here to be part of the catalog.
const window::DialogTemplate* const kDialogs[] = {
    &kInstallDirTemplate, &kDiskTemplate, &kCopyErrorTemplate,
    &kProgressTemplate,   &kInfoTemplate, &kMainWindowTemplate,
};

// Controls and windows refer to an icon by the name given first, not by its place in the list.
const window::BitmapResource kIcons[] = {
    {"Disk", kDiskIconXpm},
    {kInstallIcon, kInstallIconXpm},
};

} // namespace

// The extern declaration in the header gives this constant external linkage, which constexpr alone
// would not. The dotted caption is a setup file name (section "dialog", key "caption") that
// CenterDialog replaces with its value; without that key the name itself is shown.
constexpr window::DialogTemplate kInstallDirTemplate = {
    .name = "11",
    .caption = "dialog.caption",
    .styles = kDialogStyles,
    .rect = {0, 0, 234, 148},
    .font = kHelv,
    .controls = kInstallDirControls,
};

constexpr window::DialogTemplate kDiskTemplate = {
    .name = "16",
    .caption = "dialog.caption",
    .styles = kDialogStyles,
    .rect = {0, 0, 182, 76},
    .font = kHelv,
    .controls = kDiskControls,
};

constexpr window::DialogTemplate kCopyErrorTemplate = {
    .name = "19",
    .caption = CORVEX_TRANSLATABLE("19", "File Copy Error"),
    .styles = kDialogStyles,
    .rect = {0, 0, 160, 60},
    .font = kHelv,
    .controls = kCopyErrorControls,
};

// ModalFrame here is just the look of the border; the dialog itself runs modeless.
constexpr window::DialogTemplate kProgressTemplate = {
    .name = "400",
    .caption = "dialog.caption",
    .styles = kDialogStyles,
    .rect = {0, 0, 198, 105},
    .font = kHelv,
    .controls = kProgressControls,
};

constexpr window::DialogTemplate kInfoTemplate = {
    .name = "401",
    .caption = CORVEX_TRANSLATABLE("401", "Install Information"),
    .styles = kDialogStyles,
    .rect = {0, 0, 221, 128},
    .font = kHelv,
    .controls = kInfoControls,
};

// The main window owns the dialogs and takes the request to leave; it has no
// title and no size, and is never shown.
constexpr window::DialogTemplate kMainWindowTemplate = {
    .name = "INSTALLMAIN",
    .styles = Popup,
};

// The catalog is built on the first call, and later calls return the same object. It refers to the
// arrays above, which live as long as the program.
const window::ResourceCatalog& SetupResources() {
    static const window::ResourceCatalog catalog = {
        .dialogs = kDialogs,
        .icons = kIcons,
    };
    return catalog;
}

} // namespace corvex::install
