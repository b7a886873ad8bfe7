# SPDX-License-Identifier: MIT
# Installing. The runtime pieces are in the "valmora" component; a plain install also
# refreshes the desktop's caches ("caches"), when it is not staged. The Debian package is built
# by debian/rules through this install, with the commands in games/ and the man page, the
# changelog and the copyright left to debhelper (VALMORA_INSTALL_DOCS=OFF).
#
# Layout under the prefix:
#   bin/valmora                     launcher: fills a per-user start folder and starts there
#                                   (games/valmora in the Debian package)
#   libexec/valmora/valmora         the program: the save commands, --help and --version,
#                                   without Qt; it starts valmora-window for the editor
#   libexec/valmora/valmora-window  the editor, the program with the windows
#   libexec/valmora/valmora-soundeffect.so   the click's sound, opened at the first click
#   share/valmora/                  the program's own files, copied into each start folder
#                                   (the translations valmora_LANG.qm among them)
#   share/applications/valmora.desktop
#   share/mime/packages/valmora.xml the save types, so file managers offer the editor
#   share/metainfo/invalid.valmora.valmora.metainfo.xml
#   share/icons/hicolor/{scalable,16x16..256x256}/apps/valmora.{svg,png}
#   share/man/man6/valmora.6.gz
#   share/bash-completion/completions/valmora   where bash-completion's pkg-config file says
#   share/doc/valmora/{copyright,changelog.gz}
include(GNUInstallDirs)

set(VALMORA_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/valmora)
set(VALMORA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/valmora)
set(VALMORA_ICON_DIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
set(VALMORA_ICON_SIZES 16 22 24 32 48 64 128 256)
set(VALMORA_PACKAGING ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(VALMORA_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS valmora valmora_window RUNTIME DESTINATION ${VALMORA_PROGRAM_DIR} COMPONENT valmora)
install(TARGETS valmora_soundeffect LIBRARY DESTINATION ${VALMORA_PROGRAM_DIR} COMPONENT valmora)

# The launcher finds the program and the shipped files relative to its own folder; the
# paths between the install folders do not depend on the prefix, so any prefix works.
file(RELATIVE_PATH VALMORA_BIN_TO_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${VALMORA_PROGRAM_DIR}/valmora)
file(RELATIVE_PATH VALMORA_BIN_TO_DATA ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${VALMORA_DATA_DIR})
configure_file(${VALMORA_PACKAGING}/valmora.sh.in ${VALMORA_PACKAGING_OUT}/valmora @ONLY)
install(PROGRAMS ${VALMORA_PACKAGING_OUT}/valmora DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT valmora)

# The pictures' SVG sources are compiled into the binary; everything else in assets/ is a
# file the program opens from its start folder.
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/assets/ DESTINATION ${VALMORA_DATA_DIR}
        COMPONENT valmora
        PATTERN "*.svg" EXCLUDE
        PATTERN ".*" EXCLUDE
        PATTERN "*~" EXCLUDE)

# The translations, beside the other files copied into each start folder.
install(FILES ${VALMORA_QM_FILES} DESTINATION ${VALMORA_DATA_DIR} COMPONENT valmora)

install(FILES ${VALMORA_PACKAGING}/valmora.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT valmora)
install(FILES ${VALMORA_PACKAGING}/valmora-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME valmora.xml COMPONENT valmora)
install(FILES ${VALMORA_PACKAGING}/invalid.valmora.valmora.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT valmora)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/assets/valmora.svg
        DESTINATION ${VALMORA_ICON_DIR}/scalable/apps COMPONENT valmora)

# The man page and the changelog go compressed, as Debian keeps them (no name or time stamp
# in the gzip header, so a rebuild gives the same bytes).
option(VALMORA_INSTALL_DOCS "Install the man page, the changelog and the copyright" ON)
if(VALMORA_INSTALL_DOCS)
  find_program(VALMORA_GZIP gzip REQUIRED)
  set(VALMORA_GZIPPED)
  foreach(pair "packaging/valmora.6;valmora.6.gz" "debian/changelog;changelog.gz")
    list(GET pair 0 source)
    list(GET pair 1 output)
    add_custom_command(OUTPUT ${VALMORA_PACKAGING_OUT}/${output}
      COMMAND sh -c "\"$0\" -9n -c \"$1\" > \"$2\"" ${VALMORA_GZIP}
              ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${VALMORA_PACKAGING_OUT}/${output}
      DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${source} VERBATIM
      COMMENT "Compressing ${output}")
    list(APPEND VALMORA_GZIPPED ${VALMORA_PACKAGING_OUT}/${output})
  endforeach()
  add_custom_target(valmora_gzipped ALL DEPENDS ${VALMORA_GZIPPED})
  install(FILES ${VALMORA_PACKAGING_OUT}/valmora.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
          COMPONENT valmora)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/debian/copyright ${VALMORA_PACKAGING_OUT}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT valmora)
