// SPDX-License-Identifier: MIT
#include "install/progdde/progdde.h"
#include "platform/dde/bus_name.h"
#include "platform/dde/conversation.h"
#include "progman/tests/desktop_reader.h"
#include "progman/tests/drive_tree.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace corvex;
using namespace corvex::install;
using namespace std::chrono_literals;

const QString kProgman = QStringLiteral("PROGMAN");

// The progress dialog's side of the step, as a list of events.
class RecordingProgress : public GroupProgress {
  public:
    // The line number is kept in the event, so a text sent to the wrong status line fails the
    // comparison as well as a wrong text.
    void SetStatusText(int line, std::string_view text) override {
        events.push_back("text " + std::to_string(line) + " " + std::string(text));
    }
    void SetGaugeRange(unsigned range) override {
        events.push_back("range " + std::to_string(range));
    }
    void ProgressShow() override { events.push_back("show"); }
    void ProgressClose() override { events.push_back("close"); }
    void GaugeStep(unsigned amount) override { events.push_back("step " + std::to_string(amount)); }

    std::vector<std::string> events;
};

// Asks the session bus for the name without opening a conversation, so a look here leaves no trace
// with the partner.
bool ProgmanOnBus() {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(
        dde::BusName(kProgman, kProgman));
}

// Waits until no Program Manager is on the bus.
bool WaitGone() {
    // Polls every 20 ms and gives up after 10 seconds, so that a Program Manager that never leaves
    // fails the test instead of hanging it.
    QElapsedTimer t;
    t.start();
    while (ProgmanOnBus()) {
        if (t.elapsed() > 10000)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// A temporary tree for one test: drive C on c/, the user's menus under data/
// and config/. The environment points there, so a Program Manager the step
// starts finds the same places.
class GroupStepTest : public ::testing::Test, protected corvex::progman::testing::DriveTree {
  protected:
    // The DriveTree base is constructed before the members, so Drives() and Root() are ready when
    // dos_ is made from them.
    GroupStepTest() : dos_(Drives(), (Root() + "/c").toStdString()) {
        qputenv("XDG_DATA_HOME", (Root() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (Root() + "/config").toUtf8());
        qputenv("CORVEX_DRIVES", ("C=" + Root() + "/c").toUtf8());
        // PROGMAN_BIN names the program file; the search takes the directory it lies in, and the
        // step must find it there by name.
        options_.programSearch = {QFileInfo(QString::fromLocal8Bit(std::getenv("PROGMAN_BIN")))
                                      .absolutePath()
                                      .toStdString(),
                                  ""};
        // A plain pointer into the fixture. The Progdde objects are locals of the test bodies, so
        // they are gone before dos_ is.
        options_.dos = &dos_;
        state_.DestDir = "C:\\CORVEX";
    }
    // The service name is shared by all tests on the bus, so a Program Manager still leaving could
    // be taken for the next test's partner.
    ~GroupStepTest() override { WaitGone(); }

    QByteArray Read(const QString& rel) const {
        QFile f(Root() + "/" + rel);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // The image is held in the fixture while the step reads its lines, and the next call replaces
    // it. Events are not cleared, so a second call adds to the list of the first.
    void Step(const char* setupFile, Progdde& progdde) {
        image_ = SetupInfo::FromBytes(setupFile);
        progdde.ProgmanGroups(state_, &progress_, image_.get());
    }
    // What `progman --list` prints.
    std::string List() {
        // A process of its own, run after WaitGone() in these tests, so what it prints comes from
        // the files left behind and not from a running Program Manager's memory.
        QProcess list;
        list.start(QString::fromLocal8Bit(std::getenv("PROGMAN_BIN")), {"--list"});
        if (!list.waitForFinished(30000))
            return "<no answer>";
        return list.readAllStandardOutput().toStdString();
    }

    dos::DosServices dos_;
    ProgddeOptions options_;
    InstallerState state_;
    RecordingProgress progress_;
    std::shared_ptr<const SetupInfo> image_;
};

// "Corvex," has an empty second field and so is the marked group. The items cover a source path
// with directories, a line of two fields, a "1:" prefix and an index with trailing text. The first
// line must stay the 17 characters of the section header with its line break, because a later test
// cuts it off by length.
constexpr char kSetup[] = "[progman.groups]\n"
                          "Corvex,\n"
                          "Tools\n"
                          "\n"
                          "[Corvex]\n"
                          "\"Corvex Calculator\",C:\\BIN\\CORVEX.EXE,,0\n"
                          "\"Read Me\",README.TXT\n"
                          "[Tools]\n"
                          "\"Help Tool\",1:HELP.EXE,C:\\CORVEX\\HELP.PNG,2x\n";

TEST_F(GroupStepTest, BuildsTheGroupsInAProgramManagerItStarts) {
    File("CORVEX/CORVEX.EXE", "#!/bin/sh\n", true);
    File("CORVEX/HELP.EXE", "#!/bin/sh\n", true);
    File("CORVEX/README.TXT", "text\n");
    // The eight bytes of the PNG signature alone serve as the icon file.
    File("CORVEX/HELP.PNG", QByteArray("\x89PNG\r\n\x1a\n", 8));
    // With a Program Manager already on the bus the step would talk to that one, which may use
    // other directories, and the start would go untested.
    ASSERT_FALSE(ProgmanOnBus());
    Progdde progdde(options_);
    Step(kSetup, progdde);
    EXPECT_FALSE(progdde.Connected());
    ASSERT_TRUE(WaitGone()); // exitprogman ended it

    // Tools was created last, yet Corvex is active, which shows that the mark was applied after
    // the groups were built. The index 0 of an item without an icon file is not listed, and "2x"
    // arrives as 2.
    EXPECT_EQ(List(), "Corvex  [icon]  [active]\n"
                      "    Corvex Calculator\tC:\\CORVEX\\CORVEX.EXE\n"
                      "    Read Me\tC:\\CORVEX\\README.TXT\n"
                      "Tools  [icon]\n"
                      "    Help Tool\tC:\\CORVEX\\HELP.EXE\tC:\\CORVEX\\HELP.PNG,2\n");
    EXPECT_EQ(progress_.events, (std::vector<std::string>{
                                    "show",
                                    "text 4001 Building Program Manager Groups...",
                                    "range 2",
                                    "text 4002 Corvex",
                                    "text 4003 Corvex Calculator",
                                    "text 4003 Read Me",
                                    "step 1",
                                    "text 4002 Tools",
                                    "text 4003 Help Tool",
                                    "step 1",
                                    "close",
                                }));
    // The 640 x 480 screen gives 640/10 = 64 and 480/10 = 48 for the corner, then 640-64 = 576 and
    // 480-2*48 = 384.
    EXPECT_EQ(Read("c/WINDOWS/progman.ini"), "[Settings]\nWindow=64 48 576 384 1\n");

    // Every desktop entry written passes the desktop tools' check.
    QStringList written;
    for (const char* sub : {"data/applications", "data/desktop-directories"})
        for (const QString& f : QDir(Root() + "/" + sub).entryList(QDir::Files))
            written << Root() + "/" + sub + "/" + f;
    // Three items in applications and two groups in desktop-directories.
    EXPECT_EQ(written.size(), 5);
    for (const QString& file : written) {
        QProcess validate;
        validate.start("desktop-file-validate", {file});
        // Also fails when desktop-file-validate is not installed, so the check cannot be passed
        // over unnoticed.
        ASSERT_TRUE(validate.waitForFinished(30000));
        EXPECT_EQ(validate.exitCode(), 0) << file.toStdString();
        // The tool can print warnings and still exit with 0, so its output has to be empty too.
        EXPECT_EQ(validate.readAllStandardOutput(), "") << file.toStdString();
    }
    EXPECT_EQ(QDir(Root() + "/config/menus/applications-merged").entryList(QDir::Files),
              QStringList({"corvex-progman-corvex.menu", "corvex-progman-tools.menu"}));
}

TEST_F(GroupStepTest, EachGroupMadeIsToldAndCanBeRemovedAgain) {
    std::vector<std::string> made;
    std::vector<std::pair<std::string, GroupNotMade>> notMade;
    // The callbacks write into the vectors by reference; both are declared before progdde and so
    // outlive it.
    options_.groupMade = [&](std::string_view name) { made.emplace_back(name); };
    options_.groupNotMade = [&](std::string_view name, GroupNotMade why) {
        notMade.emplace_back(name, why);
    };
    Progdde progdde(options_);
    // A group name too long for its command is passed over, and told.
    const std::string longName(117, 'L');
    // 15 characters of command text and 117 of name make 132, which leaves no room for the NUL;
    // 116 would fit. substr(17) drops the section header of kSetup, so the long name becomes the
    // first line of a single group section.
    Step(("[progman.groups]\n" + longName + "\n" + std::string(kSetup).substr(17)).c_str(),
         progdde);
    ASSERT_TRUE(WaitGone());
    // The two groups after the long name are still made: an unsendable name costs its own group
    // and not the rest of the step.
    EXPECT_EQ(made, (std::vector<std::string>{"Corvex", "Tools"}));
    ASSERT_EQ(notMade.size(), 1u);
    EXPECT_EQ(notMade[0].first, longName);
    EXPECT_EQ(notMade[0].second, GroupNotMade::NotSendable);

    // Removal starts Program Manager again.
    Progdde removal(options_);
    // The group was made as "Corvex"; letter case does not count when it is looked up.
    EXPECT_EQ(removal.PmDeleteGroup("corvex"), kPmAccepted);
    EXPECT_EQ(removal.PmDeleteGroup("Corvex"), kPmRejected) << "gone already";
    // A rejection with the conversation still open means that there is no such group; an
    // unreachable Program Manager would give the same result but leave this false.
    EXPECT_TRUE(removal.Connected());
    removal.PmClose();
    ASSERT_TRUE(WaitGone());
    // The removed group was the active one, and no other takes its place.
    EXPECT_EQ(List(), "Tools  [icon]\n"
                      "    Help Tool\tC:\\CORVEX\\HELP.EXE\tC:\\CORVEX\\HELP.PNG,2\n");
    // The entries of the removed group's two items have gone with it.
    EXPECT_EQ(QDir(Root() + "/data/applications").entryList(QDir::Files),
              QStringList({"corvex-progman-tools-1.desktop"}));
}

TEST_F(GroupStepTest, AGroupOfAnEarlierRunIsBuiltAfresh) {
    Progdde progdde(options_);
    // This run leaves Corvex with two items and Tools with one. The same Progdde is used again
    // below, so the second run also shows that it connects anew after PmClose().
    Step(kSetup, progdde);
    ASSERT_TRUE(WaitGone());
    // Corvex has no second field here, so nothing is activated at the end; it is listed as active
    // because creategroup made it so.
    Step("[progman.groups]\n"
         "Corvex\n"
         "[Corvex]\n"
         "Newer,CORVEX2.EXE\n",
         progdde);
    ASSERT_TRUE(WaitGone());
    // Built afresh, the group comes last, as a new group does.
    EXPECT_EQ(List(), "Tools  [icon]\n"
                      "    Help Tool\tC:\\CORVEX\\HELP.EXE\tC:\\CORVEX\\HELP.PNG,2\n"
                      "Corvex  [icon]  [active]\n"
                      "    Newer\tC:\\CORVEX\\CORVEX2.EXE\n");
    // Had the old group been kept, a second entry for Corvex would remain. The numbering starts
    // again at 1 with the new group.
    EXPECT_EQ(QDir(Root() + "/data/applications").entryList(QDir::Files),
              QStringList({"corvex-progman-corvex-1.desktop", "corvex-progman-tools-1.desktop"}));
}

TEST_F(GroupStepTest, HostileSetupValuesArriveInertAndIntact) {
    // What a setup file can carry: no line breaks, double quotes or
    // semicolons (comments), but commas, parentheses and brackets in quotes.
    state_.DestDir = "C:\\MY APPS";
    // Blanks in both the directory and the file name would split the command line into several
    // arguments if quoting were lost on the way.
    File("MY APPS/RUN ME.EXE", "#!/bin/sh\n", true);
    Progdde progdde(options_);
    // The group name has a comma and parentheses, which force quotes in the commands, but no
    // blanks, because a name with blanks finds no item section. The description holds what a shell
    // or the Exec line of a desktop entry would expand: a variable, backticks and %f.
    Step("[progman.groups]\n"
         "\"Tools,(Old)100%$HOME\",\n"
         "[Tools,(Old)100%$HOME]\n"
         "\"$HOME `id` 100% %f back\\slash [x], (y)\",\"RUN ME.EXE\",,0\n",
         progdde);
    ASSERT_TRUE(WaitGone());
    EXPECT_EQ(List(), "Tools,(Old)100%$HOME  [icon]  [active]\n"
                      "    $HOME `id` 100% %f back\\slash [x], (y)\tC:\\MY APPS\\RUN ME.EXE\n");
    const QStringList entries = QDir(Root() + "/data/applications").entryList(QDir::Files);
    ASSERT_EQ(entries.size(), 1);
    const auto entry =
        progman::testing::ReadEntry(Root() + "/data/applications/" + entries.front());
    ASSERT_TRUE(entry);
    // ReadValue undoes the escaping of the entry, so the result has to equal the setup file's
    // text, with a single backslash.
    EXPECT_EQ(progman::testing::ReadValue(entry->at("Name")),
              QStringLiteral("$HOME `id` 100% %f back\\slash [x], (y)"));
    // A list of one element: the path is a single argument despite its blanks, and it names the
    // host's file behind drive C.
    EXPECT_EQ(progman::testing::ReadExec(entry->at("Exec")),
              QStringList{Root() + "/c/MY APPS/RUN ME.EXE"});
}

TEST_F(GroupStepTest, StartsProgramManagerByItsInstalledName) {
    // An installation into the system names it corvex-progman; nothing is
    // called progman anywhere the step looks.
    File("CORVEX/CORVEX.EXE", "#!/bin/sh\n", true);
    File("CORVEX/README.TXT", "text\n");
    const QString bin = Root() + "/bin";
    QDir().mkpath(bin);
    // The link is the sole file in the directory, so a find can come from the name corvex-progman
    // alone.
    ASSERT_TRUE(QFile::link(QFileInfo(QString::fromLocal8Bit(std::getenv("PROGMAN_BIN")))
                                .absoluteFilePath(),
                            bin + "/corvex-progman"));
    // The directory goes into the second place of the search, unlike in the fixture, which fills
    // the first.
    options_.programSearch = {"", bin.toStdString()};
    ASSERT_FALSE(ProgmanOnBus());
    Progdde progdde(options_);
    Step("[progman.groups]\nCorvex\n[Corvex]\n\"Read Me\",README.TXT\n", progdde);
    ASSERT_TRUE(WaitGone());
    EXPECT_EQ(List(), "Corvex  [icon]  [active]\n"
                      "    Read Me\tC:\\CORVEX\\README.TXT\n");
}

TEST_F(GroupStepTest, NoPartnerAtAll) {
    // A "progman" that records each start and serves nothing.
    const QString bin = Root() + "/bin";
    QDir().mkpath(bin);
    QFile script(bin + "/progman");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Each start appends a line, so the file counts the attempts. The script then exits without
    // registering a service.
    script.write(("#!/bin/sh\necho started >> '" + Root() + "/starts'\n").toUtf8());
    script.close();
    // Without execute permission the script could not be started, and the count below would stay
    // empty.
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    options_.programSearch = {bin.toStdString(), ""};
    // The step waits this long for every started program; the default of 10 seconds would be spent
    // once per group.
    options_.startTimeout = 300ms;
    std::vector<std::string> notMade;
    options_.groupNotMade = [&](std::string_view name, GroupNotMade why) {
        notMade.push_back(std::string(name) +
                          (why == GroupNotMade::NoAnswer ? " no answer" : " ?"));
    };

    Progdde progdde(options_);
    Step(kSetup, progdde);
    EXPECT_FALSE(progdde.Connected());
    // The failure of the first group does not end the step: the second is tried and told as well.
    EXPECT_EQ(notMade, (std::vector<std::string>{"Corvex no answer", "Tools no answer"}));
    // No item texts appear, since items are read after a group is opened, but the gauge still
    // reaches its range of 2.
    EXPECT_EQ(progress_.events, (std::vector<std::string>{
                                    "show",
                                    "text 4001 Building Program Manager Groups...",
                                    "range 2",
                                    "text 4002 Corvex",
                                    "step 1",
                                    "text 4002 Tools",
                                    "step 1",
                                    "close",
                                }));
    // One start per group line. The showing, activating and closing at the end start nothing,
    // because there is no conversation by then.
    EXPECT_EQ(Read("starts"), "started\nstarted\n");
    EXPECT_FALSE(QDir(Root() + "/data/applications").exists());

    // Nothing to start at all: the step still runs through.
    options_.programSearch = {"", ""};
    // Both runs record into the same progress_, so the first run's events have to go before
    // counting.
    progress_.events.clear();
    // Progdde takes its options by value, so the emptied search reaches this new object and not
    // the one above.
    Progdde without(options_);
    Step(kSetup, without);
    // The same eight events as in the run before.
    EXPECT_EQ(progress_.events.size(), 8u);
}

// A recording Program Manager (it refuses every command and remembers it).
class Peer {
  public:
    Peer() {
        // The peer's own output appears among the test's, which helps when it fails to start.
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        process_.start(QString::fromLocal8Bit(std::getenv("DDE_TEST_PEER")), {kProgman, kProgman});
        // A running process is not enough: until its service is on the bus, the step would find no
        // partner and start the real Program Manager.
        started_ = process_.waitForStarted() && dde::WaitForServer(kProgman, kProgman, 10s);
    }
    ~Peer() {
        // The bus drops the name some time after the process has died. Waiting for that lets the
        // next Peer, as in the loop over the cases, register the same name.
        process_.kill();
        process_.waitForFinished();
        WaitGone();
    }
    bool Started() const { return started_; }
    // Every command and window operation that reached it so far.
    std::string Report() {
        // Opens a conversation of its own, because the step has closed its one by the time the
        // report is wanted. The answer comes back as the data of the acknowledgement.
        auto reporter = dde::Conversation::Initiate(kProgman, kProgman);
        if (!reporter)
            return "<no conversation>";
        dde::ExecuteResult r = reporter->Execute(QStringLiteral("report"));
        return r.data.toStdString();
    }

  private:
    QProcess process_;
    bool started_ = false;
};

// The peer refuses each command, yet the whole sequence is expected: a refusal stops neither the
// items of a group nor the groups after it.
TEST_F(GroupStepTest, CommandsGoOutInTheirOrder) {
    // In the case of the broken items, C:\CORVEX\LONG.EXE has 18 characters and with a description
    // of 172 reaches the limit of 190, so it is passed over. C:\CORVEX\SHORT.EX also has 18 and
    // with 171 makes 189, which is sent. The item with an empty description is dropped, and the
    // comma in a path or icon file leads to quotes.
    struct Case {
        const char* what;
        std::string setup;
        std::string sent; // "open:NAME" stands for the window operations and the two commands
    } const cases[] = {
        {"marks: the first line with a second field, even empty, is activated",
         "[progman.groups]\nA\nB,\nC,x\n[A]\nOne,ONE.EXE\n",
         "open:A,exec:[additem(C:\\CORVEX\\ONE.EXE,\"One\",,0)],open:B,open:C,"
         "exec:[showgroup(A,2)],exec:[showgroup(B,2)],exec:[creategroup(B)],"
         "enable,exec:[exitprogman(1)]"},
        {"no marks: every group shown as an icon, none activated", "[progman.groups]\nA\nB\n",
         "open:A,open:B,exec:[showgroup(A,2)],exec:[showgroup(B,2)],enable,exec:[exitprogman(1)]"},
        {"a marked first group is not shown as an icon", "[progman.groups]\nA,1\nB\n",
         "open:A,open:B,exec:[showgroup(B,2)],exec:[creategroup(A)],enable,exec:[exitprogman(1)]"},
        {"a name with spaces finds no item section",
         "[progman.groups]\n\"My Group\",\n[My Group]\nOne,ONE.EXE\n[MyGroup]\nTwo,TWO.EXE\n",
         "open:My Group,exec:[showgroup(My Group,2)],exec:[creategroup(My Group)],enable,"
         "exec:[exitprogman(1)]"},
        {"broken items are passed over, the others sent",
         "[progman.groups]\nA\n[A]\n,EMPTY.EXE\n\"Fine\",FINE.EXE,\"I,CO\"\n"
         // C:\CORVEX\LONG.EXE and the description make 190 characters.
         "\"" +
             std::string(172, 'd') + "\",LONG.EXE\n" + "\"" + std::string(171, 'd') +
             "\",SHORT.EX\n" + "Last,\"C:\\X\\WITH, COMMA.EXE\",,7\n",
         "open:A,exec:[additem(C:\\CORVEX\\FINE.EXE,\"Fine\",\"I,CO\",0)],"
         "exec:[additem(C:\\CORVEX\\SHORT.EX,\"" +
             std::string(171, 'd') +
             "\",,0)],"
             "exec:[additem(\"C:\\CORVEX\\WITH, COMMA.EXE\",\"Last\",,7)],"
             "exec:[showgroup(A,2)],enable,exec:[exitprogman(1)]"},
        {"a group name too long for its command is passed over",
         "[progman.groups]\n"
         "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG"
         "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG,\nB\n[B]\nOne,ONE.EXE\n",
         "open:B,exec:[additem(C:\\CORVEX\\ONE.EXE,\"One\",,0)],exec:[showgroup(B,2)],enable,"
         "exec:[exitprogman(1)]"},
        {"setup file text that is not UTF-8 is read as Latin-1",
         "[progman.groups]\nCaf\xe9\n[Caf\xe9]\nMen\xfc,MEN\xdc.EXE\n",
         "open:Caf\u00e9,exec:[additem(C:\\CORVEX\\MEN\u00dc.EXE,\"Men\u00fc\",,0)],"
         "exec:[showgroup(Caf\u00e9,2)],enable,exec:[exitprogman(1)]"},
        {"no group lines: nothing is sent", "[other]\nx\n", ""},
    };
    for (const Case& c : cases) {
        // A fresh peer for each case, so that its report holds the commands of that case alone.
        Peer peer;
        ASSERT_TRUE(peer.Started());
        Progdde progdde(options_);
        Step(c.setup.c_str(), progdde);
        // The window is disabled while the installer holds it: the first
        // group's disable reaches Program Manager, later ones keep the hold.
        std::string expected = c.sent;
        // Expands the shorthand from left to right. The replacement contains no "open:", so the
        // loop ends. A name reaches up to the next comma, so the names in the table must not
        // contain one.
        for (std::size_t at; (at = expected.find("open:")) != std::string::npos;) {
            const std::size_t end = expected.find(',', at);
            const std::string name = expected.substr(at + 5, end - at - 5);
            // True until the first replacement has put "disable" into the string; this relies on
            // no case spelling that word itself.
            const bool first = expected.find("disable") == std::string::npos;
            expected.replace(at, end - at,
                             std::string(first ? "top,restore,disable" : "top,restore") +
                                 ",exec:[deletegroup(" + name + ")],exec:[creategroup(" + name +
                                 ")]");
        }
        EXPECT_EQ(peer.Report(), expected) << c.what;
    }
}

TEST_F(GroupStepTest, AcknowledgementsOfAPartner) {
    Peer peer;
    ASSERT_TRUE(peer.Started());
    Progdde progdde(options_);
    // PmExecute does not connect by itself, so even a command the peer would accept is rejected
    // here.
    EXPECT_EQ(progdde.PmExecute("ok"), kPmRejected); // no conversation yet
    // True although the peer refuses creategroup: the result tells that the conversation is open.
    ASSERT_TRUE(progdde.PmOpenGroup("A", false));
    struct Case {
        const char* command;
        int result;
    } const cases[] = {
        {"ok", kPmAccepted}, {"no", kPmRejected}, {"busy", kPmRejected}, {"data:x", kPmData}};
    // A refusal and a busy answer both come out as kPmRejected; the caller cannot tell them apart.
    for (const Case& c : cases)
        EXPECT_EQ(progdde.PmExecute(c.command), c.result) << c.command;
}

TEST_F(GroupStepTest, ASilentPartnerEndsTheWaitAsARejection) {
    Peer peer;
    ASSERT_TRUE(peer.Started());
    // Shortens the wait for the command that is never answered. It has to stay long enough for the
    // prompt answers to PmOpenGroup.
    options_.answerTimeout = 500ms;
    Progdde progdde(options_);
    ASSERT_TRUE(progdde.PmOpenGroup("A", false));
    EXPECT_EQ(progdde.PmExecute("hang"), kPmRejected);
    // A timeout keeps the conversation, unlike a partner that has left, so later commands can
    // still be sent.
    EXPECT_TRUE(progdde.Connected()); // it is still there
}

TEST_F(GroupStepTest, AVanishedPartnerIsForgottenAndTheNextGroupConnectsAfresh) {
    // Otherwise opening group B below would start the real Program Manager and succeed.
    options_.programSearch = {"", ""}; // nothing to start
    Progdde progdde(options_);
    {
        // The inner scope ends the first peer and waits for its name to leave the bus before the
        // next one registers it.
        Peer peer;
        ASSERT_TRUE(peer.Started());
        ASSERT_TRUE(progdde.PmOpenGroup("A", false));
        // The peer exits instead of answering. The result is the same as for silence; the
        // difference is that the conversation is dropped.
        EXPECT_EQ(progdde.PmExecute("die"), kPmRejected);
        EXPECT_FALSE(progdde.Connected());
        // The dead conversation is not used again: a new connection is tried, and it fails as
        // there is no partner.
        EXPECT_FALSE(progdde.PmOpenGroup("B", true));
    }
    Peer next;
    ASSERT_TRUE(next.Started());
    EXPECT_TRUE(progdde.PmOpenGroup("C", true));
    progdde.PmClose();
    // The window is disabled again for the new partner, so the hold was forgotten together with
    // the old conversation. Nothing of group B is caught up on.
    EXPECT_EQ(next.Report(), "top,restore,disable,exec:[deletegroup(C)],exec:[creategroup(C)],"
                             "enable,exec:[exitprogman(1)]");
}

TEST_F(GroupStepTest, TheWindowValueKeepsTheRestOfProgmanIni) {
    // A comment, a second key, another section and CRLF line ends are there to be lost if the file
    // were written anew instead of changed in place.
    const QByteArray before = "; Program Manager\r\n"
                              "[Settings]\r\n"
                              "Window=1 2 3 4 1\r\n"
                              "SaveSettings=1\r\n"
                              "\r\n"
                              "[Groups]\r\n"
                              "Group1=C:\\WINDOWS\\MAIN.GRP\r\n";
    File("WINDOWS/PROGMAN.INI", before);
    Progdde progdde(options_);
    // Works on the file alone and needs no partner on the bus.
    ASSERT_TRUE(progdde.PmWindowSetting());
    QByteArray after = before;
    after.replace("Window=1 2 3 4 1", "Window=64 48 576 384 1");
    // The file is read under its upper-case name, so writing a second, lower-case progman.ini
    // beside it would leave the old value here and fail.
    EXPECT_EQ(Read("c/WINDOWS/PROGMAN.INI"), after);
}

} // namespace
