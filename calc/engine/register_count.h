// SPDX-License-Identifier: MIT
// The number of the engine's registers, numbered 00 to 19: the size of its
// register array, and the radio buttons of the Store and Recall templates.
#pragma once

#include <cstddef>

namespace corvex::engine {

inline constexpr std::size_t kRegisterCount = 20;

} // namespace corvex::engine
