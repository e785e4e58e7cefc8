// SPDX-License-Identifier: MIT
#pragma once

// A reader of freedesktop desktop entries, written from the published format
// alone (not from progman's writer), to check what progman writes.

#include <QFile>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace corvex::progman::testing {

// A string value with its escapes read, after the blanks that follow '='.
inline QString ReadValue(const QString& value) {
    QString out;
    qsizetype start = 0;
    while (start < value.size() &&
           (value[start] == QLatin1Char(' ') || value[start] == QLatin1Char('\t')))
        ++start;
    for (qsizetype i = start; i < value.size(); ++i) {
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const QChar e = value[++i];
        out += e == QLatin1Char('s')   ? QChar(' ')
               : e == QLatin1Char('n') ? QChar('\n')
               : e == QLatin1Char('t') ? QChar('\t')
               : e == QLatin1Char('r') ? QChar('\r')
                                       : e;
    }
    return out;
}

// The arguments of an Exec value: string unescaping first, then the quoting
// rule; nothing when an argument is unquoted, a field code appears or the
// quoting is broken.
inline std::optional<QStringList> ReadExec(const QString& value) {
    const QString text = ReadValue(value);
    QStringList args;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        if (text[i] != QLatin1Char('"'))
            return std::nullopt;
        QString arg;
        for (++i;; ++i) {
            if (i >= text.size())
                return std::nullopt;
            const QChar c = text[i];
            if (c == QLatin1Char('"'))
                break;
            if (c == QLatin1Char('\\')) {
                if (++i >= text.size() || !QStringLiteral("\"`$\\").contains(text[i]))
                    return std::nullopt;
                arg += text[i];
            } else if (c == QLatin1Char('%')) {
                if (++i >= text.size() || text[i] != QLatin1Char('%'))
                    return std::nullopt;
                arg += QLatin1Char('%');
            } else {
                arg += c;
            }
        }
        ++i;
        args << arg;
    }
    return args;
}

// The keys of a file of one [Desktop Entry] group; nothing when the file has
// another group, a line that is no key, or a key twice.
inline std::optional<std::map<QString, QString>> ReadEntry(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.front() != QLatin1String("[Desktop Entry]"))
        return std::nullopt;
    std::map<QString, QString> keys;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.isEmpty() && i + 1 == lines.size())
            break;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || !keys.emplace(line.left(eq), line.mid(eq + 1)).second)
            return std::nullopt;
    }
    return keys;
}

} // namespace corvex::progman::testing
