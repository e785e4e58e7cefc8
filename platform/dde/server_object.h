// SPDX-License-Identifier: MIT
#pragma once

// The object a Server exports on the bus; internal to the DDE layer.

#include "platform/dde/server.h"

#include <QDBusContext>
#include <QDBusServiceWatcher>
#include <QHash>
#include <QObject>
#include <QSet>

namespace corvex::dde {

class ServerObject : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.corvex.dde.Conversation")

  public:
    ServerObject(ServerHooks& hooks, const QDBusConnection& connection);

    // Ends every conversation, giving back the holds on the window.
    void EndAll();

  public slots:
    void Initiate();
    ushort Execute(const QString& command, bool& hasData, QByteArray& data);
    void Terminate();
    void BringToTop();
    void Restore();
    void SetEnabled(bool enabled);

  private:
    // True when the call comes from a partner; otherwise answers with an error.
    bool FromPartner();
    // Ends every conversation of client.
    void End(const QString& client);
    void Hold(const QString& client, bool disable);

    ServerHooks& hooks_;
    QDBusServiceWatcher watcher_;
    QHash<QString, int> partners_; // open conversations of each client connection
    QSet<QString> disabling_;
};

} // namespace corvex::dde
