// SPDX-License-Identifier: MIT
#include "install/infparse/infparse.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace corvex::install;
using namespace std::string_literals;

namespace {

// Checks the setup file parser and its lookups, field splitting, stepping and decimal reading,
// mostly through tables of cases walked by one loop. Fixture files go through InfLoad, while most
// inline texts go straight to SetupInfo::FromBytes, which leaves the default image alone. Lookups
// given a null image read that shared default, so the fixture class clears it around each test.
// The last test feeds random bytes to the lookups and checks that the positions they return stay
// inside the image.
const std::string kFixtures = INFPARSE_FIXTURE_DIR;

// Every test starts and ends without a default image.
class InfTest : public ::testing::Test {
  protected:
    // InfLoad sets the default only while there is none, so an image left by an earlier test would
    // keep a later one from seeing its own file.
    void SetUp() override { InfSetDefaultImage(nullptr); }
    void TearDown() override { InfSetDefaultImage(nullptr); }

    // The first fixture a test loads also becomes the default image. Positions found in a fixture
    // point into it, so the caller must hold the pointer while using them.
    static std::shared_ptr<const SetupInfo> Fixture(const std::string& name) {
        auto image = InfLoad(kFixtures + "/" + name);
        EXPECT_NE(image, nullptr) << name;
        return image;
    }
};

// The found flag is dropped: a missing key shows as an empty string, because InfGetKey clears out
// before it searches.
std::string Value(const SetupInfo* image, std::string_view section, std::string_view key) {
    std::string out;
    InfGetValue(image, section, key, out);
    return out;
}

// Copies each text, so the result does not depend on the image's lifetime.
std::vector<std::string> Lines(InfLine first) {
    std::vector<std::string> lines;
    for (InfLine l = first; !l.Empty(); l = InfNextLine(l)) {
        lines.emplace_back(l.Text());
    }
    return lines;
}

// ---------------------------------------------------------------------------
// The image

struct ImageCase {
    const char* what;
    // A std::string, because one row holds a NUL byte. Literals with \0 in them need the s suffix,
    // or the text would be cut at the first NUL.
    std::string file;
    std::string image; // without the NUL, NUL, Ctrl-Z ending
};

// In "x=1\n; c\n[s]\ny=2\n" the first line break sees the semicolon and writes nothing; the
// comment's own line break then sees the bracket and writes both NULs, so there are two and not
// three.
TEST_F(InfTest, ParserBuildsTheCompactImage) {
    // The file "[a]\nkey=xyz" has 11 bytes. The parser takes a byte only while read + 1 is below
    // the length, so it stops after 10 and the z is missing.
    const ImageCase cases[] = {
        {"empty file", "", ""},
        {"one byte", "x", ""},
        {"last line without a break loses its last character", "[a]\nkey=xyz", "[a]\0key=xy"s},
        {"CR LF at the end loses nothing", "[a]\r\nk=v\r\n", "[a]\0k=v"s},
        {"CR LF and Ctrl-Z at the end lose nothing", "[a]\r\nk=v\r\n\x1A", "[a]\0k=v"s},
        {"LF alone ends lines too", "[a]\nk=v\n", "[a]\0k=v"s},
        {"spaces and tabs vanish outside quotes", "App Dir =\tC:\\APP DIR\n", "AppDir=C:\\APPDIR"},
        {"quotes keep spaces and stay in the image", "k = \" a b \" , c\n", "k=\" a b \",c"},
        {"comment to the end of the line", "k=v ; note\nl=w\n", "k=v\0l=w"s},
        {"comment inside quotes too", "c = \"A;B\"\nd=e\n", "c=\"A\0d=e"s},
        {"comment line vanishes", "a=1\n; only a comment\nb=2\n", "a=1\0b=2"s},
        {"blank lines and leading blanks vanish", "a=1\n\n  \t\r\n   b=2\n", "a=1\0b=2"s},
        {"header after the first line gets an empty string", "x=1\n[s]\ny=2\n", "x=1\0\0[s]\0y=2"s},
        {"header on the first line does not", "[s]\ny=2\n", "[s]\0y=2"s},
        {"header after a comment line", "x=1\n; c\n[s]\ny=2\n", "x=1\0\0[s]\0y=2"s},
        {"line break clears an unbalanced quote", "a=\"open\nb = c\n", "a=\"open\0b=c"s},
        {"NUL byte is written like any other", "a=x\0y\nb=2\n"s, "a=x\0y\0b=2"s},
        {"comment running to the end of the file", "a=1\n;tail", "a=1"},
        {"blank lines running to the end of the file", "a=1\n\n\n\n", "a=1"},
    };
    for (const auto& c : cases) {
        auto image = SetupInfo::FromBytes(c.file);
        // Bytes() leaves out the guard NUL, so three bytes follow the expected text. Without the s
        // suffix the ending would be an empty string, as it begins with NUL.
        EXPECT_EQ(image->Bytes(), c.image + "\0\0\x1A"s) << c.what;
    }
}

TEST_F(InfTest, ExampleFileImageLines) {
    auto image = Fixture("appsetup.inf");
    // Keys and quotes are still there: stepping hands out raw lines, and only InfGetKey and
    // InfGetField take them apart.
    EXPECT_EQ(Lines(InfFindSection(image.get(), "disks")),
              (std::vector<std::string>{"1=.,\"Corvex Disk 1\"", "2=.,\"Corvex Disk 2\""}));
    EXPECT_EQ(InfFindSection(image.get(), "Corvex").Text(), "\"Corvex Calculator\",CORVEX.EXE");
}

TEST_F(InfTest, LoadFailures) {
    EXPECT_EQ(InfLoad(kFixtures + "/no-such-file.inf"), nullptr);
    // On POSIX systems fopen can open a directory for reading and only the read fails; the ferror
    // check in InfParse keeps that from passing as an empty file.
    EXPECT_EQ(InfLoad(kFixtures), nullptr) << "a directory cannot be read as a file";
    EXPECT_EQ(InfDefaultImage(), nullptr);
}

TEST_F(InfTest, FirstLoadedImageBecomesTheDefault) {
    auto first = Fixture("appsetup.inf");
    auto second = Fixture("edges.inf");
    // Compares addresses, so a second image with equal content would not pass for the first.
    EXPECT_EQ(InfDefaultImage(), first.get());
    std::string out;
    EXPECT_TRUE(InfLookup("data.defdir", out));
    EXPECT_EQ(out, "C:\\CORVEX");
    EXPECT_FALSE(InfLookup("after.key", out)) << "the second file is not the default";
}

TEST_F(InfTest, LargeFileIsReadWhole) {
    // A 16-bit length would lose everything past 64 KB.
    std::string file = "[head]\r\nk=v\r\n";
    // Each round adds 44 bytes to the 13 of the head section, so the loop stops at 70,017 and the
    // far section lies wholly past 65,536 in the file.
    while (file.size() < 70000) {
        file += "[filler]\r\nkey = some value, \"with a field\"\r\n";
    }
    file += "[far]\r\nkey = found\r\n";
    const auto path = std::filesystem::temp_directory_path() / "infparse-large.inf";
    // Binary mode keeps each CR LF as written. The temporary stream closes at the end of this
    // statement, so the file is complete before InfLoad opens it.
    std::ofstream(path, std::ios::binary) << file;
    auto image = InfLoad(path.string());
    // Removed before the assertion, which would leave the test on failure; the image has its own
    // copy of the content.
    std::filesystem::remove(path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Value(image.get(), "far", "key"), "found");
    EXPECT_EQ(Value(image.get(), "head", "k"), "v");
}

// ---------------------------------------------------------------------------
// Lookups

struct LookupCase {
    const char* name;
    bool found;
    const char* value;
};

TEST_F(InfTest, LookupsOfTheExampleFile) {
    // The result can be dropped because the default image holds its own reference.
    Fixture("appsetup.inf");
    // The value of disks.1 keeps its quotes because it has a comma outside them. For
    // infofile.file, the key matches the start of the filename line, but no equals sign follows,
    // so InfGetKey goes on to the next line.
    const LookupCase cases[] = {
        {"infofile.filename", true, "README.TXT"},
        {"infofile.appname", true, "Corvex Calculator"},
        {"INFOFILE.APPNAME", true, "Corvex Calculator"},
        {"data.defdir", true, "C:\\CORVEX"},
        {"dialog.caption", true, "Corvex Setup"},
        {"needed.space.minspace", true, "600000"},
        {"disks.1", true, ".,\"Corvex Disk 1\""},
        {"disks.3", false, ""},
        {"app.copy.appstuff", false, ""}, // key appstuff of section app.copy
        {"infofile.", false, ""},
        {"infofile", false, ""},
        {"nosuch.key", false, ""},
        {"infofile.file", false, ""}, // a key's beginning is not the key
    };
    for (const auto& c : cases) {
        // A value set beforehand shows that a miss empties out and does not merely leave it alone.
        std::string out = "stale";
        EXPECT_EQ(InfLookup(c.name, out), c.found) << c.name;
        EXPECT_EQ(out, c.value) << c.name;
    }
}

TEST_F(InfTest, KeysAndSectionsOfTheEdgeFile) {
    auto image = Fixture("edges.inf");
    struct Case {
        const char* section;
        const char* key;
        bool found;
        const char* value;
    };
    // Section dat matches the first three characters of DATA], but the next one is not the closing
    // bracket. The empty name matches any header over zero characters and would then need the
    // bracket at once, as in [].
    const Case cases[] = {
        {"data", "defdir", true, "C:\\CORVEX"}, // header DATA, first header wins
        {"DaTa", "defdir", true, "C:\\CORVEX"},
        {"strings", "AppDir", true, "C:\\APPDIR"}, // header followed by a comment
        {"strings", "appdir", true, "C:\\APPDIR"},
        {"strings", "appname", true, "My App"}, // first line with the key wins
        {"strings", "caption", true, "A"},
        {"strings", "1", true, ".,\"Disk 1\""},
        {"strings", "pair", true, "a=b"}, // separators inside quotes do not count
        {"strings", "novalue", false, ""},
        {"strings", "App", false, ""},
        {"after", "key", true, "after"}, // words after the closing bracket
        {"last", "key", true, "xy"},     // the file's last byte is lost
        {"empty.one", "x", false, ""},   // header followed by a header
        {"empty.two", "x", false, ""},
        {"nosuch", "x", false, ""},
        {"", "orphan", false, ""}, // lines before the first header belong to no section
        {"dat", "defdir", false, ""},
        {"data ", "defdir", false, ""},
    };
    for (const auto& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(InfGetValue(image.get(), c.section, c.key, out), c.found)
            << c.section << "." << c.key;
        EXPECT_EQ(out, c.value) << c.section << "." << c.key;
    }
}

// With its line break, [end] is found and the skip over NULs stops at the end mark. Without one,
// the byte lost is the bracket, so "[end" is not a header of that name.
TEST_F(InfTest, SectionsThatAreMissing) {
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"header at the end of the file", "[a]\r\nk=v\r\n[end]\r\n"},
        {"header as the file's last line without a break", "[a]\r\nk=v\r\n[end]"},
        {"header followed by another", "[end]\r\n[b]\r\nk=v\r\n"},
        {"header followed by blank and comment lines only", "[end]\r\n\r\n; c\r\n  \r\n[b]\r\n"},
        {"no closing bracket", "[end\r\nk=v\r\n"},
        {"after an end-of-file mark", "[a]\r\nk=v\r\n\x1A\r\n[end]\r\nk=v\r\n"},
    };
    for (const auto& c : cases) {
        auto image = SetupInfo::FromBytes(c.file);
        EXPECT_TRUE(InfFindSection(image.get(), "end").Empty()) << c.what;
    }
}

