#!/bin/bash
# Installs the Debian packages a command needs, when any is missing.
# Usage: scripts/setup.sh [run|test|test-build|sanitize|bench|screenshot|package]
#   run         building and running the program: the store, the shell, the editor
#   screenshot  run, and an X server with the tools to capture a window
#   bench       the store and the benchmarks (no editor)
#   package     run, and what building and checking the Debian packages needs
#   sanitize    run, and what the sanitizer build and the fuzzers need
#   test-build  sanitize and bench, and what building the packages and the
#               tests needs
#   test        test-build, and what checking the packages and running the
#               tests needs
set -euo pipefail
group="${1:-run}"

build_tools=(cmake ninja-build g++)
# The editor: Qt 6 Widgets, Xlib for the keyboard indicators, a font to draw
# with, libxdo for the keystrokes Copy all sends (libxdo3 comes with it).
program=(pkg-config qt6-base-dev libx11-dev fonts-dejavu-core libxdo-dev)
# Copy all on Wayland: a connection of its own to the compositor
# (libwayland-client, wayland-scanner for the protocol code), and Qt's
# Wayland platform for the program's own window.
program+=(libwayland-dev qt6-wayland)
# Help (Qt Help, its SQLite driver, qhelpgenerator) and printing's "Arial"
# (Liberation Sans).
program+=(qt6-tools-dev libqt6sql6-sqlite qt6-documentation-tools fonts-liberation)
# tessel export/import: the conversion library reads and checks JSON with
# nlohmann's header-only library, and parses JSON imports with simdjson first
# (several times as fast, for a large import).  tessel is built by every group
# that builds the tree, the benchmarks' (no editor) too.
program+=(nlohmann-json3-dev libsimdjson-dev)
# The body box in colour: GNU Source-highlight's library, with its language
# definitions and lang.map (libsource-highlight-common comes with it).
program+=(libsource-highlight-dev)
# Google Benchmark, and SQLite as the benchmarks' peer.
bench=(libbenchmark-dev libsqlite3-dev nlohmann-json3-dev libsimdjson-dev)
# Building the Debian packages: dpkg-buildpackage and debhelper build them
# from debian/ (dpkg-shlibdeps finds the libraries' packages); it refuses to
# start without build-essential, which a machine with only the compilers may
# lack.
package_build=(build-essential dpkg-dev debhelper pkgconf)
# Checking them: lintian, and the installed tree's desktop entry and metainfo.
package_check=(lintian desktop-file-utils appstream)
# Building the tests: GoogleTest; clang with its runtimes for the sanitizer
# build and the fuzzers (libFuzzer); GTK 3 for a window for Copy all to paste
# into (GTK reads the clipboard asynchronously, which the Qt stand-in cannot
# show).
sanitize=(googletest libgtest-dev clang libclang-rt-14-dev)
# The Wayland keyboard's keymap is read back with libxkbcommon.
sanitize+=(libxkbcommon-dev)
test_build=("${sanitize[@]}" libgtk-3-dev)
# Running them: nm for the library's exports; the editor's end-to-end tests
# in a real X window, with and without a window manager (openbox), xclip to
# read and set the clipboard; printed PDF files read back (pdftotext,
# pdffonts).
test_run=(binutils bsdutils xvfb xdotool x11-utils openbox xclip poppler-utils)
# xwd (x11-apps): the screenshots of the body box in colour.
test_run+=(x11-apps)
# Copy all's end-to-end targets, and the accessibility bus the tests read
# the editor's status bar and dialogs on.
test_run+=(mousepad xterm dbus-daemon dbus-bin at-spi2-core python3-pyatspi)
# Copy all on Wayland: sway (headless) with XWayland (xhost lets the test's
# programs into it), wl-clipboard to read and set the clipboard there;
# mutter (headless), typed into through its remote desktop service with
# PyGObject.
test_run+=(sway xwayland x11-xserver-utils wl-clipboard mutter python3-gi)
# A comma-decimal locale (de_DE.UTF-8) the conversion tests make with
# localedef, from the definitions this package brings.
test_run+=(locales)

case "$group" in
  run) packages=("${build_tools[@]}" "${program[@]}") ;;
  screenshot) packages=("${build_tools[@]}" "${program[@]}" xvfb xdotool x11-utils imagemagick) ;;
  bench) packages=("${build_tools[@]}" "${bench[@]}") ;;
  package) packages=("${build_tools[@]}" "${program[@]}" "${package_build[@]}" "${package_check[@]}") ;;
  sanitize) packages=("${build_tools[@]}" "${program[@]}" "${sanitize[@]}") ;;
  test-build)
    packages=("${build_tools[@]}" "${program[@]}" "${bench[@]}" "${package_build[@]}" "${test_build[@]}")
    ;;
  test)
    packages=("${build_tools[@]}" "${program[@]}" "${bench[@]}" "${package_build[@]}"
      "${package_check[@]}" "${test_build[@]}" "${test_run[@]}")
    ;;
  *)
    echo "usage: scripts/setup.sh [run|test|test-build|sanitize|bench|screenshot|package]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) == *'install ok installed'* ]] || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  # Another installer (a desktop's updates, say) may hold dpkg's lock for a
  # while: wait for it instead of failing.
  lock_wait=(-o DPkg::Lock::Timeout=900)
  $sudo apt-get "${lock_wait[@]}" update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get "${lock_wait[@]}" install -y -q \
    --no-install-recommends "${missing[@]}"
fi
