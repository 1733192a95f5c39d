# SPDX-License-Identifier: Apache-2.0
# The player's file set: what travels with TavoPlayer wherever it goes. This is
# the one place that says so; every place that installs or copies the player
# takes it from here.
#
#   TAVO_PLAYER_FILE_TARGETS  the program and its plugins (built targets)
#   TAVO_PLAYER_FILE_DATA     files beside the program, from the source tree
#   TAVO_PLAYER_FILE_FOLDERS  folders beside the program, from the source tree
#   TAVO_PLAYER_FILE_ICON     the launchers' icon beside the program (TavoPlayer.png, made by desktop/)
#   tavo_player_data_sources(<var>)   the full source paths of the data files and folders
#
#   tavo_player_bundle(MIRRORS <folder>... DEPENDS <target>...)
#     the self-contained player, made by the target `player_bundle` in
#     ${TAVO_PLAYER_BUNDLE} and mirrored (hard links) into each MIRRORS folder:
#     the creator's FileSet and the demo work area's. What the publishing routes
#     and the setup wizard's install copy out of it is listed by
#     sfx/package/PlayerFiles. Its layout:
#       TavoPlayer              the program, run path $ORIGIN/lib
#       TavoMedia.so            the media plugin (video and sound, through the system's GStreamer)
#       TavoBrowser.so          the browser window plugin           } the built-in browser: optional,
#       browser/                Qt WebEngine, its helper and data   } the author's choice when publishing
#       TavoPlayer.ini, help/, TavoPlayer.png   the configuration, help pages and launchers' icon
#       lib/, plugins/          the Qt libraries and plugins the player needs, and their own libraries
#       qt.conf                 tells Qt to look for its plugins and data beside the program
#       THIRD-PARTY-NOTICES.txt the licences of the libraries that travel
#     The libraries are found from the built files by CMake's runtime
#     dependency search, less those a desktop must provide itself
#     (cmake/MakePlayerBundle.cmake). The program and plugins are stripped;
#     their debug information is kept in ${TAVO_PLAYER_BUNDLE}.debug.
#
#   tavo_install_player_files(DESTINATION <folder> COMPONENT <component>)
#     installs the file set for the system's Qt (an installed package): the
#     program, its plugins, its configuration, help pages and icon.
#
#   tavo_install_player_bundle(DESTINATION <folder> COMPONENT <component>)
#     installs the self-contained player as the build made it.
set(TAVO_PLAYER_FILE_TARGETS TavoPlayer tavo_browser tavo_media)
set(TAVO_PLAYER_FILE_DATA player/resources/TavoPlayer.ini)
set(TAVO_PLAYER_FILE_FOLDERS player/resources/help)
set(TAVO_PLAYER_FILE_ICON ${CMAKE_BINARY_DIR}/player/TavoPlayer.png)

find_program(TAVO_PATCHELF patchelf REQUIRED)
set(TAVO_PLAYER_BUNDLE ${CMAKE_BINARY_DIR}/PlayerBundle CACHE INTERNAL "")

function(tavo_player_data_sources var)
  set(_out)
  foreach(_f IN LISTS TAVO_PLAYER_FILE_DATA TAVO_PLAYER_FILE_FOLDERS)
    list(APPEND _out ${PROJECT_SOURCE_DIR}/${_f})
  endforeach()
  set(${var} ${_out} PARENT_SCOPE)
endfunction()

function(tavo_player_bundle)
  cmake_parse_arguments(B "" "" "MIRRORS;DEPENDS" ${ARGN})
  set(_stamp ${CMAKE_BINARY_DIR}/CMakeFiles/player_bundle.stamp)
  tavo_player_data_sources(_data)
  list(APPEND _data ${TAVO_PLAYER_FILE_ICON})
  set(_data_files ${TAVO_PLAYER_FILE_ICON})
  foreach(_d IN LISTS TAVO_PLAYER_FILE_DATA TAVO_PLAYER_FILE_FOLDERS)
    file(GLOB_RECURSE _found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${_d} ${PROJECT_SOURCE_DIR}/${_d}/*)
    list(APPEND _data_files ${_found})
  endforeach()
  set(_notices ${PROJECT_SOURCE_DIR}/player/resources/THIRD-PARTY-NOTICES.txt ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES)
  add_custom_command(OUTPUT ${_stamp}
    COMMAND ${CMAKE_COMMAND}
      -DBUNDLE=${TAVO_PLAYER_BUNDLE}
      -DPLAYER=$<TARGET_FILE:TavoPlayer> -DMEDIA=$<TARGET_FILE:tavo_media> -DBROWSER=$<TARGET_FILE:tavo_browser>
      "-DDATA=${_data}" "-DNOTICES=${_notices}"
      -DQT_PLUGINS=${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}
      -DQT_LIBEXECS=${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS}
      -DQT_DATA=${QT6_INSTALL_PREFIX}/${QT6_INSTALL_DATA}
      -DQT_TRANSLATIONS=${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}
      -DOBJCOPY=${CMAKE_OBJCOPY} -DSTRIP=${CMAKE_STRIP} -DPATCHELF=${TAVO_PATCHELF}
      "-DMIRRORS=${B_MIRRORS}"
      -P ${PROJECT_SOURCE_DIR}/cmake/MakePlayerBundle.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
    DEPENDS ${TAVO_PLAYER_FILE_TARGETS} ${_data_files} ${_notices} ${PROJECT_SOURCE_DIR}/cmake/MakePlayerBundle.cmake
    COMMENT "Making the self-contained player in ${TAVO_PLAYER_BUNDLE}"
    VERBATIM)
  add_custom_target(player_bundle ALL DEPENDS ${_stamp})
  add_dependencies(player_bundle player_icon ${B_DEPENDS})
endfunction()

function(tavo_install_player_files)
  cmake_parse_arguments(P "" "DESTINATION;COMPONENT" "" ${ARGN})
  install(TARGETS ${TAVO_PLAYER_FILE_TARGETS}
    RUNTIME DESTINATION ${P_DESTINATION} COMPONENT ${P_COMPONENT}
    LIBRARY DESTINATION ${P_DESTINATION} COMPONENT ${P_COMPONENT})
  foreach(_f IN LISTS TAVO_PLAYER_FILE_DATA)
    install(FILES ${PROJECT_SOURCE_DIR}/${_f} DESTINATION ${P_DESTINATION} COMPONENT ${P_COMPONENT})
  endforeach()
  foreach(_d IN LISTS TAVO_PLAYER_FILE_FOLDERS)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/${_d} DESTINATION ${P_DESTINATION} COMPONENT ${P_COMPONENT})
  endforeach()
  install(FILES ${TAVO_PLAYER_FILE_ICON} DESTINATION ${P_DESTINATION} COMPONENT ${P_COMPONENT})
endfunction()

function(tavo_install_player_bundle)
  cmake_parse_arguments(P "" "DESTINATION;COMPONENT" "" ${ARGN})
  # "browser/locales" is made by the web engine when a test runs the bundle's
  # player in place; it is no part of the bundle.
  install(DIRECTORY ${TAVO_PLAYER_BUNDLE}/ DESTINATION ${P_DESTINATION} COMPONENT ${P_COMPONENT}
    USE_SOURCE_PERMISSIONS REGEX "/browser/locales$" EXCLUDE)
endfunction()
