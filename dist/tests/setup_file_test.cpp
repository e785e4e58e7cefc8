// SPDX-License-Identifier: MIT
// The distribution disk's setup file, read through the installer's own parser:
// every value the setup program reads is there and reads as meant, every file
// it names is on the disk, the files it installs are the build's, and the
// space it asks for covers them.

#include "install/copy/path_routines.h"
#include "install/infparse/infparse.h"
#include "install/record/install_record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace corvex::install {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// The disk holds the files as they ship, some under a compressed name. The files directory holds
// them under their installed names, and the tests below take its names and sizes as the reference.
const fs::path kDisk = fs::path(CORVEX_DIST_DIR) / "disk1";
const fs::path kFiles = fs::path(CORVEX_DIST_DIR) / "files";

// A missing key is recorded as a nonfatal failure naming section and key, so the calling test goes
// on and reports its other mismatches too.
std::string Value(const SetupInfo* image, std::string_view section, std::string_view key) {
    std::string out;
    EXPECT_TRUE(InfGetValue(image, section, key, out)) << section << "." << key;
    return out;
}

// Fields count from 1 and leave out the key: in 1=.,"Corvex 1.0 Disk 1" field 1 is the dot and
// field 2 the label without its quotes. Unlike Value, this reports no failure for an absent field,
// because some program items have no icon field.
std::string Field(std::string_view line, int n) {
    std::string out;
    InfGetField(line, n, out);
    return out;
}

// A section that yields no line gives an empty vector and no failure, so callers must check the
// count or the contents themselves.
std::vector<std::string> Lines(const SetupInfo* image, std::string_view section) {
    std::vector<std::string> lines;
    for (InfLine line = InfFindSection(image, section); !line.Empty(); line = InfNextLine(line))
        lines.emplace_back(line.Text());
    return lines;
}

// GoogleTest builds a new fixture for each test, so each one parses the setup file afresh.
class SetupFileTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so the bodies can use image() without
    // checking it for null.
    void SetUp() override {
        ASSERT_TRUE(fs::is_directory(kDisk)) << kDisk << ": build the disk first (make dist)";
        image_ = InfLoad((kDisk / "APPSETUP.INF").string());
        ASSERT_TRUE(image_);
    }

    // The installed name of every file of the copy list, with the name of
    // the file on the disk that gives it, for the one destination it has.
    std::map<std::string, std::string> CopiedFiles() {
        std::map<std::string, std::string> copied;
        const std::vector<std::string> copyList = Lines(image(), "app.copy.appstuff");
        EXPECT_EQ(copyList.size(), 1u);
        for (const std::string& line : copyList) {
            EXPECT_EQ(Field(line, 2), "0:") << "everything goes into the chosen directory";
            // Field 1 is a '#' followed by the name of another section, which lists the files; the
            // '#' is dropped for the lookup.
            const std::string source = Field(line, 1);
            EXPECT_EQ(source.front(), '#');
            for (const std::string& entry : Lines(image(), source.substr(1))) {
                const std::string file = Field(entry, 1);
                EXPECT_EQ(file.substr(0, 2), "1:") << entry;
                const std::string name = file.substr(2);
                // For 1:CORVEX.EXE the name is CORVEX.EXE and the packed name CORVEX.EX_. A name
                // with no compressed form stands in for its own packed name, so the map then leads
                // from the name to itself.
                const std::string packed = CompressedName(name).value_or(name);
                const bool compressed = fs::exists(kDisk / packed);
                EXPECT_TRUE(compressed || fs::exists(kDisk / name)) << entry << ": not on the disk";
                copied[name] = compressed ? packed : name;
            }
        }
        return copied;
    }

    const SetupInfo* image() const { return image_.get(); }

  private:
    // Owns the parsed file; the raw pointer from image() is valid only while the fixture lives.
    std::shared_ptr<const SetupInfo> image_;
};

