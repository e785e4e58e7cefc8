// SPDX-License-Identifier: MIT
#pragma once

// A whole file written where nobody sees it and put in place of its target
// only when complete, so that a failed or interrupted write leaves any
// existing target as it was and no partial file under the target's name.
//
// Where the filesystem allows it, the file has no name at all while it is
// written (O_TMPFILE), so a crash leaves nothing behind: a new target gets its
// name directly, a replacement gets a hidden name in the target's directory
// just before it is renamed over the target. Where unnamed files are not
// available, the file is written under that hidden name from the start.
//
// The target is always a regular file (or nothing yet): whatever the path
// names is replaced, a symbolic link included. See write_target.h for
// writing through links and into devices.

#include "platform/file/file_writer.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>

#include <sys/types.h>

namespace corvex::file {

class AtomicFile final : public FileWriter {
  public:
    AtomicFile() = default;
    // Removes whatever Open made unless Commit succeeded.
    ~AtomicFile() override;

    // Opens the new file for target, in target's directory. replacing: a file
    // exists at target already (a hint: a target that appears meanwhile is
    // replaced all the same). mode: the permission bits the new file is
    // created with (the process's umask applies). Gives 0 or the errno of the
    // failure.
    int Open(const std::filesystem::path& target, bool replacing, mode_t mode = 0666);

    // What Commit could not do.
    enum class Failure { None, Write, Place, Refused };
    struct Outcome {
        Failure failure = Failure::None;
        int sysError = 0;
    };
    // Writes what is buffered, gives the file the modification time
    // `modified` (when given), closes it and puts it in place of the target.
    // On failure the new file is removed and the target is as it was.
    // beforePlace, when given, is asked once the whole file is written and
    // just before it takes the target's name; false leaves the target as it
    // was (Failure::Refused).
    Outcome Commit(std::optional<std::time_t> modified = std::nullopt,
                   const std::function<bool()>& beforePlace = {});

  private:
    void Discard();

    std::filesystem::path target_;
    std::filesystem::path temp_; // the hidden name, once the file has one
    bool unnamed_ = false;
    bool replacing_ = false;
};

} // namespace corvex::file
