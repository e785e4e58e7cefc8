// SPDX-License-Identifier: MIT
#pragma once

// Program Manager's groups and their items, kept across runs in one file
// ($XDG_DATA_HOME/corvex/progman/groups.json), replaced atomically on every
// save so a crash never leaves half a file.

#include <QString>

#include <optional>
#include <vector>

namespace corvex::progman {

// Items are numbered from 1 to kMaxItemNumber, so the next number never
// overflows; a group that has used the last one takes no more items.
inline constexpr int kMaxItemNumber = 999999;

struct Item {
    int number = 0;      // unique within its group; names its desktop entry
    QString description; // the menu's label
    QString commandLine; // a DOS path
    QString iconFile;    // a DOS path, empty for none
    int iconIndex = 0;
};

// How a group was last shown (showgroup's second argument): 1 normal,
// 2 as an icon, and the other window states of 3 to 8.
inline constexpr int kShowNormal = 1;
inline constexpr int kShowIcon = 2;

struct Group {
    QString name;
    int show = kShowNormal;
    int nextItem = 1;
    std::vector<Item> items;
};

class GroupStore {
  public:
    // The groups, in the order they were made.
    const std::vector<Group>& Groups() const { return groups_; }

    // The group of name without regard to letter case, or null.
    Group* Find(const QString& name);
    const Group* Find(const QString& name) const;

    Group& Add(const QString& name);
    void Remove(const QString& name);

    // The group new items go to; empty for none.
    const QString& Active() const { return active_; }
    void SetActive(const QString& name) { active_ = name; }

    // The default file of the user's groups.
    static QString DefaultPath();

    // Reads path; an absent file is an empty store. False when it exists but
    // cannot be read as groups (the store is then empty). A group without a
    // name or with the name of an earlier one is left out, as is an item
    // numbered outside 1 to kMaxItemNumber or as an earlier item of its group;
    // a show state outside 1 to 8 reads as normal.
    bool Load(const QString& path);
    bool Save(const QString& path) const;

  private:
    std::vector<Group> groups_;
    QString active_;
};

} // namespace corvex::progman
