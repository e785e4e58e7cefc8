#include "platform/window/display_check.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace corvex::window {
namespace {

std::string g_program;
QtMessageHandler g_previous = nullptr;

// The toolkit's platform plug-in says so when it cannot connect; any fatal
// message while the application object is made is the same failure seen
// from further up (no platform could start).
bool IsDisplayFailure(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg)
        return true;
    return context.category && std::strcmp(context.category, "qt.qpa.xcb") == 0 &&
           text.startsWith(QLatin1String("could not connect to display"));
}

void Report(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (IsDisplayFailure(type, context, text)) {
        const char* name = std::getenv("DISPLAY");
        const std::string line = DisplayProblemMessage(g_program, name ? name : "") + "\n";
        (void)!write(STDERR_FILENO, line.data(), line.size());
        // The toolkit is half made: nothing of it may run any more.
        _exit(1);
    }
    if (g_previous) {
        g_previous(type, context, text);
        return;
    }
    const QByteArray formatted = qFormatLogMessage(type, context, text).toLocal8Bit();
    std::fprintf(stderr, "%s\n", formatted.constData());
}

} // namespace

DisplayFailureReport::DisplayFailureReport(std::string program) {
    g_program = std::move(program);
    g_previous = qInstallMessageHandler(Report);
}

DisplayFailureReport::~DisplayFailureReport() {
    qInstallMessageHandler(g_previous);
    g_previous = nullptr;
}

std::string DisplayProblemMessage(const std::string& program, const std::string& name) {
    std::string message = program + ": cannot open display";
    if (!name.empty())
        message += " " + name;
    return message;
}

} // namespace corvex::window
