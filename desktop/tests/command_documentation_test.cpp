// SPDX-License-Identifier: MIT
// Every command of the command table is documented wherever a user looks for
// it: in `corvex-cli --help` (its names, on a line of their own), in the
// corvex-cli(1) page (each name as a word of the rendered page) and in the
// calculator's help document (its key's legend, or its menu item, or for a
// key with a drawn face its spoken name).
#include "calc/engine/command_table.h"
#include "calc/resources/keypad_menu.h"
#include "calc/resources/keypad_template.h"
#include "desktop/tests/help_document.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace corvex {
namespace {

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The named rows: the digit and point keys have no token of their own.
std::vector<engine::CalcCommand> NamedCommands() {
    std::vector<engine::CalcCommand> named;
    for (const engine::CalcCommand& c : engine::CalcCommands()) {
        if (!c.name.empty()) {
            named.push_back(c);
        }
    }
    return named;
}

// What a program prints on its standard output, or an empty string when it
// fails to start or exits with a status other than 0.
QString Output(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(CommandDocumentation, CliHelpGivesEveryCommandItsLine) {
    const QStringList lines =
        Output(QStringLiteral(CORVEX_CLI_PATH), {QStringLiteral("--help")}).split('\n');
    ASSERT_FALSE(lines.isEmpty());
    for (const engine::CalcCommand& c : NamedCommands()) {
        QString names = "  " + Q(c.name);
        if (!c.alias.empty()) {
            names += ", " + Q(c.alias);
        }
        const auto isItsLine = [&](const QString& line) {
            return line.startsWith(names + "  ") && line.size() > names.size() + 2 &&
                   line.mid(names.size()).trimmed() == Q(c.help);
        };
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), isItsLine))
            << "no line for " << names.toStdString();
    }
}

TEST(CommandDocumentation, ManPageNamesEveryCommand) {
    const QString page =
        Output(QStringLiteral("groff"), {"-man", "-Tascii", "-P-cbou", CORVEX_CLI_MAN_PAGE});
    ASSERT_FALSE(page.isEmpty());
    // Words as the page sets them, a list of names ("sin, cos, tan") split at
    // its commas.
    const QStringList list = page.split(QRegularExpression(QStringLiteral("[\\s,]+")));
    const QSet<QString> words(list.begin(), list.end());
    for (const engine::CalcCommand& c : NamedCommands()) {
        EXPECT_TRUE(words.contains(Q(c.name))) << c.name;
        if (!c.alias.empty()) {
            EXPECT_TRUE(words.contains(Q(c.alias))) << c.alias;
        }
    }
}

// The text the help document must hold for a command: what the user sees on
// its key, or on its menu item; for a key whose face is drawn, its name.
std::optional<QString> Shown(const engine::CalcCommand& c) {
    const int id = static_cast<int>(c.id);
    for (const window::ControlTemplate& control : resources::kKeypadTemplate.controls) {
        if (control.id == id) {
            return control.kind == window::ControlKind::PushButton ? Q(control.text).remove('&')
                                                                   : Q(c.spoken);
        }
    }
    for (const window::MenuItemTemplate& popup : resources::kKeypadMenu.popups) {
        for (const window::MenuItemTemplate& item : popup.items) {
            if (item.id == id) {
                return Q(item.text).remove('&');
            }
        }
    }
    return std::nullopt;
}

TEST(CommandDocumentation, HelpDocumentNamesEveryCommand) {
    const testing::HelpDocument doc = testing::ReadHelpDocument();
    ASSERT_TRUE(doc.error.isEmpty()) << doc.error.toStdString();
    for (const engine::CalcCommand& c : engine::CalcCommands()) {
        const std::optional<QString> shown = Shown(c);
        ASSERT_TRUE(shown) << "command " << static_cast<int>(c.id)
                           << " is neither on the keypad nor in the menu";
        EXPECT_TRUE(doc.text.contains(*shown, Qt::CaseInsensitive)) << shown->toStdString();
    }
}

} // namespace
} // namespace corvex
