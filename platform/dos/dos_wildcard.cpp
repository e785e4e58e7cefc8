// SPDX-License-Identifier: MIT
#include "platform/dos/dos_wildcard.h"

#include "platform/dos/ascii.h"

#include <string>
#include <vector>

namespace corvex::dos {
namespace {

// True when the ? at pattern[i] belongs to a run of ? that ends at a dot or at
// the end of the pattern: such a run stands for padding and may match less.
bool OptionalQuestionMark(std::string_view pattern, size_t i) {
    while (i < pattern.size() && pattern[i] == '?')
        ++i;
    return i == pattern.size() || pattern[i] == '.';
}

// Glob matching with a literal dot: reach[j] tells whether the pattern read so
// far can consume exactly the first j characters of the name. One pass over
// the pattern, O(pattern × name) time, O(name) memory.
bool Glob(std::string_view pattern, std::string_view name) {
    const size_t n = name.size();
    std::vector<char> reach(n + 1, 0), next(n + 1, 0);
    reach[0] = 1;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char p = pattern[i];
        std::fill(next.begin(), next.end(), 0);
        bool any = false;
        if (p == '*') {
            char seen = 0;
            for (size_t j = 0; j <= n; ++j) {
                seen |= reach[j];
                next[j] = seen;
                any |= seen != 0;
            }
        } else {
            const bool optional = p == '?' && OptionalQuestionMark(pattern, i);
            for (size_t j = 0; j <= n; ++j) {
                if (!reach[j])
                    continue;
                if (optional) {
                    next[j] = 1;
                    any = true;
                }
                if (j < n && (p == '?' || FoldCase(p) == FoldCase(name[j]))) {
                    next[j + 1] = 1;
                    any = true;
                }
            }
        }
        if (!any)
            return false;
        reach.swap(next);
    }
    return reach[n] != 0;
}

} // namespace

bool HasWildcards(std::string_view pattern) {
    return pattern.find_first_of("*?") != std::string_view::npos;
}

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
    if (Glob(pattern, name))
        return true;
    // A name without extension is matched as if it ended in a dot, so that a
    // dot followed by wildcards, or a final dot, finds it.
    if (name.find('.') == std::string_view::npos && !name.empty())
        return Glob(pattern, std::string(name) + '.');
    return false;
}

} // namespace corvex::dos
