// SPDX-License-Identifier: MIT
#include "platform/dde/bus_name.h"
#include "platform/dde/conversation.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>

namespace {

using namespace corvex;

// Runs the program named by PROGMAN_BIN as a child process and checks its exit code, its output
// and whether its name stands on the session bus. The fixture hands the child a temporary data
// directory, config directory and drive C through env_, so runs within one test see the same
// groups. A server started by one run lives on after it and is shared through the bus, so the
// fixture ends it before the next test begins. An Outcome holds what one run left behind; its code
// stays -1 for a run that did not start or did not finish in time.
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Asks the bus itself at each call, so the answer holds for that moment; a server that is just
// starting or leaving needs WaitFor.
bool ProgmanOnBus() {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(
        dde::BusName("PROGMAN", "PROGMAN"));
}

// Polls until the name's presence equals there: true waits for a server to appear, false for it to
// go. A state already reached returns at once, because the clock is looked at after a failed
// check.
bool WaitFor(bool there) {
    QElapsedTimer t;
    t.start();
    while (ProgmanOnBus() != there) {
        if (t.elapsed() > 10000)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// The progman program with temporary menus and drive C.
class ProgmanProgramTest : public ::testing::Test {
  protected:
    ProgmanProgramTest() {
        QDir().mkpath(dir_.path() + "/c");
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("XDG_DATA_HOME", dir_.path() + "/data");
        env_.insert("XDG_CONFIG_HOME", dir_.path() + "/config");
        env_.insert("CORVEX_DRIVES", "C=" + dir_.path() + "/c");
        // Without these the child has no display to open. A test that wants one puts the variable
        // back into env_ before it starts the program.
        env_.remove("DISPLAY");
        env_.remove("WAYLAND_DISPLAY");
        env_.remove("QT_QPA_PLATFORM");
    }
    // The body runs before dir_ is destroyed, so the server is asked to leave, and given time to,
    // while its files still exist. It also runs after a failed ASSERT, which keeps a server left
    // by one test from upsetting the next one's check that the bus is free.
    ~ProgmanProgramTest() override {
        if (ProgmanOnBus())
            Progman({"--execute", "[exitprogman(1)]"});
        WaitFor(false);
    }
    Outcome Progman(const QStringList& args) {
        return Run(QString::fromLocal8Bit(std::getenv("PROGMAN_BIN")), args);
    }
    Outcome Run(const QString& program, const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.start(program, args);
        // False also when the program could not be started. A child still running is killed and
        // waited for, and the empty Outcome's -1 matches no exit code expected here.
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            return {};
        }
        return {p.exitCode(), p.readAllStandardOutput().toStdString(),
                p.readAllStandardError().toStdString()};
    }

    QTemporaryDir dir_;
    // Read anew by each Run, so a change made in a test holds for the runs after it.
    QProcessEnvironment env_;
};

TEST_F(ProgmanProgramTest, ExecuteStartsProgramManagerAndReportsTheAnswer) {
    ASSERT_FALSE(ProgmanOnBus());
    struct Case {
        const char* commands;
        int code;
        const char* out;
    } const cases[] = {
        {"[creategroup(Corvex)][additem(C:\\CORVEX\\CORVEX.EXE,\"Corvex Calculator\",,0)]", 0,
         "accepted\n"},
        {"[creategroup(Corvex)", 1, "rejected\n"},
        {"[showgroup(Nobody,2)]", 1, "rejected\n"},
        {"[showgroup(Corvex,2)]", 0, "accepted\n"},
    };
    // The cases build on each other: the first creates the group that the last can then show, and
    // that showgroup is why the listing below says [icon]. The server must stay on the bus after a
    // rejected string as well.
    for (const Case& c : cases) {
        const Outcome run = Progman({"--execute", c.commands});
        EXPECT_EQ(run.code, c.code) << c.commands;
        EXPECT_EQ(run.out, c.out) << c.commands;
        EXPECT_TRUE(ProgmanOnBus());
    }
    EXPECT_EQ(Progman({"--list"}).out,
              "Corvex  [icon]  [active]\n    Corvex Calculator\tC:\\CORVEX\\CORVEX.EXE\n");

    // Only one Program Manager serves the session.
    EXPECT_EQ(Progman({"--headless"}).code, 1);

    // The answer may arrive before the server has left the bus, so its going is waited for rather
    // than checked at once.
    EXPECT_EQ(Progman({"--execute", "[exitprogman(1)]"}).out, "accepted\n");
    EXPECT_TRUE(WaitFor(false));
    // The groups outlive it.
    EXPECT_EQ(Progman({"--list"}).out,
              "Corvex  [icon]  [active]\n    Corvex Calculator\tC:\\CORVEX\\CORVEX.EXE\n");
}

TEST_F(ProgmanProgramTest, ExecuteReturnsThroughAPipeWhileTheStartedServerRuns) {
    // The shell reads the output to its end: a Program Manager started on the
    // way that held the pipe would keep it waiting until that one exits.
    ASSERT_FALSE(ProgmanOnBus());
    // In sh -c the first word after the script is $0, so the program's path is never parsed as
    // shell text. The substitution strips the final newline: "accepted\n" becomes "[accepted]\n".
    // Were the pipe held open, Run would give up after 30 seconds with code -1.
    const Outcome run =
        Run("/bin/sh", {"-c", "r=$(\"$0\" --execute '[creategroup(Corvex)]'); echo \"[$r]\"",
                        QString::fromLocal8Bit(std::getenv("PROGMAN_BIN"))});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "[accepted]\n");
    EXPECT_TRUE(ProgmanOnBus());
}

TEST_F(ProgmanProgramTest, ADisplayThatDoesNotAnswerIsServedWithoutAWindow) {
    // A stale DISPLAY, as a remote shell leaves it: Program Manager still
    // takes the setup program's commands.
    ASSERT_FALSE(ProgmanOnBus());
    env_.insert("DISPLAY", "unix:" + dir_.path() + "/no-such-display:7");
    // Started directly and not by way of --execute, so that the server's own exit status and
    // standard error can be read.
    QProcess server;
    server.setProcessEnvironment(env_);
    server.start(QString::fromLocal8Bit(std::getenv("PROGMAN_BIN")), {});
    // The name must be there before the first --execute, which would otherwise start a Program
    // Manager of its own.
    ASSERT_TRUE(WaitFor(true));
    EXPECT_EQ(Progman({"--execute", "[creategroup(Corvex)]"}).out, "accepted\n");
    EXPECT_EQ(Progman({"--execute", "[exitprogman(1)]"}).out, "accepted\n");
    ASSERT_TRUE(server.waitForFinished(30000));
    EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server.exitCode(), 0);
    EXPECT_TRUE(server.readAllStandardError().contains("progman: cannot open display"));
}

