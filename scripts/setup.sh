#!/bin/bash
# Installs the Debian packages the build needs, when any is missing.
# Usage: scripts/setup.sh [run|test|bench|screenshot|package]
set -euo pipefail

# Building the store, the shell and the editor.
packages=(cmake ninja-build g++ pkg-config qt6-base-dev libx11-dev fonts-dejavu-core)
if [[ "${1:-run}" == test || "${1:-run}" == bench ]]; then
  # The benchmarks are built with everything else; SQLite is their peer only.
  packages+=(libbenchmark-dev libsqlite3-dev)
fi
if [[ "${1:-run}" == test ]]; then
  # Unit and transcript tests; the editor's end-to-end test in a real X window.
  packages+=(googletest libgtest-dev bsdutils xvfb xdotool x11-utils openbox)
  # The sanitizer build and the fuzzers: clang with its runtimes (libFuzzer).
  packages+=(clang libclang-rt-14-dev)
fi
if [[ "${1:-run}" == package || "${1:-run}" == test ]]; then
  # Debian packages: dpkg-shlibdeps finds the libraries' packages; the tests
  # check the package and an installed tree (desktop entry, metainfo).
  packages+=(dpkg-dev desktop-file-utils appstream pkgconf)
fi
if [[ "${1:-run}" == screenshot ]]; then
  packages+=(xvfb xdotool x11-utils imagemagick)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
