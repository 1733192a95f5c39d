# SPDX-License-Identifier: Apache-2.0
# Install rules (cmake --install) and the Debian packages made from them by
# CPack (./tavo.sh package). Two components, one package each:
#   player   tavo-player: TavoPlayer with its file set, the demo presentation; the
#            installed player runs on the system's Qt (dependencies by dpkg-shlibdeps)
#   creator  tavo-creator: TavoCreator, its help pages, and what it publishes: the
#            self-contained player (with its own Qt, so that published copies run on
#            desktops without one) and the self-extractor stub. It depends on
#            tavo-player: the author watches presentations with the installed player.

# --- tavo-player --------------------------------------------------------------------------
tavo_install_player_files(DESTINATION ${TAVO_INSTALL_PRIVATEDIR} COMPONENT player)
# bin/TavoPlayer is a relative link to the program in its file set: the player
# finds its plugins, configuration and help beside its real file.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-links)
file(CREATE_LINK ${TAVO_BIN_TO_PRIVATE}/TavoPlayer ${CMAKE_BINARY_DIR}/install-links/TavoPlayer SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/install-links/TavoPlayer DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT player)
install(DIRECTORY "${CMAKE_BINARY_DIR}/examples/DemoArea/Projects/Harbour Town"
  DESTINATION ${TAVO_INSTALL_DATADIR}/demo COMPONENT player)

# --- tavo-creator -------------------------------------------------------------------------
install(TARGETS TavoCreator RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT creator)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/creator/help/ DESTINATION ${TAVO_INSTALL_DATADIR}/Help COMPONENT creator)
# The self-contained player and the self-extractor stub, as the build makes
# them for the work areas.
tavo_install_player_bundle(DESTINATION ${TAVO_INSTALL_BUNDLEDIR} COMPONENT creator)
install(PROGRAMS ${TAVO_CREATOR_SHARE}/FileSet/ZipSFX32.bin DESTINATION ${TAVO_INSTALL_BUNDLEDIR} COMPONENT creator)

# --- desktop integration and documents, for each program -------------------------------------
set(_desktop ${PROJECT_BINARY_DIR}/desktop)
foreach(_component IN ITEMS player creator)
  if(_component STREQUAL player)
    set(_program TavoPlayer)
  else()
    set(_program TavoCreator)
  endif()
  set(_id org.tavo.${_program})
  install(FILES ${PROJECT_SOURCE_DIR}/desktop/${_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
    COMPONENT ${_component})
  install(FILES ${_desktop}/${_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT ${_component})
  foreach(_size IN LISTS TAVO_ICON_SIZES)
    install(FILES ${_desktop}/icons/${_size}x${_size}/${_id}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps COMPONENT ${_component})
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/desktop/${_id}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    COMPONENT ${_component})
  install(FILES ${_desktop}/${_program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${_component})
  set(_doc ${CMAKE_INSTALL_DATADIR}/doc/tavo-${_component})
  install(FILES ${PROJECT_SOURCE_DIR}/desktop/copyright ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES
    DESTINATION ${_doc} COMPONENT ${_component})
  install(FILES ${_desktop}/changelog.gz DESTINATION ${_doc} COMPONENT ${_component})
  # What lintian is told to accept, each with the reason in a comment.
  if(EXISTS ${PROJECT_SOURCE_DIR}/desktop/lintian/tavo-${_component})
    install(FILES ${PROJECT_SOURCE_DIR}/desktop/lintian/tavo-${_component}
      DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT ${_component})
  endif()
endforeach()

# --- the packages ---------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavo)
set(CPACK_PACKAGE_VENDOR "The Tavo developers")
set(CPACK_PACKAGE_CONTACT "The Tavo developers <tavo@example.com>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${TAVO_HOMEPAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_SOURCE_DIR}/build/packages)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installed programs carry no debug information (the build keeps it).
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_COMPONENTS_ALL player creator)
set(CPACK_DEB_COMPONENT_INSTALL ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tavo developers <tavo@example.com>")
# The libraries the programs and plugins link, computed by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

set(CPACK_DEBIAN_PLAYER_PACKAGE_NAME tavo-player)
set(CPACK_DEBIAN_PLAYER_PACKAGE_SECTION graphics)
# Qt's media plugin for GStreamer, and the GStreamer plugins the video window
# plays MP4, WebM, Ogg, MP3 and WAV with; Wayland sessions without XWayland
# need Qt's Wayland platform; "Arial" resolves to a metric-compatible face.
set(CPACK_DEBIAN_PLAYER_PACKAGE_DEPENDS "libqt6multimedia6")
# libcurl fetches content updates; it is opened at the first check (so
# dpkg-shlibdeps does not see it), and the player works without it.
set(CPACK_DEBIAN_PLAYER_PACKAGE_RECOMMENDS
  "gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, gstreamer1.0-libav, fonts-liberation, qt6-wayland, libcurl4 (>= 7.85.0)")
set(CPACK_COMPONENT_PLAYER_DESCRIPTION "presentation player: a ticker bar docked to the screen edge
TavoPlayer shows a presentation made with TavoCreator as an always-on-top
bar docked to the screen edge: a scrolling ticker with hotlinks, a button
bar, sponsor pictures, a streaming ad, playlist controls and a web search.

The package carries the demo presentation Harbour Town.")

set(CPACK_DEBIAN_CREATOR_PACKAGE_NAME tavo-creator)
set(CPACK_DEBIAN_CREATOR_PACKAGE_SECTION graphics)
# libcurl (the web site upload) and libarchive (the zip and self-extracting
# files) are opened when first used, so dpkg-shlibdeps does not see them.
set(CPACK_DEBIAN_CREATOR_PACKAGE_DEPENDS
  "tavo-player (= ${PROJECT_VERSION}), libcurl4 (>= 7.16.2), libarchive13 (>= 3.6.0)")
set(CPACK_COMPONENT_CREATOR_DESCRIPTION "presentation builder for TavoPlayer
TavoCreator builds a presentation step by step: content providers
(channels), ticker texts with hotlinks, slideshows, thumbnail sets,
playlists, buttons and search engines, and publishes it with the player to
a CD folder, a network folder, a web site or one self-extracting file.")

include(CPack)
