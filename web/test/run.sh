#!/usr/bin/env bash
# Builds the browser version and plays it in headless Chromium by touch (web/test/browser-test.mjs).
# Installs Chromium when missing (as root; otherwise prints the apt-get line).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/install-missing.sh chromium
bash scripts/web.sh
# Node 20 has a WebSocket client behind this flag; Debian's node 18 has neither, and the script
# brings its own.
flags=()
if node --experimental-websocket -e 0 2>/dev/null; then flags+=(--experimental-websocket); fi
exec node "${flags[@]}" web/test/browser-test.mjs build-web