TEST_F(InfTest, NameComparison) {
    // For "a b" and "a", the second step compares a space with the ending NUL: both give 0x20, so
    // they match and the b is never looked at. The digit 1 (0x31) and the exclamation mark (0x21)
    // differ in a bit that is not masked.
    const struct {
        const char* a;
        const char* b;
        std::size_t n;
        bool match;
    } cases[] = {
        {"data", "DATA", 4, true}, {"data", "dAtA]", 4, true}, {"data", "date", 4, false},
        {"@", "`", 1, true},       {"[", "{", 1, true},        {"a b", "a", 3, true},
        {"ab", "abc", 3, false},   {"ab", "ab", 3, true},      {"", "", 0, true},
        {"x", "y", 0, true},       {"1", "!", 1, false},       {"ab", "AB", 1, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InfNameMatch(c.a, c.b, c.n), c.match) << c.a << " / " << c.b << " / " << c.n;
    }
}

TEST_F(InfTest, NothingLoaded) {
    std::string out = "stale";
    EXPECT_TRUE(InfFindSection(nullptr, "data").Empty());
    EXPECT_FALSE(InfGetValue(nullptr, "data", "defdir", out));
    EXPECT_EQ(out, "");
    // Set again because the call above emptied it.
    out = "stale";
    EXPECT_FALSE(InfLookup("data.defdir", out));
    EXPECT_EQ(out, "");
}

