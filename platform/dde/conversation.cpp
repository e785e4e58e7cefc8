// SPDX-License-Identifier: MIT
#include "platform/dde/conversation.h"

#include "platform/dde/bus_name.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QThread>

#include <algorithm>

namespace corvex::dde {
namespace {

// Opens conversations with DDE servers and carries their commands as blocking bus calls. Initiate
// resolves the well-known name to its current owner and builds a Conversation only after that
// owner has accepted. Execute and the window operations then share partner_, path_ and open_: when
// a call fails they ask the bus whether the partner is still there, and clear open_ if it is not.
// Terminate, which the destructor also runs, clears the same flag. WaitForServer polls for a
// server's name and opens nothing itself.
int Milliseconds(std::chrono::milliseconds timeout) {
    // Qt reads a timeout of -1 as its own default, so zero and negative values become 1 ms. The
    // upper bound of one day, 86,400,000 ms, fits an int, so the cast cannot overflow.
    return static_cast<int>(std::clamp<long long>(timeout.count(), 1, 24 * 3600 * 1000));
}

// Suits bus methods that take a single name. Failures come back as an error message rather than a
// reply, so callers must check the type.
QDBusMessage CallBus(const QDBusConnection& connection, const char* method, const QString& name,
                     std::chrono::milliseconds timeout) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QString::fromLatin1(method));
    call.setArguments({name});
    return connection.call(call, QDBus::Block, Milliseconds(timeout));
}

bool HasOwner(const QDBusConnection& connection, const QString& name,
              std::chrono::milliseconds timeout) {
    QDBusMessage reply = CallBus(connection, "NameHasOwner", name, timeout);
    // A failed or timed-out query counts as no owner, and a reply without arguments gives an
    // invalid variant, which also reads as false.
    return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
}

} // namespace

Conversation::Conversation(QDBusConnection connection, QString partner, QString path,
                           std::chrono::milliseconds timeout)
    : connection_(std::move(connection)), partner_(std::move(partner)), path_(std::move(path)),
      timeout_(timeout) {}

Conversation::~Conversation() {
    Terminate();
}

std::unique_ptr<Conversation> Conversation::Initiate(const QString& application,
                                                     const QString& topic,
                                                     std::chrono::milliseconds timeout,
                                                     const QDBusConnection& connection) {
    const QString name = BusName(application, topic);
    // The name is empty when BusName found it longer than 255 characters.
    if (name.isEmpty() || !connection.isConnected())
        return nullptr;
    // The conversation is with the process that owns the name now.
    QDBusMessage owner = CallBus(connection, "GetNameOwner", name, timeout);
    if (owner.type() != QDBusMessage::ReplyMessage)
        return nullptr;
    const QString partner = owner.arguments().value(0).toString();
    if (partner.isEmpty())
        return nullptr;
    const QString path = ObjectPath(application, topic);
    QDBusMessage call = QDBusMessage::createMethodCall(
        partner, path, QString::fromLatin1(kInterface), QStringLiteral("Initiate"));
    // This call registers the caller's connection as a partner on the server; without it
    // ServerObject answers later calls with an error.
    QDBusMessage reply = connection.call(call, QDBus::Block, Milliseconds(timeout));
    if (reply.type() != QDBusMessage::ReplyMessage)
        return nullptr;
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<Conversation>(new Conversation(connection, partner, path, timeout));
}

namespace {

// What an error reply to a call means for the conversation.
ExecuteResult::Kind Classify(const QDBusMessage& reply, bool partnerThere) {
    // Presence is checked before the error name, because a NoReply error can arise both from a
    // silent partner and from one that has left.
    if (!partnerThere)
        return ExecuteResult::Kind::PartnerGone;
    if (reply.errorName() == QDBusError::errorString(QDBusError::NoReply) ||
        reply.errorName() == QDBusError::errorString(QDBusError::Timeout) ||
        reply.errorName() == QDBusError::errorString(QDBusError::TimedOut))
        return ExecuteResult::Kind::NoAnswer;
    return ExecuteResult::Kind::Refused;
}

} // namespace

