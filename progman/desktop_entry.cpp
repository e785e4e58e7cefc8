// SPDX-License-Identifier: MIT
#include "progman/desktop_entry.h"

namespace corvex::progman {

namespace {

// Turns text into desktop entry values in two layers: one step escapes characters for a string
// value or list element, the other quotes a single command-line argument. An Exec value needs
// both, with the quoting done first and the escaping run over the joined result, because a reader
// undoes them in the opposite order.
QString Escape(const QString& text, bool list) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case ' ':
            // A reader drops the blanks right after '=': the first character
            // written, not the first given, which may have been left out.
            out += out.isEmpty() ? QLatin1String("\\s") : QLatin1String(" ");
            break;
        case ';':
            out += list ? QLatin1String("\\;") : QLatin1String(";");
            break;
        default:
            // The category test catches the controls U+0080 to U+009F, which the two comparisons
            // before it let through.
            if (c.unicode() >= 0x20 && c.unicode() != 0x7F && c.category() != QChar::Other_Control)
                out += c;
            break;
        }
    }
    return out;
}

QString QuoteArgument(const QString& arg) {
    QString out = QStringLiteral("\"");
    for (const QChar c : arg) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        // A reader would otherwise take %f in an argument for a field code.
        if (c == QLatin1Char('%'))
            out += QLatin1Char('%');
        out += c;
    }
    return out + QLatin1Char('"');
}

} // namespace

QString EscapeValue(const QString& text) {
    return Escape(text, false);
}

QString EscapeListElement(const QString& text) {
    return Escape(text, true);
}

QString ExecValue(const QStringList& argv) {
    QStringList quoted;
    for (const QString& arg : argv)
        quoted << QuoteArgument(arg);
    // The argument a$b is quoted as "a\$b", and escaping then doubles that backslash to give
    // "a\\$b".
    return EscapeValue(quoted.join(QLatin1Char(' ')));
}

} // namespace corvex::progman
