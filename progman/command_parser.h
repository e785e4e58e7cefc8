// SPDX-License-Identifier: MIT
#pragma once

// The Program Manager command language: one or more commands in square
// brackets, each a name and, in parentheses, arguments separated by commas:
//   [creategroup(Corvex)][additem(C:\CORVEX\CORVEX.EXE,"Corvex Calculator",,0)]
// Blanks between commands and around names and arguments are ignored. An
// argument is either plain text, which cannot hold a comma, parenthesis,
// square bracket, double quote or control character, or text in double
// quotes, which holds anything, a double quote written twice. Empty arguments
// are empty texts. Names compare without letter case.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace corvex::progman {

struct Command {
    QString name;     // lower case
    QStringList args; // "[x()]" and "[x]" both have none
};

// The commands of text, in order; nothing when any part of it does not read
// as commands (nothing is then carried out).
std::optional<std::vector<Command>> ParseCommands(const QString& text);

} // namespace corvex::progman