ExecuteResult Conversation::Execute(const QString& command) {
    ExecuteResult result;
    // The untouched result already says Refused with status 0.
    if (!open_)
        return result;
    QDBusMessage call = QDBusMessage::createMethodCall(
        partner_, path_, QString::fromLatin1(kInterface), QStringLiteral("Execute"));
    call.setArguments({command});
    // On failure this wait is followed by the owner query with its own timeout, so at 5000 ms a
    // call can block for about 10 seconds.
    QDBusMessage reply = connection_.call(call, QDBus::Block, Milliseconds(timeout_));
    if (reply.type() == QDBusMessage::ReplyMessage) {
        const QVariantList out = reply.arguments();
        // The order follows ServerObject::Execute: its return value, then hasData, then data. A
        // reply of another shape leaves kind at Refused, and the conversation stays open.
        if (out.size() == 3 && out[0].metaType() == QMetaType::fromType<ushort>() &&
            out[1].metaType() == QMetaType::fromType<bool>() &&
            out[2].metaType() == QMetaType::fromType<QByteArray>()) {
            if (out[1].toBool()) {
                result.kind = ExecuteResult::Kind::Data;
                result.data = out[2].toByteArray();
            } else {
                result.kind = ExecuteResult::Kind::Ack;
                result.status = static_cast<quint16>(out[0].toUInt());
            }
        }
        return result;
    }
    // A partner that has left ends the conversation; one that is there but
    // silent keeps it.
    const bool there = HasOwner(connection_, partner_, timeout_);
    result.kind = Classify(reply, there);
    if (!there)
        open_ = false;
    return result;
}

// Gives false for a closed conversation, an error reply and a timeout alike. Only a partner
// missing from the bus closes the conversation, so a later call may still succeed.
bool Conversation::CallWindowOperation(const char* method, const QVariantList& args) {
    if (!open_)
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        partner_, path_, QString::fromLatin1(kInterface), QString::fromLatin1(method));
    call.setArguments(args);
    QDBusMessage reply = connection_.call(call, QDBus::Block, Milliseconds(timeout_));
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    if (!HasOwner(connection_, partner_, timeout_))
        open_ = false;
    return false;
}

bool Conversation::BringToTop() {
    return CallWindowOperation("BringToTop", {});
}

bool Conversation::Restore() {
    return CallWindowOperation("Restore", {});
}

bool Conversation::SetEnabled(bool enabled) {
    // True means the server took the request, not that the window changed: after SetEnabled(true)
    // it stays disabled while another client holds it.
    return CallWindowOperation("SetEnabled", {QVariant(enabled)});
}

void Conversation::Terminate() {
    if (!open_)
        return;
    // Cleared before sending, so a second Terminate, such as the destructor's after an explicit
    // one, stops at the check above.
    open_ = false;
    // Sent without waiting: the bus delivers it after every earlier call, and a
    // silent partner cannot hold the caller up here.
    QDBusMessage call = QDBusMessage::createMethodCall(
        partner_, path_, QString::fromLatin1(kInterface), QStringLiteral("Terminate"));
    // Ending a conversation must not make the bus launch a service.
    call.setAutoStartService(false);
    connection_.send(call);
}

bool WaitForServer(const QString& application, const QString& topic,
                   std::chrono::milliseconds timeout, const QDBusConnection& connection) {
    const QString name = BusName(application, topic);
    if (name.isEmpty() || !connection.isConnected())
        return false;
    // The steady clock keeps a change of the system time from stretching or cutting the wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Taken before the query and tested after it, so the bus is asked at least once even when
        // timeout is zero.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The query gets at least 100 ms even when less is left, so the last look has a fair
        // chance of an answer. The whole wait can therefore run somewhat past timeout.
        if (HasOwner(connection, name, std::max(left, std::chrono::milliseconds(100))))
            return true;
        if (left.count() <= 0)
            return false;
        // Sleeps 20 ms at most, and less near the end: with 7 ms left it sleeps 7, then looks once
        // more before giving up.
        QThread::msleep(static_cast<unsigned long>(std::min<long long>(left.count(), 20)));
    }
}

} // namespace corvex::dde
