#!/usr/bin/env bash
# Builds the game for the browser into build-web/ (index.html, index.js, index.wasm, index.data).
# Installs what a fresh Debian machine lacks (as root; otherwise prints the apt-get line), builds
# SDL2, Bullet and SQLite for WebAssembly from Debian's own sources into build-web-deps/ (kept
# and reused), then the game.
#   bash scripts/web.sh           build
#   bash scripts/web.sh --serve   build, then serve build-web/ on port 8080 (PORT=... to change)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
serve=0
for a in "$@"; do
  case "$a" in
    --serve) serve=1 ;;
    *) echo "usage: bash scripts/web.sh [--serve]" >&2; exit 2 ;;
  esac
done

packages=(emscripten dpkg-dev cmake ninja-build pkg-config tcl gcc make nlohmann-json3-dev libstb-dev python3)
bash scripts/install-missing.sh "${packages[@]}"
echo "web.sh: packages ready after ${SECONDS} s"

# Debian's emcc runs on a node that may not search Debian's node modules.
export NODE_PATH=/usr/share/nodejs
jobs=${JOBS:-$(nproc)}  # JOBS=N to share the machine
deps=$root/build-web-deps
prefix=$deps/prefix
src=$deps/src

# --- the libraries, once -----------------------------------------------------------------------
if [ ! -f "$prefix/.complete" ]; then
  mkdir -p "$src"
  if ! ls -d "$src"/libsdl2-*/ "$src"/bullet-*/ "$src"/sqlite3-*/ >/dev/null 2>&1; then
    # apt-get source needs a deb-src entry: derive one from the machine's own sources.
    if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
      if [ "$(id -u)" -ne 0 ]; then
        echo "No deb-src entry in /etc/apt. Run as root once: bash scripts/web.sh" >&2
        exit 1
      fi
      if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
          > /etc/apt/sources.list.d/puffgrove-deb-src.sources
      else
        grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > /etc/apt/sources.list.d/puffgrove-deb-src.list
      fi
      apt-get update
    elif ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:' && [ "$(id -u)" -eq 0 ]; then
      apt-get update  # an entry apt has not read yet lists no sources
    fi
    (cd "$src" && apt-get source -q libsdl2 bullet sqlite3)
  fi
  sdl=$(ls -d "$src"/libsdl2-*/ | head -1)
  bullet=$(ls -d "$src"/bullet-*/ | head -1)
  sqlite=$(ls -d "$src"/sqlite3-*/ | head -1)

  # SQLite ships no amalgamation in Debian's source: make it with the host compiler.
  if [ ! -f "$deps/sqlite-amalgamation/sqlite3.c" ]; then
    rm -rf "$deps/sqlite-host" && mkdir -p "$deps/sqlite-host"
    (cd "$deps/sqlite-host" && "$sqlite/configure" --disable-tcl >/dev/null && make -j"$jobs" sqlite3.c >/dev/null)
    mkdir -p "$deps/sqlite-amalgamation"
    cp "$deps/sqlite-host/sqlite3.c" "$deps/sqlite-host/sqlite3.h" "$deps/sqlite-amalgamation/"
  fi

  emcmake cmake -S web/deps -B "$deps/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_DIR="$sdl" -DBULLET_DIR="$bullet" \
    -DSQLITE_C="$deps/sqlite-amalgamation/sqlite3.c" >/dev/null
  cmake --build "$deps/build" -j"$jobs"
  cmake --install "$deps/build" >/dev/null
  # Header-only JSON: a copy, so no host include folder is on the wasm include path.
  cp -r /usr/include/nlohmann "$prefix/include/"
  touch "$prefix/.complete"
  echo "web.sh: libraries built after ${SECONDS} s"
fi

# --- the game ----------------------------------------------------------------------------------
# The content is packed at link time: link again whenever this script runs.
rm -f build-web-cmake/index.html
emcmake cmake -S . -B build-web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPUFFGROVE_TESTS=OFF -DPUFFGROVE_BENCH=OFF -DWEB_DEPS_PREFIX="$prefix" >/dev/null
cmake --build build-web-cmake -j"$jobs"
rm -rf build-web && mkdir -p build-web
cp build-web-cmake/index.html build-web-cmake/index.js build-web-cmake/index.wasm build-web-cmake/index.data \
  web/manifest.webmanifest web/icon.svg build-web/
echo "wrote build-web/ after ${SECONDS} s: $(du -sh build-web | cut -f1)," \
  "$(cat build-web/index.* | gzip -6 | wc -c | awk '{printf "%.2f MB", $1 / 1048576}') gzipped"

if [ "$serve" -eq 1 ]; then
  port=${PORT:-8080}
  address=$(hostname -I 2>/dev/null | awk '{print $1}')
  echo "Serving build-web/ at http://127.0.0.1:$port/ (Ctrl-C stops)."
  echo "From a phone on the same network, start it with --bind 0.0.0.0 and open http://${address:-THIS-MACHINE}:$port/ :"
  echo "  cd build-web && python3 -m http.server $port --bind 0.0.0.0"
  echo "(Progress is kept either way; installing it to the home screen as an app needs HTTPS or 127.0.0.1.)"
  cd build-web && exec python3 -m http.server "$port" --bind 127.0.0.1
fi
