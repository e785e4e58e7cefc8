// SPDX-License-Identifier: MIT
#include "platform/dos/dos_services.h"
#include "progman/file_names.h"
#include "progman/group_store.h"
#include "progman/list_groups.h"
#include "progman/menu_files.h"
#include "progman/program_manager.h"
#include "progman/tests/desktop_reader.h"
#include "progman/tests/drive_tree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <map>
#include <utility>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

using namespace corvex;
using namespace corvex::progman;
using namespace corvex::progman::testing;

// Program Manager on a temporary tree: drive C on c/, menus under data/ and
// config/, the groups in data/groups.json.
class ProgramManagerTest : public ::testing::Test, protected corvex::progman::testing::DriveTree {
  protected:
    // DriveTree is a base class and so is built first, which makes Root() and Drives() usable
    // here. Drives() creates c/; data/ and config/ are not made by the fixture, so a test that
    // writes there itself makes them or runs a command first.
    ProgramManagerTest()
        : dos_(Drives(), Root().toStdString()),
          files_({Root() + "/data/applications", Root() + "/data/desktop-directories",
                  Root() + "/config/menus/applications-merged"},
                 dos_),
          pm_(store_, StorePath(), files_, dos_) {}

    QString StorePath() const { return Root() + "/data/groups.json"; }
    // Every file progman wrote, relative to the tree, sorted.
    QStringList Written() const {
        // A directory that does not exist yet lists as empty. The names start with their
        // subfolder, so sorting puts config/ before data/.
        QStringList out;
        for (const char* sub :
             {"data/applications", "data/desktop-directories", "config/menus/applications-merged"})
            for (const QString& f : QDir(Root() + "/" + sub).entryList(QDir::Files))
                out << QString::fromLatin1(sub) + "/" + f;
        out.sort();
        return out;
    }
    // An entry that can't be read comes back as an empty map, so a lookup with [] gives an empty
    // string and the comparison fails instead of the test crashing.
    std::map<QString, QString> Entry(const QString& name) const {
        return ReadEntry(Root() + "/data/applications/" + name)
            .value_or(std::map<QString, QString>{});
    }
    bool Run(const char* commands) { return pm_.Execute(QString::fromUtf8(commands)); }

    // The order of these members is the order they are built in: files_ takes dos_, and pm_ takes
    // the three above it.
    dos::DosServices dos_;
    GroupStore store_;
    MenuFiles files_;
    ProgramManager pm_;
};

TEST_F(ProgramManagerTest, GroupsAndItemsBecomeMenuFiles) {
    File("CORVEX/CORVEX.EXE", "#!/bin/sh\n", true);
    File("CORVEX/README.TXT", "text");
    ASSERT_TRUE(
        Run("[creategroup(Corvex)][additem(C:\\CORVEX\\CORVEX.EXE,\"Corvex Calculator\",,0)]"
            "[additem(C:\\CORVEX\\README.TXT,\"Read Me\",,0)]"));
    // The group's name is lowered for its file names, and its items are numbered from 1 in the
    // order of the additem commands. One group gives one .menu and one .directory file, whatever
    // its number of items.
    EXPECT_EQ(Written(), QStringList({
                             "config/menus/applications-merged/corvex-progman-corvex.menu",
                             "data/applications/corvex-progman-corvex-1.desktop",
                             "data/applications/corvex-progman-corvex-2.desktop",
                             "data/desktop-directories/corvex-progman-corvex.directory",
                         }));
    auto program = Entry("corvex-progman-corvex-1.desktop");
    EXPECT_EQ(program["Type"], "Application");
    EXPECT_EQ(ReadValue(program["Name"]), "Corvex Calculator");
    // The file with execute permission is started itself; README.TXT, written without it, is
    // handed to xdg-open.
    EXPECT_EQ(ReadExec(program["Exec"]), QStringList{Root() + "/c/CORVEX/CORVEX.EXE"});
    EXPECT_EQ(program["Icon"], "application-x-executable");
    auto readme = Entry("corvex-progman-corvex-2.desktop");
    EXPECT_EQ(ReadExec(readme["Exec"]), QStringList({"xdg-open", Root() + "/c/CORVEX/README.TXT"}));
    EXPECT_EQ(readme["Icon"], "text-plain");

    auto directory =
        ReadEntry(Root() + "/data/desktop-directories/corvex-progman-corvex.directory");
    ASSERT_TRUE(directory);
    EXPECT_EQ((*directory)["Type"], "Directory");
    EXPECT_EQ((*directory)["Name"], "Corvex");
    QFile menu(Root() + "/config/menus/applications-merged/corvex-progman-corvex.menu");
    ASSERT_TRUE(menu.open(QIODevice::ReadOnly));
    const QByteArray xml = menu.readAll();
    // The menu ties the files together by name: it must name the group's .directory file and each
    // item's entry.
    EXPECT_TRUE(xml.contains("<Directory>corvex-progman-corvex.directory</Directory>"));
    EXPECT_TRUE(xml.contains("<Filename>corvex-progman-corvex-1.desktop</Filename>"));
    EXPECT_TRUE(xml.contains("<Filename>corvex-progman-corvex-2.desktop</Filename>"));
}

