#!/usr/bin/env bash
# Fails when a source file includes a header from a folder its own folder may not use, so that
# the folders stay layered: framework, then core, then controls, then richtext, then the
# component folders, then the suite's registration, then the demo. Reads only the
# `#include "folder/..."` lines; needs no build. Usage: check-layering.sh [source root]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"

# The folders each folder may include besides its own.
declare -A allowed=(
  [framework]=""
  [core]="framework"
  [controls]="core framework"
  [richtext]="controls core framework"
  [dialogs]="richtext controls core framework"
  [input]="controls core framework"
  [navigation]="controls core framework"
  [dataviews]="richtext controls core framework"
  [camera]="controls core framework"
  [media]="camera controls core framework"
  [registration]="dialogs input navigation dataviews camera media richtext controls core framework"
  [demo]="registration dialogs input navigation dataviews camera media richtext controls core framework"
)
# The grid's deliberate reaches into later classes all go through its class facts.
classfacts_allowed="controls richtext"

failures=0
for folder in "${!allowed[@]}"; do
  [ -d "$root/$folder" ] || continue
  while IFS=: read -r file line text; do
    [[ "$text" =~ \"([^\"]+)\" ]] || continue
    header="${BASH_REMATCH[1]}"
    used="${header%%/*}"
    [ "$used" = "$folder" ] && continue
    [[ " ${allowed[$folder]} " == *" $used "* ]] && continue
    if [[ "$file" == */core/Quarvel.Layout.ClassFacts.* && " $classfacts_allowed " == *" $used "* ]]; then
      continue
    fi
    echo "${file#"$root"/}:$line: $folder may not include $header"
    failures=$((failures + 1))
  done < <(grep -rnE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"/]+/' \
    "$root/$folder" || true)
done

if [ "$failures" -gt 0 ]; then
  echo "$failures include(s) break the folder layering (see the README's Layout section)"
  exit 1
fi
