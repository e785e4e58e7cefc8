// SPDX-License-Identifier: MIT
#pragma once

// The server side of DDE on the session bus: a program that offers an
// application and topic (our Program Manager offers PROGMAN/PROGMAN).
//
// The server owns the well-known name of its application and topic and takes
// calls only from clients that have initiated a conversation with it; a call
// from any other bus connection is refused with an error. The program supplies
// ServerHooks; they run on the thread of the Server, from its event loop.
//
// Disabling is held per client: the window is disabled while at least one
// client holds it disabled, and a client that terminates or leaves the bus
// gives its hold back, so a client that crashes never leaves the window
// disabled for good.

#include "platform/dde/conversation.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QString>
#include <memory>
#include <optional>

namespace corvex::dde {

// The server's answer to an executed command.
struct Answer {
    quint16 status = 0;             // the acknowledgement word when data is empty
    std::optional<QByteArray> data; // answer with data instead of an acknowledgement

    static Answer Ack(bool accepted) { return {accepted ? kAckPositive : quint16{0}, {}}; }
    static Answer Data(QByteArray bytes) { return {0, std::move(bytes)}; }
};

// What the server program does for its clients.
class ServerHooks {
  public:
    virtual ~ServerHooks() = default;
    virtual Answer Execute(const QString& command) = 0;
    virtual void BringToTop() {}
    virtual void Restore() {}
    // Called with false when the first client disables the window and with true
    // when the last hold is given back.
    virtual void SetEnabled(bool /*enabled*/) {}
};

class ServerObject;

class Server {
  public:
    // hooks must outlive the Server.
    Server(QString application, QString topic, ServerHooks& hooks,
           QDBusConnection connection = QDBusConnection::sessionBus());
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Serves the object and takes the bus name. False when the bus is not
    // there, the name cannot be made, or another process owns it already.
    bool Start();

    // Gives the bus name back and stops serving; open conversations end.
    void Stop();

    const QString& Name() const { return busName_; }

  private:
    QDBusConnection connection_;
    QString busName_;
    QString path_;
    std::unique_ptr<ServerObject> object_;
    bool started_ = false;
};

} // namespace corvex::dde
