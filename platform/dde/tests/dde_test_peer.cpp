// SPDX-License-Identifier: MIT
// A DDE server for the conversation tests: dde_test_peer APPLICATION TOPIC.
//
// It answers commands by name and records what reached it:
//   ok, no          accepted or rejected acknowledgement
//   busy            the busy acknowledgement word (0x4000)
//   data:TEXT       an answer with the data TEXT
//   hang            never answers (sleeps a minute)
//   die             leaves the bus at once without answering
//   bye             accepts, then ends the program
//   report          data: every event so far, comma-separated ("exec:ok,top,...")

#include "platform/dde/server.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

class RecordingHooks : public corvex::dde::ServerHooks {
  public:
    corvex::dde::Answer Execute(const QString& command) override {
        using corvex::dde::Answer;
        if (command == QLatin1String("report"))
            return Answer::Data(events_.join(QLatin1Char(',')).toUtf8());
        events_ << QStringLiteral("exec:") + command;
        if (command == QLatin1String("ok"))
            return Answer::Ack(true);
        if (command == QLatin1String("busy"))
            return {0x4000, {}};
        if (command.startsWith(QLatin1String("data:")))
            return Answer::Data(command.mid(5).toUtf8());
        if (command == QLatin1String("hang"))
            QThread::sleep(60);
        if (command == QLatin1String("die"))
            ::_exit(0);
        if (command == QLatin1String("bye")) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            return Answer::Ack(true);
        }
        return Answer::Ack(false);
    }
    void BringToTop() override { events_ << QStringLiteral("top"); }
    void Restore() override { events_ << QStringLiteral("restore"); }
    void SetEnabled(bool enabled) override {
        events_ << (enabled ? QStringLiteral("enable") : QStringLiteral("disable"));
    }

  private:
    QStringList events_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: dde_test_peer APPLICATION TOPIC\n");
        return 2;
    }
    RecordingHooks hooks;
    corvex::dde::Server server(args[1], args[2], hooks);
    if (!server.Start()) {
        std::fprintf(stderr, "dde_test_peer: cannot take %s\n", qPrintable(server.Name()));
        return 1;
    }
    return app.exec();
}
