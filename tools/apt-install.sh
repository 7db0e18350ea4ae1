#!/usr/bin/env bash
# Installs the given Debian packages when this runs as root or with sudo and apt can reach its
# archive; otherwise says in one line what to install and exits 1.
#   tools/apt-install.sh <package>...
set -euo pipefail

(($#)) || exit 0
sudo=()
if ((EUID != 0)); then
  if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo=(sudo -n)
  else
    echo "not root, so not installed: apt-get install $*" >&2
    exit 1
  fi
fi
if ! command -v apt-get >/dev/null; then
  echo "no apt-get here: install $*" >&2
  exit 1
fi
echo "installing from Debian: $*" >&2
if ! { "${sudo[@]}" apt-get update -qq >/dev/null 2>&1 &&
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "$@" >/dev/null 2>&1; }; then
  echo "apt-get could not install $*" >&2
  exit 1
fi
