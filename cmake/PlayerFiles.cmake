# SPDX-License-Identifier: Apache-2.0
# The player's file set: what travels with TavoPlayer wherever it goes (an
# installed package, the creator's FileSet, a published copy). Every place that
# installs or copies the player takes the list from here.
#
#   TAVO_PLAYER_FILE_TARGETS  the program and its plugins (built targets)
#   TAVO_PLAYER_FILE_DATA     files beside the program, from the source tree
#   TAVO_PLAYER_FILE_FOLDERS  folders beside the program, from the source tree
#   tavo_player_data_sources(<var>)  the full source paths of the data files and folders
set(TAVO_PLAYER_FILE_TARGETS TavoPlayer tavo_browser tavo_media)
set(TAVO_PLAYER_FILE_DATA player/resources/TavoPlayer.ini)
set(TAVO_PLAYER_FILE_FOLDERS player/resources/help)

function(tavo_player_data_sources var)
  set(_out)
  foreach(_f IN LISTS TAVO_PLAYER_FILE_DATA TAVO_PLAYER_FILE_FOLDERS)
    list(APPEND _out ${PROJECT_SOURCE_DIR}/${_f})
  endforeach()
  set(${var} ${_out} PARENT_SCOPE)
endfunction()

# tavo_install_player_files(DESTINATION <folder> COMPONENT <component> [ICON <png>])
# Installs the player's file set into one folder: the program, its plugins,
# its configuration, its help pages, and (when given) the icon its launchers
# show, named after the program.
function(tavo_install_player_files)
  cmake_parse_arguments(P "" "DESTINATION;COMPONENT;ICON" "" ${ARGN})
  install(TARGETS ${TAVO_PLAYER_FILE_TARGETS}
    RUNTIME DESTINATION ${P_DESTINATION} COMPONENT ${P_COMPONENT}
    LIBRARY DESTINATION ${P_DESTINATION} COMPONENT ${P_COMPONENT})
  foreach(_f IN LISTS TAVO_PLAYER_FILE_DATA)
    install(FILES ${PROJECT_SOURCE_DIR}/${_f} DESTINATION ${P_DESTINATION} COMPONENT ${P_COMPONENT})
  endforeach()
  foreach(_d IN LISTS TAVO_PLAYER_FILE_FOLDERS)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/${_d} DESTINATION ${P_DESTINATION} COMPONENT ${P_COMPONENT})
  endforeach()
  if(P_ICON)
    install(FILES ${P_ICON} DESTINATION ${P_DESTINATION} RENAME TavoPlayer.png COMPONENT ${P_COMPONENT})
  endif()
endfunction()
