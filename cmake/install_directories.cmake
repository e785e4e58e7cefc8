# SPDX-License-Identifier: MIT
# Run by `cmake --install` as its first and its last step (see the top
# CMakeLists.txt), so that the install manifest names the directories the
# installation made as well as its files, and the removal (uninstall.cmake)
# takes away exactly what the installation put there.
#
#   CORVEX_INSTALL_STEP  begin or end
#   CORVEX_BUILD_DIR     the build tree whose install scripts run
#   CORVEX_MANIFEST_DIR  where the manifest of this installation is written
#
# begin: every directory the install rules write into, and each directory
# above it, that does not exist yet is about to be made. So is one that an
# earlier installation into the same place made and recorded, since the
# manifest written at the end replaces the earlier one.
# end: those of them that now exist are added to the manifest after the files,
# deepest first.

# The install scripts set no policies; include() keeps these to this file.
cmake_policy(VERSION 3.25)

if(CORVEX_INSTALL_STEP STREQUAL "begin")
  set(CORVEX_INSTALL_MADE_DIRS)
  set(_corvex_above)
  # The install scripts that run: the top one and those it includes, in turn.
  set(_corvex_scripts "${CORVEX_BUILD_DIR}/cmake_install.cmake")
  while(_corvex_scripts)
    list(POP_FRONT _corvex_scripts _corvex_script)
    file(STRINGS "${_corvex_script}" _corvex_lines
         REGEX "file\\(INSTALL DESTINATION \"[^\"]*\"|include\\(\"[^\"]*/cmake_install\\.cmake\"\\)")
    foreach(_corvex_line IN LISTS _corvex_lines)
      if(_corvex_line MATCHES "include\\(\"([^\"]*/cmake_install\\.cmake)\"\\)")
        list(APPEND _corvex_scripts "${CMAKE_MATCH_1}")
        continue()
      endif()
      string(REGEX REPLACE ".*file\\(INSTALL DESTINATION \"([^\"]*)\".*" "\\1" _corvex_raw "${_corvex_line}")
      # The destination as the rule computes it: "${CMAKE_INSTALL_PREFIX}/bin".
      cmake_language(EVAL CODE "set(_corvex_dest \"${_corvex_raw}\")")
      set(_corvex_dir "$ENV{DESTDIR}${_corvex_dest}")
      cmake_path(NORMAL_PATH _corvex_dir)
      string(REGEX REPLACE "(.)/$" "\\1" _corvex_dir "${_corvex_dir}")
      while(TRUE)
        list(APPEND _corvex_above "${_corvex_dir}")
        if(NOT EXISTS "${_corvex_dir}")
          list(APPEND CORVEX_INSTALL_MADE_DIRS "${_corvex_dir}")
        endif()
        cmake_path(GET _corvex_dir PARENT_PATH _corvex_parent)
        if(_corvex_parent STREQUAL _corvex_dir OR _corvex_parent STREQUAL "")
          break()
        endif()
        set(_corvex_dir "${_corvex_parent}")
      endwhile()
    endforeach()
  endwhile()
  if(EXISTS "${CORVEX_MANIFEST_DIR}/install_manifest.txt")
    file(STRINGS "${CORVEX_MANIFEST_DIR}/install_manifest.txt" _corvex_earlier)
    foreach(_corvex_entry IN LISTS _corvex_earlier)
      if(IS_DIRECTORY "${_corvex_entry}" AND NOT IS_SYMLINK "${_corvex_entry}" AND
         "${_corvex_entry}" IN_LIST _corvex_above)
        list(APPEND CORVEX_INSTALL_MADE_DIRS "${_corvex_entry}")
      endif()
    endforeach()
  endif()
  list(REMOVE_DUPLICATES CORVEX_INSTALL_MADE_DIRS)
elseif(CORVEX_INSTALL_STEP STREQUAL "end")
  # A directory sorts before everything inside it: reversed, deepest first.
  list(SORT CORVEX_INSTALL_MADE_DIRS)
  list(REVERSE CORVEX_INSTALL_MADE_DIRS)
  foreach(_corvex_dir IN LISTS CORVEX_INSTALL_MADE_DIRS)
    if(IS_DIRECTORY "${_corvex_dir}" AND NOT IS_SYMLINK "${_corvex_dir}")
      list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_corvex_dir}")
    endif()
  endforeach()
endif()
