// SPDX-License-Identifier: MIT
// The copy engine's observer: told of each directory made and each file
// installed, and of nothing left alone or not written.

#include "install/copy/copy_engine.h"
#include "install/copy/tests/copy_test_support.h"

#include <gtest/gtest.h>

using namespace corvex;
using namespace corvex::install;
using namespace corvex::install::testing;

namespace {

class RecordingObserver final : public CopyObserver {
  public:
    void DirectoryMade(std::string_view dosPath) override {
        told.push_back("dir " + std::string(dosPath));
    }
    void FileWritten(std::string_view dosPath, const std::filesystem::path& hostPath) override {
        std::ifstream in(hostPath, std::ios::binary);
        told.push_back("file " + std::string(dosPath) + " " +
                       std::string(std::istreambuf_iterator<char>(in), {}));
    }
    std::vector<std::string> told;
};

class CopyObserverTest : public CopyFixture {};

TEST_F(CopyObserverTest, ToldOfEachDirectoryMadeAndEachFileInstalledOnly) {
    Setup("[disks]\n1 = ., \"Disk 1\"\n"
          "[files]\n1:PLAIN.TXT\n1:PACKED.TXT\n1:MISSING.TXT\n");
    Put("a/PLAIN.TXT", "plain");
    PutCompressed("a/PACKED.TX_", "packed", 'T');
    RecordingObserver observer;
    Engine().SetObserver(&observer);

    // The missing file's disk prompt and error are answered by going on.
    EXPECT_EQ(Engine().CopyFileList("#files", "0:", script_.Callback()), 0);
    const std::vector<std::string> installed{
        "dir C:\\APP",
        "file C:\\APP\\PLAIN.TXT plain",
        "file C:\\APP\\PACKED.TXT packed",
    };
    EXPECT_EQ(observer.told, installed);

    // Files left alone as new enough, and a directory that cannot be made,
    // are not told.
    state_.InstallAllFiles = false;
    EXPECT_EQ(Engine().CopyFileList("#files", "0:", script_.Callback()), 0);
    EXPECT_EQ(Engine().CopyFileList("#files", "0:TWO\\LEVELS", script_.Callback()), 3);
    EXPECT_EQ(observer.told, installed);
}

} // namespace
