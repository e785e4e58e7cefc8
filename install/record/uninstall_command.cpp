// SPDX-License-Identifier: MIT
#include "install/record/uninstall_command.h"

#include "install/record/uninstall.h"

#include <filesystem>
#include <optional>

namespace corvex::install {

namespace {

// Only the first two characters decide: "C:\X" and "c:X" count as DOS paths, while "/srv/x" and
// "\CORVEX" are taken by RunUninstall as host directories. The length is tested first, since a
// one-character name has no dir[1].
bool LooksLikeDosPath(std::string_view dir) {
    return dir.size() >= 2 && dir[1] == ':' &&
           ((dir[0] >= 'A' && dir[0] <= 'Z') || (dir[0] >= 'a' && dir[0] <= 'z'));
}

// Removes the groups in one conversation, starting Program Manager when none
// answers, and ends it as the group step does.
GroupRemover ProgmanRemover(const ProgddeOptions& options) {
    // The options are captured by value, but the drive services inside them are still a pointer,
    // so those must outlive the remover.
    return [options](const std::vector<std::string>& groups, std::vector<std::string>& notices) {
        Progdde progdde(options);
        for (const std::string& group : groups) {
            // A refusal has two meanings. With the connection gone, the answer is false and the
            // remaining groups are not tried; with it still up, only this group is missing and the
            // loop goes on.
            if (progdde.PmDeleteGroup(group) != kPmAccepted) {
                if (!progdde.Connected())
                    return false;
                notices.push_back("Program Manager had no group " + group);
            }
        }
        progdde.PmClose();
        return true;
    };
}

} // namespace

int RunUninstall(std::string_view dir, std::ostream& out, std::ostream& err,
                 ProgddeOptions options) {
    // Filled only when the caller gives no drive services. It is declared at function level
    // because options.dos points into it until Uninstall returns.
    std::optional<dos::DosServices> own;
    if (options.dos == nullptr) {
        own.emplace(dos::DosServices::FromEnvironment());
        options.dos = &*own;
    }
    dos::DosServices& dos = *options.dos;

    std::string dosDir(dir);
    if (!LooksLikeDosPath(dir)) {
        std::error_code ec;
        // A relative name is completed from the working directory, then "." and ".." are taken out
        // by text alone, without following links. A failure here is reported like a directory on
        // no drive.
        const std::filesystem::path host =
            std::filesystem::absolute(std::filesystem::path(dir), ec);
        const std::optional<std::string> onDrive =
            ec ? std::nullopt : dos.ToDosPath(host.lexically_normal());
        if (!onDrive) {
            err << "install: " << dir << " is on none of the drives (see CORVEX_DRIVES)\n";
            return 1;
        }
        dosDir = *onDrive;
    } else if (std::optional<std::string> full = FullDosPath(dos, dir)) {
        // Named as the installation was given it ("C:\APPS\..\CORVEX"),
        // the directory its record names.
        dosDir = std::move(*full);
    }

    // The lists are printed before ok is tested, so a removal that stopped partway still names
    // what it did.
    const UninstallResult result = Uninstall(dos, dosDir, ProgmanRemover(options));
    for (const std::string& removed : result.removed)
        out << "Removed " << removed << '\n';
    for (const std::string& notice : result.notices)
        out << notice << '\n';
    for (const std::string& kept : result.kept)
        err << "install: " << kept << '\n';
    if (!result.ok) {
        err << "install: " << result.error << '\n';
        return 1;
    }
    return 0;
}

} // namespace corvex::install
