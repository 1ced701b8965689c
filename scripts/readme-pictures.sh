#!/usr/bin/env bash
# Renews the README's pictures of the demo's start page in the dark and the light look
# (docs/demo-start-*.png), taken by the demo's real-window check under Xvfb.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUARVEL_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target demo-page-screenshots
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
  "$build/tests/demo/demo-page-screenshots" "$build/demo-screenshots" --readme "$root/docs"
