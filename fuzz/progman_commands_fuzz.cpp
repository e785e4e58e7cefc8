// SPDX-License-Identifier: MIT
// Program Manager's command language on any text: the parser ends, and what
// it reads, written back in its plainest form (each argument in double
// quotes, each double quote doubled), reads again as the same commands.

#include "fuzz/fuzz_support.h"
#include "progman/command_parser.h"

#include <QString>

namespace progman = corvex::progman;

namespace {

QString Write(const std::vector<progman::Command>& commands) {
    QString text;
    for (const progman::Command& c : commands) {
        QStringList args;
        for (QString arg : c.args) {
            args << QLatin1Char('"') + arg.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                        QLatin1Char('"');
        }
        text += QLatin1Char('[') + c.name + QLatin1Char('(') + args.join(QLatin1Char(',')) +
                QStringLiteral(")]");
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) {
        return 0;
    }
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto commands = progman::ParseCommands(text);
    if (!commands) {
        return 0;
    }
    FUZZ_CHECK(!commands->empty());
    for (const progman::Command& c : *commands) {
        FUZZ_CHECK(!c.name.isEmpty());
        FUZZ_CHECK(c.name == c.name.toLower());
    }
    const auto again = progman::ParseCommands(Write(*commands));
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->size() == commands->size());
    for (std::size_t i = 0; i < commands->size(); ++i) {
        FUZZ_CHECK((*again)[i].name == (*commands)[i].name);
        FUZZ_CHECK((*again)[i].args == (*commands)[i].args);
    }
    return 0;
}
