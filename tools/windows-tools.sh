#!/usr/bin/env bash
# Makes sure the tools of the Windows build are here: the mingw-w64 cross-compiler (POSIX thread
# model), and for the tests Wine's 64-bit loader, GoogleTest's sources and groff (which renders the
# package's manual, checked by a test). What is missing is
# installed from Debian when this runs as root or with sudo and apt can reach its archive;
# otherwise it says in one line what to install and exits 1.
#   tools/windows-tools.sh build   the compiler alone (make windows)
#   tools/windows-tools.sh test    the compiler, Wine, GoogleTest's sources and groff (make test)
set -euo pipefail

what=${1:-build}
packages=()
command -v x86_64-w64-mingw32-g++-posix >/dev/null || packages+=(g++-mingw-w64-x86-64-posix)
if [[ $what == test ]]; then
  [[ -x /usr/lib/wine/wine64 ]] || command -v wine64 >/dev/null || packages+=(wine64)
  [[ -f /usr/src/googletest/CMakeLists.txt ]] || packages+=(googletest)
  command -v groff >/dev/null || packages+=(groff-base)
fi
((${#packages[@]})) || exit 0

sudo=()
if ((EUID != 0)); then
  if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo=(sudo -n)
  else
    echo "not root, so not installed: apt-get install ${packages[*]}" >&2
    exit 1
  fi
fi
if ! command -v apt-get >/dev/null; then
  echo "no apt-get here: install ${packages[*]}" >&2
  exit 1
fi
echo "installing from Debian: ${packages[*]}" >&2
if ! { "${sudo[@]}" apt-get update -qq >/dev/null 2>&1 &&
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${packages[@]}" >/dev/null 2>&1; }; then
  echo "apt-get could not install ${packages[*]}" >&2
  exit 1
fi
