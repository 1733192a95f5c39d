# SPDX-License-Identifier: Apache-2.0
# Where an installation puts Tavo, relative to the prefix (GNUInstallDirs):
#   bin/                    TavoPlayer (a link to the player in the private folder), TavoCreator
#   lib/tavo/               the player's file set (the program, its plugins, its configuration,
#                           its help pages, its launcher icon), on the system's Qt
#   lib/tavo/PlayerBundle/  the self-contained player (with its own Qt) and the self-extractor
#                           stub: what the creator publishes, and its work area gets in FileSet
#   share/tavo/Help/        the creator's help pages
#   share/tavo/demo/        the demo presentation
#   share/applications, share/metainfo, share/icons/hicolor, share/man/man1
# The programs find these folders relative to their own location, so an
# installation can be moved to any prefix.
set(TAVO_INSTALL_PRIVATEDIR ${CMAKE_INSTALL_LIBDIR}/tavo)
set(TAVO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/tavo)
set(TAVO_INSTALL_BUNDLEDIR ${TAVO_INSTALL_PRIVATEDIR}/PlayerBundle)

# The same folders seen from the programs' folder (for example "../lib/tavo").
file(RELATIVE_PATH TAVO_BIN_TO_PRIVATE /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${TAVO_INSTALL_PRIVATEDIR})
file(RELATIVE_PATH TAVO_BIN_TO_DATA /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${TAVO_INSTALL_DATADIR})
file(RELATIVE_PATH TAVO_BIN_TO_BUNDLE /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${TAVO_INSTALL_BUNDLEDIR})

include(${CMAKE_CURRENT_LIST_DIR}/PlayerFiles.cmake)
