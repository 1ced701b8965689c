#!/usr/bin/env bash
# Starts the demo under Xvfb, waits for a window with the given title, takes a screenshot of the
# screen and checks that it is not blank.
set -euo pipefail
demo="$1"; title="$2"
exec xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  demo="$1"; title="$2"; shot="$(mktemp --suffix=.png)"
  trap "rm -f \"$shot\"; kill \$pid 2>/dev/null || true" EXIT
  QT_QPA_PLATFORM=xcb "$demo" & pid=$!
  for i in $(seq 1 300); do
    if xwininfo -root -tree 2>/dev/null | grep -q "\"$title\""; then found=1; break; fi
    kill -0 $pid 2>/dev/null || { echo "demo exited early"; exit 1; }
    sleep 0.1
  done
  [ "${found:-0}" = 1 ] || { echo "no window titled \"$title\""; exit 1; }
  sleep 1
  import -window root "$shot"
  colours=$(convert "$shot" -format "%k" info:)
  echo "window \"$title\" found; screenshot has $colours colours"
  [ "$colours" -gt 1 ] || { echo "screenshot is blank"; exit 1; }
' _ "$demo" "$title"