TEST_F(ProgramManagerTest, AnImageIconFileIsTheItemsIcon) {
    File("CORVEX/CORVEX.EXE", "#!/bin/sh\n", true);
    File("CORVEX/CORVEX.PNG", QByteArray("\x89PNG\r\n\x1a\n", 8) + "rest");
    // The length has to be given: the bytes begin with a zero, at which a plain C string would
    // end.
    File("CORVEX/CORVEX.ICO", QByteArray("\0\0\1\0", 4));
    // The four items try an image, an .ICO file, a missing image and an image named without a
    // directory. An icon that can't be used does not refuse the item.
    ASSERT_TRUE(Run("[creategroup(G)][additem(C:\\CORVEX\\CORVEX.EXE,A,C:\\CORVEX\\CORVEX.PNG,0)]"
                    "[additem(C:\\CORVEX\\CORVEX.EXE,B,C:\\CORVEX\\CORVEX.ICO,2)]"
                    "[additem(C:\\CORVEX\\CORVEX.EXE,C,C:\\NONE.PNG,0)]"
                    "[additem(C:\\CORVEX\\CORVEX.EXE,D,CORVEX.PNG,0)]"));
    EXPECT_EQ(Entry("corvex-progman-g-1.desktop")["Icon"], Root() + "/c/CORVEX/CORVEX.PNG");
    // Both the .ICO and the missing image fall back to the icon that a program without an icon
    // file gets.
    EXPECT_EQ(Entry("corvex-progman-g-2.desktop")["Icon"], "application-x-executable");
    EXPECT_EQ(Entry("corvex-progman-g-3.desktop")["Icon"], "application-x-executable");
    // Named without a directory, as a setup file names it: beside the program.
    EXPECT_EQ(Entry("corvex-progman-g-4.desktop")["Icon"], Root() + "/c/CORVEX/CORVEX.PNG");
}

