// SPDX-License-Identifier: MIT
#pragma once

// DOS file-search wildcards on host file names, without regard to ASCII letter
// case (other bytes compare exactly):
//   *  any run of characters, dots included, possibly empty
//   ?  any one character; a run of ? just before a dot or the end of the
//      pattern may also match fewer characters ("FILE????.TXT" finds FILE.TXT)
//   .  a dot; a dot followed only by wildcards up to the end of the pattern
//      also matches a name without extension ("README.*" and "*.*" find
//      README, "FOO." finds FOO)
// Long names are matched as a whole, not cut to 8.3.

#include <string_view>

namespace corvex::dos {

bool HasWildcards(std::string_view pattern);

bool MatchesDosPattern(std::string_view pattern, std::string_view name);

} // namespace corvex::dos
