// SPDX-License-Identifier: MIT
#pragma once

// The DOS services the installer and Program Manager use, on a drive map:
// path translation, file search, file stamps, directories, free space, the
// current drive and directory, and the Windows directories.
//
// DOS paths: an optional drive letter and colon, then components separated by
// backslashes or slashes, any letter case. A path starting with a separator is
// taken from the drive's root, any other from the drive's current directory;
// without a drive letter the current drive is meant. "." is skipped and ".."
// goes up one level but never above the drive's root. Each component is
// matched against what exists on the host: the exact name first, otherwise the
// first name (in byte order) equal without regard to ASCII case; components
// that do not exist keep the case given. A path with a NUL byte is malformed.
//
// Every operation that can fail gives a DosError. The current drive and
// directory live in this object: the process's own working directory is never
// changed.
//
// Directory listings read for case-insensitive lookups are reused while the
// directory stays unchanged. One thread only.
//
// The operations are virtual so that tests of other components can make one of
// them fail (a full disk, a directory that cannot be made) and keep the rest.

#include "platform/dos/dos_error.h"
#include "platform/dos/drive_map.h"
#include "platform/dos/file_stamp.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvex::dos {

class ListingCache;

// One file found by FindFiles.
struct FoundFile {
    std::string name;               // as on the host, its case kept
    std::filesystem::path hostPath; // the file itself
    std::uintmax_t size = 0;
    FileStamp stamp;
    std::uint32_t mode = 0; // the host file's type and permission bits (st_mode)
};

class DosServices {
  public:
    // The largest free space reported: DOS gives bytes per cluster times free
    // clusters in 32 bits, and later versions capped the figure here rather
    // than let a large disk wrap round to a small or negative number.
    static constexpr std::int32_t kFreeSpaceCap = 2147483647;

    // Drives of `drives`; the current drive and directory are those holding
    // workingDir most closely (the longest root that contains it), Z:\ when no
    // drive holds it. Each other drive starts at its root.
    DosServices(DriveMap drives, const std::filesystem::path& workingDir);
    // As above, from the process's working directory.
    explicit DosServices(DriveMap drives);
    // Drives from the environment (DriveMapFromEnvironment), process's working
    // directory.
    static DosServices FromEnvironment();

    DosServices(const DosServices&) = default;
    DosServices& operator=(const DosServices&) = default;
    virtual ~DosServices() = default;

    const DriveMap& Drives() const { return drives_; }

    // --- Paths -------------------------------------------------------------

    // The host path of a DOS path. InvalidDrive for an unmapped drive or a
    // character other than a letter before the colon; PathNotFound for a
    // malformed path. Existence is not required.
    virtual DosResult<std::filesystem::path> ToHostPath(std::string_view dosPath) const;

    // The DOS path ("C:\DIR\FILE.TXT", components as on the host) of a host
    // path, on the drive whose root holds it most closely. Relative host paths
    // are taken from the process's working directory. Nothing when no drive
    // holds it or a component holds a backslash, which no DOS path can say.
    virtual std::optional<std::string> ToDosPath(const std::filesystem::path& hostPath) const;

    // --- Files ----------------------------------------------------------------

    // Regular files (symbolic links to them included) in the pattern's
    // directory whose names match its last component (see dos_wildcard.h),
    // sorted by name in byte order. Names starting with a dot are hidden and
    // never found. A last component without wildcards finds at most one file:
    // the exact name, otherwise the first name equal to it without regard to
    // case. Errors: FileNotFound when nothing matches, PathNotFound when the
    // directory does not exist, AccessDenied when it cannot be read,
    // InvalidDrive.
    virtual DosResult<std::vector<FoundFile>> FindFiles(std::string_view dosPattern) const;
    // As FindFiles(dosPattern); when that finds nothing, the files matching
    // `alternative`, another last component, in the same directory, which is
    // looked at once for both. *usedAlternative (when not null) tells
    // whether the files found are the alternative's.
    virtual DosResult<std::vector<FoundFile>> FindFilesOr(std::string_view dosPattern,
                                                          std::string_view alternative,
                                                          bool* usedAlternative) const;

    // The stamp of a file or directory.
    virtual DosResult<FileStamp> GetFileStamp(std::string_view dosPath) const;
    virtual DosError SetFileStamp(std::string_view dosPath, FileStamp stamp);

    // --- Directories ------------------------------------------------------------

    // Makes one directory level. PathNotFound when its parent does not exist,
    // AccessDenied when the name exists already or the parent refuses.
    virtual DosError MakeDirectory(std::string_view dosPath);

    // True when the path names an existing directory (a drive's root included).
    virtual bool DirectoryExists(std::string_view dosPath) const;

    // --- Drives -------------------------------------------------------------------

    // A free byte count as reported: the count itself up to kFreeSpaceCap,
    // kFreeSpaceCap above it.
    static std::int32_t CappedFreeSpace(std::uint64_t bytes);

    // Free bytes on a drive for an unprivileged user, capped at kFreeSpaceCap.
    // drive is a letter (either case), or 0 for the current drive. -1 for an
    // unmapped drive, a character that is not a letter, or a root that cannot
    // be examined (a missing disk).
    virtual std::int32_t FreeSpace(char drive) const;

    // The current drive, an upper-case letter.
    virtual char CurrentDrive() const;
    // InvalidDrive for an unmapped drive.
    virtual DosError SetCurrentDrive(char drive);

    // The current directory of a drive in full ("C:\DIR\SUB", "C:\" at the
    // root); drive 0 means the current drive. Components are spelled as the
    // path that set them, as found on the host.
    virtual std::string CurrentDirectory(char drive = 0) const;
    // Makes an existing directory the current directory of its drive (the
    // current drive does not change). PathNotFound when it is not a directory.
    virtual DosError ChangeDirectory(std::string_view dosPath);

    // --- Windows directories ------------------------------------------------------

    // "C:\WINDOWS" and "C:\WINDOWS\SYSTEM". Each call first makes whatever of
    // them (and of drive C's default root) is missing; a failure there is left
    // for the caller's use of the directory to report.
    virtual std::string WindowsDirectory();
    virtual std::string SystemDirectory();

  protected:
    // Makes the drive's root when the map says so and it is missing. Gives the
    // drive, or nothing when unmapped.
    const Drive* UseDrive(char letter) const;

  private:
    DriveMap drives_;
    char current_ = 'Z';
    // Current directory of each drive, as components below its root.
    std::array<std::vector<std::string>, 26> dirs_;
    // Directory listings for case-insensitive lookups, shared by copies.
    std::shared_ptr<ListingCache> listings_;
};

} // namespace corvex::dos