TEST_F(ProgramManagerTest, AHelpDocumentIsShownByTheProgramOfItsNameBesideIt) {
    // The desktop takes a name's .HLP for a Windows help file, which nothing
    // opens: the help window of the program it belongs to shows it instead.
    File("CORVEX/CORVEX.EXE", "#!/bin/sh\n", true);
    File("CORVEX/CORVEX.HLP", "<html><body>help</body></html>");
    File("CORVEX/corvex.hlp.bak", "old");
    File("TOOLS/tool", "#!/bin/sh\n", true);
    File("TOOLS/Tool.Hlp", "<html></html>");
    // Begins like TOOL.HLP's name without being equal to it, so a match on the beginning alone
    // could pick the wrong program.
    File("TOOLS/TOOLBOX.EXE", "#!/bin/sh\n", true);
    File("LONE/LONE.HLP", "<html></html>");
    File("LONE/OTHER.EXE", "#!/bin/sh\n", true);
    // Has the document's name but may not be run, so LONE.HLP must still go to xdg-open.
    File("LONE/LONE.TXT", "not a program");
    File("DATA/DATA.HLP", "<html></html>");
    File("DATA/DATA.EXE", "no program: not executable");
    struct Case {
        const char* file;
        QStringList exec; // relative to drive C; "xdg-open" as it is
        const char* icon;
    } const cases[] = {
        {"C:\\CORVEX\\CORVEX.HLP",
         {"CORVEX/CORVEX.EXE", "--help-window", "CORVEX/CORVEX.HLP"},
         "help-browser"},
        // Names in any letter case; a program without an extension.
        {"C:\\TOOLS\\TOOL.HLP", {"TOOLS/tool", "--help-window", "TOOLS/Tool.Hlp"}, "help-browser"},
        // No program of the document's name, or none that may run: opened as
        // any other document would be.
        {"C:\\LONE\\LONE.HLP", {"xdg-open", "LONE/LONE.HLP"}, "help-browser"},
        {"C:\\DATA\\DATA.HLP", {"xdg-open", "DATA/DATA.HLP"}, "help-browser"},
        // Only .HLP is a help document.
        {"C:\\CORVEX\\CORVEX.HLP.BAK", {"xdg-open", "CORVEX/corvex.hlp.bak"}, nullptr},
    };
    // One string adds the items in table order, so the case at position n becomes
    // corvex-progman-h-n.desktop, which the loop below counts on.
    QString commands = "[creategroup(H)]";
    for (const Case& c : cases)
        commands += QStringLiteral("[additem(%1,Help,,0)]").arg(QString::fromLatin1(c.file));
    ASSERT_TRUE(pm_.Execute(commands));
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto entry = Entry(QStringLiteral("corvex-progman-h-%1.desktop").arg(++number));
        QStringList exec;
        // A word with a slash is a path on drive C and gets the tree's prefix; "xdg-open" and
        // "--help-window" have none and stay as they are.
        for (const QString& word : c.exec)
            exec << (word.contains('/') ? Root() + "/c/" + word : word);
        EXPECT_EQ(ReadExec(entry["Exec"]), exec);
        // A null icon leaves the exact one open and asks just that it is not the help icon.
        if (c.icon)
            EXPECT_EQ(entry["Icon"], c.icon);
        else
            EXPECT_NE(entry["Icon"], "help-browser");
    }
}

// Each step starts from the groups the one before it left. Names match in any letter case, so
// showgroup(alpha,2) finds Alpha; it sets the [icon] state but leaves Beta, made just before,
// active. An item added without a description is listed under its file's name without the
// extension: C:\X.EXE becomes X.
TEST_F(ProgramManagerTest, CommandsAndTheirRefusals) {
    struct Step {
        const char* commands;
        bool accepted;
        const char* listing; // --list afterwards
    } const steps[] = {
        {"[additem(C:\\X.EXE)]", false, ""}, // no group yet
        {"[creategroup(Alpha)]", true, "Alpha  [active]\n"},
        {"[additem(C:\\X.EXE)]", true, "Alpha  [active]\n    X\tC:\\X.EXE\n"},
        {"[creategroup(Beta)][showgroup(alpha,2)]", true,
         "Alpha  [icon]\n    X\tC:\\X.EXE\nBeta  [active]\n"},
        // An existing group is activated, not made again.
        {"[CREATEGROUP(ALPHA)][additem(C:\\Y.TXT,\"Why\",C:\\Y.ICO,-3)]", true,
         "Alpha  [icon]  [active]\n    X\tC:\\X.EXE\n    Why\tC:\\Y.TXT\tC:\\Y.ICO,-3\nBeta\n"},
        // Malformed strings do nothing at all.
        {"[deletegroup(Beta)][additem(", false,
         "Alpha  [icon]  [active]\n    X\tC:\\X.EXE\n    Why\tC:\\Y.TXT\tC:\\Y.ICO,-3\nBeta\n"},
        // Well-formed ones stop at the first failing command.
        {"[deletegroup(Beta)][deletegroup(Gamma)][creategroup(Gamma)]", false,
         "Alpha  [icon]  [active]\n    X\tC:\\X.EXE\n    Why\tC:\\Y.TXT\tC:\\Y.ICO,-3\n"},
        // A failed creategroup leaves no group for the items meant for it.
        {"[creategroup()]", false,
         "Alpha  [icon]\n    X\tC:\\X.EXE\n    Why\tC:\\Y.TXT\tC:\\Y.ICO,-3\n"},
        {"[additem(C:\\Z.EXE)]", false,
         "Alpha  [icon]\n    X\tC:\\X.EXE\n    Why\tC:\\Y.TXT\tC:\\Y.ICO,-3\n"},
        {"[deletegroup(ALPHA)]", true, ""},
    };
    // The listing is compared after refused steps too, since a refusal may still change something:
    // deletegroup(Beta) before the malformed additem leaves Beta standing, while before the
    // failing deletegroup(Gamma) it takes effect, and the creategroup after that is not reached.
    for (const Step& s : steps) {
        EXPECT_EQ(Run(s.commands), s.accepted) << s.commands;
        EXPECT_EQ(ListGroups(store_).toStdString(), s.listing) << s.commands;
    }
}

