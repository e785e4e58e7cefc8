// SPDX-License-Identifier: MIT
#include "progman/list_groups.h"

namespace corvex::progman {

namespace {

// Control characters as escapes, so that a text stays on its line.
QString OneLine(const QString& text) {
    // Builds the whole listing as one string, walking the groups and their items in stored order.
    // The texts taken from the store pass through the escaping here, so the tabs and line breaks
    // in the result are separators and never part of a name or path.
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            out += c;
    }
    return out;
}

} // namespace

QString ListGroups(const GroupStore& store) {
    QString out;
    for (const Group& group : store.Groups()) {
        out += OneLine(group.name);
        // The normal state and states 3 to 8 get no mark.
        if (group.show == kShowIcon)
            out += QStringLiteral("  [icon]");
        if (group.name == store.Active())
            out += QStringLiteral("  [active]");
        out += QLatin1Char('\n');
        for (const Item& item : group.items) {
            out += QStringLiteral("    ") + OneLine(item.description) + QLatin1Char('\t') +
                   OneLine(item.commandLine);
            // An item line has one tab, or two with an icon, as in C:\A.ICO,0 after the second;
            // the index means nothing without its file and is left out with it.
            if (!item.iconFile.isEmpty())
                out += QLatin1Char('\t') + OneLine(item.iconFile) + QLatin1Char(',') +
                       QString::number(item.iconIndex);
            out += QLatin1Char('\n');
        }
    }
    return out;
}

} // namespace corvex::progman
