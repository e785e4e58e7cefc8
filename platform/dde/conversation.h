// SPDX-License-Identifier: MIT
#pragma once

// The client side of a DDE conversation on the session bus.
//
// Initiate finds the server of an application and topic and opens a
// conversation with it; from then on every call goes to that one server
// process (its unique bus name), so a server that vanishes is never replaced
// silently by another one. Every call waits for its answer at most the
// conversation's timeout; the wait is blocking and handles no other event of
// the caller, so no user input or queued request runs inside it.

#include <QByteArray>
#include <QDBusConnection>
#include <QString>
#include <chrono>
#include <memory>

namespace corvex::dde {

inline constexpr quint16 kAckPositive = 0x8000; // the "accepted" bit of an acknowledgement
inline constexpr std::chrono::milliseconds kDefaultTimeout{5000};

struct ExecuteResult {
    enum class Kind {
        Ack,         // the server acknowledged: status holds its acknowledgement word
        Data,        // the server answered with data
        NoAnswer,    // no answer within the timeout
        PartnerGone, // the server left the bus before answering, or had left already
        Refused,     // no conversation is open, or the server refused the call
    };
    Kind kind = Kind::Refused;
    quint16 status = 0; // 0 unless kind is Ack
    QByteArray data;    // empty unless kind is Data

    bool Accepted() const { return kind == Kind::Ack && (status & kAckPositive) != 0; }
};

class Conversation {
  public:
    // Opens a conversation with the server of application and topic, or gives
    // nothing when no server owns the name or it does not accept in time.
    static std::unique_ptr<Conversation>
    Initiate(const QString& application, const QString& topic,
             std::chrono::milliseconds timeout = kDefaultTimeout,
             const QDBusConnection& connection = QDBusConnection::sessionBus());

    // Ends the conversation (Terminate).
    ~Conversation();
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;

    // Sends command and gives the server's answer. Every outcome other than an
    // Ack with kAckPositive counts as a rejected command for callers that only
    // ask Accepted().
    ExecuteResult Execute(const QString& command);

    // The server's window operations; true when the server carried them out.
    bool BringToTop();
    bool Restore();
    bool SetEnabled(bool enabled);

    // Ends the conversation; later calls are refused without reaching the bus.
    void Terminate();

    // True until Terminate, or until a call finds that the server has left.
    bool IsOpen() const { return open_; }

    // The server's unique bus name (":1.42").
    const QString& Partner() const { return partner_; }

    void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

  private:
    Conversation(QDBusConnection connection, QString partner, QString path,
                 std::chrono::milliseconds timeout);
    bool CallWindowOperation(const char* method, const QVariantList& args);

    QDBusConnection connection_;
    QString partner_;
    QString path_;
    std::chrono::milliseconds timeout_;
    bool open_ = true;
};

// Waits up to timeout for a server of application and topic to appear on the
// bus (after starting its program); true when one is there.
bool WaitForServer(const QString& application, const QString& topic,
                   std::chrono::milliseconds timeout = kDefaultTimeout,
                   const QDBusConnection& connection = QDBusConnection::sessionBus());

} // namespace corvex::dde
