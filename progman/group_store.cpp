// SPDX-License-Identifier: MIT
#include "progman/group_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace corvex::progman {

// Holds the groups and their items in memory and carries them to and from a JSON file. Lookup by
// name ignores letter case, and loading relies on it both to drop repeated groups and to check the
// active one. The pointer returned here leads into the vector of groups, so adding or removing a
// group can leave it dangling; look the group up again afterwards.
Group* GroupStore::Find(const QString& name) {
    for (Group& g : groups_)
        if (g.name.compare(name, Qt::CaseInsensitive) == 0)
            return &g;
    return nullptr;
}

// The cast serves to reach the other overload, which changes nothing; the return type puts const
// back.
const Group* GroupStore::Find(const QString& name) const {
    return const_cast<GroupStore*>(this)->Find(name);
}

// Does not check for a group of the same name, so call Find first, as Load does. The reference
// holds until groups are next added or removed.
Group& GroupStore::Add(const QString& name) {
    groups_.push_back(Group{name, kShowNormal, 1, {}});
    return groups_.back();
}

void GroupStore::Remove(const QString& name) {
    std::erase_if(groups_,
                  [&](const Group& g) { return g.name.compare(name, Qt::CaseInsensitive) == 0; });
    // The active name must not outlive its group, or new items would be meant for one that is
    // gone.
    if (active_.compare(name, Qt::CaseInsensitive) == 0)
        active_.clear();
}

QString GroupStore::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/corvex/progman/groups.json");
}

bool GroupStore::Load(const QString& path) {
    groups_.clear();
    active_.clear();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject())
        return false;
    const QJsonObject root = doc.object();
    // A missing key or one of the wrong type reads as an empty array, empty text or default
    // number, so a damaged entry is skipped or reset without failing the whole load.
    for (const QJsonValue gv : root.value(QLatin1String("groups")).toArray()) {
        const QJsonObject go = gv.toObject();
        const QString name = go.value(QLatin1String("name")).toString();
        if (name.isEmpty() || Find(name))
            continue;
        // The reference stays valid through the item loop, as no group is added until the next
        // round.
        Group& g = Add(name);
        g.show = go.value(QLatin1String("show")).toInt(kShowNormal);
        if (g.show < 1 || g.show > 8)
            g.show = kShowNormal;
        for (const QJsonValue iv : go.value(QLatin1String("items")).toArray()) {
            const QJsonObject io = iv.toObject();
            Item item;
            item.number = io.value(QLatin1String("number")).toInt();
            item.description = io.value(QLatin1String("description")).toString();
            item.commandLine = io.value(QLatin1String("commandLine")).toString();
            item.iconFile = io.value(QLatin1String("iconFile")).toString();
            item.iconIndex = io.value(QLatin1String("iconIndex")).toInt();
            // A number that is not a whole number in int's range reads as 0.
            if (item.number < 1 || item.number > kMaxItemNumber ||
                std::any_of(g.items.begin(), g.items.end(),
                            [&](const Item& i) { return i.number == item.number; }))
                continue;
            // The next number is not saved, so it is rebuilt as one past the highest seen: items 2
            // and 7 give 8. At most this reaches 1000000, which still fits an int.
            g.nextItem = std::max(g.nextItem, item.number + 1);
            g.items.push_back(item);
        }
    }
    // An empty name finds nothing, since nameless groups were skipped above, so no group is then
    // active.
    if (Find(root.value(QLatin1String("active")).toString()))
        active_ = root.value(QLatin1String("active")).toString();
    return true;
}

bool GroupStore::Save(const QString& path) const {
    QJsonArray groups;
    for (const Group& g : groups_) {
        QJsonArray items;
        for (const Item& i : g.items)
            items.append(QJsonObject{{QLatin1String("number"), i.number},
                                     {QLatin1String("description"), i.description},
                                     {QLatin1String("commandLine"), i.commandLine},
                                     {QLatin1String("iconFile"), i.iconFile},
                                     {QLatin1String("iconIndex"), i.iconIndex}});
        groups.append(QJsonObject{{QLatin1String("name"), g.name},
                                  {QLatin1String("show"), g.show},
                                  {QLatin1String("items"), items}});
    }
    const QJsonObject root{{QLatin1String("groups"), groups}, {QLatin1String("active"), active_}};
    // The save file is created beside its target, so the directory has to exist before it is
    // opened.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(root).toJson());
    return file.commit();
}

} // namespace corvex::progman
