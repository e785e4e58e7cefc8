// SPDX-License-Identifier: MIT
#pragma once

// A temporary drive C for the install record's tests, with helpers to write
// and read its files by DOS path, and a registry of installations beside it
// (outside the drive, as the user's data directory is).

#include "install/record/install_record.h"
#include "install/record/install_registry.h"
#include "platform/dos/dos_services.h"
#include "tests/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace corvex::install::testing {

namespace fs = std::filesystem;

class TempDrive : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = base_ / "c";
        fs::create_directory(root_);
        registry_.emplace(base_ / "registry");
        dos::DriveMap drives;
        drives.Set('C', root_);
        dos_.emplace(drives, root_);
    }

  public:
    dos::DosServices& dos() { return *dos_; }
    InstallRegistry& registry() { return *registry_; }
    // The registered copy of the record of dir.
    std::string Registered(std::string_view dir = "C:\\CORVEX") const {
        return Read(registry_->RecordPath(InstallRegistry::KeyFor(Host(dir))));
    }
    const fs::path& root() const { return root_; }

    // The host path of "C:\A\B.TXT" (letter case as given).
    fs::path Host(std::string_view dosPath) const {
        // Drops the three characters of "C:\" without looking at the letter: "C:\APPS\X.TXT"
        // becomes APPS/X.TXT under the root.
        std::string rest(dosPath.substr(3));
        for (char& c : rest)
            c = c == '\\' ? '/' : c;
        return root_ / rest;
    }

    void Write(std::string_view dosPath, std::string_view text) {
        fs::create_directories(Host(dosPath).parent_path());
        std::ofstream(Host(dosPath), std::ios::binary) << text;
    }

    // A file that cannot be opened reads as an empty string.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string Record(std::string_view dir = "C:\\CORVEX") const {
        return Read(Host(std::string(dir) + "\\INSTALL.LOG"));
    }

  private:
    corvex::testing::TempDir temp_{"corvex-record"};
    const fs::path base_ = temp_.Path();
    fs::path root_;
    std::optional<InstallRegistry> registry_;
    std::optional<dos::DosServices> dos_;
};

} // namespace corvex::install::testing
