# SPDX-License-Identifier: MIT
# The folders of the project, and which of them a build is for.
#
# corvex_add_folder(DIR) configures the folder DIR (a path from the top). A
# folder is built when CORVEX_DIRS is empty, or names it or a folder above it
# ("calc/display" builds calc/display/format, .../forms and .../dialogs): its
# libraries, programs and tests are built and its tests registered. Every
# other folder is configured too, but EXCLUDE_FROM_ALL and without its tests,
# so that its libraries are there for what links them: target_link_libraries
# carries what a built folder needs, and nothing else is compiled.
# CORVEX_FOLDER_BUILT tells the folder's CMakeLists.txt which it is. A macro,
# so that what a folder sets in PARENT_SCOPE reaches the top level.
macro(corvex_add_folder dir)
  set(CORVEX_FOLDER_BUILT OFF)
  if(NOT CORVEX_DIRS)
    set(CORVEX_FOLDER_BUILT ON)
  endif()
  foreach(_corvex_named IN LISTS CORVEX_DIRS)
    string(FIND "${dir}/" "${_corvex_named}/" _corvex_at)
    if(_corvex_at EQUAL 0)
      set(CORVEX_FOLDER_BUILT ON)
    endif()
  endforeach()
  if(CORVEX_FOLDER_BUILT)
    add_subdirectory(${dir})
  else()
    add_subdirectory(${dir} EXCLUDE_FROM_ALL)
  endif()
endmacro()

# corvex_folder_needs(FOUND WHAT), first in a folder whose libraries need a
# package that may be missing (Qt above all): without it, a folder that is
# built stops the configuration with a message naming WHAT, and any other
# folder is left out.
macro(corvex_folder_needs found what)
  if(NOT ${found})
    if(CORVEX_FOLDER_BUILT)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR} needs ${what}")
    endif()
    return()
  endif()
endmacro()

# corvex_folder_only_when_built(), first in a folder that no other folder
# links (programs and checks only): it is configured only when it is built.
macro(corvex_folder_only_when_built)
  if(NOT CORVEX_FOLDER_BUILT)
    return()
  endif()
endmacro()
