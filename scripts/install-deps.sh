#!/usr/bin/env bash
# Installs the Debian packages the project needs to build, run and test.
# Asks apt only for what is missing, and goes through sudo when not root.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libqt6opengl6-dev qt6-charts-dev qt6-svg-dev libgl-dev libqt6sql6-sqlite
  nlohmann-json3-dev libsimdjson-dev libfmt-dev libsqlite3-dev libhpdf-dev libfontconfig1-dev fonts-dejavu-core fonts-droid-fallback
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils fontconfig cmark-gfm tzdata
  xvfb dbus-daemon at-spi2-core python3-pyatspi desktop-file-utils appstream shared-mime-info
  xdg-utils libglib2.0-bin dpkg-dev groff-base
  clang libclang-rt-14-dev clang-format
  parallel
  libreoffice-calc-nogui
  libicu-dev libxlsxwriter-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
