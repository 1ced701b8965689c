#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and starts the demo.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
exec "${QUARVEL_BUILD_DIR:-$root/build}/demo/quarvel-demo"
