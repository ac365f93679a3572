#!/usr/bin/env bash
# The browser build's test, run by ./test: builds the web preset and plays the page in headless
# Chromium (tests/web/web_page_test.py). Skipped with one line when this machine lacks Chromium,
# emscripten or the WebAssembly libraries that tools/setup-web.sh builds (never built from here:
# that takes minutes).
set -euo pipefail
cd "$(dirname "$0")/.."
prefix="${VERDALUNE_WEB_CACHE:-$HOME/.cache/verdalune-web}/prefix"
missing=()
command -v emcc >/dev/null 2>&1 || missing+=("emscripten")
[ -x /usr/bin/chromium ] || missing+=("chromium")
for lib in sdl2 bullet freetype sqlite imgui stb; do
  [ -f "$prefix/.built-$lib" ] || { missing+=("the WebAssembly libraries in $prefix"); break; }
done
/usr/bin/python3 -c 'import PIL' 2>/dev/null || missing+=("python3-pil")
if [ ${#missing[@]} -gt 0 ]; then
  echo "test: the web test is skipped: no ${missing[*]} here (tools/setup-web.sh sets them up)."
  exit 0
fi
jobs=${VERDALUNE_JOBS:-$(nproc)}
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
# Bounded: a page that hangs fails the run instead of stalling it. The picture stays in the build;
# VERDALUNE_UPDATE_SCREENSHOTS=1 also copies it over the tracked docs/screenshots/web.png.
timeout --kill-after=30 600 /usr/bin/python3 tests/web/web_page_test.py build/web build/web/web.png
if [ "${VERDALUNE_UPDATE_SCREENSHOTS:-0}" = 1 ]; then
  cp build/web/web.png docs/screenshots/web.png
  echo "test: docs/screenshots/web.png updated from build/web/web.png."
fi
