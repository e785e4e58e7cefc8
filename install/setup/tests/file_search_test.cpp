// SPDX-License-Identifier: MIT
// The search for the setup file: the places in order, names without regard
// to letter case, the exact name first.

#include "install/setup/file_search.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvex::install {
namespace {

// Checks how SearchFile and SearchPlaces locate a file, on a scratch tree that stands for drive C
// and four further folders. The fixture builds the tree and a DosServices that works in it, Touch
// puts empty files where a test wants them, and Find runs the search over Places(), whose order is
// the priority the tests expect. Files stay for the rest of a test, so later checks run with the
// earlier files still in place.
class FileSearchTest : public ::testing::Test {
  protected:
    // dir_ is declared before dos_, so the temporary folder exists when Drives() makes its folders
    // during the initialisation of dos_.
    FileSearchTest() : dos_(Drives(), dir_.path().toStdString() + "/c") {}
    dos::DriveMap Drives() {
        QDir(dir_.path()).mkpath("c/WINDOWS/SYSTEM");
        for (const char* d : {"cwd", "own", "path1", "path2"})
            QDir(dir_.path()).mkpath(d);
        dos::DriveMap map;
        map.Set('C', (dir_.path() + "/c").toStdString());
        return map;
    }
    std::filesystem::path P(const QString& rel) const {
        return (dir_.path() + "/" + rel).toStdString();
    }
    void Touch(const QString& rel) {
        QFile f(dir_.path() + "/" + rel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    SearchPlaces Places() const {
        return {
            {P("cwd"), P("c/WINDOWS"), P("c/WINDOWS/SYSTEM"), P("own"), P("path1"), P("path2")}};
    }
    std::optional<std::filesystem::path> Find(std::string_view name) const {
        return SearchFile(name, Places(), dos_);
    }

    QTemporaryDir dir_;
    dos::DosServices dos_;
};

TEST_F(FileSearchTest, PlacesInOrder) {
    EXPECT_EQ(Find("appsetup.inf"), std::nullopt);
    // From the last place to the first: earlier files stay, so a new one is found only if its
    // place goes before those already filled.
    const QString order[] = {"path2", "path1", "own", "c/WINDOWS/SYSTEM", "c/WINDOWS", "cwd"};
    for (const QString& place : order) {
        Touch(place + "/APPSETUP.INF");
        EXPECT_EQ(Find("appsetup.inf"), P(place + "/APPSETUP.INF")) << place.toStdString();
    }
}

TEST_F(FileSearchTest, NamesMatchWithoutLetterCaseTheExactOneFirst) {
    Touch("own/AppSetup.Inf");
    EXPECT_EQ(Find("appsetup.inf"), P("own/AppSetup.Inf"));
    // Goes before AppSetup.Inf because the names part at the second letter, P (0x50) before p
    // (0x70).
    Touch("own/APPSETUP.INF");
    EXPECT_EQ(Find("appsetup.inf"), P("own/APPSETUP.INF")); // first in byte order
    Touch("own/appsetup.inf");
    EXPECT_EQ(Find("appsetup.inf"), P("own/appsetup.inf"));
    // A directory of that name is no file.
    QDir(dir_.path()).mkpath("cwd/APPSETUP.INF");
    EXPECT_EQ(Find("appsetup.inf"), P("own/appsetup.inf"));
}

TEST_F(FileSearchTest, ANameWithADirectoryIsADosPath) {
    Touch("c/WINDOWS/README.TXT");
    QDir(dir_.path()).mkpath("path1/SUB");
    // Lies inside a search place, so the null result for SUB\README.TXT below shows that the
    // places are not consulted for such a name.
    Touch("path1/SUB/README.TXT");
    EXPECT_EQ(Find("C:\\windows\\readme.txt"), P("c/WINDOWS/README.TXT"));
    EXPECT_EQ(Find("\\WINDOWS\\README.TXT"), P("c/WINDOWS/README.TXT"));
    EXPECT_EQ(Find("C:\\NOWHERE\\README.TXT"), std::nullopt);
    // Taken from the current directory (C:\), not looked for in the places.
    EXPECT_EQ(Find("SUB\\README.TXT"), std::nullopt);
    EXPECT_EQ(Find("WINDOWS/README.TXT"), P("c/WINDOWS/README.TXT"));
}

TEST_F(FileSearchTest, ThisProcessSearchesTheWorkingDirectoryWindowsAndPath) {
    const SearchPlaces places = SearchPlaces::ForThisProcess(dos_);
    // Stops the test before the indexing below if the list is short.
    ASSERT_GE(places.directories.size(), 4u);
    EXPECT_EQ(places.directories[0], std::filesystem::current_path());
    EXPECT_EQ(places.directories[1], P("c/WINDOWS"));
    EXPECT_EQ(places.directories[2], P("c/WINDOWS/SYSTEM"));
}

} // namespace
} // namespace corvex::install
