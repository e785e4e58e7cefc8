// SPDX-License-Identifier: MIT
#include "install/record/installation_commands.h"
#include "install/record/tests/record_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>

namespace corvex::install::testing {
namespace {

using ::testing::HasSubstr;

class InstallationCommandsTest : public TempDrive {
  protected:
    void Install(const std::string& dir, const std::string& product) {
        InstallRecordWriter writer(dos(), dir, &registry(), product);
        for (const char* name : {"CORVEX.EXE", "README.TXT", "CORVEX.HLP"}) {
            const std::string path = dir + "\\" + name;
            Write(path, std::string("contents of ") + name);
            ASSERT_TRUE(writer.FileWritten(path, Host(path))) << writer.Error();
        }
    }
    int Verify(const std::string& dir,
               std::chrono::milliseconds lockWait = std::chrono::milliseconds(100)) {
        out.str("");
        err.str("");
        return RunVerify(dos(), registry(), dir, out, err, "install", lockWait);
    }
    std::ostringstream out, err;
};

TEST_F(InstallationCommandsTest, ListShowsEachRegisteredInstallation) {
    Install("C:\\CORVEX", "Corvex 1.0");
    Install("C:\\APPS\\OTHER", "Other");
    ASSERT_EQ(RunList(registry(), out, err), 0);
    std::istringstream lines(out.str());
    std::string first, second, none;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_FALSE(std::getline(lines, none));
    EXPECT_THAT(first,
                ::testing::MatchesRegex(R"(C:\\APPS\\OTHER	Other	20[0-9-]+T[0-9:]+Z)"));
    EXPECT_THAT(second, ::testing::StartsWith("C:\\CORVEX\tCorvex 1.0\t"));
}

TEST_F(InstallationCommandsTest, ListShowsNoControlCharacterOfAProductName) {
    // The product name comes from a disk's setup file: a tab would add a
    // column for the scripts that read the list, an escape sequence would
    // reach the terminal that shows it.
    const struct {
        const char* product;
        const char* shown;
    } cases[] = {
        {"Corvex\tTools", "Corvex?Tools"},
        {"\x1b]2;owned\x07"
         "Corvex",
         "?]2;owned?Corvex"},
        {"Corvex \x7f\x01", "Corvex ??"},
        {"Corvex caf\xc3\xa9", "Corvex caf\xc3\xa9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        fs::remove_all(registry().Dir());
        fs::remove_all(Host("C:\\CORVEX"));
        Install("C:\\CORVEX", c.product);
        out.str("");
        ASSERT_EQ(RunList(registry(), out, err), 0);
        const std::string line = out.str();
        EXPECT_THAT(line, ::testing::StartsWith("C:\\CORVEX\t" + std::string(c.shown) + "\t"));
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 2);
    }
}

TEST_F(InstallationCommandsTest, VerifyNamesEachDifferenceWithItsStatus) {
    Install("C:\\CORVEX", "Corvex 1.0");
    EXPECT_EQ(Verify("C:\\CORVEX"), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(Verify(Host("C:\\CORVEX").string()), 0) << "named by its host directory";

    Write("C:\\CORVEX\\README.TXT", "contents of README.TXX"); // same size
    fs::remove(Host("C:\\CORVEX\\CORVEX.HLP"));
    EXPECT_EQ(Verify("c:\\corvex"), 1);
    EXPECT_EQ(out.str(), "changed C:\\CORVEX\\README.TXT\nmissing C:\\CORVEX\\CORVEX.HLP\n");

    // A changed record is a difference too; the files are checked against
    // the registered one.
    std::ofstream(Host("C:\\CORVEX\\INSTALL.LOG"), std::ios::app) << "DIR C:\\WORK\n";
    EXPECT_EQ(Verify("C:\\CORVEX"), 1);
    EXPECT_EQ(out.str(), "changed C:\\CORVEX\\INSTALL.LOG\nchanged C:\\CORVEX\\README.TXT\n"
                         "missing C:\\CORVEX\\CORVEX.HLP\n");

    fs::remove(Host("C:\\CORVEX\\INSTALL.LOG"));
    EXPECT_EQ(Verify("C:\\CORVEX"), 1);
    EXPECT_EQ(out.str(), "missing C:\\CORVEX\\INSTALL.LOG\nchanged C:\\CORVEX\\README.TXT\n"
                         "missing C:\\CORVEX\\CORVEX.HLP\n");

    EXPECT_EQ(Verify("C:\\ELSEWHERE"), 2);
    EXPECT_THAT(err.str(), HasSubstr("C:\\ELSEWHERE is no registered installation"));
}

TEST_F(InstallationCommandsTest, VerifyWaitsForAnInstallationOrRemovalUnderWay) {
    // An installation under way holds the lock, and its record names only
    // what it has put in place so far: were it read, the check could say
    // "as installed" of an installation that is half made.
    Install("C:\\CORVEX", "Corvex 1.0");
    const struct {
        InstallLock::Mode held; // by the other run
        int status;
    } cases[] = {
        {InstallLock::Mode::Exclusive, 1}, // an installation or a removal
        {InstallLock::Mode::Shared, 0},    // another check
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held == InstallLock::Mode::Shared ? "shared" : "exclusive");
        bool busy = false;
        std::string why;
        const std::optional<InstallLock> held =
            InstallLock::Take(registry(), Host("C:\\CORVEX"), {}, busy, why, c.held);
        ASSERT_TRUE(held) << why;
        EXPECT_EQ(Verify("C:\\CORVEX"), c.status);
        EXPECT_EQ(out.str(), "");
        if (c.status != 0) {
            EXPECT_THAT(err.str(), HasSubstr("install: another installation or removal of "
                                             "C:\\CORVEX is under way; nothing was checked"));
        }
    }
    // Once the other run has ended, the check runs.
    EXPECT_EQ(Verify("C:\\CORVEX"), 0);
    EXPECT_EQ(err.str(), "");
}

TEST_F(InstallationCommandsTest, AnInstallationWaitsForACheckUnderWay) {
    Install("C:\\CORVEX", "Corvex 1.0");
    bool busy = false;
    std::string why;
    const std::optional<InstallLock> checking =
        InstallLock::Take(registry(), Host("C:\\CORVEX"), {}, busy, why, InstallLock::Mode::Shared);
    ASSERT_TRUE(checking) << why;
    EXPECT_FALSE(InstallLock::Take(registry(), Host("C:\\CORVEX"), std::chrono::milliseconds(100),
                                   busy, why));
    EXPECT_TRUE(busy);
}

} // namespace
} // namespace corvex::install::testing
