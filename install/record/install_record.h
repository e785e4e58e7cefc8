// SPDX-License-Identifier: MIT
#pragma once

// The install record: INSTALL.LOG in the destination directory, the list of
// what one or more runs of the setup program made there, so that the
// installation can be removed again (see uninstall.h).
//
// A text file of lines ending in LF:
//
//   ; Corvex install record 2 ...            the signature, always first
//   DIR C:\CORVEX                              a directory the installer made
//   FILE 81234 1993-03-10 12:00:00 4f0c...e1 C:\CORVEX\CORVEX.EXE
//   GROUP Corvex                               a Program Manager group it made
//
// A FILE line gives the installed file's size in bytes, its DOS date and
// time, the XXH3 digest of its contents (16 hex digits) and its full DOS
// path. Paths and group names run to the end of the line, so they may hold
// blanks. A later line for the same path (a second run over the first)
// says what the path holds now; the earlier ones stay as versions this
// installation wrote there too.
//
// A FILE line is written before its file takes its place, once the file is
// complete under no name (a DIR line once its directory is made), so that a
// run killed at any moment leaves a record that names every file it put on
// the disk. The lines are not synced one by one: Sync() makes the whole run
// durable at its end, files, record and directories, in one step per
// filesystem.
//
// Each line reaches the registered copy as its call returns; INSTALL.LOG
// gets the lines in blocks, and all of them by Sync() or the writer's end.
//
// The record in the destination is the readable copy. The one removal
// trusts is the copy in the registry of installations (install_registry.h),
// outside the installed tree, which every line reaches first.

#include "install/record/install_registry.h"
#include "platform/dos/dos_services.h"
#include "platform/dos/file_stamp.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace corvex::install {

inline constexpr std::string_view kInstallRecordName = "INSTALL.LOG";
// The first line of every record; a file that does not start with it is not
// one of ours.
inline constexpr std::string_view kInstallRecordSignature =
    "; Corvex install record 2: what the setup program made, for install --uninstall";
// What every signature of this program's records, of any format, starts with.
inline constexpr std::string_view kInstallRecordSignatureStem = "; Corvex install record ";
// A record larger than this is not one the installer wrote.
inline constexpr std::uintmax_t kInstallRecordMaxSize = 4u << 20;

struct FileVersion {
    std::uintmax_t size = 0;
    std::uint64_t digest = 0;
    bool operator==(const FileVersion&) const = default;
};

struct RecordedFile {
    std::string path; // full DOS path, as the installer named it
    std::uintmax_t size = 0;
    dos::FileStamp stamp;
    std::uint64_t digest = 0;
    // Every version the record's lines name for this path, the latest
    // (size, digest) included: each is a file this installation wrote there.
    std::vector<FileVersion> versions;
};

struct InstallRecord {
    std::vector<std::string> directories; // in the order they were made, each once
    std::vector<RecordedFile> files;      // each path once, its latest line
    std::vector<std::string> groups;      // each group once (names compare without case)
};

// A record that could not be read, and why.
struct RecordError {
    std::string message; // "line 3: a FILE line needs a size, a date, a time, a digest and a path"
};

// --- Reading and the rules of the format ------------------------------------

// The record in text (the whole file), or the reason it is damaged: a missing
// signature, a line of an unknown kind or with a malformed field, a path that
// is not a full DOS path (a drive letter, a colon, a backslash, no "." or
// ".." component), a DIR line naming a drive's root, a control character, a
// last line without its line break.
std::optional<InstallRecord> ParseInstallRecord(std::string_view text, RecordError* error);

// A full DOS path in the one spelling used for comparing paths: upper case,
// backslashes, no trailing backslash except at a drive's root ("C:\").
// Nothing for anything else (a relative path, "." or ".." components, an
// empty component, a control character).
std::optional<std::string> CanonicalDosPath(std::string_view path);

// The full DOS path that dosPath names on dos's drives, as the record spells
// it: the drive letter in capitals, a colon, then the names from the root
// separated by backslashes, "." and empty names dropped and ".." folded as
// DOS folds it (never above the root), letter case kept. A path without a
// root starts from its drive's current directory, one without a drive
// letter on the current drive. Nothing for a drive that is no letter or a
// control character.
std::optional<std::string> FullDosPath(const dos::DosServices& dos, std::string_view dosPath);

// True when path (canonical) is dir (canonical) or lies below it.
bool DosPathWithin(std::string_view path, std::string_view dir);

// The lines as written ("FILE 12 1993-03-10 12:00:00 00000000000000ab C:\A\B.TXT\n").
std::string DirectoryLine(std::string_view dosPath);
std::string FileLine(const RecordedFile& file);
std::string GroupLine(std::string_view name);

// "1993-03-10 12:00:00" for a DOS stamp.
std::string StampText(dos::FileStamp stamp);

// The digest of a host file's contents (XXH3, as file::FileWriter keeps it),
// reading it through without following a symbolic link at its last
// component; nothing when it cannot be read.
std::optional<std::uint64_t> FileDigest(const std::filesystem::path& hostFile);

