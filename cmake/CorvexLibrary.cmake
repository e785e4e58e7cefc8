# SPDX-License-Identifier: MIT
# corvex_add_library(NAME [STATIC|SHARED|OBJECT] SOURCE...)
#
# Adds a library of the project. Its headers, and those of every library
# that links it, are included by their path from the top of the tree
# (`#include "platform/dos/drive_map.h"`).
function(corvex_add_library name)
  add_library(${name} ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
