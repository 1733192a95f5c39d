#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The pictures of the user guides.
#   guide_pictures.sh links <source dir>
#     every picture that README.md, docs/player.md and docs/creator.md show is a
#     PNG file in the repository (docs/images), and each of them shows at least one;
#   guide_pictures.sh run <source dir> <build dir>
#     scripts/screenshots.sh runs to its end on the demo, writing into a
#     temporary folder (never into docs/images), and makes every picture the
#     guides show. The pictures themselves are not compared.
set -uo pipefail
mode=$1
source_dir=$(cd "$2" && pwd)
pages=(README.md docs/player.md docs/creator.md)

. "$(cd "$(dirname "$0")" && pwd)/lib.sh"

# The pictures a Markdown page shows, one path a line, as written in it.
pictures_of() {
  grep -o '!\[[^]]*\]([^)]*)' "$1" | sed 's/^!\[[^]]*\](\([^) ]*\).*/\1/'
}

case $mode in
  links)
    for page in "${pages[@]}"; do
      file="$source_dir/$page"
      [ -f "$file" ] || fail "$page is missing"
      shown=$(pictures_of "$file")
      [ -n "$shown" ] || fail "$page shows no picture"
      while read -r picture; do
        case $picture in
          http:*|https:*|/*) fail "$page shows $picture, which is not a picture of the repository" ;;
        esac
        target="$(dirname "$file")/$picture"
        [ -f "$target" ] || fail "$page shows $picture, which does not exist"
        case $(readlink -f "$target") in
          "$source_dir"/docs/images/*) ;;
          *) fail "$page shows $picture, which is not in docs/images" ;;
        esac
        [ "$(head -c 8 "$target" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$picture is not a PNG file"
      done <<< "$shown"
    done
    echo "ok: every picture the guides show is in docs/images"
    ;;
  run)
    build_dir=$3
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
    # What docs/images holds, to see that the run leaves it alone.
    images() { (cd "$source_dir/docs/images" 2>/dev/null && find . -type f -exec md5sum {} + | sort); }
    before=$(images)
    "$source_dir/scripts/screenshots.sh" "$build_dir" "$out"
    status=$?
    [ $status = 0 ] || fail "scripts/screenshots.sh ended with status $status"
    for page in "${pages[@]}"; do
      while read -r picture; do
        [ -n "$picture" ] || continue
        [ -s "$out/$(basename "$picture")" ] || fail "the script did not make $(basename "$picture"), which $page shows"
      done <<< "$(pictures_of "$source_dir/$page")"
    done
    [ "$before" = "$(images)" ] || fail "the run wrote into docs/images"
    echo "ok: the script made every picture the guides show"
    ;;
  *) fail "unknown mode $mode" ;;
esac
