# Sourced by the image benchmarks: from_debian PACKAGE... installs the packages named from Debian
# (as root, else through sudo), saying so first; nothing when none is named.
from_debian() {
  (($#)) || return 0
  echo "installing from Debian: $*"
  local sudo=()
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq >/dev/null
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$@" >/dev/null
}
