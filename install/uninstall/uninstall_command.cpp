// SPDX-License-Identifier: MIT
#include "install/uninstall/uninstall_command.h"

#include "install/record/install_lock.h"
#include "install/record/installation_commands.h"
#include "install/record/uninstall.h"

#include <filesystem>
#include <optional>

namespace corvex::install {

namespace {

// Removes the groups in one conversation, starting Program Manager when none
// answers, and ends it as the group step does.
GroupRemover ProgmanRemover(const ProgddeOptions& options) {
    // The lambda keeps its own copy of options, but a dos pointer in that copy still refers to the
    // caller's object, which must outlive the remover.
    return [options](const std::vector<std::string>& groups, std::vector<std::string>& notices) {
        Progdde progdde(options);
        for (const std::string& group : groups) {
            // An answer other than kPmAccepted has two meanings. With the connection lost, the
            // remaining groups cannot be tried and the step fails; with it still up, the group
            // only earns a notice. If the first of two groups is unknown, the second is still
            // deleted and the result is true.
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

int RunUninstall(std::string_view dir, std::ostream& out, std::ostream& err, ProgddeOptions options,
                 const InstallRegistry* registry, std::string_view program) {
    const std::string prefix = std::string(program) + ": ";
    // The fallback objects live at function scope because options.dos and registry may point into
    // them until Uninstall has returned.
    std::optional<dos::DosServices> own;
    if (options.dos == nullptr) {
        own.emplace(dos::DosServices::FromEnvironment());
        options.dos = &*own;
    }
    dos::DosServices& dos = *options.dos;
    std::optional<InstallRegistry> ownRegistry;
    if (registry == nullptr)
        registry = &ownRegistry.emplace(InstallRegistry::ForEnvironment());

    const std::optional<std::string> dosDir = InstallationDirectory(dos, dir, err, program);
    if (!dosDir)
        return 1;

    // An installation of the same directory under way is waited for, then
    // left to finish: its record is not complete yet.
    const dos::DosResult<std::filesystem::path> host = dos.ToHostPath(*dosDir);
    // Take reports through busy and why. When the host path cannot be resolved Take is not called,
    // so busy stays false and the message below falls through to its last case.
    bool busy = false;
    std::string why;
    const std::optional<InstallLock> lock =
        host.Ok() ? InstallLock::Take(*registry, host.value, kInstallLockWait, busy, why)
                  : std::nullopt;
    if (!lock) {
        err << prefix
            << (busy ? "another installation or removal of " + *dosDir +
                           " is under way; nothing was removed, try again when it has ended"
                : host.Ok() ? why
                            : *dosDir + " names no directory on the drives")
            << '\n';
        return 1;
    }

    // The remover is built only now, after options.dos has been filled in, so its copy carries the
    // same drives as dos.
    const UninstallResult result = Uninstall(dos, *dosDir, ProgmanRemover(options), *registry);
    // The lists are printed before result.ok is looked at, so a removal that fails partway still
    // names what it removed. Kept files alone do not change the exit status.
    for (const std::string& removed : result.removed)
        out << "Removed " << removed << '\n';
    for (const std::string& notice : result.notices)
        out << notice << '\n';
    for (const std::string& kept : result.kept)
        err << prefix << kept << '\n';
    if (!result.ok) {
        err << prefix << result.error << '\n';
        return 1;
    }
    return 0;
}

} // namespace corvex::install