endif()

# PNG icons for menus that do not take SVG, drawn by Qt's SVG renderer at build time.
set(VALMORA_ICON_PNGS)
foreach(size ${VALMORA_ICON_SIZES})
  set(png ${VALMORA_PACKAGING_OUT}/valmora-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND valmora_render_picture ${CMAKE_CURRENT_SOURCE_DIR}/assets/valmora.svg ${png} ${size}
    DEPENDS valmora_render_picture ${CMAKE_CURRENT_SOURCE_DIR}/assets/valmora.svg
    COMMENT "Rendering the ${size}x${size} icon")
  list(APPEND VALMORA_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${VALMORA_ICON_DIR}/${size}x${size}/apps
          RENAME valmora.png COMPONENT valmora)
endforeach()
add_custom_target(valmora_icon_png ALL DEPENDS ${VALMORA_ICON_PNGS})

# The bash completion, written by the build: its words come from the command's help and the
# tables of fields. It goes where bash-completion looks, under this prefix's data folder.
add_executable(valmora_make_completion ${CMAKE_CURRENT_SOURCE_DIR}/tools/make_completion.cpp)
target_link_libraries(valmora_make_completion PRIVATE cli valmora_warnings)
set_target_properties(valmora_make_completion PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(VALMORA_COMPLETION ${VALMORA_PACKAGING_OUT}/valmora.bash)
add_custom_command(OUTPUT ${VALMORA_COMPLETION}
  COMMAND valmora_make_completion ${VALMORA_PACKAGING}/valmora-completion.bash ${VALMORA_COMPLETION}
  DEPENDS valmora_make_completion ${VALMORA_PACKAGING}/valmora-completion.bash
  COMMENT "Writing the bash completion")
add_custom_target(valmora_completion ALL DEPENDS ${VALMORA_COMPLETION})
execute_process(
  COMMAND ${PKG_CONFIG_EXECUTABLE} --define-variable=datadir=${CMAKE_INSTALL_FULL_DATADIR}
          --variable=completionsdir bash-completion
  OUTPUT_VARIABLE VALMORA_COMPLETIONS_DIR OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE completions_found ERROR_QUIET)
string(FIND "${VALMORA_COMPLETIONS_DIR}" "${CMAKE_INSTALL_FULL_DATADIR}/" under_data)
if(NOT completions_found EQUAL 0 OR VALMORA_COMPLETIONS_DIR STREQUAL "")
  set(VALMORA_COMPLETIONS_DIR ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
elseif(under_data EQUAL 0)
  # Relative to the prefix, as the other files, so an install with another prefix takes it.
  file(RELATIVE_PATH VALMORA_COMPLETIONS_DIR ${CMAKE_INSTALL_PREFIX} ${VALMORA_COMPLETIONS_DIR})
endif()
install(FILES ${VALMORA_COMPLETION} DESTINATION ${VALMORA_COMPLETIONS_DIR} RENAME valmora
        COMPONENT valmora)

# A plain install into a live prefix (not staged with DESTDIR) tells the desktop about the
# new save type and entry; a missing tool is skipped. The package leaves this to dpkg's
# triggers. Icons need no cache: a cache made here would hide icons other programs add later.
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    foreach(step "update-mime-database;share/mime" "update-desktop-database;share/applications")
      list(POP_FRONT step tool)
      list(POP_BACK step folder)
      find_program(tool_path ${tool})
      if(tool_path AND IS_DIRECTORY "${CMAKE_INSTALL_PREFIX}/${folder}")
        execute_process(COMMAND ${tool_path} ${step} "${CMAKE_INSTALL_PREFIX}/${folder}")
      endif()
      unset(tool_path CACHE)
      unset(tool_path)
    endforeach()
  endif()
]] COMPONENT caches)
