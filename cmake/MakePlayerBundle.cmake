# SPDX-License-Identifier: Apache-2.0
# Makes the self-contained player folder (run with cmake -P by the build; see
# PlayerFiles.cmake for the layout). Variables passed with -D:
#   BUNDLE        the folder to fill
#   PLAYER        the player program          MEDIA, BROWSER  its two plugins
#   DATA          ;-list of files and folders copied beside the program as they are
#   QT_PLUGINS    Qt's plugin folder           QT_LIBEXECS     Qt's helper programs folder
#   QT_DATA       Qt's data folder             QT_TRANSLATIONS Qt's translations folder
#   NOTICES       ;-list of the notices texts, put one after the other
#   OBJCOPY, STRIP, PATCHELF  the tools
#   MIRRORS       ;-list of folders that get the same files (hard links where possible)
#
# Only what changed is copied again: a bundled library whose copy is newer than
# its source is left alone, so a rebuild after a change to the player costs
# the player's own files.
cmake_minimum_required(VERSION 3.25)

# Qt plugins the player needs on a desktop: the X11 and Wayland platforms with
# their helpers, picture formats, SVG icons, input methods, the GStreamer media
# back end (the system's GStreamer plays; without it the media plugin says so),
# and TLS for https downloads.
set(_plugin_globs
  platforms/libqxcb.so platforms/libqwayland-*.so platforms/libqoffscreen.so
  xcbglintegrations/*.so
  wayland-shell-integration/*.so wayland-decoration-client/*.so wayland-graphics-integration-client/*.so
  imageformats/*.so iconengines/*.so platforminputcontexts/*.so
  multimedia/libgstreamermediaplugin.so
  tls/*.so)

# Libraries that come from the receiver's system, never from the bundle
# (after the AppImage projects' exclusion list): the C library and its loader,
# the compiler's run-time, the graphics drivers and their loaders, the X11 and
# Wayland client libraries, the font stack, the sound servers, GStreamer with
# GLib (a mainstream desktop ships them; bundled copies would clash with its
# plugins), D-Bus, systemd and the security libraries that must follow the
# system's configuration.
set(_system_libraries
  "^ld-linux" "^libc\\.so" "^libm\\.so" "^libmvec\\.so" "^libdl\\.so" "^libpthread\\.so" "^librt\\.so"
  "^libresolv\\.so" "^libutil\\.so" "^libnsl\\.so" "^libanl\\.so" "^libBrokenLocale\\.so" "^libcrypt\\.so"
  "^libstdc\\+\\+\\.so" "^libgcc_s\\.so" "^libatomic\\.so"
  "^libGL\\.so" "^libGLX" "^libEGL\\.so" "^libGLdispatch" "^libOpenGL\\.so" "^libGLES" "^libdrm" "^libgbm"
  "^libvulkan" "^libva" "^libvdpau"
  "^libX11" "^libICE\\.so" "^libSM\\.so" "^libbsd\\.so" "^libmd\\.so" "^libXau" "^libXdmcp" "^libXext" "^libXrender" "^libXi\\.so" "^libXfixes" "^libXrandr"
  "^libXcursor" "^libXcomposite" "^libXdamage" "^libXtst" "^libXss" "^libxshmfence" "^libxkbfile"
  "^libxcb\\.so" "^libxcb-(dri2|dri3|glx|present|randr|render|shape|shm|sync|xfixes|xinerama|xinput|xkb)\\.so"
  "^libwayland-" "^libxkbcommon"
  "^libfontconfig" "^libfreetype" "^libharfbuzz" "^libgraphite2" "^libexpat" "^libz\\.so" "^libpng16"
  "^libbrotli" "^libbz2"
  "^libasound" "^libpulse" "^libgst" "^libglib-2" "^libgobject-2" "^libgio-2" "^libgmodule-2" "^libgthread-2"
  "^libffi" "^libpcre2-8" "^libmount" "^libblkid" "^libselinux" "^libuuid" "^libcap\\.so" "^libgcrypt"
  "^libgpg-error" "^liblzma" "^liblz4" "^libzstd" "^libdbus-1" "^libsystemd" "^libudev" "^libcups"
  "^libgssapi" "^libkrb5" "^libk5crypto" "^libcom_err" "^libkeyutils" "^libssl\\.so" "^libcrypto\\.so"
  "^libnss3" "^libnssutil3" "^libsmime3" "^libnspr4" "^libplc4" "^libplds4" "^libsoftokn3" "^libfreebl")

foreach(_v BUNDLE PLAYER MEDIA BROWSER QT_PLUGINS OBJCOPY STRIP PATCHELF)
  if(NOT ${_v})
    message(FATAL_ERROR "MakePlayerBundle: ${_v} is not set")
  endif()
endforeach()

set(_debug ${BUNDLE}.debug)
file(MAKE_DIRECTORY ${BUNDLE}/lib ${BUNDLE}/plugins ${BUNDLE}/browser/lib ${_debug})
set(_made)  # every file of the bundle, relative to it

function(_run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE _rc ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed: ${_err}")
  endif()
endfunction()

# _put(<source> <relative destination> <run path>|"" OWN|SYSTEM|DATA)
# Copies a file into the bundle, an ELF file with its run path set. OWN files
# (built here) are stripped, their debug information kept in <bundle>.debug
# with a link to it; SYSTEM libraries come stripped from the distribution and
# are copied as they are, as DATA files are.
function(_put source relative runpath kind)
  set(_to ${BUNDLE}/${relative})
  list(APPEND _made ${relative})
  set(_made ${_made} PARENT_SCOPE)
  if(EXISTS ${_to} AND NOT ${source} IS_NEWER_THAN ${_to})
    return()
  endif()
  get_filename_component(_dir ${_to} DIRECTORY)
  file(MAKE_DIRECTORY ${_dir})
  set(_part ${_to}.part)
  if(kind STREQUAL "OWN")
    get_filename_component(_name ${relative} NAME)
    _run(${OBJCOPY} --only-keep-debug ${source} ${_debug}/${_name}.debug)
    _run(${STRIP} --strip-debug --strip-unneeded -o ${_part} ${source})
    _run(${OBJCOPY} --add-gnu-debuglink=${_debug}/${_name}.debug ${_part})
  else()
    file(COPY_FILE ${source} ${_part})
  endif()
  if(runpath)
    _run(${PATCHELF} --set-rpath ${runpath} ${_part})
  endif()
  file(RENAME ${_part} ${_to})
endfunction()


# The Qt plugins.
set(_plugins)
foreach(_g IN LISTS _plugin_globs)
  file(GLOB _found ${QT_PLUGINS}/${_g})
  list(APPEND _plugins ${_found})
endforeach()

# The libraries the player side needs, and those only the browser needs.
function(_dependencies out)
  cmake_parse_arguments(D "" "" "EXECUTABLES;MODULES" ${ARGN})
  file(GET_RUNTIME_DEPENDENCIES
    RESOLVED_DEPENDENCIES_VAR _resolved
    UNRESOLVED_DEPENDENCIES_VAR _unresolved
    EXECUTABLES ${D_EXECUTABLES}
    MODULES ${D_MODULES}
    PRE_EXCLUDE_REGEXES ${_system_libraries}
    POST_EXCLUDE_REGEXES "^/(usr/)?lib(64)?/ld-linux"
    DIRECTORIES ${QT_PLUGINS}/../..)
  if(_unresolved)
    message(FATAL_ERROR "The player needs libraries that were not found: ${_unresolved}")
  endif()
  set(${out} ${_resolved} PARENT_SCOPE)
endfunction()

_dependencies(_core EXECUTABLES ${PLAYER} MODULES ${MEDIA} ${_plugins})
set(_helper)
if(QT_LIBEXECS AND EXISTS ${QT_LIBEXECS}/QtWebEngineProcess)
  set(_helper ${QT_LIBEXECS}/QtWebEngineProcess)
endif()
_dependencies(_web EXECUTABLES ${_helper} MODULES ${BROWSER})
list(REMOVE_ITEM _web ${_core})

_put(${PLAYER} TavoPlayer "$ORIGIN/lib" OWN)
_put(${MEDIA} TavoMedia.so "$ORIGIN/lib" OWN)
_put(${BROWSER} TavoBrowser.so "$ORIGIN/browser/lib:$ORIGIN/lib" OWN)
foreach(_lib IN LISTS _core)
  get_filename_component(_name ${_lib} NAME)
  _put(${_lib} lib/${_name} "$ORIGIN" SYSTEM)
endforeach()
foreach(_plugin IN LISTS _plugins)
  file(RELATIVE_PATH _rel ${QT_PLUGINS} ${_plugin})
  _put(${_plugin} plugins/${_rel} "$ORIGIN/../../lib" SYSTEM)
endforeach()
foreach(_lib IN LISTS _web)
  get_filename_component(_name ${_lib} NAME)
  _put(${_lib} browser/lib/${_name} "$ORIGIN:$ORIGIN/../../lib" SYSTEM)
endforeach()
if(_helper)
  _put(${_helper} browser/QtWebEngineProcess "$ORIGIN/lib:$ORIGIN/../lib" SYSTEM)
  file(GLOB _resources ${QT_DATA}/resources/*)
  foreach(_r IN LISTS _resources)
    get_filename_component(_name ${_r} NAME)
    _put(${_r} browser/resources/${_name} "" DATA)
  endforeach()
  file(GLOB _locales ${QT_TRANSLATIONS}/qtwebengine_locales/*.pak)
  foreach(_l IN LISTS _locales)
    get_filename_component(_name ${_l} NAME)
    _put(${_l} browser/translations/qtwebengine_locales/${_name} "" DATA)
  endforeach()
endif()

# The configuration, the help pages, the notices.
foreach(_d IN LISTS DATA)
  if(IS_DIRECTORY ${_d})
    get_filename_component(_top ${_d} NAME)
    file(GLOB_RECURSE _files RELATIVE ${_d} ${_d}/*)
    foreach(_f IN LISTS _files)
      _put(${_d}/${_f} ${_top}/${_f} "" DATA)
    endforeach()
  elseif(_d)
    get_filename_component(_name ${_d} NAME)
    _put(${_d} ${_name} "" DATA)
  endif()
endforeach()

# The licences of what travels: the notices file's own text, then the
# copyright file of each distribution package a bundled library comes from.
if(NOTICES)
  set(_notices)
  foreach(_n IN LISTS NOTICES)
    file(READ ${_n} _text)
    if(_notices)
      string(APPEND _notices "\n\n")
    endif()
    string(APPEND _notices "${_text}")
  endforeach()
  set(_libs ${_core} ${_web} ${_plugins})
  if(_helper)
    list(APPEND _libs ${_helper})
  endif()
  find_program(_dpkg dpkg-query)
  set(_packages)
  if(_dpkg)
    foreach(_lib IN LISTS _libs)
      file(REAL_PATH ${_lib} _real)
      execute_process(COMMAND ${_dpkg} -S ${_real} OUTPUT_VARIABLE _owner ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
      string(REGEX REPLACE ":.*" "" _owner "${_owner}")
      if(_owner)
        list(APPEND _packages ${_owner})
      endif()
    endforeach()
  endif()
  list(REMOVE_DUPLICATES _packages)
  list(SORT _packages)
  foreach(_p IN LISTS _packages)
    set(_copyright /usr/share/doc/${_p}/copyright)
    if(EXISTS ${_copyright})
      file(READ ${_copyright} _text)
      string(APPEND _notices "\n\n==== ${_p} ====\n\n${_text}")
    endif()
  endforeach()
  file(WRITE ${BUNDLE}/THIRD-PARTY-NOTICES.txt.new "${_notices}")
  file(COPY_FILE ${BUNDLE}/THIRD-PARTY-NOTICES.txt.new ${BUNDLE}/THIRD-PARTY-NOTICES.txt ONLY_IF_DIFFERENT)
  file(REMOVE ${BUNDLE}/THIRD-PARTY-NOTICES.txt.new)
  list(APPEND _made THIRD-PARTY-NOTICES.txt)
endif()

# Where Qt finds its plugins and the browser's helper and data: beside the program.
set(_conf "[Paths]\nPrefix = .\nPlugins = plugins\nLibraryExecutables = browser\nData = browser\nTranslations = browser/translations\n")
file(WRITE ${BUNDLE}/qt.conf.new "${_conf}")
file(COPY_FILE ${BUNDLE}/qt.conf.new ${BUNDLE}/qt.conf ONLY_IF_DIFFERENT)
file(REMOVE ${BUNDLE}/qt.conf.new)
list(APPEND _made qt.conf)

# What an earlier run left that is no longer part of the bundle goes.
file(GLOB_RECURSE _present RELATIVE ${BUNDLE} ${BUNDLE}/*)
foreach(_f IN LISTS _present)
  if(NOT _f IN_LIST _made)
    file(REMOVE ${BUNDLE}/${_f})
  endif()
endforeach()

# Folders left empty (by the removals above, or made by a run of the player in place) go too.
file(GLOB_RECURSE _folders LIST_DIRECTORIES true RELATIVE ${BUNDLE} ${BUNDLE}/*)
list(SORT _folders ORDER DESCENDING)
foreach(_d IN LISTS _folders)
  if(IS_DIRECTORY ${BUNDLE}/${_d})
    file(GLOB _inside ${BUNDLE}/${_d}/*)
    if(NOT _inside)
      file(REMOVE_RECURSE ${BUNDLE}/${_d})
    endif()
  endif()
endforeach()

# The same files in the other places that carry the player: hard links, so
# that the build writes the bytes once.
foreach(_m IN LISTS MIRRORS)
  foreach(_f IN LISTS _made)
    set(_to ${_m}/${_f})
    get_filename_component(_dir ${_to} DIRECTORY)
    file(MAKE_DIRECTORY ${_dir})
    file(REMOVE ${_to})
    file(CREATE_LINK ${BUNDLE}/${_f} ${_to} COPY_ON_ERROR)
  endforeach()
endforeach()
