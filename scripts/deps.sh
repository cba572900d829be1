#!/usr/bin/env bash
# Installs what the program needs to build, run and test on a Debian 12 machine.
# The printouts' CJK faces map to the TrueType faces (AR PL UMing / UKai, WenQuanYi
# Micro Hei), whose embedding in a PDF keeps a true text layer; pdftotext (poppler-utils)
# lets the tests read that layer back.
set -euo pipefail
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
PKGS="cmake ninja-build g++ ccache pkg-config qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite \
libqt6sql6-psql libgl-dev libsodium-dev libquazip1-qt6-dev libbenchmark-dev \
fonts-noto-cjk fonts-arphic-uming fonts-arphic-ukai fonts-wqy-microhei poppler-utils \
qt6-translations-l10n postgresql libzint-dev mold"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq $missing
fi
