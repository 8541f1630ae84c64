#!/bin/sh
# A headless run whose scene can never leave LOADING must fail (exit 1) and say why, not idle
# and exit 0. Usage: StuckLoading.sh PUFFGROVE CONTENT_DIR
set -u
rm -rf stuck && mkdir stuck && cp -r "$2" stuck/content
echo '{"objects": [{"name": "GameState", "components": [{"type": "GameStateManager"}]}]}' > stuck/content/scenes/Stuck.json
out=$(PUFFGROVE_CONTENT=stuck/content "$1" --headless --scene Stuck --data-dir stuck/data 2>&1)
code=$?
echo "$out"
echo "exit status $code"
[ "$code" -eq 1 ] && echo "$out" | grep -q "never left LOADING"
