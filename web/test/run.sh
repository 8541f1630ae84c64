#!/usr/bin/env bash
# Builds the browser version and plays it in headless Chromium by touch (web/test/browser-test.mjs).
# Installs Chromium when missing (as root; otherwise prints the apt-get line).
set -euo pipefail
cd "$(dirname "$0")/../.."
if ! command -v chromium >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends chromium
  else
    echo "Chromium is missing. Run as root:"
    echo "  apt-get update && apt-get install -y --no-install-recommends chromium"
    exit 1
  fi
fi
bash scripts/web.sh
exec node --experimental-websocket web/test/browser-test.mjs build-web
