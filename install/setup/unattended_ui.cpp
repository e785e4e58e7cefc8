// SPDX-License-Identifier: MIT
#include "install/setup/unattended_ui.h"

#include "install/copy/copy_engine.h"
#include "install/copy/path_routines.h"
#include "install/infparse/infparse.h"
#include "install/setup/setup_options.h"
#include "install/setup/string_table.h"
#include "platform/dos/ascii.h"

#include <QString>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <system_error>

namespace corvex::install {
namespace {

bool SameDirectory(std::string_view a, std::string_view b) {
    auto trim = [](std::string_view s) {
        while (s.size() > 1 && (s.back() == '\\' || s.back() == '/') && s[s.size() - 2] != ':')
            s.remove_suffix(1);
        return s;
    };
    a = trim(a);
    b = trim(b);
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto up = [](char c) { return c == '/' ? '\\' : dos::FoldCase(c); };
        if (up(a[i]) != up(b[i]))
            return false;
    }
    return true;
}

bool IsDosPath(std::string_view s) {
    return s.size() >= 2 && s[1] == ':' &&
           ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
}

// Written in the handler and read in the normal flow, hence volatile sig_atomic_t, a type a
// handler may write.
volatile std::sig_atomic_t g_leave = 0;

extern "C" void OnLeaveSignal(int) {
    g_leave = 1;
}

} // namespace

