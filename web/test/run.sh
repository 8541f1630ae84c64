#!/usr/bin/env bash
# Builds the browser version and plays it in headless Chromium by touch (web/test/browser-test.mjs).
# Installs Chromium when missing (as root; otherwise prints the apt-get line).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/install-missing.sh chromium
bash scripts/web.sh
exec node --experimental-websocket web/test/browser-test.mjs build-web
