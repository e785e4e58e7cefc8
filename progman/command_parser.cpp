// SPDX-License-Identifier: MIT
#include "progman/command_parser.h"

namespace corvex::progman {

namespace {

bool IsControl(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

bool IsBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// What an unquoted argument may hold. A space is allowed, but a tab counts as a control character
// and ends the argument.
bool IsPlain(QChar c) {
    return !IsControl(c) && c != QLatin1Char(',') && c != QLatin1Char('(') &&
           c != QLatin1Char(')') && c != QLatin1Char('[') && c != QLatin1Char(']') &&
           c != QLatin1Char('"');
}

// Reads the text once from left to right. The methods share pos_, which only moves forward, and a
// nullopt from one of them makes the whole parse fail, so commands read before an error are
// dropped too.
class Reader {
  public:
    explicit Reader(const QString& text) : text_(text) {}

    std::optional<std::vector<Command>> Commands() {
        std::vector<Command> commands;
        SkipBlanks();
        while (pos_ < text_.size()) {
            std::optional<Command> command = OneCommand();
            if (!command)
                return std::nullopt;
            commands.push_back(std::move(*command));
            SkipBlanks();
        }
        // Text that is empty or only blank is a failure, not an empty list.
        if (commands.empty())
            return std::nullopt;
        return commands;
    }

  private:
    std::optional<Command> OneCommand() {
        if (!Take(QLatin1Char('[')))
            return std::nullopt;
        SkipBlanks();
        Command command;
        // isLetter also accepts letters beyond ASCII, hence the second test. Names are lowered, so
        // "[Ab(x, 1)]" gives "ab" with "x" and "1".
        while (pos_ < text_.size() && text_[pos_].isLetter() && text_[pos_].unicode() < 0x80)
            command.name += text_[pos_++].toLower();
        if (command.name.isEmpty())
            return std::nullopt;
        SkipBlanks();
        if (Take(QLatin1Char('('))) {
            SkipBlanks();
            // "()" gives no arguments, while "(,)" gives two empty ones, since Argument accepts an
            // empty text.
            if (!Take(QLatin1Char(')'))) {
                for (;;) {
                    std::optional<QString> arg = Argument();
                    if (!arg)
                        return std::nullopt;
                    command.args << *arg;
                    if (Take(QLatin1Char(')')))
                        break;
                    if (!Take(QLatin1Char(',')))
                        return std::nullopt;
                }
            }
            SkipBlanks();
        }
        if (!Take(QLatin1Char(']')))
            return std::nullopt;
        return command;
    }

    // One argument and the blanks after it.
    std::optional<QString> Argument() {
        SkipBlanks();
        QString arg;
        if (Take(QLatin1Char('"'))) {
            for (;;) {
                // The text ended before the closing quote.
                if (pos_ >= text_.size())
                    return std::nullopt;
                const QChar c = text_[pos_++];
                if (c == QLatin1Char('"')) {
                    // A doubled quote stands for one: "a""b" in quotes yields a"b. Commas,
                    // brackets and line breaks are kept as they are inside quotes.
                    if (!Take(QLatin1Char('"')))
                        break;
                }
                arg += c;
            }
        } else {
            while (pos_ < text_.size() && IsPlain(text_[pos_]))
                arg += text_[pos_++];
            // Only unquoted arguments lose their trailing blanks; quoting preserves them.
            while (!arg.isEmpty() && IsBlank(arg.back()))
                arg.chop(1);
        }
        SkipBlanks();
        return arg;
    }

    bool Take(QChar c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // Line breaks count as blanks here, so commands may stand on separate lines.
    void SkipBlanks() {
        while (pos_ < text_.size() && (IsBlank(text_[pos_]) || text_[pos_] == QLatin1Char('\n') ||
                                       text_[pos_] == QLatin1Char('\r')))
            ++pos_;
    }

    // Held by reference: the text must outlive the reader.
    const QString& text_;
    qsizetype pos_ = 0;
};

} // namespace

// Returns the commands in the order of the text, or nullopt if any part of it is malformed.
std::optional<std::vector<Command>> ParseCommands(const QString& text) {
    return Reader(text).Commands();
}

} // namespace corvex::progman
