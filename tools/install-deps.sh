#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, when any is missing.
# As root it runs apt-get; otherwise sudo; without either it prints the command and stops.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev
  libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonttools
  xvfb xauth
  # The web build (make web, make test-web): emscripten and its node, the library sources
  # (apt-get source unpacks with dpkg-dev; SQLite's amalgamation is generated with tcl), and the
  # browser the tests drive.
  emscripten dpkg-dev tcl chromium
)
# npm comes with Debian's package, or bundled with a node installed some other way.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

cmd="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sh -c "$cmd"
elif command -v sudo >/dev/null 2>&1; then
  sudo sh -c "$cmd"
else
  echo "Please run as root: $cmd" >&2
  exit 1
fi