TEST_F(ProgramManagerTest, MalformedArgumentsAreRejected) {
    ASSERT_TRUE(Run("[creategroup(G)]"));
    // Too few or too many arguments, show values out of range or not a number, a signed +1,
    // control characters in names and paths, and a drive that is not mapped.
    const char* const rejected[] = {
        "[frobnicate(G)]",
        "[creategroup(G,x,y)]",
        "[deletegroup()]",
        "[deletegroup(G,1)]",
        "[showgroup(G)]",
        "[showgroup(G,0)]",
        "[showgroup(G,9)]",
        "[showgroup(G,two)]",
        "[showgroup(Nobody,2)]",
        "[additem()]",
        "[additem(C:\\X.EXE,a,b,c)]",
        "[additem(C:\\X.EXE,a,b,+1)]",
        "[additem(C:\\X.EXE,a,b,1,2)]",
        "[additem(\"C:\\X\nY.EXE\",a)]",
        "[additem(C:\\X.EXE,a,\"C:\\I\tCO\")]",
        "[additem(Q:\\X.EXE,a)]", // no such drive
        "[creategroup(\"Bad\nName\")]",
        "[exitprogman(2)]",
        "[exitprogman(1,1)]",
    };
    for (const char* commands : rejected)
        EXPECT_FALSE(Run(commands)) << commands;
    // G has gained no item. It is not marked [active] either, because a failed creategroup leaves
    // no group active.
    EXPECT_EQ(ListGroups(store_).toStdString(), "G\n");
    // The refused forms of exitprogman must not count as a request; the plain one after them does.
    EXPECT_FALSE(pm_.ExitRequested());
    EXPECT_TRUE(Run("[exitprogman(1)]"));
    EXPECT_TRUE(pm_.ExitRequested());
}

// Counts the files put in place in one directory while it stands: every
// save of the groups and every menu file written ends with a file moved into
// its name.
class Replacements {
  public:
    // Non-blocking, so that the read in Of() returns at the end of the queue instead of waiting
    // for the next file. Counting begins here: what was written before the object was made is not
    // seen.
    explicit Replacements(const QString& dir) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        // A watch can be added just to a directory that exists.
        QDir().mkpath(dir);
        // IN_CREATE also catches a file made directly under its final name. A temporary file is
        // counted under its own name and so does not add to the count asked for.
        EXPECT_GE(inotify_add_watch(fd_, dir.toLocal8Bit().constData(), IN_MOVED_TO | IN_CREATE),
                  0);
    }
    ~Replacements() { close(fd_); }
    // How often name was put in place since the last call.
    int Of(const QString& name) {
        // The bytes are read in place as inotify_event, so the buffer needs that type's alignment.
        alignas(inotify_event) char buffer[64 * 1024];
        // One read may return many events, and more may wait behind them, so it is repeated until
        // nothing is left and read fails.
        for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;)
            for (char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                if (event->len > 0)
                    ++seen_[QString::fromLocal8Bit(event->name)];
                // Events differ in length: the fixed part is followed by len bytes that hold the
                // name and its padding.
                p += sizeof(inotify_event) + event->len;
            }
        // Hands out the count and sets it back to 0. Events for other names stay in seen_ until
        // they are asked for, so the order in which names are queried does not matter.
        return std::exchange(seen_[name], 0);
    }

  private:
    int fd_;
    std::map<QString, int> seen_;
};

