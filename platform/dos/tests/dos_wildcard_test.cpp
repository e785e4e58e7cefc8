// SPDX-License-Identifier: MIT
#include "platform/dos/dos_wildcard.h"

#include <gtest/gtest.h>

namespace corvex::dos {
namespace {

struct WildcardCase {
    const char* pattern;
    const char* name;
    bool matches;
};

TEST(DosWildcard, MatchesLikeTheDosFileSearch) {
    const WildcardCase cases[] = {
        // Plain names, without regard to ASCII case.
        {"README.TXT", "README.TXT", true},
        {"README.TXT", "readme.txt", true},
        {"README.TXT", "README.TX", false},
        {"README.TXT", "README.TXTX", false},
        {"\xC3\x89T\xC3\x89.TXT", "\xC3\x89T\xC3\x89.txt", true}, // UTF-8 bytes exactly
        {"\xC3\x89T\xC3\x89.TXT", "\xC3\xA9t\xC3\xA9.txt", false},
        // Star: any run, dots included.
        {"*", "anything.at.all", true},
        {"*.*", "README.TXT", true},
        {"*.*", "README", true},
        {"*.TXT", "a.b.txt", true},
        {"*.TXT", "TXT", false},
        {"*.TXT", "README.DOC", false},
        {"CORVEX.*", "CORVEX.EX_", true},
        {"CORVEX.*", "CORVEX", true},
        {"CORVEX.*", "CORVEXES.EXE", false},
        {"C*X.EXE", "CORVEX.EXE", true},
        {"C*X.EXE", "CX.EXE", true},
        {"*A*B*", "xxAyyBzz", true},
        {"*A*B*", "xxByyAzz", false},
        // Question mark: one character, or padding before a dot or the end.
        {"CORVEX.EX?", "CORVEX.EX_", true},
        {"CORVEX.EX?", "CORVEX.EX", true},
        {"CORVEX.EX?", "CORVEX.EXE_", false},
        {"FILE????.TXT", "FILE.TXT", true},
        {"FILE????.TXT", "FILE1234.TXT", true},
        {"FILE????.TXT", "FILE12345.TXT", false},
        {"?ILE.TXT", "FILE.TXT", true},
        {"?ILE.TXT", "ILE.TXT", false}, // not padding: a character must be there
        {"A?C", "ABC", true},
        {"A?C", "AC", false},
        {"??", "A", true},
        {"??", "ABC", false},
        // A final dot, or a dot and wildcards, also find names without extension.
        {"NOTES.", "NOTES", true},
        {"NOTES.", "NOTES.TXT", false},
        {"*.", "NOTES", true},
        {"*.", "NOTES.TXT", false},
        {"NOTES.???", "NOTES", true},
        {"NOTES.TXT", "NOTES", false},
    };
    for (const WildcardCase& c : cases) {
        EXPECT_EQ(MatchesDosPattern(c.pattern, c.name), c.matches)
            << "pattern " << c.pattern << " name " << c.name;
    }
}

TEST(DosWildcard, LongPatternsAndNamesStayCheap) {
    // Many stars on a long name that almost matches: the matcher keeps one row
    // of states, so this is quick instead of exponential.
    const std::string pattern = std::string(60, '*') + "B";
    const std::string name(255, 'A');
    EXPECT_FALSE(MatchesDosPattern(pattern, name));
    EXPECT_TRUE(MatchesDosPattern(pattern, name + "B"));
}

TEST(DosWildcard, HasWildcards) {
    EXPECT_TRUE(HasWildcards("*.TXT"));
    EXPECT_TRUE(HasWildcards("FILE?.TXT"));
    EXPECT_FALSE(HasWildcards("README.TXT"));
    EXPECT_FALSE(HasWildcards(""));
}

} // namespace
} // namespace corvex::dos
