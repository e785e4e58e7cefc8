// SPDX-License-Identifier: MIT
#pragma once

// The installer's copy engine: carries out the copy list of the setup
// information file. It resolves directory specifications (disk ids, the
// destination, the Windows and system directories), walks each file list disk
// by disk, expands compressed files, leaves newer files alone on request,
// makes destination directories, and asks for a disk when a file is missing.
//
// The engine never talks to the user: every question, report and progress
// step goes through a CopyCallback; the one notice it writes itself (a file
// left alone) goes to the progress dialog's status line through StatusSink.
//
// Nothing is lost or half-written: a file is written in its target's
// directory under no name and put in place of the target only when complete
// (file::AtomicFile), so a failed copy leaves an existing target as it was
// and no partial file, and a crash leaves nothing behind.
// An installed file carries the date and time of the file on the disk.

#include "install/copy/copy_observer.h"
#include "install/copy/installer_state.h"
#include "install/copy/status_sink.h"
#include "install/infparse/infparse.h"
#include "platform/dos/dos_services.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace corvex::install {

class DestinationIndex;

// The events of a CopyCallback, with the number and text each carries and the
// answer it expects.
enum class CopyEvent : int {
    // number: DOS error number; text: the path concerned.
    // Answer: 0 stop (Exit), 1 go on without this file (Ignore), 2 try again (Retry).
    Error = 1,
    // number: 0 before a file is copied, 100 after it is done; text: the file
    // entry. Answer: 0 stop, anything else go on.
    Progress = 2,
    // number: the entry's disk id (first character of its field 1); text: the
    // directory where the file was looked for, which the callback may replace.
    // Answer: 0 stop, 1 give up on the disk, 2 try again in the directory now
    // in the text.
    NeedDisk = 3,
    // number: the entry's position in its list, from 0; text: the file entry.
    // Answer: 0 skip the entry, anything else copy it.
    Filter = 4,
    // number 0, no text. The answer is ignored.
    Begin = 5,
    // number: the result of the file list; no text. The answer is ignored.
    End = 6,
};

// The callback receives the text by reference; only NeedDisk reads it back.
using CopyCallback = std::function<int(CopyEvent event, int number, std::string& text)>;

// The answers to an Error event; a NeedDisk event takes the same numbers
// (Exit stops, Ignore gives up on the disk, Retry looks again in the
// directory now in the text).
enum CopyAnswer : int {
    kCopyExit = 0,   // stop the file list with the failure's number
    kCopyIgnore = 1, // go on without this file
    kCopyRetry = 2,  // try this file again
};

// Results of CopyFileList besides 0 (all handled) and DOS error numbers.
inline constexpr int kCopyStoppedBeforeFile = 18; // a Progress event before a file answered 0
inline constexpr int kCopyStoppedAfterFile = 1;   // a Progress event after a file answered 0

// DOS error numbers the engine gives itself.
inline constexpr int kDosFileNotFound = 2;
inline constexpr int kDosPathNotFound = 3;
inline constexpr int kDosAccessDenied = 5; // also a read-only target, which is not replaced
inline constexpr int kDosWriteFault = 29;  // the target could not be written
inline constexpr int kDosReadFault = 30;   // the source could not be read or is corrupt

// Texts the engine writes into the progress dialog's status lines.
inline constexpr std::string_view kCopyingFilesText = "Install is copying files...";
inline constexpr std::string_view kSkippingOlderText = "Skipping older ";

// Section names of the setup file that the engine reads.
inline constexpr std::string_view kDisksSection = "disks";
inline constexpr std::string_view kCopyListSection = "app.copy.appstuff";

// The file a failed CopyOneFile names, and which side of the copy failed.
struct CopyFailure {
    std::string path;
    bool target = false; // true: the installed file; false: the file on the disk
    std::string match;   // the name on the disk of the file that failed, if any
};

