// SPDX-License-Identifier: MIT
#pragma once

// progdde: the installer's side of the conversation with Program Manager and
// the group step that builds the Program Manager groups of the setup file.
//
// Program Manager is the DDE service PROGMAN/PROGMAN. The step writes the
// position of its window into progman.ini, then sends it one command per
// group and item in its command language:
//   [deletegroup(NAME)] [creategroup(NAME)] [showgroup(NAME,2)]
//   [additem(COMMAND LINE,"DESCRIPTION",ICON FILE,ICON INDEX)] [exitprogman(1)]
// A text that would not keep its place in a command is never sent cut or
// bent into another command: a group name or path holding a comma, bracket
// or parenthesis, a control character or blanks at its ends goes in double
// quotes, and a text holding a double quote (which no argument can carry) is
// not sent at all. A group name that does not fit a 132-character command and
// an item whose three texts reach 190 characters are passed over likewise.
//
// The conversation waits a bounded time for every answer; a partner that is
// silent or has left counts as having rejected the command.

#include "install/copy/installer_state.h"
#include "install/infparse/infparse.h"
#include "install/progdde/group_progress.h"
#include "platform/dde/conversation.h"
#include "platform/dos/dos_services.h"
#include "platform/process/win_exec.h"

#include <QSize>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace corvex::install {

// The setup file's section of group lines.
inline constexpr std::string_view kGroupsSection = "progman.groups";
// Status line text while the groups are built (string-table text 431).
inline constexpr std::string_view kBuildingGroupsText = "Building Program Manager Groups...";

// A group command and its terminating NUL fit in this many characters: with
// its 15 characters of command text a plain group name holds at most 116.
inline constexpr std::size_t kGroupCommandSize = 132;
// The command line, description and icon file of an item together are
// shorter than this.
inline constexpr std::size_t kItemTextsLimit = 190;

inline constexpr std::string_view kExitCommand = "[exitprogman(1)]";

// The acknowledgements PmExecute gives.
inline constexpr int kPmRejected = 0;
inline constexpr int kPmData = 1;
inline constexpr int kPmAccepted = 0x8000;

// The commands as sent; nothing when the text cannot be sent as it is (see
// above) or the group name is empty.
std::optional<std::string> DeleteGroupCommand(std::string_view name);
std::optional<std::string> CreateGroupCommand(std::string_view name);
std::optional<std::string> ShowGroupCommand(std::string_view name);
// Nothing also when the command line or the description is empty.
std::optional<std::string> AddItemCommand(std::string_view commandLine,
                                          std::string_view description, std::string_view iconFile,
                                          std::int32_t iconIndex);

// The Window value of progman.ini for a screen of width x height pixels:
// "W/10 H/10 W-W/10 H-2*(H/10) 1" with truncating divisions, so that Program
// Manager opens inset from the screen's edges.
std::string WindowSettingValue(int width, int height);

// Why the group step did not make a group of the setup file.
enum class GroupNotMade {
    NoAnswer,   // Program Manager could not be reached (no session bus, not
                // started, silent) or left during the group
    NotSendable // the group's name cannot be sent in a command
};

struct ProgddeOptions {
    // Where Program Manager is looked for when it does not answer: "PROGMAN"
    // (any letter case), then "corvex-progman".
    process::ProgramSearch programSearch = process::ProgramSearch::ForThisProcess();
    // The longest wait for one answer of Program Manager.
    std::chrono::milliseconds answerTimeout = dde::kDefaultTimeout;
    // The longest wait for a started Program Manager to offer its service.
    std::chrono::milliseconds startTimeout = std::chrono::seconds(10);
    // The drives; progman.ini lives in their Windows directory. Null: the
    // drives of the environment.
    dos::DosServices* dos = nullptr;
    // The screen's size in pixels, measured before the run (a run without
    // windows that found a display); nothing: the primary screen of the
    // program's GUI application, 640 x 480 without one.
    std::optional<QSize> screenSize;
    // Told of each group the group step has made, once Program Manager has
    // it (the install record lists it, so that it can be removed again).
    std::function<void(std::string_view name)> groupMade;
    // Told of each group line the step could not make, and why.
    std::function<void(std::string_view name, GroupNotMade why)> groupNotMade;
};

// The module's state: the open conversation with Program Manager, if any.
// One lives for the installer's run; the destructor ends a conversation left
// open without sending anything more.
class Progdde {
  public:
    explicit Progdde(ProgddeOptions options = {});
    ~Progdde();
    Progdde(const Progdde&) = delete;
    Progdde& operator=(const Progdde&) = delete;

    // The whole group step, on the image's group lines (null: the default
    // image), with item command lines under state.DestDir. progress may be
    // null (no progress dialog).
    void ProgmanGroups(const InstallerState& state, GroupProgress* progress,
                       const SetupInfo* image = nullptr);

    // Writes the Window value of section Settings of progman.ini for the
    // screen's size (see ProgddeOptions::screenSize). False when the file
    // could not be written.
    bool PmWindowSetting();

    // A new conversation with Program Manager, starting it once when it does
    // not answer; nothing when it still does not answer.
    std::unique_ptr<dde::Conversation> PmConnect();

    // Sends command on the open conversation: kPmAccepted or kPmRejected by
    // the acknowledgement, kPmData for an answer with data, kPmRejected with
    // no conversation, an unsendable text, or a silent or vanished partner.
    int PmExecute(std::string_view command);

    // Opens the conversation unless open (false when Program Manager does not
    // answer), brings Program Manager's window up and disables it, then
    // builds the group: deletegroup first when asked, creategroup. False
    // without connecting when the name cannot be sent.
    bool PmOpenGroup(std::string_view name, bool deleteFirst);

    // Removes a group, opening the conversation unless open: kPmAccepted
    // when Program Manager removed it, kPmRejected when it has no such group
    // or could not be reached (then Connected() is false).
    int PmDeleteGroup(std::string_view name);

    int PmCreateGroup(std::string_view name);
    int PmShowGroup(std::string_view name);
    // iconFile empty for none. kPmRejected without sending when the item
    // breaks the limits.
    int PmAddItem(std::string_view commandLine, std::string_view description,
                  std::string_view iconFile, std::int32_t iconIndex);

    // Makes the first group line with a second field (even an empty one) the
    // active group; nothing when no line has one.
    void PmActivateMarked(const SetupInfo* image = nullptr);

    // Enables Program Manager's window again, sends exitprogman and ends the
    // conversation. Nothing without an open conversation.
    void PmClose();

    // True while a conversation is open.
    bool Connected() const;

  private:
    ProgddeOptions options_;
    std::unique_ptr<dde::Conversation> progman_;
};

} // namespace corvex::install
