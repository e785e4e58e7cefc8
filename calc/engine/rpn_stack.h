// SPDX-License-Identifier: MIT
// The calculator's stack: the working value W and the four levels X to T.
#pragma once

namespace corvex::engine {

// Five 80-bit extended reals. W is the operand of every one-operand function,
// the right-hand operand of every two-operand operation, and receives every
// result. X is the first level (shown as "Last X:"): each command that
// produces a value copies W into it. Y is the left-hand operand of two-operand
// operations. There is nothing deeper than T.
struct RpnStack {
    long double w = 0.0L;
    long double x = 0.0L;
    long double y = 0.0L;
    long double z = 0.0L;
    long double t = 0.0L;
};

} // namespace corvex::engine
