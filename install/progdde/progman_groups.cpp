// SPDX-License-Identifier: MIT
#include "install/copy/path_routines.h"
#include "install/progdde/progdde.h"

namespace corvex::install {

namespace {

// Field n of a line, or nothing when the line has fewer fields.
std::optional<std::string> Field(InfLine line, int n) {
    std::string out;
    if (!InfGetField(line.Text(), n, out))
        return std::nullopt;
    return out;
}

} // namespace

void Progdde::ProgmanGroups(const InstallerState& state, GroupProgress* progress,
                            const SetupInfo* image) {
    // Comes before the first PmOpenGroup, which may start Program Manager, so that a new one finds
    // the position in place. The result is ignored: an unwritable progman.ini does not stop the
    // groups.
    PmWindowSetting();
    const InfLine groups = InfFindSection(image, kGroupsSection);

    if (progress) {
        progress->ProgressShow();
        progress->SetStatusText(kStatusPhase, kBuildingGroupsText);
        progress->SetGaugeRange(static_cast<unsigned>(InfCountLines(groups)));
    }

    for (InfLine group = groups; !group.Empty(); group = InfNextLine(group)) {
        const std::string name = Field(group, 1).value_or("");
        if (progress)
            progress->SetStatusText(kStatusFile, name);
        // True means that the conversation stands, not that the commands were accepted: a rejected
        // deletegroup is normal when no earlier run left the group.
        if (PmOpenGroup(name, true)) {
            if (options_.groupMade)
                options_.groupMade(name);
            for (InfLine item = InfFindSection(image, name); !item.Empty();
                 item = InfNextLine(item)) {
                const std::string iconFile = Field(item, 3).value_or("");
                const std::optional<std::string> index = Field(item, 4);
                // A missing index counts as 0, and trailing text is dropped: "2x" gives 2.
                const std::int32_t iconIndex = index ? ParseDecimal(*index) : 0;
                const std::string description = InfShownText(Field(item, 1).value_or(""));
                const std::string program = Field(item, 2).value_or("");
                // Just the file name survives, since the files now lie in DestDir: with C:\CORVEX,
                // "1:HELP.EXE" becomes C:\CORVEX\HELP.EXE.
                const std::string commandLine =
                    state.DestDir + "\\" + std::string(PathFileName(program));
                if (progress)
                    progress->SetStatusText(kStatusItem, description);
                PmAddItem(commandLine, description, iconFile, iconIndex);
            }
        } else if (options_.groupNotMade) {
            // PmOpenGroup returns false for both reasons, so the commands are built again, without
            // sending, to tell them apart.
            const bool sendable = CreateGroupCommand(name) && DeleteGroupCommand(name);
            options_.groupNotMade(name,
                                  sendable ? GroupNotMade::NoAnswer : GroupNotMade::NotSendable);
        }
        if (progress)
            progress->GaugeStep(1);
    }

    // Without a conversation (no group lines, or Program Manager never
    // answered or has left) there is no one to show, activate or close.
    if (Connected()) {
        // "B," has an empty mark and is shown as an icon here before being activated below; "A,1"
        // is left out.
        for (InfLine group = groups; !group.Empty(); group = InfNextLine(group)) {
            const std::optional<std::string> mark = Field(group, 2);
            if (!mark || mark->empty())
                PmShowGroup(Field(group, 1).value_or(""));
        }
        PmActivateMarked(image);
    }
    PmClose();

    if (progress)
        progress->ProgressClose();
}

void Progdde::PmActivateMarked(const SetupInfo* image) {
    for (InfLine group = InfFindSection(image, kGroupsSection); !group.Empty();
         group = InfNextLine(group)) {
        // Tests that the field exists, not that it holds text, so "B," counts as marked.
        if (Field(group, 2)) {
            // For a group that already exists, creategroup makes it the active one and keeps its
            // items.
            PmCreateGroup(Field(group, 1).value_or(""));
            return;
        }
    }
}

} // namespace corvex::install
