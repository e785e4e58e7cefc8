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
// path. The groups are saved after every change.

#include "platform/dos/dos_services.h"
#include "progman/command_parser.h"
#include "progman/group_store.h"
#include "progman/menu_files.h"

#include <QString>

#include <functional>

namespace corvex::progman {

class ProgramManager {
  public:
    ProgramManager(GroupStore& store, QString storePath, MenuFiles& files,
                   const dos::DosServices& dos)
        : store_(store), storePath_(std::move(storePath)), files_(files), dos_(dos) {}

    // Carries out a command string; true when it is accepted.
    bool Execute(const QString& commands);

    // True once exitprogman was accepted.
    bool ExitRequested() const { return exitRequested_; }

    // Called after every change of the groups.
    std::function<void()> changed;

  private:
    bool Run(const Command& command);
    bool CreateGroup(const QStringList& args);
    bool DeleteGroup(const QStringList& args);
    bool ShowGroup(const QStringList& args);
    bool AddItem(const QStringList& args);
    bool ExitProgman(const QStringList& args);
    // Saves the groups; false when they could not be saved.
    bool Changed();

    GroupStore& store_;
    QString storePath_;
    MenuFiles& files_;
    const dos::DosServices& dos_;
    bool exitRequested_ = false;
};

} // namespace corvex::progman
