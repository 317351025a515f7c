#!/usr/bin/env bash
# Installs what the build needs on Debian 12 (as root, or with sudo) and fetches the assets.
set -euo pipefail
cd "$(dirname "$0")/.."

PAKETLER=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-pdf-dev qt6-translations-l10n
  libqt6sql6-sqlite libgl-dev
  libcurl4-openssl-dev nlohmann-json3-dev libxlsxwriter-dev libminizip-dev libquazip1-qt6-dev
  libsodium-dev libcpp-httplib-dev libssl-dev libpoppler-cpp-dev
  poppler-utils tesseract-ocr tesseract-ocr-tur python3 python3-openpyxl python3-docx libxml2-utils unzip curl
  xvfb xauth x11-apps imagemagick fonts-dejavu-core
  # metric twins of Times New Roman and Arial: a petition lays out alike on screen, in PDF and in Word
  fonts-liberation2
)

eksik=()
for p in "${PAKETLER[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || eksik+=("$p")
done
# The fonts come from the npm registry; a machine that already has npm (from any source) keeps it,
# since Debian's npm package conflicts with other Node.js builds.
command -v npm >/dev/null || eksik+=(nodejs npm)
if ((${#eksik[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${eksik[@]}"
fi

if [ -x scripts/assets.sh ]; then
  scripts/assets.sh
fi
