// SPDX-License-Identifier: MIT
#pragma once

// A small distribution for the setup program's tests, made at test time in a
// temporary folder: drive A holds two disk folders, DISK1 and DISK2, with
// files compressed by our SZDD encoder (their names end in "_") and one
// plain file; drive C is empty. The setup file on DISK1 lists the three
// files (display names, disk 2 reached by a relative directory), a group of
// two items, a minspace and an information file.
//
//   a/DISK1/APPSETUP.INF   a/DISK1/CORVEX.EX_ (executable)   a/DISK1/README.TXT
//   a/DISK2/CORVEX.HL_     c/

#include "platform/dos/drive_map.h"
#include "platform/dos/file_stamp.h"
#include "platform/lz/lz.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace corvex::install::testing {

inline constexpr char kFixtureSetupFile[] = "; the test distribution\r\n"
                                            "[infofile]\r\n"
                                            "filename = README.TXT\r\n"
                                            "appname = \"Corvex Calculator\"\r\n"
                                            "[data]\r\n"
                                            "defdir = C:\\CORVEX\r\n"
                                            "[dialog]\r\n"
                                            "caption = \"Corvex Setup\"\r\n"
                                            "[needed.space]\r\n"
                                            "minspace = 1000\r\n"
                                            "[disks]\r\n"
                                            "1 = ., \"Corvex Disk 1\"\r\n"
                                            "2 = ..\\DISK2, \"Corvex Disk 2\"\r\n"
                                            "[app.copy.appstuff]\r\n"
                                            "#programfiles, 0:\r\n"
                                            "[programfiles]\r\n"
                                            "1:CORVEX.EXE, \"Corvex program\"\r\n"
                                            "1:README.TXT\r\n"
                                            "2:CORVEX.HLP, \"Help file\"\r\n"
                                            "1:*.BAK\r\n"
                                            "[progman.groups]\r\n"
                                            "Corvex, open\r\n"
                                            "[Corvex]\r\n"
                                            "\"Corvex Calculator\", CORVEX.EXE\r\n"
                                            "\"Read Me\", README.TXT\r\n";

inline const QByteArray kProgramBytes = "#!/bin/sh\necho corvex corvex corvex corvex\n";
inline const QByteArray kReadmeBytes = "Read me first.\r\nSecond line.\r\n";
inline const QByteArray kHelpBytes = "help help help help help help text\n";
// The stamp every file of the disks carries: 1993-03-10 12:00:00.
inline constexpr dos::FileStamp kDiskStamp = {(13 << 9) | (3 << 5) | 10, 12 << 11};

class SetupFixture {
  public:
    SetupFixture() {
        QDir root(dir_.path());
        root.mkpath("a/DISK1");
        root.mkpath("a/DISK2");
        root.mkpath("c");
        WriteSetupFile(kFixtureSetupFile);
        Compressed("a/DISK1/CORVEX.EX_", kProgramBytes, 'E', true);
        Plain("a/DISK1/README.TXT", kReadmeBytes);
        Compressed("a/DISK2/CORVEX.HL_", kHelpBytes, 'P');
    }

    QString Root() const { return dir_.path(); }
    QString Path(const QString& rel) const { return dir_.path() + "/" + rel; }
    std::filesystem::path HostPath(const QString& rel) const { return Path(rel).toStdString(); }
    // "A=<root>/a;C=<root>/c"
    std::string Drives() const { return ("A=" + Path("a") + ";C=" + Path("c")).toStdString(); }
    dos::DriveMap DriveMap() const {
        dos::DriveMap map;
        map.Set('A', HostPath("a"));
        map.Set('C', HostPath("c"));
        return map;
    }
    void WriteSetupFile(const QByteArray& content) { Plain("a/DISK1/APPSETUP.INF", content); }

    // A file as it stands, or "<none>".
    QByteArray Read(const QString& rel) const {
        QFile f(Path(rel));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }

    void Plain(const QString& rel, const QByteArray& content, bool executable = false) {
        QFile f(Path(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        if (executable)
            f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
        ASSERT_EQ(dos::WriteFileStamp(HostPath(rel), kDiskStamp), dos::DosError::None);
    }

    void Compressed(const QString& rel, const QByteArray& content, char missing,
                    bool executable = false) {
        lz::MemorySink sink;
        const auto* data = reinterpret_cast<const std::uint8_t*>(content.constData());
        ASSERT_TRUE(
            lz::CompressSzdd({data, static_cast<std::size_t>(content.size())}, missing, sink).Ok());
        Plain(rel,
              QByteArray(reinterpret_cast<const char*>(sink.bytes.data()),
                         static_cast<qsizetype>(sink.bytes.size())),
              executable);
    }

  private:
    QTemporaryDir dir_;
};

} // namespace corvex::install::testing