// The registered record as far as its last line break. A run stopped in the
// middle of writing a line (a full filesystem's signal, a power cut) leaves
// that line cut short; its file never took its place, for a file is given
// its name only once its line is written, so the cut line is as good as
// none.
std::string_view WholeLines(std::string_view text);

// True when text begins as a record of this program does (of any format).
bool LooksLikeInstallRecord(std::string_view text);

// --- Writing ------------------------------------------------------------------

class InstallRegistry;

// Appends to the record of one destination directory as the installer works,
// each line to the registered copy first, then to INSTALL.LOG. Paths are
// recorded in full (FullDosPath), as the removal reads them.
class InstallRecordWriter {
  public:
    // destDir: a full DOS path on dos's drives. registry: where the
    // installation is registered (not owned; null: nowhere, for tests of the
    // format alone). product: the name the setup file gives the program.
    InstallRecordWriter(dos::DosServices& dos, std::string destDir,
                        InstallRegistry* registry = nullptr, std::string product = {});
    ~InstallRecordWriter();
    InstallRecordWriter(const InstallRecordWriter&) = delete;
    InstallRecordWriter& operator=(const InstallRecordWriter&) = delete;

    // Makes the destination directory when it is missing (and records it
    // as made, unless another process made it meanwhile), then opens the
    // record: a new one, or the registered record of this directory to add
    // to. A file named INSTALL.LOG that is not that record (the user's own
    // file, a record changed after its installation or one registered
    // nowhere) is left untouched and Open fails, naming it. Called by the
    // first step when not before; false with the reason in Error().
    bool Open();

    // Each gives false when the line could not be written; the reason stays
    // in Error(). A failed record keeps failing: later steps are not written.
    bool DirectoryMade(std::string_view dosPath);
    // A file about to take its place at dosPath, as it will be there.
    bool FileReady(std::string_view dosPath, const std::filesystem::path& hostPath,
                   std::uintmax_t size, dos::FileStamp stamp, std::uint64_t digest);
    // A file in its place already: size, stamp and digest read from hostPath.
    bool FileWritten(std::string_view dosPath, const std::filesystem::path& hostPath);
    bool GroupMade(std::string_view name);

    // True when hostPath names the record itself (or lies in the registry):
    // the installer never writes a file there.
    bool IsRecordPath(const std::filesystem::path& hostPath) const;

    // Makes everything the run wrote durable: the files, the record, its
    // registered copy and their directories, one sync per filesystem.
    // false when a filesystem could not be synced (the reason in Error()).
    bool Sync();

    // The record's DOS path ("C:\CORVEX\INSTALL.LOG").
    std::string RecordPath() const;
    // Empty while every line was written.
    const std::string& Error() const { return error_; }
    // True when Open failed for a file of the record's name that is not the
    // record this installation may add to.
    bool RefusedExisting() const { return refusedExisting_; }

  private:
    bool Append(const std::string& line);
    bool Recorded(std::string_view dosPath,
                  const std::function<std::string(const std::string&)>& line);
    bool Fail(std::string message);
    // Writes the lines the readable copy still lacks.
    bool FlushReadable();
    static constexpr std::size_t kPendingLimit = 64 * 1024;
    // Removes what killed runs left in the directories of the destination and
    // of its registered record.
    void RemoveLeftovers(const std::string& registered);
    // Remembers the filesystem of a directory written into, for Sync.
    void Touched(const std::filesystem::path& hostDir);
    // Registers the way to the directory of fullPath (a DOS path) as the
    // host has it now, when it lies outside the destination, so that the
    // removal finds the file there through the links that led to it.
    bool Reachable(const std::string& fullPath);
    // Notes what the lines of the registered record already say, so that a
    // run over an unchanged installation adds nothing to it.
    void Known(const std::string& registered);

    dos::DosServices& dos_;
    std::string destDir_;
    InstallRegistry* registry_;
    std::string product_;
    int fd_ = -1;     // INSTALL.LOG
    int copyFd_ = -1; // the registered copy
    off_t end_ = 0;   // the sizes of both, where the next line goes
    off_t copyEnd_ = 0;
    std::string pending_;          // lines the readable copy has yet to get
    RegisteredInstallation entry_; // as registered, with the directories written into
    std::string destCanonical_;
    std::string lastReached_; // the directory outside the destination last registered
    // The latest FILE line of each path (canonical) and each group's name
    // (upper case), as the record holds them.
    std::map<std::string, std::string> latestFiles_;
    std::set<std::string> groups_;
    bool opened_ = false;
    bool refusedExisting_ = false;
    std::string error_;
    std::filesystem::path recordHost_;
    std::filesystem::path registryDir_;
    std::vector<std::pair<unsigned long, std::string>> devices_; // st_dev, a directory on it
    std::string lastDir_;                                        // the last directory touched
    // What IsRecordPath found for the directory it was last asked about.
    mutable std::string checkedParent_;
    mutable bool parentIsRecords_ = false;
    mutable bool parentInRegistry_ = false;
};

} // namespace corvex::install
