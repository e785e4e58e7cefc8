// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace corvex::help {

// The viewer's built-in page on using help.
QString UsingHelpPage();

} // namespace corvex::help
