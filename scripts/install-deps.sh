#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# install-deps.sh [PURPOSE...]
#
# Installs the Debian 12 packages that Corvex needs for each PURPOSE, and only
# those that are missing. Runs apt-get directly as root, via sudo as a user,
# and otherwise prints the exact command and stops.
#
#   build   building and running (make, make run, make install, make dist);
#           the default
#   test    the tests (make test): display servers, checkers and the peer
#           programs the tests and benchmarks compare with
#   fuzz    clang's libFuzzer (make fuzz)
#   deb     building the Debian package (make deb)
#   format  clang-format (make format)
set -euo pipefail

# Building and running. The build tree builds the tests too, so GoogleTest
# belongs here; the benchmarks are left out of a tree without Google
# Benchmark, so it is a test need.
BUILD=(
  # toolchain
  g++ cmake make ninja-build pkg-config
  # libraries
  qt6-base-dev qt6-base-dev-tools libgl-dev libfontconfig-dev
  # the tests, built with the programs, and the X client library some of them use
  libgtest-dev libgmock-dev libx11-dev
  # the catalogues of the programs' texts (lupdate, lrelease, their CMake
  # package) and Qt's own texts in the same languages
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  # the desktop entry's and metadata's translations merged in (msgfmt)
  gettext
  # corvex-cli's line editing in a terminal session (opened at run time)
  libedit-dev
  # the digest of installed files in the install record (XXH3)
  libxxhash-dev
  # Program Manager's items that open a document run xdg-open
  xdg-utils
  # a font for the keypad the build draws (icons, screenshot) and the
  # offscreen platform
  fonts-dejavu-core
)

TEST=(
  # the benchmarks, built with the tests: Google Benchmark, libmspack (the
  # reference SZDD decoder bench/szdd compares with)
  libbenchmark-dev libmspack-dev
  # real X servers for the tests that need one, their tools, the clipboard's
  # other end, the private session bus
  xvfb xauth x11-utils xclip dbus dbus-bin
  # window manager for the tests that need a desktop's frames and close requests
  openbox
  # the accessibility bus and its Python client, for the keypad's accessible tree test
  at-spi2-core python3-pyatspi
  # SZDD cross-checks with independent tools
  mscompress 7zip
  # desktop integration checks: entries, metadata, man pages (mandoc -T lint),
  # Program Manager's menu files (xmllint), a menu item launched as GNOME
  # launches it (gio)
  desktop-file-utils appstream groff-base man-db mandoc libxml2-utils libglib2.0-bin
  # the peers and timers of the benchmark scripts (bench/cli, bench/startup,
  # bench/szdd) and the screenshots taken to look at the windows
  hyperfine dc time x11-apps imagemagick
)

FUZZ=(
  # clang with libFuzzer and the sanitizer runtimes
  clang-14 libclang-rt-14-dev
)

DEB=(
  # dpkg-buildpackage and its helpers (it checks that build-essential is
  # installed), and the package's checker
  build-essential debhelper dpkg-dev fakeroot lintian
)

FORMAT=(clang-format)

[ $# -gt 0 ] || set -- build
PACKAGES=()
for purpose in "$@"; do
  case $purpose in
    build) PACKAGES+=("${BUILD[@]}") ;;
    test) PACKAGES+=("${TEST[@]}") ;;
    fuzz) PACKAGES+=("${FUZZ[@]}") ;;
    deb) PACKAGES+=("${DEB[@]}") ;;
    format) PACKAGES+=("${FORMAT[@]}") ;;
    *)
      echo "install-deps.sh: unknown purpose '$purpose' (build, test, fuzz, deb, format)" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

cmd=(apt-get install -y --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  SUDO=(sudo)
else
  echo "Missing packages. Please run as root:" >&2
  echo "  apt-get update && ${cmd[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" "${cmd[@]}"
