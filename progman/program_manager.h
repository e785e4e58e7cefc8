// SPDX-License-Identifier: MIT
#pragma once

// Program Manager's commands and their effect on the groups:
//   creategroup(NAME[,GROUP FILE])  makes the group, or activates the existing
//                                   one; new items go to the active group
//   deletegroup(NAME)               removes the group and all its files
//   showgroup(NAME,N)               shows the group (N 1 to 8; 2 as an icon)
//   additem(COMMAND LINE[,DESCRIPTION[,ICON FILE[,ICON INDEX]]])
//                                   adds an item to the active group
//   exitprogman[(SAVE)]             saves and asks the program to end
// A string of several commands is carried out in order and is accepted when
// every command was; it stops at the first that fails, and a string that does
// not read as commands at all is rejected before anything is done. A command
// fails on an unknown name, a wrong number of arguments, a number that is no
// number, an empty group name, an unknown group, an item without an active
// group, and paths or names holding control characters or not naming a host
// path.
//
// What one string may carry is bounded, so that no client can make Program
// Manager work for long while the others wait: a string longer than
// kMaxCommandString is rejected before anything is done, and a command fails
// on a group name or description longer than kMaxNameLength or a command
// line, icon file or group file longer than kMaxPathLength. The groups and
// the menu file of each group whose items changed are saved once the string
// has been carried out (up to its first failing command), not once per
// command.

#include "platform/dos/dos_services.h"
#include "progman/command_parser.h"
#include "progman/group_store.h"
#include "progman/menu_files.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace corvex::progman {

// Characters of one command string.
inline constexpr qsizetype kMaxCommandString = 32 * 1024;
// Characters of a group name or an item's description.
inline constexpr qsizetype kMaxNameLength = 255;
// Characters of a command line, an icon file or a group file.
inline constexpr qsizetype kMaxPathLength = 1024;

class ProgramManager {
  public:
    ProgramManager(GroupStore& store, QString storePath, MenuFiles& files,
                   const dos::DosServices& dos)
        : store_(store), storePath_(std::move(storePath)), files_(files), dos_(dos) {}

    // Carries out a command string; true when it is accepted.
    bool Execute(const QString& commands);

    // True once exitprogman was accepted.
    bool ExitRequested() const { return exitRequested_; }

    // Called once after a command string that changed the groups.
    std::function<void()> changed;

  private:
    bool Run(const Command& command);
    bool CreateGroup(const QStringList& args);
    bool DeleteGroup(const QStringList& args);
    bool ShowGroup(const QStringList& args);
    bool AddItem(const QStringList& args);
    bool ExitProgman(const QStringList& args);
    // Notes a change of the groups; with a group, one whose menu file is to
    // be written again. Gives true.
    bool Changed(const QString& group = {});
    // Writes what the commands of a string changed: the menu files of the
    // groups noted, then the groups. False when any could not be written.
    bool SaveChanges();

    GroupStore& store_;
    QString storePath_;
    MenuFiles& files_;
    const dos::DosServices& dos_;
    bool exitRequested_ = false;
    bool changedGroups_ = false;
    QStringList menusToWrite_;
};

} // namespace corvex::progman
