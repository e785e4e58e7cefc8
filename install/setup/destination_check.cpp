// SPDX-License-Identifier: MIT
#include "install/setup/destination_check.h"

#include "install/copy/copy_engine.h"
#include "install/infparse/infparse.h"
#include "install/setup/string_table.h"
#include "platform/dos/ascii.h"

#include <QString>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace corvex::install {
namespace {

namespace fs = std::filesystem;

// The names of a host path, links resolved as far as it exists.
std::vector<std::string> RealNames(const fs::path& host) {
    std::error_code ec;
    fs::path real = fs::weakly_canonical(host, ec);
    if (ec)
        real = host.lexically_normal();
    std::vector<std::string> names;
    for (const fs::path& name : real.relative_path())
        if (!name.empty())
            names.push_back(name.string());
    return names;
}

// The names of the host directory a DOS path stands for; nothing when no
// drive holds it.
std::optional<std::vector<std::string>> RealNames(std::string_view dosPath,
                                                  const dos::DosServices& dos) {
    const dos::DosResult<fs::path> host = dos.ToHostPath(dosPath);
    if (!host.Ok())
        return std::nullopt;
    return RealNames(host.value);
}

// Whether the first names of `longer` are those of `shorter`.
bool StartsWith(const std::vector<std::string>& longer, const std::vector<std::string>& shorter) {
    if (shorter.size() > longer.size())
        return false;
    for (std::size_t i = 0; i < shorter.size(); ++i)
        if (!dos::EqualIgnoringCase(longer[i], shorter[i]))
            return false;
    return true;
}

// Whole sentences, so that a translation may order them as its language
// does: %1 the destination, %2 the disk's id, or the disk's directory and
// %3 its id.
constexpr const char* kIsDiskDirectory =
    QT_TRANSLATE_NOOP("StringTable", "%1 is the directory of disk %2; Install cannot install onto "
                                     "a disk it installs from. Choose another directory.");
constexpr const char* kInsideDiskDirectory =
    QT_TRANSLATE_NOOP("StringTable", "%1 lies inside %2, the directory of disk %3; Install cannot "
                                     "install onto a disk it installs from. Choose another "
                                     "directory.");
constexpr const char* kHoldsDiskDirectory =
    QT_TRANSLATE_NOOP("StringTable", "%1 contains %2, the directory of disk %3; Install cannot "
                                     "install onto a disk it installs from. Choose another "
                                     "directory.");

QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

std::vector<SourceDisk> SourceDisks(InstallerState& state, dos::DosServices& dos,
                                    const std::map<char, std::string>& given) {
    std::vector<SourceDisk> disks;
    const CopyEngine engine(state, dos);
    // Each line of the table reads ID=DIRECTORY,LABEL; the id is one
    // character, and 0 names the destination itself.
    for (InfLine line = InfFindSection(nullptr, kDisksSection); !line.Empty();
         line = InfNextLine(line)) {
        const std::string_view text = line.Text();
        if (text.size() < 2 || text[1] != '=' || text[0] == '0')
            continue;
        if (std::optional<std::string> dir = engine.DiskDirectory(text[0]))
            disks.push_back({text[0], std::move(*dir)});
    }
    for (const auto& [id, dir] : given)
        disks.push_back({id, dir});
    return disks;
}

std::string DestinationProblem(std::string_view destDir, const std::vector<SourceDisk>& disks,
                               const dos::DosServices& dos) {
    const std::optional<std::vector<std::string>> dest = RealNames(destDir, dos);
    if (!dest)
        return {};
    for (const SourceDisk& disk : disks) {
        const std::optional<std::vector<std::string>> source = RealNames(disk.directory, dos);
        if (!source)
            continue;
        const bool inside = StartsWith(*dest, *source);
        const bool contains = StartsWith(*source, *dest);
        if (!inside && !contains)
            continue;
        const QString id(QChar::fromLatin1(disk.id));
        if (inside && contains)
            return QString::fromStdString(Translated(kIsDiskDirectory))
                .arg(Text(destDir), id)
                .toStdString();
        return QString::fromStdString(
                   Translated(inside ? kInsideDiskDirectory : kHoldsDiskDirectory))
            .arg(Text(destDir), Text(disk.directory), id)
            .toStdString();
    }
    return {};
}

DiskDirectories::DiskDirectories(const std::vector<SourceDisk>& disks,
                                 const dos::DosServices& dos) {
    for (const SourceDisk& disk : disks)
        if (std::optional<std::vector<std::string>> names = RealNames(disk.directory, dos))
            disks_.push_back(std::move(*names));
}

bool DiskDirectories::Hold(const fs::path& hostPath) const {
    // The files of one directory are copied one after the other: it is
    // resolved once for them.
    const fs::path dir = hostPath.parent_path();
    if (dir != lastDir_ || lastDir_.empty()) {
        const std::vector<std::string> names = RealNames(dir);
        lastHeld_ = std::any_of(disks_.begin(), disks_.end(),
                                [&](const auto& disk) { return StartsWith(names, disk); });
        lastDir_ = dir;
    }
    return lastHeld_;
}

} // namespace corvex::install
