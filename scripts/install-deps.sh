#!/usr/bin/env bash
# Installs the Debian 12 packages the tool, its tests and benchmarks and
# scripts/run.sh need (sudo when not root); this is the one list of them.
# zlib1g-dev: xlsxwriter.pc links -lz, and libxlsxwriter-dev does not pull it in;
# python3 with openpyxl reads the saved workbooks back in the tests;
# fonts-dejavu-core is the generic sans face the texts are measured and shown in,
# fonts-wqy-microhei the Chinese one;
# xvfb, x11-utils and imagemagick let scripts/run.sh start, wait for and show its
# virtual display; qttranslations5-l10n gives Qt's own texts (dialog buttons,
# file dialogs) in Chinese.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qtbase5-dev libqt5charts5-dev qttools5-dev qttools5-dev-tools qttranslations5-l10n
  libxlsxwriter-dev zlib1g-dev libbenchmark-dev
  python3 python3-openpyxl xlsx2csv
  fonts-dejavu-core fonts-wqy-microhei xvfb xauth x11-utils
  imagemagick
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
