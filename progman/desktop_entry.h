// SPDX-License-Identifier: MIT
#pragma once

// Writing values into desktop entries (.desktop and .directory files) so that
// whatever text they carry stays one value: it can add no key, no line, no
// list element and no command-line argument or field code.

#include <QString>
#include <QStringList>

namespace corvex::progman {

// A string value: backslash, line feed, tab and carriage return as the escapes
// \\ \n \t \r, a space written first as \s (a reader drops blanks after
// '='); other control characters, which no value may hold, are left out.
QString EscapeValue(const QString& text);

// One element of a list value (Keywords): as EscapeValue, with ';' as \;.
QString EscapeListElement(const QString& text);

// The Exec value that runs program with args, each argument quoted:
// in double quotes, with '"', '`', '$' and '\' preceded by a backslash and
// '%' doubled, the whole then escaped as a string value. So the backslash of
// a path is written as four.
QString ExecValue(const QStringList& argv);

} // namespace corvex::progman