class CopyEngine {
  public:
    // state is read (DestDir, SourceDir, InstallAllFiles) and may change
    // between calls, as the callback changes SourceDir after a disk prompt.
    // Paths are DOS paths on the drives of dos. status may be null (no
    // progress dialog). A null image means the default image.
    CopyEngine(InstallerState& state, dos::DosServices& dos, StatusSink* status = nullptr,
               const SetupInfo* image = nullptr);

    // Tells observer of every directory made and file installed from now on;
    // null tells no one.
    void SetObserver(CopyObserver* observer) { observer_ = observer; }

    // Runs every line of the copy list in the named section (source,
    // destination specification), in order, until one fails. True when every
    // line completed; a missing or empty list completes with nothing copied.
    // Writes the phase status line and sets the gauge's range to the number
    // of files.
    bool CopyAll(std::string_view section, const CopyCallback& callback);

    // Copies one source into one destination. The source is a number sign and
    // the name of a file-list section, or a single file entry ("1:FILE.TXT").
    // Entries go disk by disk: 1 to 9, then A to Z (letters without regard to
    // case); an entry without a disk prefix belongs to disk 1; entries with
    // any other disk id come last, in list order. Gives 0 when every entry
    // was copied, skipped or ignored, kCopyStoppedBeforeFile or
    // kCopyStoppedAfterFile when a Progress event stopped it, otherwise the
    // DOS error number of the failure that stopped it.
    int CopyFileList(std::string_view source, std::string_view destSpec,
                     const CopyCallback& callback);

    // Copies every file matching sourcePath (wildcards allowed) into the
    // destination directory, expanding a compressed copy named with an
    // underscore in place of its last character (README.TX_ for README.TXT).
    // Gives 0 when done or when there was nothing to do, 2 when no file
    // matches, otherwise the DOS error number of the failure, with the file
    // concerned in failure: 29 and the target when the target could not be
    // written, 30 and the source when the source could not be read or its
    // compressed data is corrupt, another number (for example 5, access
    // denied; 3, the target's directory is missing) when a file could not be
    // opened, created or put in place. A read-only target (no write
    // permission for its owner) is not replaced: 5 and the target.
    int CopyOneFile(std::string_view sourcePath, std::string_view destDir,
                    CopyFailure* failure = nullptr);

    // The path a directory specification names: the Windows or system
    // directory for "0:SETUPWINDIR" or "0:SETUPSYSDIR" (any two characters,
    // then the name in capitals), DestDir for "0:" and a path, a disk's
    // directory for a disk id of the disk table, a colon and a path; anything
    // else unchanged.
    std::string ResolveDirSpec(std::string_view spec) const;

    // The directory of a disk: DestDir for id 0, otherwise field 1 of the
    // disk table's entry, taken relative to SourceDir when empty or beginning
    // with a full stop. Nothing when the table has no such id.
    std::optional<std::string> DiskDirectory(char id) const;

  private:
    struct ListDestination;

    void ShowStatus(int line, std::string_view text);
    // Handles one entry of a file list: the Filter and Progress events, the
    // copy, and the disk prompt and error report of a failure with their
    // answers. Gives 0 to go on with the list, else the list's result.
    int CopyEntry(int position, std::string_view entry, ListDestination& dest,
                  const CopyCallback& callback);
    // CopyOneFile into a destination whose names are known already. Matches
    // named in handled are passed over; every match copied or left alone is
    // added to it, so that after a failure the caller can pass over the
    // failed match too (Ignore) or try it again (Retry) without copying the
    // others twice.
    int CopyOneFileTo(std::string_view sourcePath, std::string_view destDir, DestinationIndex& dest,
                      CopyFailure* failure, std::unordered_set<std::string>* handled = nullptr);

    InstallerState& state_;
    dos::DosServices& dos_;
    StatusSink* status_;
    const SetupInfo* image_;
    CopyObserver* observer_ = nullptr;
};

} // namespace corvex::install