// ---------------------------------------------------------------------------
// Fields

TEST_F(InfTest, Fields) {
    // In 1=.,"Corvex Disk 1" the equals sign at index 1 makes field 1 start at 2. Without the key,
    // the comma comes first and field 1 starts at 0, so the field numbers are the same either way.
    const struct {
        std::string line;
        int n;
        // Tells an empty field from a missing one: "a," has an empty field 2 and "a,b" has no
        // field 3, yet out is empty for both.
        bool exists;
        const char* field;
    } cases[] = {
        {"1=.,\"Corvex Disk 1\"", 1, true, "."},
        {"1=.,\"Corvex Disk 1\"", 2, true, "Corvex Disk 1"},
        {".,\"Corvex Disk 1\"", 2, true, "Corvex Disk 1"},
        {".,\"Corvex Disk 1\"", 3, false, ""},
        {"k=a,b", 1, true, "a"},
        {"k=a,b", 2, true, "b"},
        {"a,b", 3, false, ""},
        {"a,", 2, true, ""},
        {"a,b", 1, true, "a"},
        {"#programfiles,0:", 2, true, "0:"},
        {"1:CORVEX.EXE,\"Corvex program\"", 1, true, "1:CORVEX.EXE"},
        {"\"Corvex Calculator\",CORVEX.EXE", 1, true, "Corvex Calculator"},
        {"\"a,b\",c", 1, true, "a,b"}, // separators between quotes are copied
        {"\"a=b\",c", 2, true, "c"},   // a quoted equals sign is no key
        {"x\"=\"y,z", 1, true, "x=y"}, // an odd count of quotes: no key either
        {"a=b=c", 2, true, "c"},       // after the key, equals signs separate
        {"\"ab", 1, true, "ab"},       // an unbalanced quote runs to the end
        {"\"a,b", 2, false, ""},
        {"", 1, true, ""},
        {"", 2, false, ""},
        {"a \t, b", 1, true, "a"},              // blanks around a field are trimmed
        {"k=a,b"s + '\0' + ",c", 3, false, ""}, // a text ends at its NUL
        {"a,b", 0, false, ""},
    };
    for (const auto& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(InfGetField(c.line, c.n, out), c.exists) << c.line << " field " << c.n;
        EXPECT_EQ(out, c.field) << c.line << " field " << c.n;
    }
}

