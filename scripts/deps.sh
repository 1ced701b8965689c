#!/usr/bin/env bash
# Installs the Debian packages the build, the demo and the tests need; only what is missing,
# so a second run costs a few seconds. The one list of packages, shared by the README and CI.
set -euo pipefail

PACKAGES=(
  # toolchain
  g++ cmake ninja-build ccache clang-format lld
  # Qt 6 and what its CMake packages look for
  qt6-base-dev qt6-base-dev-tools libgl-dev libglx-dev libvulkan-dev
  # Qt Multimedia and the GStreamer plugins it plays and captures through (the test-source and
  # wave elements the camera and media tests feed from included); soxi reads the scan beep's header
  qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-tools sox
  # Qt WebEngine, which the media player's web pages run on (the build leaves them out without it)
  qt6-webengine-dev
  # Qt's SQLite driver, which the dataset layer and the calendar's binding run on
  libqt6sql6-sqlite
  # libraries the suite links directly
  zlib1g-dev libicu-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-svg-dev
  # an independent SVG renderer the icon and barcode tests compare with
  librsvg2-bin
  # outside readers and writers the barcode tests check against, an XML checker for the SVG
  # export, and the QR library the barcode benchmark compares with
  zbar-tools python3-zxing-cpp python3-pil python3-segno zint libxml2-utils libqrencode-dev pkg-config
  # Unicode's emoji-test.txt, which the emoji table tests check every row against
  unicode-data
  # the charting library the charts benchmark compares with
  qt6-charts-dev libqt6opengl6-dev
  # the QR writer the decoder's corpus is made with, and the readers its benchmark compares with
  qrencode libzbar-dev libzxing-dev
  # an independent iCalendar reader the calendar export tests compare with
  python3-icalendar
  # the zone database Python's zoneinfo and zdump read, the time-zone tests' oracles
  tzdata python3
  # the recurrence rules the calendar's binding tests compare with, and the recurrence iterator
  # the calendar benchmark compares with
  python3-dateutil libical-dev
  # the fuzz targets (clang with libFuzzer)
  clang libclang-rt-14-dev
  # fonts the components and tests use
  fonts-dejavu-core fonts-liberation fonts-crosextra-carlito fonts-noto-color-emoji fonts-open-sans
  # the real-window check of the demo
  xvfb xauth x11-utils imagemagick
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
