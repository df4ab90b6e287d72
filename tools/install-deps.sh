#!/usr/bin/env bash
# Installs every Debian package the build and the tests need. Idempotent.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qtbase5-dev qtbase5-dev-tools qtdeclarative5-dev qtquickcontrols2-5-dev
  libqt5svg5-dev qtscript5-dev libqt5networkauth5-dev
  qtvirtualkeyboard-plugin qml-module-qtquick-virtualkeyboard
  qttools5-dev qttools5-dev-tools libqt5sql5-sqlite
  libssl-dev zlib1g-dev qtkeychain-qt5-dev
  libgtest-dev googletest libgmock-dev libbenchmark-dev
  lld clang libclang-rt-14-dev xvfb xauth
  p7zip-full unzip
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
