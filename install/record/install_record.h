// SPDX-License-Identifier: MIT
#pragma once

// The install record: INSTALL.LOG in the destination directory, the list of
// what one or more runs of the setup program made there, so that the
// installation can be removed again (see uninstall.h).
//
// A text file of lines ending in LF:
//
//   ; Corvex install record 1 ...            the signature, always first
//   DIR C:\CORVEX                              a directory the installer made
//   FILE 81234 1993-03-10 12:00:00 4f0c...e1 C:\CORVEX\CORVEX.EXE
//   GROUP Corvex                               a Program Manager group it made
//
// A FILE line gives the installed file's size in bytes, its DOS date and
// time, a 64-bit digest of its contents (16 hex digits) and its full DOS
// path. Paths and group names run to the end of the line, so they may hold
// blanks. A later line for the same path (a second run over the first)
// replaces the earlier one.
//
// Every line is written whole and flushed to the disk as soon as the step it
// names is complete, so a run that is interrupted (or killed) leaves a record
// of what it did up to there.

#include "platform/dos/dos_services.h"
#include "platform/dos/file_stamp.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvex::install {

inline constexpr std::string_view kInstallRecordName = "INSTALL.LOG";
// The first line of every record; a file that does not start with it is not
// one of ours.
inline constexpr std::string_view kInstallRecordSignature =
    "; Corvex install record 1: what the setup program made, for install --uninstall";
// A record larger than this is not one the installer wrote.
inline constexpr std::uintmax_t kInstallRecordMaxSize = 4u << 20;

struct RecordedFile {
    std::string path; // full DOS path, as the installer named it
    std::uintmax_t size = 0;
    dos::FileStamp stamp;
    std::uint64_t digest = 0;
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

// The digest of a host file's contents (64-bit FNV-1a), reading it through
// without following a symbolic link at its last component; nothing when it
// cannot be read.
std::optional<std::uint64_t> FileDigest(const std::filesystem::path& hostFile);

// --- Writing ------------------------------------------------------------------

// Appends to the record of one destination directory as the installer works.
// Paths are recorded in full (FullDosPath), as the removal reads them.
// Nothing is written until the first step: then the directory is made when it
// is missing (and recorded as made), and INSTALL.LOG is opened for appending,
// or started afresh with the signature when it is missing or is not a record.
// Each step's line reaches the disk before the call returns.
class InstallRecordWriter {
  public:
    // destDir: a full DOS path on dos's drives.
    InstallRecordWriter(dos::DosServices& dos, std::string destDir);
    ~InstallRecordWriter();
    InstallRecordWriter(const InstallRecordWriter&) = delete;
    InstallRecordWriter& operator=(const InstallRecordWriter&) = delete;

    // Each gives false when the line could not be written; the reason stays
    // in Error(). A failed record keeps failing: later steps are not written.
    bool DirectoryMade(std::string_view dosPath);
    // The installed file as it now is: size, stamp and digest are read from
    // hostPath.
    bool FileWritten(std::string_view dosPath, const std::filesystem::path& hostPath);
    bool GroupMade(std::string_view name);

    // The record's DOS path ("C:\CORVEX\INSTALL.LOG").
    std::string RecordPath() const;
    // Empty while every line was written.
    const std::string& Error() const { return error_; }

  private:
    bool Open();
    bool Append(const std::string& line);
    // Appends the line made for dosPath in full; fails when it names no
    // full path.
    bool Recorded(std::string_view dosPath,
                  const std::function<std::string(const std::string&)>& line);
    bool Fail(std::string message);

    dos::DosServices& dos_;
    std::string destDir_;
    int fd_ = -1;
    std::string error_;
};

} // namespace corvex::install
