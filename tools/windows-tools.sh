#!/usr/bin/env bash
# Makes sure the tools of the Windows build are here: the mingw-w64 cross-compiler (POSIX thread
# model) and zlib built for it (linked into tav.exe), and for the tests Wine's 64-bit loader,
# GoogleTest's sources and groff (which renders the package's manual, checked by a test). What is
# missing is installed from Debian (tools/apt-install.sh says when it cannot be).
#   tools/windows-tools.sh build   the compiler and zlib (make windows)
#   tools/windows-tools.sh test    those, Wine, GoogleTest's sources and groff (make test)
set -euo pipefail

what=${1:-build}
packages=()
command -v x86_64-w64-mingw32-g++-posix >/dev/null || packages+=(g++-mingw-w64-x86-64-posix)
[[ -f /usr/x86_64-w64-mingw32/lib/libz.a ]] || packages+=(libz-mingw-w64-dev)
if [[ $what == test ]]; then
  [[ -x /usr/lib/wine/wine64 ]] || command -v wine64 >/dev/null || packages+=(wine64)
  [[ -f /usr/src/googletest/CMakeLists.txt ]] || packages+=(googletest)
  command -v groff >/dev/null || packages+=(groff-base)
fi
((${#packages[@]})) || exit 0

exec "$(dirname "$0")/apt-install.sh" "${packages[@]}"
