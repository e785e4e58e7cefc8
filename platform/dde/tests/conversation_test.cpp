// SPDX-License-Identifier: MIT
#include "platform/dde/bus_name.h"
#include "platform/dde/conversation.h"
#include "platform/dde/server.h"

#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QProcess>

#include <cstdlib>

namespace {

using namespace corvex::dde;
using namespace std::chrono_literals;
using Kind = ExecuteResult::Kind;

// Runs the client side of DDE against a real server process on the session bus. A test starts a
// Peer on a topic named after itself, opens a Conversation to it and compares the results of its
// calls. The peer records what reaches it, and Report fetches that record over a separate
// conversation, so both ends can be checked. RawCall bypasses Conversation to play a client that
// breaks the rules or vanishes. The tests need a session bus and the path of the peer program in
// DDE_TEST_PEER.
const QString kApp = QStringLiteral("CORVEXTEST");

// The topic of the running test, so that no two tests share a server.
QString TestTopic() {
    // current_test_info() is null outside a running test, so this can be called only from within
    // one.
    return QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// A dde_test_peer process serving kApp and a topic, ended when the test ends.
class Peer {
  public:
    explicit Peer(const QString& topic) {
        // The peer's own error messages, such as a name it cannot take, then show up in the test
        // output.
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        process_.start(QString::fromLocal8Bit(std::getenv("DDE_TEST_PEER")), {kApp, topic});
        // A running process has not necessarily taken its bus name yet, so the second wait is
        // needed before a client may initiate.
        started_ = process_.waitForStarted() && WaitForServer(kApp, topic, 10s);
    }
    ~Peer() {
        // The peer may have ended by itself after "die" or "bye". Otherwise the wait after kill()
        // makes sure that it is gone before a test starts another peer on the same topic.
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    bool Started() const { return started_; }
    bool WaitForExit() { return process_.waitForFinished(10000); }

  private:
    QProcess process_;
    bool started_ = false;
};

// What reached the peer so far, asked on a conversation of its own.
std::string Report(const QString& topic) {
    // Runs on the default connection, so to the server it is the same client as a test's
    // Conversation on that connection.
    auto reporter = Conversation::Initiate(kApp, topic);
    // The bracketed texts keep a failed query apart from "", which means that no event was
    // recorded.
    if (!reporter)
        return "<no conversation>";
    // The peer answers "report" before it records anything, so asking leaves no trace in the list.
    ExecuteResult r = reporter->Execute(QStringLiteral("report"));
    return r.kind == Kind::Data ? r.data.toStdString() : "<no data>";
}

// A call to the peer that does not go through a Conversation.
QDBusMessage RawCall(const QDBusConnection& connection, const QString& topic, const char* method,
                     const QVariantList& args = {}) {
    // Same name, path and interface as a Conversation would use. The server tells clients apart by
    // bus connection, so the connection passed in decides who is calling.
    QDBusMessage call = QDBusMessage::createMethodCall(
        BusName(kApp, topic), ObjectPath(kApp, topic), QString::fromLatin1(kInterface),
        QString::fromLatin1(method));
    call.setArguments(args);
    return connection.call(call, QDBus::Block, 5000);
}

TEST(ConversationTest, ExecuteGivesTheServersAnswer) {
    Peer peer(TestTopic());
    ASSERT_TRUE(peer.Started());
    auto conversation = Conversation::Initiate(kApp, TestTopic());
    ASSERT_TRUE(conversation);
    EXPECT_TRUE(conversation->IsOpen());
    // Unique connection names begin with a colon. The partner is thus one particular process, not
    // whoever owns the well-known name at the time.
    EXPECT_TRUE(conversation->Partner().startsWith(':'));

    struct Case {
        const char* command;
        Kind kind;
        quint16 status;
        const char* data;
        bool accepted;
    };
    // Only the positive acknowledgement 0x8000 counts as accepted: busy (0x4000) and answers with
    // data do not. "data:" carries no bytes, so its kind alone sets it apart from a plain
    // acknowledgement of 0.
    const Case cases[] = {
        {"ok", Kind::Ack, 0x8000, "", true},    {"no", Kind::Ack, 0, "", false},
        {"busy", Kind::Ack, 0x4000, "", false}, {"data:abc", Kind::Data, 0, "abc", false},
        {"data:", Kind::Data, 0, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ExecuteResult r = conversation->Execute(QString::fromLatin1(c.command));
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.data, QByteArray(c.data));
        EXPECT_EQ(r.Accepted(), c.accepted);
    }
    EXPECT_EQ(Report(TestTopic()), "exec:ok,exec:no,exec:busy,exec:data:abc,exec:data:");
}

TEST(ConversationTest, NamesMatchWithoutLetterCase) {
    Peer peer(TestTopic());
    ASSERT_TRUE(peer.Started());
    // The peer was started with the original spelling. Both sides upper-case the names on the way
    // to the bus name, so they meet.
    auto conversation = Conversation::Initiate(kApp.toLower(), TestTopic().toUpper());
    ASSERT_TRUE(conversation);
    EXPECT_TRUE(conversation->Execute(QStringLiteral("ok")).Accepted());
}

TEST(ConversationTest, TerminateEndsTheConversationOnBothSides) {
    Peer peer(TestTopic());
    ASSERT_TRUE(peer.Started());
    QDBusConnection connection =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("terminating"));
    {
        // A connection of its own lets the raw call below come from the very client that has
        // terminated, while Report uses another one.
        auto conversation = Conversation::Initiate(kApp, TestTopic(), kDefaultTimeout, connection);
        ASSERT_TRUE(conversation);
        conversation->Terminate();
        EXPECT_FALSE(conversation->IsOpen());
        // Refused, not PartnerGone: the server is still running, but this side has closed the
        // conversation.
        EXPECT_EQ(conversation->Execute(QStringLiteral("ok")).kind, Kind::Refused);
        EXPECT_FALSE(conversation->BringToTop());
    }
    // The server no longer takes calls from that client either.
    QDBusMessage reply = RawCall(connection, TestTopic(), "Execute", {QStringLiteral("ok")});
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    // The empty record shows that neither the call after Terminate nor the raw one got as far as
    // the hooks.
    EXPECT_EQ(Report(TestTopic()), "");
    QDBusConnection::disconnectFromBus(QStringLiteral("terminating"));
}

TEST(ConversationTest, NoServerMeansNoConversation) {
    EXPECT_FALSE(Conversation::Initiate(QStringLiteral("NOBODY"), TestTopic(), 500ms));
    EXPECT_FALSE(WaitForServer(QStringLiteral("NOBODY"), TestTopic(), 200ms));
    // A name too long for the bus cannot have a server.
    EXPECT_FALSE(Conversation::Initiate(QString(300, 'A'), TestTopic(), 500ms));
}

TEST(ConversationTest, SilentServerEndsTheWaitAsRejected) {
    Peer peer(TestTopic());
    ASSERT_TRUE(peer.Started());
    auto conversation = Conversation::Initiate(kApp, TestTopic());
    ASSERT_TRUE(conversation);
    // Shortened only after Initiate, so that opening the conversation keeps the default timeout.
    // The peer sleeps for a minute on "hang", far beyond 300 ms.
    conversation->SetTimeout(300ms);
    ExecuteResult r = conversation->Execute(QStringLiteral("hang"));
    EXPECT_EQ(r.kind, Kind::NoAnswer);
    EXPECT_FALSE(r.Accepted());
    EXPECT_TRUE(conversation->IsOpen()) << "the server is still there";
}

TEST(ConversationTest, ServerThatLeavesWhileAnsweringEndsTheWaitAsRejected) {
    Peer peer(TestTopic());
    ASSERT_TRUE(peer.Started());
    auto conversation = Conversation::Initiate(kApp, TestTopic());
    ASSERT_TRUE(conversation);
    // A long timeout: only the server's leaving can end this wait as PartnerGone.
    conversation->SetTimeout(60s);
    ExecuteResult r = conversation->Execute(QStringLiteral("die"));
    EXPECT_EQ(r.kind, Kind::PartnerGone);
    EXPECT_FALSE(r.Accepted());
    EXPECT_FALSE(conversation->IsOpen());
    // The first failure has closed the conversation, so from here on the answer is Refused rather
    // than PartnerGone.
    EXPECT_EQ(conversation->Execute(QStringLiteral("ok")).kind, Kind::Refused);
}

TEST(ConversationTest, ServerThatLeftBetweenCommandsIsGone) {
    Peer peer(TestTopic());
    ASSERT_TRUE(peer.Started());
    auto conversation = Conversation::Initiate(kApp, TestTopic());
    ASSERT_TRUE(conversation);
    // The answer to the last command arrives although the server ends with it.
    EXPECT_TRUE(conversation->Execute(QStringLiteral("bye")).Accepted());
    // Without this wait the next command could still reach the peer, which quits from its event
    // loop after replying to "bye".
    ASSERT_TRUE(peer.WaitForExit());
    EXPECT_EQ(conversation->Execute(QStringLiteral("ok")).kind, Kind::PartnerGone);
    EXPECT_FALSE(conversation->IsOpen());
}

TEST(ConversationTest, ConversationStaysWithTheServerItBeganWith) {
    auto first = std::make_unique<Peer>(TestTopic());
    ASSERT_TRUE(first->Started());
    auto conversation = Conversation::Initiate(kApp, TestTopic());
    ASSERT_TRUE(conversation);
    // Ends the first process and waits for it, which frees the name for the second peer.
    first.reset();
    Peer second(TestTopic());
    ASSERT_TRUE(second.Started());
    // A new server under the same name is another partner.
    EXPECT_EQ(conversation->Execute(QStringLiteral("ok")).kind, Kind::PartnerGone);
    // The second server has recorded nothing, so the command was not passed on to the new owner of
    // the name.
    EXPECT_EQ(Report(TestTopic()), "");
}

TEST(ConversationTest, StrangersCallsAreRefused) {
    Peer peer(TestTopic());
    ASSERT_TRUE(peer.Started());
    auto conversation = Conversation::Initiate(kApp, TestTopic());
    ASSERT_TRUE(conversation);

    // A separately named connection has its own unique bus name, so the server sees another client
    // although the process is the same.
    QDBusConnection stranger =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("stranger"));
    ASSERT_TRUE(stranger.isConnected());
    // Apart from Initiate, these are the slots of the conversation interface, plus deleteLater, a
    // slot that QObject brings along and that must not be reachable over the bus.
    const std::pair<const char*, QVariantList> calls[] = {
        {"Execute", {QStringLiteral("ok")}},
        {"BringToTop", {}},
        {"Restore", {}},
        {"SetEnabled", {false}},
        {"Terminate", {}},
        {"deleteLater", {}},
    };
    for (const auto& [method, args] : calls) {
        SCOPED_TRACE(method);
        QDBusMessage reply = RawCall(stranger, TestTopic(), method, args);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("stranger"));

    // Nothing reached the server, and the real partner's conversation goes on.
    EXPECT_EQ(Report(TestTopic()), "");
    EXPECT_TRUE(conversation->Execute(QStringLiteral("ok")).Accepted());
}

TEST(ConversationTest, WindowOperationsReachTheServer) {
    Peer peer(TestTopic());
    ASSERT_TRUE(peer.Started());
    auto conversation = Conversation::Initiate(kApp, TestTopic());
    ASSERT_TRUE(conversation);
    EXPECT_TRUE(conversation->BringToTop());
    EXPECT_TRUE(conversation->Restore());
    EXPECT_TRUE(conversation->SetEnabled(false));
    EXPECT_TRUE(conversation->SetEnabled(true));
    // With a single client each change of its hold is both the first and the last one, so both
    // calls show up.
    EXPECT_EQ(Report(TestTopic()), "top,restore,disable,enable");
}

TEST(ConversationTest, WindowStaysDisabledUntilEveryHoldIsGivenBack) {
    Peer peer(TestTopic());
    ASSERT_TRUE(peer.Started());
    auto first = Conversation::Initiate(kApp, TestTopic());
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->SetEnabled(false));

