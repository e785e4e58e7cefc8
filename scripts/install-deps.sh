#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian 12 packages that building, running and testing Corvex
# need, and only those that are missing. Runs apt-get directly as root, via
# sudo as a user, and otherwise prints the exact command and stops.
set -euo pipefail

PACKAGES=(
  # toolchain
  g++ cmake make ninja-build pkg-config clang-format
  # libraries
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # corvex-cli's line editing in a terminal session
  libedit-dev
  # headless GUI tests, screenshots and the private session bus
  xvfb xauth x11-apps x11-utils imagemagick xclip dbus dbus-bin fonts-dejavu-core
  # window manager for the tests that need a desktop's frames and close requests
  openbox
  # the accessibility bus and its Python client, for the keypad's accessible tree test
  at-spi2-core python3-pyatspi
  # installer: SZDD cross-checks and reference decoders
  mscompress 7zip libmspack-dev
  # the peers and timers of corvex-cli's benchmark scripts (bench/cli)
  hyperfine dc time
  # fuzzing (make fuzz): clang with libFuzzer and the sanitizer runtimes
  clang-14 libclang-rt-14-dev
  # desktop integration checks: entries, metadata, man pages (mandoc -T lint)
  desktop-file-utils appstream groff-base man-db mandoc
  # Program Manager's items that open a document run xdg-open
  xdg-utils
)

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
