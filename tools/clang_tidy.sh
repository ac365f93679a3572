#!/usr/bin/env bash
# Runs clang-tidy (the repository's .clang-tidy) over the engine, framework, game and app sources.
# It reads the compile commands of the "tidy" preset, which uses clang, so no GCC-only flag reaches
# clang-tidy. Too slow for ./test (minutes); run it before a large change lands.
#   tools/clang_tidy.sh [file or folder regex]     e.g. tools/clang_tidy.sh game/world
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset tidy >/dev/null
filter=${1:-"$PWD/(platform|framework|game|app)/"}
jobs=${VERDALUNE_TIDY_JOBS:-6}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
run-clang-tidy -quiet -p build/tidy -j "$jobs" "$filter" >"$out" 2>/dev/null || true
# One finding per line, each once (a header's finding shows once per file that includes it).
# (run-clang-tidy colours its output; the colour codes are dropped first.)
sed 's/\x1b\[[0-9;]*m//g' "$out" | grep -E '^/.*: (warning|error): ' | sed "s|^$PWD/||" | sort -u |
  tee build/tidy/findings.txt
count=$(wc -l < build/tidy/findings.txt)
if [ "$count" -ne 0 ]; then
  echo "clang_tidy: $count finding(s), listed in build/tidy/findings.txt" >&2
  exit 1
fi
echo "clang_tidy: no findings"
