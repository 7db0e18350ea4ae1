#!/usr/bin/env bash
# Makes sure the libraries of the Linux build are here: zlib's headers (zlib1g-dev), which inflate
# compressed archive members and disk clusters. What is missing is installed from Debian
# (tools/apt-install.sh says when it cannot be).
set -euo pipefail

packages=()
[[ -f /usr/include/zlib.h ]] || packages+=(zlib1g-dev)
((${#packages[@]})) || exit 0
exec "$(dirname "$0")/apt-install.sh" "${packages[@]}"
