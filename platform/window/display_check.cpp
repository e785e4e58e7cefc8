// SPDX-License-Identifier: MIT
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
std::string g_line; // the whole line to say, when given in place of the program's
int g_status = 1;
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
        const std::string line =
            (g_line.empty() ? DisplayProblemMessage(g_program, name ? name : "") : g_line) + "\n";
        (void)!write(STDERR_FILENO, line.data(), line.size());
        // The toolkit is half made: nothing of it may run any more.
        _exit(g_status);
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
    g_line.clear();
    g_status = 1;
    g_previous = qInstallMessageHandler(Report);
}

DisplayFailureReport::DisplayFailureReport(std::string line, int status) {
    g_program.clear();
    g_line = std::move(line);
    g_status = status;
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