void LeaveOnSignals() {
    // SA_RESTART lets an interrupted read or write resume instead of failing with EINTR.
    // SA_RESETHAND works for each signal by itself: after a SIGINT, the next SIGINT meets the
    // default action and ends the program.
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        action.sa_handler = OnLeaveSignal;
        // Once: the next signal is not waited for.
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

bool LeaveSignalled() {
    return g_leave != 0;
}

void ClearLeaveSignal() {
    g_leave = 0;
}

std::optional<std::string> DiskDirectoryOption(std::string_view given,
                                               const dos::DosServices& dos) {
    if (IsDosPath(given))
        return std::string(given);
    std::error_code ec;
    const std::filesystem::path host = std::filesystem::absolute(std::string(given), ec);
    if (ec)
        return std::nullopt;
    // lexically_normal resolves . and .. in the text alone, without following links: ../disk2
    // given in /home/inst becomes /home/disk2 before a drive is sought for it.
    return dos.ToDosPath(host.lexically_normal());
}

std::string UpperCaseDirectory(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toUpper().toStdString();
}

// A width of 1 or less falls back to 80, as ProgressLine cuts to columns_ - 1 characters. out
// stays the caller's: it is not closed here and must outlive the object, whose destructor may
// still write to it.
UnattendedUi::UnattendedUi(UnattendedChoices choices, std::FILE* out, bool terminal, int columns,
                           std::string program)
    : choices_(std::move(choices)), prefix_(std::move(program) + ": "), out_(out),
      terminal_(terminal), columns_(columns > 1 ? columns : 80) {}

UnattendedUi::~UnattendedUi() {
    EndProgressLine();
}

void UnattendedUi::Message(std::string_view text) {
    EndProgressLine();
    std::string line = prefix_;
    for (char c : text)
        if (c != '\r')
            line += c == '\n' ? ' ' : c;
    line += '\n';
    std::fputs(line.c_str(), out_);
    std::fflush(out_);
}

void UnattendedUi::ProgressLine(std::string_view text) {
    // "[100%] " takes 7 characters and the terminating null 1, which fills the buffer, so shown_
    // must stay within three digits.
    char percent[8];
    std::snprintf(percent, sizeof percent, "[%3u%%] ", shown_);
    std::string line = percent;
    line += text;
    if (terminal_) {
        // Kept shorter than the terminal, so that the line never wraps and
        // the carriage return goes back to its start.
        if (line.size() >= static_cast<std::size_t>(columns_))
            line.resize(static_cast<std::size_t>(columns_ - 1));
        // The escape sequence clears the rest of the row, where a longer line before this one
        // would leave its tail.
        std::fputs(("\r" + line + "\x1b[K").c_str(), out_);
        lineOpen_ = true;
    } else {
        std::fputs((prefix_ + line + "\n").c_str(), out_);
    }
    std::fflush(out_);
}

void UnattendedUi::EndProgressLine() {
    if (lineOpen_) {
        std::fputs("\n", out_);
        std::fflush(out_);
        lineOpen_ = false;
    }
}

unsigned UnattendedUi::Percent(std::uint32_t done) const {
    // As the gauge shows it: a range of 0 counts as 1, a count beyond the
    // range as the range.
    const std::uint32_t range = range_ == 0 ? 1 : range_;
    // Rounded down: 2 of 3 is 66. The cap comes before the multiplication, so the product is at
    // most 65535 * 100 and fits 32 bits.
    return std::min(done, range) * 100 / range;
}

bool UnattendedUi::PumpMessages() {
    // Latched: once seen, the request stands for this object even after ClearLeaveSignal.
    if (LeaveSignalled())
        userLeft_ = true;
    return !userLeft_;
}

void UnattendedUi::StartupFailed(std::string_view text) {
    Message(text);
}

bool UnattendedUi::ChooseDirectory(InstallerState& state, const DestinationCheck&) {
    // Nobody to ask again: a destination the check refuses ends the run.
    std::string dest;
    // An empty string counts as given and does not fall back to the proposal.
    if (choices_.dest) {
        dest = *choices_.dest;
    } else {
        InfLookup(LoadText(kTextDefaultDirKey), dest);
    }
    // Raised first, then cut: capitals outside ASCII may take a different number of bytes, and the
    // limit holds for the result.
    dest = UpperCaseDirectory(dest);
    dest.resize(std::min(dest.size(), kMaxDestDir));
    state.DestDir = dest;
    state.InstallAllFiles = !choices_.keepNewer;
    return true;
}

bool UnattendedUi::Alert(int textId) {
    Message(LoadText(textId));
    return false;
}

void UnattendedUi::FileStarting(std::string_view entry) {
    std::string file;
    InfGetField(entry, 1, file);
    // position_ has the gauge's steps, passedOver_ the entries that get no step, and 1 is the file
    // starting now. The sum is made in 32 bits, so it does not wrap at 65536.
    shown_ = Percent(std::uint32_t{position_} + passedOver_ + 1);
    ProgressLine("Copying " + std::string(PathFileName(file)));
}

void UnattendedUi::FilePassedOver(std::string_view) {
    ++passedOver_;
}

CopyErrorAnswer UnattendedUi::ShowCopyError(std::string_view text) {
    Message(text);
    return kCopyErrorExit;
}

// directory comes in as the place just searched. On kDiskOk it goes out as the place to try next;
// on kDiskCancel it is unchanged.
DiskAnswer UnattendedUi::AskForDisk(char diskId, std::string& directory) {
    const char id = dos::FoldCase(diskId);
    const auto it = choices_.disks.find(id);
    if (it == choices_.disks.end())
        return kDiskCancel;
    // Looked for there already: the file is not on that disk either, and
    // asking again would go round in a circle.
    if (SameDirectory(directory, it->second))
        return kDiskCancel;
    directory = it->second;
    return kDiskOk;
}

void UnattendedUi::GroupNotMade(std::string_view text) {
    Message(text);
}

void UnattendedUi::Completed(std::string_view text, std::string_view) {
    Message(text);
}

void UnattendedUi::SetStatusText(int line, std::string_view text) {
    if (line == kStatusPhase) {
        // A different phase text turns group lines off again. Setting 100 matters even when no
        // file was started, as shown_ would still be 0.
        buildingGroups_ = text == LoadText(kTextBuildingGroups);
        // The files are done: the groups keep their 100%.
        if (buildingGroups_)
            shown_ = 100;
    } else if (line == kStatusFile) {
        if (text.starts_with(kSkippingOlderText))
            ProgressLine(text);
        else if (buildingGroups_)
            ProgressLine("Group " + std::string(text));
    }
}

void UnattendedUi::SetGaugeRange(unsigned range) {
    range_ = static_cast<std::uint16_t>(range);
}

// Must come before SetGaugeRange, whose value it would replace by 100. shown_ is kept, so lines
// printed after a restart carry the last percentage until a file starts.
void UnattendedUi::ProgressShow() {
    range_ = 100;
    position_ = 0;
    passedOver_ = 0;
}

void UnattendedUi::ProgressClose() {}

void UnattendedUi::GaugeStep(unsigned amount) {
    position_ = static_cast<std::uint16_t>(position_ + amount);
}

} // namespace corvex::install
