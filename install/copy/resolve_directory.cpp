// SPDX-License-Identifier: MIT
#include "install/copy/copy_engine.h"
#include "install/copy/path_routines.h"

namespace corvex::install {

// Turns a directory spec such as 2:SUB into a path. ResolveDirSpec tries the two special names
// first, then a disk id before a colon, which DiskDirectory looks up in state_ (disk 0) or the
// disks section of image_. A spec that fits neither comes back unchanged, so C:\OTHER stays a
// plain path as long as no disk has the id C.
CopyEngine::CopyEngine(InstallerState& state, dos::DosServices& dos, StatusSink* status,
                       const SetupInfo* image)
    : state_(state), dos_(dos), status_(status), image_(image) {}

void CopyEngine::ShowStatus(int line, std::string_view text) {
    if (status_ != nullptr) {
        status_->SetStatusText(line, text);
    }
}

std::optional<std::string> CopyEngine::DiskDirectory(char id) const {
    if (id == '0') {
        return state_.DestDir;
    }
    std::string value;
    if (!InfGetValue(image_, kDisksSection, std::string_view(&id, 1), value)) {
        return std::nullopt;
    }
    std::string dir;
    InfGetField(value, 1, dir);
    if (!dir.empty() && dir.front() != '.') {
        return dir;
    }
    // Relative to where the installer was started (or the directory typed
    // at the last disk prompt); a SourceDir that already names the
    // subdirectory is taken as it is.
    std::string path = state_.SourceDir;
    if (!PathContains(state_.SourceDir, dir)) {
        PathAppend(path, dir);
    }
    return path;
}

std::string CopyEngine::ResolveDirSpec(std::string_view spec) const {
    // The first two characters are cut off unread and the names match exactly: 0:SETUPWINDIR gives
    // the Windows directory, while 0:setupwindir falls through and becomes a subdirectory of disk
    // 0.
    if (spec.size() > 2) {
        const std::string_view name = spec.substr(2);
        if (name == "SETUPWINDIR") {
            return dos_.WindowsDirectory();
        }
        if (name == "SETUPSYSDIR") {
            return dos_.SystemDirectory();
        }
    }
    if (spec.size() >= 2 && spec[1] == ':') {
        if (std::optional<std::string> dir = DiskDirectory(spec[0])) {
            const std::string_view rest = spec.substr(2);
            if (!rest.empty()) {
                PathAppend(*dir, rest);
            }
            return *dir;
        }
    }
    return std::string(spec);
}

} // namespace corvex::install
