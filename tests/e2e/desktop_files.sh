#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The files a desktop reads, as the build makes them: the menu entries pass
# desktop-file-validate, the AppStream metainfo passes appstreamcli validate
# (without the network), each icon has its size, the manual pages render
# without a warning, and each metainfo's screenshot is a picture the README shows.
set -uo pipefail
source_dir=$1 build=$2
. "$(cd "$(dirname "$0")" && pwd)/lib.sh"

for id in org.tavo.TavoPlayer org.tavo.TavoCreator; do
  desktop="$source_dir/desktop/$id.desktop"
  out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate $id.desktop: $out"
  grep -q "^Icon=$id$" "$desktop" || fail "$id.desktop does not name the icon $id"

  metainfo="$build/desktop/$id.metainfo.xml"
  appstreamcli validate --no-net --pedantic "$metainfo" >"$build/desktop/$id.validate.log" 2>&1 ||
    { cat "$build/desktop/$id.validate.log" >&2; fail "appstreamcli validate $id.metainfo.xml"; }
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "$id: metainfo launches another entry"
  for image in $(sed -n 's|.*<image>.*/images/\(.*\)</image>.*|\1|p' "$metainfo"); do
    grep -q "(docs/images/$image)" "$source_dir/README.md" || fail "$id: screenshot $image is not one of the README's"
  done

  for size in 16 22 24 32 48 64 128 256; do
    png="$build/desktop/icons/${size}x${size}/$id.png"
    [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x${size}" ] || fail "$png is not ${size}x${size}"
  done
done

for page in TavoPlayer.1 TavoCreator.1; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$source_dir/desktop/$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done
echo "ok: menu entries, metainfo, icons and manual pages"
