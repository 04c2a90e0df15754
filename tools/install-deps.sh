#!/usr/bin/env bash
# Installs every Debian package the project needs (with --web, the browser build's too). Does
# nothing when all are present; refreshes the package lists only when something is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libgles-dev libegl-dev
  libgl1-mesa-dri libegl-mesa0 xvfb xauth imagemagick fonts-noto-cjk fontconfig libfontconfig-dev
  librsvg2-dev libasound2-dev
  libbox2d-dev librecast-dev libtweeny-dev nlohmann-json3-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libstb-dev sox libsox-fmt-base python3
  python3-matplotlib
)

# The browser build (tools/build-web.sh) needs more: emscripten, Chromium for its test, the
# picture and font tools, node's package manager and the tools to unpack source packages.
# A node and npm of another origin than Debian's (as many machines have) are used as they are.
web_packages=(emscripten chromium librsvg2-bin fonttools dpkg-dev)
if [ "${1:-}" = "--web" ]; then
  packages+=("${web_packages[@]}")
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
