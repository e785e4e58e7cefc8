// SPDX-License-Identifier: MIT
#include "platform/dde/server.h"

#include "platform/dde/bus_name.h"
#include "platform/dde/server_object.h"

#include <QDBusConnectionInterface>

namespace corvex::dde {

// Offers one DDE application and topic on the bus and keeps account of the clients talking to it.
// Server decides when the object can be reached; ServerObject receives the calls and, Initiate
// apart, passes them on only for connections found in partners_. That table counts conversations
// per connection, while disabling_ holds the connections that keep the window disabled. End clears
// a client from both, whether its last Terminate, its departure from the bus or EndAll leads
// there.
inline constexpr char kNoConversation[] = "org.corvex.dde.Error.NoConversation";

ServerObject::ServerObject(ServerHooks& hooks, const QDBusConnection& connection) : hooks_(hooks) {
    watcher_.setConnection(connection);
    watcher_.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    // A partner that leaves the bus without terminating ends its conversation.
    connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this,
            [this](const QString& client) { End(client); });
}

bool ServerObject::FromPartner() {
    // message() is meaningful only while a bus call is being handled, so the slots that come here
    // cannot be used as ordinary methods.
    if (partners_.contains(message().service()))
        return true;
    // Sending the error also stops Qt from sending the slot's normal reply, so the value a refused
    // slot returns does not matter.
    sendErrorReply(QString::fromLatin1(kNoConversation),
                   QStringLiteral("Initiate a conversation first"));
    return false;
}

// One client connection may hold several conversations; each Terminate ends
// one of them, and the client stays a partner until the last has ended.
void ServerObject::Initiate() {
    const QString client = message().service();
    // A new client's count starts at 0, so only its first conversation adds the watch; a second
    // one just raises the count to 2.
    if (partners_[client]++ == 0)
        watcher_.addWatchedService(client);
}

ushort ServerObject::Execute(const QString& command, bool& hasData, QByteArray& data) {
    hasData = false;
    if (!FromPartner())
        return 0;
    Answer answer = hooks_.Execute(command);
    // Tests whether data is present, not whether it has bytes: an empty QByteArray still goes out
    // as data.
    if (answer.data) {
        hasData = true;
        data = *answer.data;
        return 0;
    }
    return answer.status;
}

void ServerObject::Terminate() {
    if (!FromPartner())
        return;
    const QString client = message().service();
    // FromPartner has shown that the entry exists, so the count is at least 1 here. Going from 2
    // to 1 keeps the client's hold on the window.
    if (--partners_[client] == 0)
        End(client);
}

void ServerObject::BringToTop() {
    if (FromPartner())
        hooks_.BringToTop();
}

void ServerObject::Restore() {
    if (FromPartner())
        hooks_.Restore();
}

void ServerObject::SetEnabled(bool enabled) {
    if (FromPartner())
        Hold(message().service(), !enabled);
}

void ServerObject::Hold(const QString& client, bool disable) {
    // The hook runs only when the set changes between empty and not empty. If A and B both
    // disable, it is called once with false; A's release does nothing and B's calls it with true.
    // Repeated requests from one client count as a single hold.
    const bool wasDisabled = !disabling_.isEmpty();
    if (disable)
        disabling_.insert(client);
    else
        disabling_.remove(client);
    const bool isDisabled = !disabling_.isEmpty();
    if (isDisabled != wasDisabled)
        hooks_.SetEnabled(!isDisabled);
}

void ServerObject::End(const QString& client) {
    // A client already ended is not in the table, so ending it again does nothing.
    if (!partners_.remove(client))
        return;
    watcher_.removeWatchedService(client);
    Hold(client, false);
}

void ServerObject::EndAll() {
    // Works on a copy of the keys, because End removes entries from partners_.
    const QList<QString> clients = partners_.keys();
    for (const QString& client : clients)
        End(client);
}

Server::Server(QString application, QString topic, ServerHooks& hooks, QDBusConnection connection)
    : connection_(std::move(connection)), busName_(BusName(application, topic)),
      path_(ObjectPath(application, topic)),
      object_(std::make_unique<ServerObject>(hooks, connection_)) {}

Server::~Server() {
    Stop();
}

bool Server::Start() {
    if (started_)
        return true;
    if (busName_.isEmpty() || !connection_.isConnected() || !connection_.interface())
        return false;
    // The object is exported before the name is taken, so a client that sees the name appear finds
    // something to call.
    if (!connection_.registerObject(path_, object_.get(), QDBusConnection::ExportAllSlots))
        return false;
    // The first server keeps the name: a second one fails instead of queueing
    // or taking it over.
    auto reply = connection_.interface()->registerService(
        busName_, QDBusConnectionInterface::DontQueueService,
        QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        // Undone so that a failed Start leaves nothing exported and can be tried again.
        connection_.unregisterObject(path_);
        return false;
    }
    started_ = true;
    return true;
}

void Server::Stop() {
    if (!started_)
        return;
    started_ = false;
    // The name goes first, so new clients stop finding the server. EndAll may still call
    // hooks_.SetEnabled(true), which is why the hooks must be alive even during destruction.
    connection_.interface()->unregisterService(busName_);
    connection_.unregisterObject(path_);
    object_->EndAll();
}

} // namespace corvex::dde
