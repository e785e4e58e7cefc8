// SPDX-License-Identifier: MIT
#include "progman/program_manager.h"

#include "progman/desktop_entry.h"

#include <optional>
#include <utility>

namespace corvex::progman {

namespace {

// Carries out command strings on the group store and the menu files. Execute parses the whole
// string first, then Run passes the commands in turn to their handlers until one fails. Handlers
// write a new group's files and an item's entry at once, while Changed only notes that the store
// needs saving and which menu files are stale; SaveChanges writes those once per string. The
// active group, kept in the store, links the commands: creategroup sets it and additem adds to it.
bool HasControl(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control)
            return true;
    return false;
}

// A decimal integer, an optional minus sign first; an empty text is zero.
std::optional<int> Number(const QString& text) {
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // toInt accepts a leading plus sign, which is refused here: "-5" gives -5, "+5" gives nothing.
    if (!ok || text.startsWith(QLatin1Char('+')))
        return std::nullopt;
    return value;
}

bool IsGroupName(const QString& name) {
    return !name.isEmpty() && name.size() <= kMaxNameLength && !HasControl(name);
}

} // namespace

bool ProgramManager::Execute(const QString& commands) {
    if (commands.size() > kMaxCommandString)
        return false;
    const std::optional<std::vector<Command>> parsed = ParseCommands(commands);
    if (!parsed)
        return false;
    bool accepted = true;
    for (const Command& command : *parsed)
        if (!Run(command)) {
            accepted = false;
            break;
        }
    // SaveChanges must stay the left operand: commands before the failing one remain in effect,
    // and testing accepted first would skip saving them.
    return SaveChanges() && accepted;
}

bool ProgramManager::Run(const Command& command) {
    struct Entry {
        const char* name;
        bool (ProgramManager::*run)(const QStringList&);
    };
    static const Entry kCommands[] = {
        {"creategroup", &ProgramManager::CreateGroup},
        {"deletegroup", &ProgramManager::DeleteGroup},
        {"showgroup", &ProgramManager::ShowGroup},
        {"additem", &ProgramManager::AddItem},
        {"exitprogman", &ProgramManager::ExitProgman},
    };
    for (const Entry& e : kCommands)
        if (command.name == QLatin1String(e.name))
            return (this->*e.run)(command.args);
    return false;
}

bool ProgramManager::CreateGroup(const QStringList& args) {
    // A failed creategroup leaves no group active, so the items meant for it
    // are refused rather than added to the group made before.
    store_.SetActive({});
    if (args.size() < 1 || args.size() > 2 || !IsGroupName(args[0]) ||
        args.value(1).size() > kMaxPathLength)
        return false;
    if (Group* existing = store_.Find(args[0])) {
        store_.SetActive(existing->name);
    } else {
        Group& group = store_.Add(args[0]);
        if (!files_.WriteGroup(group)) {
            // WriteGroup writes the directory entry before the merge file, so a failure can leave
            // the first on disk; both the group and its files are taken back.
            store_.Remove(args[0]);
            files_.RemoveGroup(args[0]);
            return false;
        }
        store_.SetActive(group.name);
    }
    return Changed();
}

bool ProgramManager::DeleteGroup(const QStringList& args) {
    if (args.size() != 1 || !store_.Find(args[0]))
        return false;
    files_.RemoveGroup(args[0]);
    store_.Remove(args[0]);
    return Changed();
}

bool ProgramManager::ShowGroup(const QStringList& args) {
    if (args.size() != 2)
        return false;
    Group* group = store_.Find(args[0]);
    const std::optional<int> show = Number(args[1]);
    if (!group || !show || *show < 1 || *show > 8)
        return false;
    group->show = *show;
    return Changed();
}

bool ProgramManager::AddItem(const QStringList& args) {
    if (args.size() < 1 || args.size() > 4)
        return false;
    Group* group = store_.Find(store_.Active());
    if (!group)
        return false;
    Item item;
    item.commandLine = args[0];
    // Arguments left out read as empty strings, so they pass the length checks below, and a
    // missing icon index becomes 0.
    item.description = args.value(1);
    item.iconFile = args.value(2);
    const std::optional<int> index = Number(args.value(3));
    if (!index || item.commandLine.isEmpty() || item.commandLine.size() > kMaxPathLength ||
        item.description.size() > kMaxNameLength || item.iconFile.size() > kMaxPathLength ||
        HasControl(item.commandLine) || HasControl(item.iconFile))
        return false;
    item.iconIndex = *index;
    // As Program Manager names an item given without a description: by its
    // program's file name without the extension. A description of nothing but
    // characters a menu cannot show counts as none.
    if (EscapeValue(item.description).isEmpty())
        item.description = ProgramTitle(item.commandLine);
    if (group->nextItem > kMaxItemNumber)
        return false;
    item.number = group->nextItem;
    if (!files_.WriteItem(*group, item))
        return false;
    // The number advances only after the entry is written, so an item that fails leaves its number
    // to the next one.
    ++group->nextItem;
    group->items.push_back(item);
    return Changed(group->name);
}

bool ProgramManager::ExitProgman(const QStringList& args) {
    if (args.size() > 1)
        return false;
    // Without an argument this is 0, the same as exitprogman(0); 2 or -1 is refused.
    const std::optional<int> save = Number(args.value(0));
    if (!save || *save < 0 || *save > 1)
        return false;
    // The groups are saved after every change; exitprogman(0) ends without
    // anything left to save either.
    exitRequested_ = true;
    return true;
}

bool ProgramManager::Changed(const QString& group) {
    changedGroups_ = true;
    // Ten additem commands for one group note it once, so its menu file is rewritten once.
    if (!group.isEmpty() && !menusToWrite_.contains(group))
        menusToWrite_ << group;
    return true;
}

bool ProgramManager::SaveChanges() {
    if (!changedGroups_)
        return true;
    bool saved = true;
    for (const QString& name : std::exchange(menusToWrite_, {}))
        if (const Group* group = store_.Find(name))
            saved = files_.WriteGroup(*group) && saved;
    saved = store_.Save(storePath_) && saved;
    changedGroups_ = false;
    if (changed)
        changed();
    return saved;
}

} // namespace corvex::progman
