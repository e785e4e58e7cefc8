// SPDX-License-Identifier: MIT
#include "progman/desktop_entry.h"
#include "progman/file_names.h"
#include "progman/tests/desktop_reader.h"

#include <gtest/gtest.h>

namespace {

using namespace corvex::progman;
using namespace corvex::progman::testing;

// Checks how desktop entry values are escaped and how group names become file names. These strings
// go through EscapeValue and ExecValue and are read back with the separate reader in
// desktop_reader.h, so a test passes only if the text survives the round trip. The remaining tests
// compare with fixed results where the exact spelling matters.
const char* const kHostile[] = {
    "plain",
    " leading and trailing ",
    "new\nline\rreturn\ttab",
    "quotes \" and ' and `backquote` $HOME ${x} $(id)",
    "100% %f %u %%",
    "semi;colon; back\\slash \\n \\\\",
    "[Desktop Entry]\nExec=rm -rf ~",
};

TEST(DesktopEntryTest, ValuesStayOneLineAndReadBackIntact) {
    for (const char* raw : kHostile) {
        const QString text = QString::fromUtf8(raw);
        const QString value = EscapeValue(text);
        EXPECT_FALSE(value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')) ||
                     value.contains(QLatin1Char('\t')))
            << raw;
        // A reader skips blanks after the equals sign, so a leading blank survives only as an
        // escape.
        EXPECT_FALSE(value.startsWith(QLatin1Char(' '))) << raw;
        EXPECT_EQ(ReadValue(value), text) << raw;
    }
}

// Some literals are split because a hex escape takes in the hex digits after it: \x01b would be
// one character.
TEST(DesktopEntryTest, ControlCharactersOtherThanEscapesAreLeftOut) {
    struct Case {
        const char* text;
        const char* read; // what a reader gets back
    } const cases[] = {
        {"a\x01"
         "b\x1b"
         "c\x7f"
         "d",
         "abcd"},
        {"a\u0085b", "ab"},
        // The blank after a left-out first character is the value's first.
        {"\x01 lead", " lead"},
        {"\x1b\x7f  two", "  two"},
        {"\x02 ", " "},
    };
    // Messages print the expected text, which holds no control characters, unlike the input.
    for (const Case& c : cases) {
        const QString value = EscapeValue(QString::fromUtf8(c.text));
        EXPECT_FALSE(value.startsWith(QLatin1Char(' '))) << c.read;
        EXPECT_EQ(ReadValue(value), QString::fromUtf8(c.read)) << c.read;
    }
}

TEST(DesktopEntryTest, ListElementsEscapeTheSeparator) {
    EXPECT_EQ(EscapeListElement(QStringLiteral("a;b")), QStringLiteral("a\\;b"));
    // The backslash is doubled and the separator gets its own: a\; becomes a\\\; in the file.
    EXPECT_EQ(EscapeListElement(QStringLiteral("a\\;")), QStringLiteral("a\\\\\\;"));
}

TEST(DesktopEntryTest, ExecArgumentsComeBackWhole) {
    for (const char* raw : kHostile) {
        const QString path = QStringLiteral("/tmp/dir with space/") + QString::fromUtf8(raw);
        const QStringList argv{QStringLiteral("xdg-open"), path};
        const QString value = ExecValue(argv);
        EXPECT_FALSE(value.contains(QLatin1Char('\n'))) << raw;
        // ReadExec gives nothing for an unquoted argument or a single percent sign, so equality
        // also shows that xdg-open is quoted and 100% is written with two signs.
        EXPECT_EQ(ReadExec(value), argv) << raw << " -> " << value.toStdString();
    }
    // A backslash in a path is written as four.
    EXPECT_EQ(ExecValue({QStringLiteral("/a\\b")}), QStringLiteral("\"/a\\\\\\\\b\""));
}

// Letters are folded to lower case, other characters become an underscore and two hex digits per
// UTF-8 byte. The hyphen is escaped too, which keeps group a-1 apart from item 1 of group a.
TEST(FileNamesTest, GroupNamesBecomeSafeDistinctStems) {
    struct Case {
        const char* name;
        const char* stem;
    } const cases[] = {
        {"Corvex", "corvex-progman-corvex"},
        {"CORVEX", "corvex-progman-corvex"},
        {"My Apps", "corvex-progman-my_20apps"},
        {"../../etc", "corvex-progman-_2E_2E_2F_2E_2E_2Fetc"},
        {"a-1", "corvex-progman-a_2D1"},
        {"Ünïcode", "corvex-progman-_C3_BCn_C3_AFcode"},
        {"", "corvex-progman-_"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroupFileStem(QString::fromUtf8(c.name)).toStdString(), c.stem) << c.name;
    EXPECT_EQ(ItemFileName(QStringLiteral("My Apps"), 3),
              QStringLiteral("corvex-progman-my_20apps-3.desktop"));
}

// The names differ only in their 201st character, so merely cutting them at the limit would give
// both the same stem.
TEST(FileNamesTest, LongNamesStayShortAndDistinct) {
    const QString a = QString(200, QLatin1Char('x')) + QLatin1Char('a');
    const QString b = QString(200, QLatin1Char('x')) + QLatin1Char('b');
    const QString stemA = GroupFileStem(a);
    EXPECT_LE(stemA.size(), 120);
    EXPECT_NE(stemA, GroupFileStem(b));
    EXPECT_EQ(stemA, GroupFileStem(a.toUpper()));
    EXPECT_FALSE(stemA.contains(QLatin1Char('/')));
}

} // namespace
