#!/usr/bin/env bash
# Installs the build in $1 into a staging prefix under $3, checks what was installed, then
# configures, builds and runs the consumer project in $2 against that prefix alone.
set -euo pipefail
build=$1 consumer=$2 work=$3
prefix=$work/prefix
rm -rf "$work"
mkdir -p "$work"

cmake --install "$build" --prefix "$prefix" >"$work/install.log"

# Only the libraries, their headers and the CMake package: no tests, benchmarks, demo or fuzz files.
unwanted=$(cd "$prefix" && find . \( -path '*/tests/*' -o -path '*/bench/*' -o -path '*/demo/*' -o -path '*/fuzz/*' \
  -o -name '*.cpp' -o -name '*.fmx' -o -name 'quarvel-demo*' -o -name '*-tests' \) -print)
if [ -n "$unwanted" ]; then
  echo "The installed tree holds files that are not part of the package:"
  echo "$unwanted"
  exit 1
fi
# The package must work wherever the prefix is moved: its CMake files name no path of this machine's
# source or build tree.
src=$(cd "$consumer/../.." && pwd)
if grep -rlF -e "$src" -e "$(cd "$build" && pwd)" "$prefix"/lib*/cmake/Quarvel; then
  echo "The installed CMake files name a path of the source or build tree"
  exit 1
fi

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$consumer" -B "$work/consumer-build" "${generator[@]}" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_BUILD_TYPE=Release >"$work/configure.log" || { cat "$work/configure.log"; exit 1; }
cmake --build "$work/consumer-build" >"$work/build.log" || { cat "$work/build.log"; exit 1; }
QT_QPA_PLATFORM=offscreen "$work/consumer-build/quarvel-consumer" "$work/consumer.png"
du -sh "$prefix" | sed 's/^/installed size: /'
echo "The consumer built against the installed package and drew its button"
