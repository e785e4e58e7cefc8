// SPDX-License-Identifier: MIT
#pragma once

// The desktop menu files of Program Manager's groups, for the current user:
// per group a merge file that adds a submenu to the applications menu and a
// directory entry that names it, per item a desktop entry (see file_names.h).
//
// An item's command line and icon file are DOS paths, turned into host paths
// through the drive map. A program file (a regular file the user may execute)
// is run. A help document (a name ending in .HLP, in any letter case) is
// shown by the program beside it of the same name, in any letter case and
// with any extension or none (CORVEX.HLP by CORVEX.EXE), which opens its help
// window on it: PROGRAM --help-window DOCUMENT. That does not depend on the
// desktop's type lookup, which takes the name's .HLP for a Windows help file
// that no application opens. Any other file, and a help document with no
// such program, is opened with xdg-open. An icon file named by its
// file name alone is looked for beside the command line's file. One that holds a
// PNG, XPM or SVG image is the item's icon; otherwise the item shows the icon
// of its kind: a program's, help's for a help document, or that of its
// file's type.

#include "platform/dos/dos_services.h"
#include "progman/group_store.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace corvex::progman {

struct MenuDirs {
    QString applications; // $XDG_DATA_HOME/applications
    QString directories;  // $XDG_DATA_HOME/desktop-directories
    QString merged;       // $XDG_CONFIG_HOME/menus/applications-merged

    static MenuDirs FromEnvironment();
};

// The command that starts an item: the program and its arguments, never
// through a shell. Nothing when the command line names no host path.
std::optional<QStringList> ItemLaunch(const Item& item, const dos::DosServices& dos);

// The name an item of commandLine goes by when its description gives none:
// the program's file name without its extension (the whole command line when
// that leaves nothing).
QString ProgramTitle(const QString& commandLine);

// The Icon value of an item: an image's host path or an icon name.
QString ItemIcon(const Item& item, const dos::DosServices& dos);

class MenuFiles {
  public:
    MenuFiles(MenuDirs dirs, const dos::DosServices& dos) : dirs_(std::move(dirs)), dos_(dos) {}

    // The directory entry and merge file of a group, listing its items.
    bool WriteGroup(const Group& group);
    // One item's desktop entry.
    bool WriteItem(const Group& group, const Item& item);
    // Every file of the group of name: its directory entry, its merge file and
    // every item entry named after it.
    void RemoveGroup(const QString& name);

    const MenuDirs& Dirs() const { return dirs_; }

  private:
    MenuDirs dirs_;
    const dos::DosServices& dos_;
};

} // namespace corvex::progman
