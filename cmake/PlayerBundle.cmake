# The self-contained player: the one place that says what travels with
# TavoPlayer. tavo_player_bundle() makes the folder ${TAVO_PLAYER_BUNDLE} in
# the build tree, with the same files (hard links) in every other folder
# named after MIRRORS, through the target `player_bundle`:
#
#   TavoPlayer              the program, run path $ORIGIN/lib
#   TavoMedia.so            the media plugin (video and sound, through the system's GStreamer)
#   TavoBrowser.so          the browser window plugin           } the built-in browser: optional,
#   browser/                Qt WebEngine, its helper and data   } the author's choice when publishing
#   TavoPlayer.ini, help/   the configuration and help pages
#   lib/, plugins/          the Qt libraries and plugins the player needs, and their own libraries
#   qt.conf                 tells Qt to look for its plugins and data beside the program
#   THIRD-PARTY-NOTICES.txt the licences of the libraries that travel
#
# The libraries are found from the built files by CMake's runtime dependency
# search, less those a desktop must provide itself (cmake/MakePlayerBundle.cmake).
# The program and plugins are stripped; their debug information is kept in
# ${TAVO_PLAYER_BUNDLE}.debug. What a publishing route copies out of this folder
# is listed by sfx/package/PlayerFiles.
find_program(TAVO_PATCHELF patchelf REQUIRED)
set(TAVO_PLAYER_BUNDLE ${CMAKE_BINARY_DIR}/PlayerBundle CACHE INTERNAL "")

function(tavo_player_bundle)
  cmake_parse_arguments(B "" "" "MIRRORS;DEPENDS" ${ARGN})
  set(_stamp ${CMAKE_BINARY_DIR}/CMakeFiles/player_bundle.stamp)
  set(_data ${PROJECT_SOURCE_DIR}/player/resources/TavoPlayer.ini ${PROJECT_SOURCE_DIR}/player/resources/help)
  file(GLOB_RECURSE _data_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/player/resources/*)
  set(_notices ${PROJECT_SOURCE_DIR}/player/resources/THIRD-PARTY-NOTICES.txt)
  add_custom_command(OUTPUT ${_stamp}
    COMMAND ${CMAKE_COMMAND}
      -DBUNDLE=${TAVO_PLAYER_BUNDLE}
      -DPLAYER=$<TARGET_FILE:TavoPlayer> -DMEDIA=$<TARGET_FILE:tavo_media> -DBROWSER=$<TARGET_FILE:tavo_browser>
      "-DDATA=${_data}" -DNOTICES=${_notices}
      -DQT_PLUGINS=${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}
      -DQT_LIBEXECS=${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS}
      -DQT_DATA=${QT6_INSTALL_PREFIX}/${QT6_INSTALL_DATA}
      -DQT_TRANSLATIONS=${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}
      -DOBJCOPY=${CMAKE_OBJCOPY} -DSTRIP=${CMAKE_STRIP} -DPATCHELF=${TAVO_PATCHELF}
      "-DMIRRORS=${B_MIRRORS}"
      -P ${PROJECT_SOURCE_DIR}/cmake/MakePlayerBundle.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
    DEPENDS TavoPlayer tavo_media tavo_browser ${_data_files} ${PROJECT_SOURCE_DIR}/cmake/MakePlayerBundle.cmake
    COMMENT "Making the self-contained player in ${TAVO_PLAYER_BUNDLE}"
    VERBATIM)
  add_custom_target(player_bundle ALL DEPENDS ${_stamp})
  if(B_DEPENDS)
    add_dependencies(player_bundle ${B_DEPENDS})
  endif()
endfunction()