TEST_F(ProgmanProgramTest, CommandLineConventions) {
    struct Case {
        QStringList args;
        int code;
        const char* out; // the start of standard output
        bool err;        // something on standard error
    } const cases[] = {
        {{"--help"}, 0, "Usage: progman [--headless]\n", false},
        {{"-h", "--list"}, 0, "Usage: progman [--headless]\n", false},
        {{"--version"}, 0, "progman (Corvex) 1.0\n", false},
        {{"--bogus"}, 2, "", true},
        {{"-x"}, 2, "", true},
        {{"--help-all"}, 2, "", true},
        {{"--execute"}, 2, "", true},
        {{"--list", "--execute", "x"}, 2, "", true},
        {{"--execute", "a", "--execute", "b"}, 2, "", true},
        {{"stray"}, 2, "", true},
        // "--" ends the options: what follows is an argument, and none is taken.
        {{"--", "--list"}, 2, "", true},
        {{"--list", "--"}, 0, "", false},
        {{"--execute=[creategroup(Corvex)]"}, 0, "accepted\n", false},
    };
    // The order matters: --list comes before the creategroup case, so it finds no group and prints
    // nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome run = Progman(c.args);
        EXPECT_EQ(run.code, c.code);
        EXPECT_TRUE(run.out.starts_with(c.out)) << run.out;
        // An empty expected start matches whatever was printed, so usage errors need this exact
        // check.
        if (c.code == 2) {
            EXPECT_EQ(run.out, "");
        }
        EXPECT_EQ(!run.err.empty(), c.err) << run.err;
    }
    // Only --execute above started a Program Manager; the usage errors none.
    EXPECT_TRUE(ProgmanOnBus());
}

TEST_F(ProgmanProgramTest, NamesItselfAsItWasStarted) {
    // Installed into the system it is corvex-progman: its help, usage and
    // version say so, so that what they tell the user to run exists.
    const QString installed = dir_.path() + "/corvex-progman";
    // A link runs the same binary under another name, which is all that differs from the other
    // tests.
    ASSERT_TRUE(QFile::link(QString::fromLocal8Bit(std::getenv("PROGMAN_BIN")), installed));
    const Outcome help = Run(installed, {"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: corvex-progman [--headless]\n"
                                     "       corvex-progman [--headless] --execute COMMANDS\n"))
        << help.out;
    EXPECT_EQ(Run(installed, {"--version"}).out, "corvex-progman (Corvex) 1.0\n");
    const Outcome bad = Run(installed, {"--bogus"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.err.starts_with("corvex-progman: ")) << bad.err;
    EXPECT_NE(bad.err.find("Try 'corvex-progman --help'"), std::string::npos) << bad.err;
}

TEST_F(ProgmanProgramTest, OutputThatCannotBeWrittenIsAFailure) {
    // Leaves a server and a group behind, so --list has something to print and the showgroup below
    // would succeed if its answer could be written.
    ASSERT_EQ(Progman({"--execute", "[creategroup(Corvex)]"}).code, 0);
    for (const char* args :
         {"--version", "--help", "--list", "--execute '[showgroup(Corvex,1)]'"}) {
        SCOPED_TRACE(args);
        // Writes to /dev/full fail as on a full disk. The options are pasted into the script, so
        // the single quotes around the command string are taken off by the shell.
        const Outcome run =
            Run("/bin/sh", {"-c", "\"$0\" " + QString::fromLatin1(args) + " > /dev/full",
                            QString::fromLocal8Bit(std::getenv("PROGMAN_BIN"))});
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err, "");
    }
}

} // namespace
