#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# and only those that are missing. With --fuzz, also those of the fuzz
# targets.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libqscintilla2-qt6-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils xclip imagemagick
  fonts-ipafont-gothic fonts-dejavu-core poppler-utils
)

# The fuzz targets (fuzz/, `make fuzz` and the smoke test of `make test`):
# clang, and the libFuzzer and sanitizer runtimes that Debian's clang only
# recommends (libclang-rt-dev is the one that matches the default clang).
fuzz_packages=(clang libclang-rt-dev)
if [[ ${1:-} == --fuzz ]]; then
  packages+=("${fuzz_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
