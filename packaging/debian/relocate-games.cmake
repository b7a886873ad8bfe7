# SPDX-License-Identifier: MIT
# Run by CPack on the staged package tree: Debian keeps the commands of its "games" section in
# /usr/games. The launcher finds the program relative to its own folder, and bin/ and games/
# lie at the same depth, so the move changes nothing else.
set(root "${CPACK_TEMPORARY_DIRECTORY}")
if(NOT EXISTS "${root}/usr/bin/valmora")
  message(FATAL_ERROR "The staged package has no usr/bin/valmora under ${root}")
endif()
file(MAKE_DIRECTORY "${root}/usr/games")
file(RENAME "${root}/usr/bin/valmora" "${root}/usr/games/valmora")
file(GLOB left "${root}/usr/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${root}/usr/bin")
endif()
