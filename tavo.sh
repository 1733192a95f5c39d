#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# One entry point for a fresh Debian 12 machine:
#   ./tavo.sh run    install what is missing, build (both programs), start TavoPlayer on the demo presentation
#   ./tavo.sh creator  the same, then start TavoCreator on its demo work area
#   ./tavo.sh test   install what is missing, build, run every test (headless)
#   ./tavo.sh bench  install what is missing, build, run the benchmarks
#   ./tavo.sh package  install what is missing, build, make the Debian packages in build/packages/
# Every step is skipped when there is nothing to do, so a second run is quick.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

what=${1:-}
case "$what" in
  run|creator|test|bench|package) ;;
  *) echo "usage: $0 run|creator|test|bench|package" >&2; exit 2 ;;
esac

scripts/install-deps.sh

if [ ! -f build/default/build.ninja ]; then
  cmake --preset default
fi
cmake --build --preset default

case "$what" in
  run|creator)
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "Tavo's programs need a graphical desktop (no DISPLAY or WAYLAND_DISPLAY is set)." >&2
      echo "To try it without one: xvfb-run -a $0 $what" >&2
      exit 1
    fi
    if [ "$what" = creator ]; then
      export TAVO_CREATOR_HOME="$PWD/build/default/examples/CreatorArea/"
      exec build/default/creator/TavoCreator
    fi
    demo="$PWD/build/default/examples/DemoArea/Projects/Harbour Town/"
    exec build/default/player/TavoPlayer "Path=$demo"
    ;;
  test)
    exec ctest --preset default -j "$(nproc)"
    ;;
  package)
    # From the build above: CPack installs its files and makes tavo-player and tavo-creator.
    (cd build/default && cpack --config CPackConfig.cmake)
    ls -l build/packages/*.deb
    ;;
  bench)
    # Every benchmark runs to its end; the run fails, naming them, if any did.
    failed=()
    for b in build/default/bench/bench_*; do
      [ -f "$b" ] && [ -x "$b" ] || continue  # skips the build's bench_*_autogen folders
      "$b" || failed+=("$(basename "$b") (exit $?)")
    done
    for s in startup-budget creator-start creator-save-as creator-import publish-copy; do
      "bench/$s.sh" build/default || failed+=("$s.sh (exit $?)")
    done
    if [ ${#failed[@]} -gt 0 ]; then
      printf 'Benchmarks that failed: %s\n' "${failed[@]}" >&2
      exit 1
    fi
    ;;
esac