TEST_F(SetupFileTest, EveryValueTheSetupProgramReadsIsThereAsMeant) {
    EXPECT_EQ(Value(image(), "infofile", "filename"), "README.TXT");
    EXPECT_TRUE(fs::exists(kDisk / "README.TXT")) << "the text shown first is stored plain";
    EXPECT_EQ(Value(image(), "infofile", "appname"), "Corvex 1.0");
    EXPECT_EQ(Value(image(), "dialog", "caption"), "Corvex Setup");
    EXPECT_EQ(Value(image(), "data", "defdir"), "C:\\CORVEX");
    EXPECT_GT(ParseDecimal(Value(image(), "needed.space", "minspace")), 0);

    const std::string disk = Value(image(), "disks", "1");
    EXPECT_EQ(Field(disk, 1), ".") << "disk 1 is the folder install runs from";
    EXPECT_EQ(Field(disk, 2), "Corvex 1.0 Disk 1");
    // Comparing the whole section also proves that there is no second disk line.
    EXPECT_THAT(Lines(image(), "disks"), ElementsAre("1=.,\"Corvex 1.0 Disk 1\""));

    const std::vector<std::string> groups = Lines(image(), "progman.groups");
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(Field(groups[0], 1), "Corvex");
    // Only the presence of the second field counts, so its text is not compared.
    std::string mark;
    EXPECT_TRUE(InfGetField(groups[0], 2, mark)) << "the one group is left open and active";

    std::vector<std::string> items;
    // An item without an icon leaves field 3 empty, hence the trailing space in two of the
    // expected strings.
    for (const std::string& item : Lines(image(), "Corvex"))
        items.push_back(Field(item, 1) + " -> " + Field(item, 2) + " " + Field(item, 3));
    EXPECT_THAT(items, ElementsAre("Corvex Calculator -> CORVEX.EXE CORVEX.PNG",
                                   "Corvex Help -> CORVEX.HLP ", "Read Me -> README.TXT "));

    // The file's last byte is never read: it must be the final line break.
    std::ifstream in(kDisk / "APPSETUP.INF", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(SetupFileTest, TheCopyListInstallsTheBuildsFilesAndEveryItemsFileIsAmongThem) {
    const std::map<std::string, std::string> copied = CopiedFiles();
    std::set<std::string> reference;
    for (const auto& entry : fs::directory_iterator(kFiles))
        reference.insert(entry.path().filename().string());
    std::set<std::string> installed;
    for (const auto& [name, onDisk] : copied)
        installed.insert(name);
    // Comparing sets catches both a build file missing from the copy list and a listed file that
    // the build does not make.
    EXPECT_EQ(installed, reference);
    EXPECT_EQ(copied.at("CORVEX.EXE"), "CORVEX.EX_");
    EXPECT_EQ(copied.at("CORVEX.HLP"), "CORVEX.HL_");

    for (const std::string& item : Lines(image(), "Corvex")) {
        // The item's command is reduced to its file name, since the copy list is keyed by bare
        // installed names.
        EXPECT_EQ(copied.count(std::string(PathFileName(Field(item, 2)))), 1u) << item;
        const std::string icon = Field(item, 3);
        if (!icon.empty()) {
            EXPECT_EQ(copied.count(icon), 1u) << item;
        }
    }
}

TEST_F(SetupFileTest, TheSpaceAskedForCoversTheInstalledFilesAndTheRecord) {
#ifdef CORVEX_SANITIZED_BUILD
    GTEST_SKIP() << "an instrumented build's program is far larger than the one that ships";
#endif
    const std::int32_t minspace = ParseDecimal(Value(image(), "needed.space", "minspace"));
    // The record of this installation, line by line as the installer writes
    // it, with room for the longest destination directory (64 characters).
    const std::string dir(64, 'X');
    std::uintmax_t sum =
        kInstallRecordSignature.size() + 1 + DirectoryLine(dir).size() + GroupLine("Corvex").size();
    // Each file counts twice: its uncompressed size, and its line in the record. With the
    // 64-character directory, the path recorded for CORVEX.EXE is 64 + 1 + 10 = 75 characters.
    for (const auto& entry : fs::directory_iterator(kFiles)) {
        sum += fs::file_size(entry.path());
        sum += FileLine({dir + "\\" + entry.path().filename().string(),
                         fs::file_size(entry.path()),
                         {},
                         0,
                         {}})
                   .size();
    }
    // The cast matches the unsigned sum. A negative minspace would turn into a huge number here,
    // so this comparison relies on the greater-than-zero check in the first test.
    EXPECT_GE(static_cast<std::uintmax_t>(minspace), sum)
        << "raise minspace in dist/APPSETUP.INF to the installed sizes plus a margin";
}

} // namespace
} // namespace corvex::install