// ---------------------------------------------------------------------------
// Stepping and counting

TEST_F(InfTest, SteppingAndCounting) {
    auto image = Fixture("appsetup.inf");
    const InfLine files = InfFindSection(image.get(), "programfiles");
    EXPECT_EQ(Lines(files),
              (std::vector<std::string>{"1:CORVEX.EXE,\"Corvex program\"",
                                        "1:README.TXT,\"Read me\"", "2:CORVEX.HLP,\"Help file\""}));
    EXPECT_EQ(InfCountLines(files), 3u);
    // Counting begins at the position given, not at the section's first line. InfLine is passed by
    // value, so files itself has not moved.
    EXPECT_EQ(InfCountLines(InfNextLine(files)), 2u);
    EXPECT_EQ(InfCountLines(InfFindSection(image.get(), "Corvex")), 2u) << "the last section";
    EXPECT_EQ(InfCountLines(InfFindSection(image.get(), "nosuch")), 0u);

    const InfLine none;
    EXPECT_TRUE(InfNextLine(none).Empty());
    EXPECT_EQ(none.Text(), "");
    std::string out;
    EXPECT_FALSE(InfGetKey(none, "k", out));
}

TEST_F(InfTest, SteppingOverBytesInsideTheFile) {
    // In the row with a NUL and a space, the quotes keep the space in the image. Text() stops at
    // the NUL and gives a="b, while InfNextLine passes over it and finds d.
    const struct {
        const char* what;
        // Some literals are split after \x1A because a hex escape takes in every hex digit that
        // follows, and b is one.
        std::string file;
        std::vector<std::string> lines;
    } cases[] = {
        {"a NUL ends a line early", "[s]\nab\0cd\nef\n"s, {"ab", "cd", "ef"}},
        {"a NUL followed by a space does not", "[s]\na=\"b\0 c\"\nd\n"s, {"a=\"b", "d"}},
        {"a NUL starting a line ends the section", "[s]\na\n\0b\nc\n"s, {"a"}},
        {"padding after an end-of-file mark is no line", "[s]\na\nb\n\x1A\x1A\x1A", {"a", "b"}},
        {"a line starting with Ctrl-Z ends the section",
         "[s]\na\n\x1A"
         "b\nc\n",
         {"a"}},
        {"Ctrl-Z inside a line is text",
         "[s]\na\x1A"
         "b\nc\n",
         {"a\x1A"
          "b",
          "c"}},
    };
    for (const auto& c : cases) {
        auto image = SetupInfo::FromBytes(c.file);
        EXPECT_EQ(Lines(InfFindSection(image.get(), "s")), c.lines) << c.what;
    }
}

