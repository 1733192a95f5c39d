#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The places the build puts the player hold the same files: the self-contained
# player folder, the creator's share/FileSet and the demo work area's FileSet
# (which may hold the extractor ZipSFX32.bin besides). A file missing, extra
# or different in one of them fails, naming it.
#   player_file_sets.sh <player folder> <file set>...
set -uo pipefail
bundle=$1; shift
listing() { (cd "$1" && find . -type f ! -name ZipSFX32.bin | LC_ALL=C sort); }
expected=$(listing "$bundle")
[ -n "$expected" ] && [ -f "$bundle/TavoPlayer" ] || { echo "FAIL: $bundle holds no player"; exit 1; }
status=0
for set in "$@"; do
  got=$(listing "$set")
  if [ "$got" != "$expected" ]; then
    echo "FAIL: $set differs from $bundle:"; diff <(echo "$expected") <(echo "$got") | sed -n '1,20p'
    status=1; continue
  fi
  while IFS= read -r f; do
    [ "$bundle/$f" -ef "$set/$f" ] || cmp -s "$bundle/$f" "$set/$f" || { echo "FAIL: $set/$f differs"; status=1; }
  done <<< "$expected"
  [ $status = 0 ] && echo "ok: $set holds the player's $(wc -l <<< "$expected") files"
done
exit $status
