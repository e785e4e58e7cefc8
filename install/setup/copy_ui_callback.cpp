// SPDX-License-Identifier: MIT
#include "install/setup/copy_ui_callback.h"

#include "install/copy/path_routines.h"
#include "install/setup/disk_space.h"
#include "install/setup/string_table.h"

namespace corvex::install {
namespace {

// A status line holds at most this many characters.
constexpr std::size_t kMaxStatusText = 203;
// A directory typed into the insert-disk dialog holds at most this many.
constexpr std::size_t kMaxDirectory = 127;

} // namespace

int CopyUiCallback::operator()(CopyEvent event, int number, std::string& text) {
    switch (event) {
    case CopyEvent::Error:
        return ui_.ShowCopyError(CopyErrorText(number, text, dos_));
    case CopyEvent::Progress:
        if (number == 0) {
            ui_.FileStarting(text);
            // An entry without a display name leaves the previous line.
            std::string name;
            if (InfGetField(text, 2, name)) {
                std::string line = FormatText(LoadText(kTextCopyingFormat), InfShownText(name));
                line.resize(std::min(line.size(), kMaxStatusText));
                ui_.Progress().SetStatusText(kStatusFile, line);
            }
        } else if (number == 100) {
            ui_.Progress().GaugeStep(1);
        }
        return ui_.PumpMessages() ? 1 : 0;
    case CopyEvent::NeedDisk: {
        std::string directory = text;
        if (ui_.AskForDisk(static_cast<char>(number), directory) != kDiskOk)
            return kDiskCancel;
        directory.resize(std::min(directory.size(), kMaxDirectory));
        text = directory;
        // Relative disk directories follow the new directory from now on,
        // unless it is this disk's alone.
        if (ui_.DiskAnswerMovesSource())
            state_.SourceDir = directory;
        return kDiskOk;
    }
    case CopyEvent::Filter: {
        std::string file;
        InfGetField(text, 1, file);
        const std::string_view name = PathFileName(file);
        if (!name.empty() && name.front() == '*') {
            ui_.FilePassedOver(text);
            return 0;
        }
        return 1;
    }
    case CopyEvent::Begin:
    case CopyEvent::End:
        // Drive errors always come back as DOS error numbers here: there are
        // no critical-error prompts to switch off.
        return 1;
    }
    return 1;
}

} // namespace corvex::install