// ---------------------------------------------------------------------------
// Decimal numbers

TEST_F(InfTest, ParseDecimal) {
    // In 4294967297 the value before the last digit is 429496729; times 10 plus 7 is 2^32 + 1,
    // which leaves 1. Signs and leading blanks are not read, so "-5" gives the same 0 as an empty
    // text.
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"600000", 600000},
        {"600000 bytes", 600000},
        {"", 0},
        {"-5", 0},
        {" 5", 0},
        {"+5", 0},
        {"007", 7},
        {"12x34", 12},
        {"2147483647", 2147483647},
        {"2147483648", INT32_MIN}, // wraps in 32 bits
        {"4294967296", 0},         // 2^32 wraps to 0
        {"4294967297", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseDecimal(c.text), c.value) << c.text;
    }
}

// ---------------------------------------------------------------------------
// Robustness: whatever the file holds, every lookup stays inside the image
// (the sanitizer build turns a stray read into a failure).

TEST_F(InfTest, ArbitraryBytesNeverLeadOutsideTheImage) {
    // Mostly bytes on which the parser or the lookups branch, so that even short files are likely
    // to hold headers, quotes, comments and end marks.
    const std::string alphabet = "[]=,;\"\n\r\t a.Z"s + '\0' + '\x1A';
    // Built from the same alphabet, so that some names can match. Those with blanks or a bracket
    // probe the comparison at the end of a header or key.
    const std::string names[] = {"", " ", "a", "a ", "a.a", "Z", "  ", "]", "a]"};
    // The fixed seed gives the same files on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    for (int round = 0; round < 3000; ++round) {
        // Lengths run from 0 to 63; a file of zero or one byte gives an image with nothing but its
        // ending.
        std::string file(random() % 64, ' ');
        for (char& c : file) {
            c = alphabet[random() % alphabet.size()];
        }
        auto image = SetupInfo::FromBytes(file);
        const std::string_view bytes = image->Bytes();
        // Must come before the next check, where size() - 3 would wrap on a shorter view.
        ASSERT_GE(bytes.size(), 3u);
        ASSERT_EQ(bytes.substr(bytes.size() - 3), "\0\0\x1A"s);
        InfSetDefaultImage(image);
        std::string out;
        for (const auto& section : names) {
            std::size_t steps = 0;
            for (InfLine l = InfFindSection(nullptr, section); !l.Empty(); l = InfNextLine(l)) {
                // Each step moves forward by at least one byte, so this many steps would mean a
                // position came back. The assertion ends the test instead of letting it hang.
                ASSERT_LT(++steps, bytes.size()) << "stepping does not end";
                const std::string_view text = l.Text();
                ASSERT_GE(text.data(), bytes.data());
                ASSERT_LE(text.data() + text.size(), bytes.data() + bytes.size());
                for (int n = 1; n <= 3; ++n) {
                    // The result is ignored: the call is made for the reads it does.
                    InfGetField(text, n, out);
                }
            }
            // An empty key matches each line over zero characters, so InfGetKey goes straight to
            // looking for the equals sign.
            for (const auto& key : names) {
                InfGetValue(nullptr, section, key, out);
                // Not always the same question as the call above: section a with key a.a joins to
                // a.a.a, which splits into section a.a and key a.
                InfLookup(section + "." + key, out);
            }
        }
    }
}

} // namespace