TEST_F(ProgramManagerTest, AStringOfCommandsIsSavedOnce) {
    // The group is made before the watches stand, so its first save and menu file are not counted
    // below.
    ASSERT_TRUE(Run("[creategroup(G)]"));
    Replacements data(Root() + "/data");
    Replacements menus(Root() + "/config/menus/applications-merged");
    int told = 0;
    // Counts the calls of the hook: one for a string that changed something, not one for each
    // command.
    pm_.changed = [&told] { ++told; };
    ASSERT_TRUE(Run("[creategroup(G)][additem(C:\\A.EXE)][additem(C:\\B.EXE)]"
                    "[additem(C:\\C.EXE)][showgroup(G,2)]"));
    EXPECT_EQ(data.Of("groups.json"), 1);
    EXPECT_EQ(menus.Of("corvex-progman-g.menu"), 1);
    EXPECT_EQ(told, 1);
    // A second store reads the file back, which shows that the groups are on disk and not just in
    // memory.
    GroupStore saved;
    ASSERT_TRUE(saved.Load(StorePath()));
    EXPECT_EQ(ListGroups(saved).toStdString(),
              "G  [icon]  [active]\n    A\tC:\\A.EXE\n    B\tC:\\B.EXE\n    C\tC:\\C.EXE\n");
    // A string that stops at a failing command keeps, and saves once, what
    // the commands before it did.
    EXPECT_FALSE(Run("[additem(C:\\D.EXE)][showgroup(Nobody,1)][additem(C:\\E.EXE)]"));
    EXPECT_EQ(data.Of("groups.json"), 1);
    EXPECT_EQ(menus.Of("corvex-progman-g.menu"), 1);
    ASSERT_TRUE(saved.Load(StorePath()));
    // A, B, C and D; E stands after the failing command and is not added.
    EXPECT_EQ(saved.Groups()[0].items.size(), 4u);
    // A string that changes nothing writes nothing.
    EXPECT_FALSE(Run("[showgroup(Nobody,1)]"));
    EXPECT_TRUE(Run("[exitprogman(1)]"));
    EXPECT_EQ(data.Of("groups.json"), 0);
    // One call for the first string and one for the string that stopped halfway. The refused
    // showgroup and exitprogman added none.
    EXPECT_EQ(told, 2);
}

