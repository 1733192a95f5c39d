#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Content updates at fleet scale: N players (default 1,000; the real client
# code, each with its own connection) check one feed on a local nginx, first
# after install, then with nothing new, then after the author changed one
# ticker file, then with nothing new again. Prints requests and bytes per
# check and the server's CPU time for each round, then the time and disk space
# of applying 100 changed files of a 300 MB presentation.
# Usage: bench/update-fleet.sh [build folder] [players]   (run inside the repository)
set -euo pipefail
build=${1:-build/default}
players=${2:-1000}
tool="$PWD/$build/bench/update-fleet"
[ -x "$tool" ] || { echo "build the target update-fleet first" >&2; exit 1; }
unset http_proxy HTTP_PROXY https_proxy HTTPS_PROXY
exec "$tool" "$players"
