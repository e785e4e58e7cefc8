// SPDX-License-Identifier: MIT
#include "install/progdde/progdde.h"

#include <cstdio>

namespace corvex::install {

namespace {

// Builds the command strings that Progdde sends, from texts of the setup file. Group commands
// share GroupCommand, which has Argument choose the quoting and then checks the finished length;
// an item command is put together directly, with its limit taken on the raw texts. Nothing is sent
// or kept here: an empty optional tells the caller to pass the group or item over.
bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A text as an unquoted argument of a command: as it is when Program Manager
// reads it back unchanged, in double quotes when a separator, a control
// character or blanks at its ends would change it there. Nothing when it
// holds a double quote.
std::optional<std::string> Argument(std::string_view text) {
    // The emptiness test must come first, as front() and back() need a character. An empty text
    // stays unquoted, which gives an item without icon its bare ",,".
    bool quote = !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()));
    for (const char c : text) {
        if (c == '"')
            return std::nullopt;
        if (c == ',' || c == '(' || c == ')' || c == '[' || c == ']' ||
            IsControl(static_cast<unsigned char>(c)))
            quote = true;
    }
    return quote ? "\"" + std::string(text) + "\"" : std::string(text);
}

std::optional<std::string> GroupCommand(std::string_view head, std::string_view name,
                                        std::string_view tail) {
    if (name.empty())
        return std::nullopt;
    std::optional<std::string> arg = Argument(name);
    if (!arg)
        return std::nullopt;
    std::string command = std::string(head) + *arg + std::string(tail);
    // The size leaves out the NUL, hence >=. Each group command has 15 characters of its own, so a
    // plain name of 116 gives 131 and passes, while 117 gives 132 and is refused. Added quotes
    // count too.
    if (command.size() >= kGroupCommandSize)
        return std::nullopt;
    return command;
}

} // namespace

std::optional<std::string> DeleteGroupCommand(std::string_view name) {
    return GroupCommand("[deletegroup(", name, ")]");
}

std::optional<std::string> CreateGroupCommand(std::string_view name) {
    return GroupCommand("[creategroup(", name, ")]");
}

std::optional<std::string> ShowGroupCommand(std::string_view name) {
    return GroupCommand("[showgroup(", name, ",2)]");
}

std::optional<std::string> AddItemCommand(std::string_view commandLine,
                                          std::string_view description, std::string_view iconFile,
                                          std::int32_t iconIndex) {
    if (commandLine.empty() || description.empty() ||
        commandLine.size() + description.size() + iconFile.size() >= kItemTextsLimit ||
        description.find('"') != std::string_view::npos)
        return std::nullopt;
    std::optional<std::string> command = Argument(commandLine);
    std::optional<std::string> icon = Argument(iconFile);
    if (!command || !icon)
        return std::nullopt;
    char index[16];
    std::snprintf(index, sizeof index, "%d", static_cast<int>(iconIndex));
    return "[additem(" + *command + ",\"" + std::string(description) + "\"," + *icon + "," + index +
           ")]";
}

std::string WindowSettingValue(int width, int height) {
    char value[64];
    // The width loses one tenth and the height two: 1366 x 768 gives "136 76 1230 616 1".
    std::snprintf(value, sizeof value, "%d %d %d %d 1", width / 10, height / 10, width - width / 10,
                  height - 2 * (height / 10));
    return value;
}

} // namespace corvex::install