TEST_F(ProgramManagerTest, WhatOneStringMayCarryIsBounded) {
    // A path of n characters on drive C, in directories of short names.
    auto path = [](qsizetype n) {
        QString p = "C:";
        // Each turn adds a backslash and up to eight letters, the last turn just what is left. For
        // n = 15 the length goes from 2 to 11 to 15, giving C:\DDDDDDDD\DDD.
        while (p.size() < n)
            p += "\\" + QString(std::min<qsizetype>(8, n - p.size() - 1), 'D');
        return p;
    };
    const QString name(kMaxNameLength, 'N');
    // Lengths are tried right at the bound, which must pass, and one character beyond it, which
    // must fail. The rows run in order on one store, so the accepted creategroup(G, ...) makes the
    // group that the additem rows fill.
    struct Case {
        QString commands;
        bool accepted;
    } const cases[] = {
        {"[creategroup(" + name + ")]", true},
        {"[creategroup(" + name + "N)]", false},
        // (A failed creategroup leaves no group active: the one made last
        // takes the items.)
        {"[creategroup(G," + path(kMaxPathLength + 1) + ")]", false},
        {"[creategroup(G," + path(kMaxPathLength) + ")]", true},
        {"[additem(" + path(kMaxPathLength) + ",\"" + name + "\"," + path(kMaxPathLength) + ",1)]",
         true},
        {"[additem(" + path(kMaxPathLength + 1) + ")]", false},
        {"[additem(C:\\X.EXE,\"" + name + "D\")]", false},
        {"[additem(C:\\X.EXE,," + path(kMaxPathLength + 1) + ")]", false},
        {"[showgroup(" + name + "N,1)]", false},
        {"[deletegroup(" + name + "N)]", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pm_.Execute(c.commands), c.accepted) << c.commands.left(40).toStdString();
    // The group with the longest name and G; the refused creategroup commands left none.
    EXPECT_EQ(store_.Groups().size(), 2u);

    // A whole string beyond the bound is refused before any of it is done,
    // also when every command in it would be accepted.
    const QString one = "[showgroup(G,2)]";
    QString most = "[creategroup(H)]";
    // Stops when one more command would pass the bound. So most still fits, while most + one is
    // too long by less than one command, and the two calls below fall on either side of the limit.
    while (most.size() + one.size() <= kMaxCommandString)
        most += one;
    Replacements data(Root() + "/data");
    EXPECT_FALSE(pm_.Execute(most + one));
    // H would be made by the very first command, so its absence shows that nothing of the long
    // string was carried out.
    EXPECT_FALSE(store_.Find("H"));
    EXPECT_EQ(data.Of("groups.json"), 0);
    EXPECT_TRUE(pm_.Execute(most));
    EXPECT_TRUE(store_.Find("H"));
    EXPECT_EQ(data.Of("groups.json"), 1);
}

TEST_F(ProgramManagerTest, DeletegroupRemovesEveryFileOfTheGroupAndNoOther) {
    ASSERT_TRUE(Run("[creategroup(A)][additem(C:\\X.EXE)][additem(C:\\Y.EXE)]"
                    "[creategroup(A B)][additem(C:\\Z.EXE)]"));
    // An entry of the group left behind by an earlier run goes too.
    QFile stray(Root() + "/data/applications/corvex-progman-a-17.desktop");
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();
    ASSERT_TRUE(Run("[deletegroup(a)]"));
    // The space in "A B" becomes _20 in file names. Its stem begins with the whole stem of group
    // A, so deleting by that beginning alone would take these files as well.
    EXPECT_EQ(Written(), QStringList({
                             "config/menus/applications-merged/corvex-progman-a_20b.menu",
                             "data/applications/corvex-progman-a_20b-1.desktop",
                             "data/desktop-directories/corvex-progman-a_20b.directory",
                         }));
}

TEST_F(ProgramManagerTest, GroupsAreKeptAcrossRuns) {
    ASSERT_TRUE(Run("[creategroup(Games)][additem(C:\\G.EXE,\"Play\",C:\\G.PNG,4)]"
                    "[creategroup(Corvex)][additem(C:\\C.EXE,\"Calc\")][showgroup(Games,2)]"));
    // Stands for the next run: it knows the groups just from the file the first one saved.
    GroupStore again;
    ASSERT_TRUE(again.Load(StorePath()));
    EXPECT_EQ(ListGroups(again), ListGroups(store_));
    // A new item of a kept group does not reuse an earlier entry's name.
    MenuFiles files({Root() + "/data/applications", Root() + "/data/desktop-directories",
                     Root() + "/config/menus/applications-merged"},
                    dos_);
    ProgramManager next(again, StorePath(), files, dos_);
    // creategroup makes the kept group active again, and the new item gets number 2, after the
    // stored item 1. Were counting to start over, More would overwrite the entry of Play.
    ASSERT_TRUE(next.Execute("[creategroup(Games)][additem(C:\\H.EXE,\"More\")]"));
    EXPECT_EQ(ReadValue(Entry("corvex-progman-games-1.desktop")["Name"]), "Play");
    EXPECT_EQ(ReadValue(Entry("corvex-progman-games-2.desktop")["Name"]), "More");
}

TEST_F(ProgramManagerTest, AnEntryIsNeverWrittenForACommandWithAControlCharacter) {
    // Left out of the Exec value, the character would make the entry start
    // C:\CORVE.EXE instead of the item's own file.
    Group group;
    group.name = "Corvex";
    // A control character in the middle, a newline at the end, and U+0085, a control character
    // beyond ASCII. WriteItem is called directly, so the refusal must be its own and does not lean
    // on Execute having checked the command.
    for (const QString& command :
         {QStringLiteral("C:\\CORVE\x18.EXE"), QStringLiteral("C:\\CORVEX.EXE\n"),
          QString::fromUtf8("C:\\CORVEX\u0085.EXE")}) {
        SCOPED_TRACE(command.toStdString());
        Item item;
        item.number = 1;
        item.description = "Calc";
        item.commandLine = command;
        EXPECT_FALSE(files_.WriteItem(group, item));
        EXPECT_FALSE(QFile::exists(Root() + "/data/applications/corvex-progman-corvex-1.desktop"));
    }
    // The same item without the character is written, which shows that the character caused the
    // refusals above.
    Item plain;
    plain.number = 1;
    plain.description = "Calc";
    plain.commandLine = "C:\\CORVEX.EXE";
    EXPECT_TRUE(files_.WriteItem(group, plain));
}

// Numbers read from the file must be whole, positive, unique and no higher than 999999; items that
// break this are dropped and the rest kept in order. The next number is one above the highest
// kept: "5, 5, 2" keeps 5 and 2 and gives 6. With 999999 taken none is left, so additem is
// refused, which a next of 0 stands for.
TEST_F(ProgramManagerTest, StoredItemNumbersStayWhereTheNextOneCanBeCounted) {
    struct Case {
        const char* numbers; // the items of group G in groups.json
        const char* kept;    // the numbers read
        int next;            // the number additem gives next
    } const cases[] = {
        {"1, 2", "1 2", 3},
        {"1, 2147483647", "1", 2},
        {"2147483646", "", 1},
        {"999999, 3", "999999 3", 0}, // the last number used: no more items
        {"-1, 0, 1.5, \"7\", 1e300, 4", "4", 5},
        {"5, 5, 2", "5 2", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numbers);
        QString items;
        // Each piece goes into the JSON as it stands, so "7" arrives as a string and 1.5 as a
        // fraction. The four backslashes are two in the file and one in the command line read from
        // it.
        for (const QString& n : QString::fromUtf8(c.numbers).split(", "))
            items += (items.isEmpty() ? "" : ",") +
                     QStringLiteral("{\"number\": %1, \"description\": \"D\", \"commandLine\": "
                                    "\"C:\\\\X.EXE\"}")
                         .arg(n);
        QDir().mkpath(Root() + "/data");
        QFile file(StorePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A show value of 99 is out of range and must be read as kShowNormal. Naming G as active
        // lets the additem below work without a creategroup.
        file.write(("{\"groups\": [{\"name\": \"G\", \"show\": 99, \"items\": [" + items +
                    "]}], \"active\": \"G\"}")
                       .toUtf8());
        file.close();

        // Loading replaces what the store held, so one fixture serves all the cases: there is
        // again a single group after each load.
        ASSERT_TRUE(store_.Load(StorePath()));
        ASSERT_EQ(store_.Groups().size(), 1u);
        EXPECT_EQ(store_.Groups()[0].show, kShowNormal);
        QStringList kept;
        for (const Item& item : store_.Groups()[0].items)
            kept << QString::number(item.number);
        EXPECT_EQ(kept.join(' ').toStdString(), c.kept);
        EXPECT_EQ(Run("[additem(C:\\Y.EXE)]"), c.next != 0);
        if (c.next != 0) {
            EXPECT_EQ(store_.Groups()[0].items.back().number, c.next);
        }
    }
}

TEST_F(ProgramManagerTest, EveryItemHasANameInTheMenu) {
    File("MY APPS/RUN ME.EXE", "#!/bin/sh\n", true);
    // Control characters are dropped from the description while its spaces stay: "\x01 Say"
    // becomes " Say". If nothing is left, the name comes from the program's file, here RUN ME.
    struct Case {
        const char* description; // quoted in additem
        const char* name;        // the entry's Name, as read
    } const cases[] = {
        {"", "RUN ME"},
        {"\x01\x02\x7f", "RUN ME"},
        {"\x01 Say", " Say"},
        {"\x1b  two", "  two"},
    };
    ASSERT_TRUE(Run("[creategroup(G)]"));
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(pm_.Execute(QStringLiteral("[additem(C:\\MY APPS\\RUN ME.EXE,\"%1\")]")
                                    .arg(QString::fromUtf8(c.description))));
        const auto entry = Entry(ItemFileName("G", ++number));
        // at() below throws on a missing key, so this check has to come first.
        ASSERT_TRUE(entry.count("Name"));
        EXPECT_EQ(ReadValue(entry.at("Name")), c.name);
    }
}

TEST_F(ProgramManagerTest, HostileValuesAreInertAndIntact) {
    // Holds what has a meaning in an entry file, an Exec line or a shell: a newline, quotes,
    // percent signs, a semicolon, a dollar sign, backquotes and a backslash.
    const QString description = QString::fromUtf8(
        "Line one\nline two \"quoted\" 'single' 100% %f ; $HOME `id` back\\slash");
    File("MY APPS/RUN ME.EXE", "#!/bin/sh\n", true);
    File("MY APPS/100% $(id) `x`;.TXT", "t");
    const QString group = QString::fromUtf8("Tools; [Desktop Entry]");
    QString quotedDescription = description;
    // Inside a quoted argument a quote is written twice; a single one would end the argument.
    quotedDescription.replace("\"", "\"\"");
    const QString commands = "[creategroup(\"" + group + "\")]" +
                             "[additem(C:\\MY APPS\\RUN ME.EXE,\"" + quotedDescription + "\",,0)]" +
                             "[additem(\"C:\\MY APPS\\100% $(id) `x`;.TXT\",\"" +
                             quotedDescription + "\",,0)]";
    ASSERT_TRUE(pm_.Execute(commands));

    const QString stem = GroupFileStem(group);
    for (const auto& [n, argv] :
         {std::pair{1, QStringList{Root() + "/c/MY APPS/RUN ME.EXE"}},
          std::pair{2, QStringList{"xdg-open", Root() + "/c/MY APPS/100% $(id) `x`;.TXT"}}}) {
        const auto entry = ReadEntry(Root() + "/data/applications/" + ItemFileName(group, n));
        ASSERT_TRUE(entry) << n; // one group, one line per key
        // A newline or bracket that got through unescaped could start a line of its own and add a
        // key or a group. The exact count of keys shows that none did.
        EXPECT_EQ(entry->size(), 7u) << n;
        // Reading undoes the escapes, so the description must come back whole, its newline
        // included.
        EXPECT_EQ(ReadValue(entry->at("Name")), description);
        EXPECT_EQ(ReadExec(entry->at("Exec")), argv) << entry->at("Exec").toStdString();
        // Compared raw, without ReadValue, to see the escape itself: Keywords is a list separated
        // by semicolons, so the one in the group's name is written as \; and the last one ends the
        // list.
        EXPECT_EQ(entry->at("Keywords"), "Tools\\; [Desktop Entry];");
    }
    const auto directory = ReadEntry(Root() + "/data/desktop-directories/" + stem + ".directory");
    ASSERT_TRUE(directory);
    EXPECT_EQ(ReadValue(directory->at("Name")), group);
}

TEST_F(ProgramManagerTest, EveryFileWrittenPassesDesktopFileValidate) {
    File("MY APPS/RUN ME.EXE", "#!/bin/sh\n", true);
    File("A.PNG", QByteArray("\x89PNG\r\n\x1a\n", 8));
    // CORVEX.EXE and the .TXT file are not created, so entries for files that do not exist are
    // checked as well.
    ASSERT_TRUE(
        Run("[creategroup(Corvex)][additem(C:\\CORVEX\\CORVEX.EXE,\"Corvex Calculator\",,0)]"
            "[creategroup(\" Odd; [Group] \\ 100%\")]"
            "[additem(C:\\MY APPS\\RUN ME.EXE,\" Say \"\"hi\"\"\n; $HOME `id` \\ %u\","
            "C:\\A.PNG,1)]"
            "[additem(\"C:\\MY APPS\\100% $(id) `x`;.TXT\")]"));
    // Shows that the loop found entries to check; with none written it would pass without testing
    // anything.
    int checked = 0;
    for (const QString& file : Written()) {
        if (file.endsWith(".menu"))
            continue;
        QProcess validate;
        validate.start("desktop-file-validate", {Root() + "/" + file});
        // False also when the tool can't be started, so desktop-file-validate has to be installed
        // for this test, and xmllint for the loop below.
        ASSERT_TRUE(validate.waitForFinished(30000));
        EXPECT_EQ(validate.exitCode(), 0) << file.toStdString() << "\n"
                                          << validate.readAllStandardOutput().toStdString();
        // Remarks printed with exit code 0 count as failures too. The message above reads the
        // output just when its own check fails, so here it is still complete.
        EXPECT_EQ(validate.readAllStandardOutput(), "") << file.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 0);
    for (const QString& file : Written()) {
        if (!file.endsWith(".menu"))
            continue;
        QProcess lint;
        // The menu files are XML. --nonet keeps xmllint from fetching a DTD over the network, and
        // --noout leaves the exit code as the result.
        lint.start("xmllint", {"--noout", "--nonet", Root() + "/" + file});
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0) << file.toStdString();
    }
}

} // namespace
