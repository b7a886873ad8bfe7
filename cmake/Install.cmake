# Installing and packaging. Only the runtime pieces have install rules, all in the "valmora"
# component, and the Debian package is made from that component alone.
#
# Layout under the prefix:
#   bin/valmora                     launcher: fills a per-user start folder and starts there
#   libexec/valmora/valmora         the program itself
#   libexec/valmora/valmora-soundeffect.so   the click's sound, opened at the first click
#   share/valmora/                  the program's own files, copied into each start folder
#   share/applications/valmora.desktop
#   share/icons/hicolor/{scalable,32x32}/apps/valmora.{svg,png}
include(GNUInstallDirs)

set(VALMORA_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/valmora)
set(VALMORA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/valmora)
set(VALMORA_ICON_DIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

install(TARGETS valmora RUNTIME DESTINATION ${VALMORA_PROGRAM_DIR} COMPONENT valmora)
install(TARGETS valmora_soundeffect LIBRARY DESTINATION ${VALMORA_PROGRAM_DIR} COMPONENT valmora)

# The launcher finds the program and the shipped files relative to its own folder; the
# paths between the install folders do not depend on the prefix, so any prefix works.
file(RELATIVE_PATH VALMORA_BIN_TO_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${VALMORA_PROGRAM_DIR}/valmora)
file(RELATIVE_PATH VALMORA_BIN_TO_DATA ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${VALMORA_DATA_DIR})
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/valmora.sh.in
               ${CMAKE_BINARY_DIR}/packaging/valmora @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/valmora DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT valmora)

# The pictures' SVG sources are compiled into the binary; everything else in assets/ is a
# file the program opens from its start folder.
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/assets/ DESTINATION ${VALMORA_DATA_DIR}
        COMPONENT valmora
        PATTERN "*.svg" EXCLUDE
        PATTERN ".*" EXCLUDE
        PATTERN "*~" EXCLUDE)

install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/valmora.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT valmora)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/assets/valmora.svg
        DESTINATION ${VALMORA_ICON_DIR}/scalable/apps COMPONENT valmora)

# A 32x32 PNG for menus that do not take SVG icons, drawn by Qt's SVG renderer at build time.
if(NOT CMAKE_CROSSCOMPILING)
  add_executable(valmora_render_icon packaging/render_icon.cpp)
  target_link_libraries(valmora_render_icon PRIVATE Qt6::Gui Qt6::Svg)
  # Not into run/: that folder is the start folder.
  set_target_properties(valmora_render_icon PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
  set(VALMORA_ICON_PNG ${CMAKE_BINARY_DIR}/packaging/valmora-32.png)
  add_custom_command(OUTPUT ${VALMORA_ICON_PNG}
    COMMAND valmora_render_icon ${CMAKE_CURRENT_SOURCE_DIR}/assets/valmora.svg
            ${VALMORA_ICON_PNG} 32
    DEPENDS valmora_render_icon ${CMAKE_CURRENT_SOURCE_DIR}/assets/valmora.svg
    COMMENT "Rendering the 32x32 icon")
  add_custom_target(valmora_icon_png ALL DEPENDS ${VALMORA_ICON_PNG})
  install(FILES ${VALMORA_ICON_PNG} DESTINATION ${VALMORA_ICON_DIR}/32x32/apps
          RENAME valmora.png COMPONENT valmora)
endif()

# Debian package: cpack -G DEB in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME valmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kaarnikka Software")
set(CPACK_PACKAGE_CONTACT "Kaarnikka Software <valmora@valmora.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for Heroes of Might and Magic II saved games")
set(CPACK_PACKAGE_DESCRIPTION
    "Valmora edits the heroes in the saved games of Heroes of Might and Magic II and\n\
its expansion: the four primary skills, the five army slots and the spell book.\n\
Changes are written straight back into the save, in place.")
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};valmora;valmora;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the shared-library scan cannot see: FluidSynth, which the music opens at run time, the
# General MIDI SoundFont the music is played with (both packages provide
# /usr/share/sounds/sf2/default-GM.sf2) and the fonts the windows ask for. The plugins Qt
# loads at run time need nothing more: the xcb platform plugin ships in libqt6gui6 and the
# multimedia back-ends in libqt6multimedia6, which the scan already finds through the
# libraries the program links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libfluidsynth3, timgm6mb-soundfont | fluid-soundfont-gm, fonts-liberation2")
include(CPack)
