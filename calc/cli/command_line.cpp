#include "calc/cli/command_line.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace corvex::cli {
namespace {

CommandLine Refuse(std::string error) {
    CommandLine c;
    c.error = std::move(error);
    return c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

CommandLine ParseFormat(const std::vector<std::string>& args) {
    constexpr const char* kUsage = "usage: corvex-cli --format VALUE DIGITS fixed|sci";
    if (args.size() != 4) {
        return Refuse(std::string("--format takes three arguments; ") + kUsage);
    }
    CommandLine c;
    c.options.mode = Options::Mode::Format;

    const std::string& value = args[1];
    char* end = nullptr;
    errno = 0;
    c.options.value = std::strtod(value.c_str(), &end);
    // strtod skips leading blanks; anything left over after the number is an error.
    if (value.empty() || end == value.c_str() || end != value.c_str() + value.size()) {
        return Refuse("--format: VALUE '" + value + "' is not a number; " + kUsage);
    }

    const std::string& digits = args[2];
    if (digits.size() != 1 || digits[0] < '1' || digits[0] > '9') {
        return Refuse("--format: DIGITS '" + digits + "' must be 1 to 9; " + kUsage);
    }
    c.options.digits = static_cast<std::int16_t>(digits[0] - '0');

    const std::string& type = args[3];
    if (EqualsIgnoringCase(type, "fixed")) {
        c.options.type = DisplayType::Fixed;
    } else if (EqualsIgnoringCase(type, "sci")) {
        c.options.type = DisplayType::Sci;
    } else {
        return Refuse("--format: type '" + type + "' must be fixed or sci; " + kUsage);
    }
    return c;
}

} // namespace

std::vector<Step> ParseTokens(std::string_view text, std::string& error) {
    std::vector<Step> steps;
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        if (i == text.size()) {
            return steps;
        }
        const std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        TokenResult r = ParseToken(text.substr(start, i - start));
        if (!r.step) {
            error = std::move(r.error);
            return {};
        }
        steps.push_back(std::move(*r.step));
    }
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    if (!args.empty() && args[0] == "--format") {
        return ParseFormat(args);
    }
    CommandLine c;
    for (const std::string& arg : args) {
        if (arg == "--help") {
            c.options.mode = Options::Mode::Help;
        } else if (arg == "--trace") {
            c.options.trace = true;
        } else if (arg == "--state") {
            c.options.state = true;
        } else if (arg == "--format") {
            return Refuse("--format must come first and alone: corvex-cli --format VALUE DIGITS "
                          "fixed|sci");
        } else if (arg.starts_with("--")) {
            return Refuse("unknown option '" + arg + "' (corvex-cli --help lists the options)");
        } else {
            TokenResult r = ParseToken(arg);
            if (!r.step) {
                return Refuse(r.error);
            }
            c.options.steps.push_back(std::move(*r.step));
        }
    }
    return c;
}

} // namespace corvex::cli
