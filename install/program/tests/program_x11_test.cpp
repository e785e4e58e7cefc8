// SPDX-License-Identifier: MIT
// corvex-install --unattended beside a real X server (1280 x 1024): Program
// Manager's window is placed for that screen, as the windows would place it,
// and for a 640 x 480 one when no display answers, without a word about it.

#include "install/program/tests/program_run.h"
#include "install/setup/tests/setup_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

namespace corvex::install {
namespace {

using testing::ProgramResult;
using testing::SetupFixture;

TEST(UnattendedOnADisplay, ProgramManagersWindowFitsTheScreen) {
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display) << "runs under scripts/with-xvfb.sh";
    enum class Display { Answering, None, Silent, Remote };
    const std::pair<Display, std::string> cases[] = {
        {Display::Answering, "128 102 1152 820 1"},
        {Display::None, "64 48 576 384 1"},
        {Display::Silent, "64 48 576 384 1"}, // named, but no server listens there
        {Display::Remote, "64 48 576 384 1"}, // on another host: not asked
    };
    for (const auto& [kind, window] : cases) {
        SetupFixture fixture;
        QDir().mkpath(fixture.Path("run"));
        QFile::setPermissions(fixture.Path("run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        std::map<std::string, std::string> set = {
            {"CORVEX_DRIVES", fixture.Drives()},
            {"XDG_DATA_HOME", fixture.Path("data").toStdString()},
            {"XDG_CONFIG_HOME", fixture.Path("config").toStdString()},
            {"XDG_RUNTIME_DIR", fixture.Path("run").toStdString()},
        };
        if (kind == Display::Answering)
            set["DISPLAY"] = display;
        if (kind == Display::Silent)
            set["DISPLAY"] = fixture.Path("no-server").toStdString() + ":0";
        if (kind == Display::Remote)
            set["DISPLAY"] = "display.invalid:0";
        SCOPED_TRACE(set.count("DISPLAY") ? set["DISPLAY"] : "no DISPLAY");
        std::vector<std::string> unset = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"};
        const ProgramResult r = testing::RunProgram(
            std::getenv("CORVEX_INSTALL_BIN"), {"--unattended"}, testing::Environment(set, unset),
            fixture.Path("a/DISK1").toStdString(), false, {}, "./install");
        EXPECT_EQ(r.status, 0) << r.err;
        // Every line is the run's own: nothing of the toolkit's.
        EXPECT_EQ(r.Lines().size(), r.Lines("").size()) << r.err;
        EXPECT_EQ(fixture.Read("c/WINDOWS/progman.ini").toStdString(),
                  "[Settings]\nWindow=" + window + "\n");
    }
}

} // namespace
} // namespace corvex::install
