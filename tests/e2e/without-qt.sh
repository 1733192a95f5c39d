#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs a command as on a desktop where neither Qt 6 nor libarchive is
# installed: in a private mount namespace, /usr/lib is overlaid with whiteouts
# for every libQt6* and libarchive* of the system library folder and for Qt's
# own folders (its plugins and helper programs), so that nothing of them can
# be loaded from the system. Needs root (unshare, mount).
#   without-qt.sh <command> [arguments...]
# The command keeps this script's process id (so that a caller can find its
# windows by it); the small scratch folder of the overlay is made in $TMPDIR,
# which callers point into a folder they remove.
set -euo pipefail
[ "$(id -u)" -eq 0 ] || { echo "without-qt.sh needs root (a private mount namespace)" >&2; exit 2; }
multiarch=x86_64-linux-gnu
scratch=$(mktemp -d "${TMPDIR:-/tmp}/without-qt.XXXXXX")
mkdir -p "$scratch/upper/$multiarch" "$scratch/work"
for f in /usr/lib/$multiarch/libQt6* /usr/lib/$multiarch/libarchive* /usr/lib/$multiarch/qt6 /usr/lib/qt6; do
  [ -e "$f" ] || [ -L "$f" ] || continue
  mknod "$scratch/upper/${f#/usr/lib/}" c 0 0
done
exec unshare -m --propagation private -- bash -c '
  set -e
  mount -t overlay overlay -o lowerdir=/usr/lib,upperdir="$1/upper",workdir="$1/work" /usr/lib
  shift
  exec "$@"' without-qt "$scratch" "$@"
