// SPDX-License-Identifier: MIT
// The copy engine on real small filesystems: one that fills up, one that is
// read-only. Each is a tmpfs mounted in a mount namespace of this process
// alone; where the machine does not allow that, the tests are skipped.

#include "install/copy/copy_engine.h"
#include "install/copy/tests/copy_test_support.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>

using namespace corvex;
using namespace corvex::install;
using namespace corvex::install::testing;

namespace {

using Events = std::vector<std::string>;

// Mounts a tmpfs of `size` on the host directory of drive C; false when the
// machine does not allow it.
bool MountSmallDisk(const std::filesystem::path& dir, const char* options, unsigned long flags) {
    static const bool privateNamespace = [] {
        return ::unshare(CLONE_NEWNS) == 0 &&
               ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return privateNamespace && ::mount("tmpfs", dir.c_str(), "tmpfs", flags, options) == 0;
}

class RealDiskTest : public CopyFixture {
  protected:
    void TearDown() override {
        if (mounted_) {
            ::umount(Host("c").c_str());
        }
        CopyFixture::TearDown();
    }

    void Mount(const char* options, unsigned long flags = 0) {
        mounted_ = MountSmallDisk(Host("c"), options, flags);
    }

    bool mounted_ = false;
};

TEST_F(RealDiskTest, FullDiskKeepsTheOldTarget) {
    Mount("size=64k");
    if (!mounted_) {
        GTEST_SKIP() << "no small filesystem can be mounted here";
    }
    Setup("[disks]\n1 = .\n");
    state_.DestDir = "C:\\";
    Put("c/BIG.DAT", "old contents");
    Put("a/BIG.DAT", std::string(512 * 1024, 'x'));
    script_.Script(CopyEvent::Error, {0});
    EXPECT_EQ(Engine().CopyFileList("1:BIG.DAT", "0:", script_.Callback()), kDosWriteFault);
    EXPECT_EQ(script_.events, (Events{"Begin", "Filter 0 1:BIG.DAT", "Progress 0 1:BIG.DAT",
                                      "Error 29 C:\\BIG.DAT", "End 29"}));
    EXPECT_EQ(Read("c/BIG.DAT"), "old contents");
    EXPECT_EQ(Listing("c"), (Events{"BIG.DAT"})) << "the partial copy is removed";
}

TEST_F(RealDiskTest, ReadOnlyDestination) {
    Mount("size=64k", MS_RDONLY);
    if (!mounted_) {
        GTEST_SKIP() << "no small filesystem can be mounted here";
    }
    Setup("[disks]\n1 = .\n");
    state_.DestDir = "C:\\";
    Put("a/F.TXT", "f");
    script_.Script(CopyEvent::Error, {0});
    EXPECT_EQ(Engine().CopyFileList("1:F.TXT", "0:", script_.Callback()), 5);
    EXPECT_EQ(script_.events, (Events{"Begin", "Filter 0 1:F.TXT", "Progress 0 1:F.TXT",
                                      "Error 5 C:\\F.TXT", "End 5"}));
}

} // namespace