    // A second client disables too, then leaves the bus without a word.
    {
        QDBusConnection leaving =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("leaving"));
        // Raw calls leave no Conversation object behind that could terminate properly, so the
        // server has to notice the departure by itself.
        ASSERT_EQ(RawCall(leaving, TestTopic(), "Initiate").type(), QDBusMessage::ReplyMessage);
        ASSERT_EQ(RawCall(leaving, TestTopic(), "SetEnabled", {false}).type(),
                  QDBusMessage::ReplyMessage);
    }
    // Qt closes a named connection only when its last QDBusConnection object is gone, hence the
    // block that ends before this line.
    QDBusConnection::disconnectFromBus(QStringLiteral("leaving"));
    EXPECT_EQ(Report(TestTopic()), "disable") << "the first client still holds it";
    // A second conversation of the same client ends without ending the first.
    EXPECT_EQ(Report(TestTopic()), "disable");
    EXPECT_TRUE(first->Execute(QStringLiteral("ok")).Accepted());

    // Ending the first conversation gives its hold back as well.
    first->Terminate();
    // Two clients held the window, yet the hooks saw one "disable" and one "enable", the latter
    // only after the last hold went.
    EXPECT_EQ(Report(TestTopic()), "disable,exec:ok,enable");
}

// Hooks for the servers of the next test, which only take and release names.
class NullHooks : public ServerHooks {
  public:
    Answer Execute(const QString&) override { return Answer::Ack(true); }
};

TEST(ServerTest, NameIsTakenOnceAndGivenBack) {
    Peer peer(TestTopic());
    ASSERT_TRUE(peer.Started());
    NullHooks hooks;
    Server taken(kApp, TestTopic(), hooks);
    EXPECT_FALSE(taken.Start()) << "the peer owns the name";

    // The peer keeps its own topic for the whole test, so the rest needs a name that nobody owns.
    const QString free = TestTopic() + QStringLiteral("Free");
    {
        Server server(kApp, free, hooks);
        EXPECT_EQ(server.Name(), BusName(kApp, free));
        ASSERT_TRUE(server.Start());
        EXPECT_TRUE(WaitForServer(kApp, free, 1s));
        server.Stop();
        EXPECT_FALSE(WaitForServer(kApp, free, 100ms));
        // A stopped server can start again. It is left running here so that the destructor has a
        // name to give back.
        ASSERT_TRUE(server.Start());
    }
    EXPECT_FALSE(WaitForServer(kApp, free, 100ms)) << "the destructor gives the name back";
}

} // namespace
