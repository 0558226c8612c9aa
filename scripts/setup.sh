#!/bin/bash
# Installs the Debian packages the build needs, when any is missing.
# Usage: scripts/setup.sh [run|test]
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config)
if [[ "${1:-run}" == test ]]; then
  packages+=(googletest libgtest-dev bsdutils)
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
