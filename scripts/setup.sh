#!/usr/bin/env bash
# Installs the build and test dependencies from Debian packages, then configures
# and builds the project. Safe to run more than once.
#   scripts/setup.sh [build-dir] [extra cmake args...]
#   TARGETS="test_net test_utility" scripts/setup.sh ...   builds only those
# Compile jobs: one per core, but no more than one per 2 GB of available
# memory (a sanitized compile of the protocol messages takes about 1.5 GB);
# JOBS=n sets the number.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
[ $# -gt 0 ] && shift

packages=(
  cmake g++ make pkg-config
  clang libclang-rt-14-dev
  protobuf-compiler libprotobuf-dev
  libjsoncpp-dev
  zlib1g-dev libminizip-dev
  libgtest-dev libgmock-dev
  libpng-dev libjpeg-dev libfreetype-dev
  libcurl4-openssl-dev
  libsodium-dev
  libsdl2-dev libsdl2-mixer-dev xvfb
  libbenchmark-dev libssl-dev
  fonts-dejavu-core unzip zip
  python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@"
targets=()
for t in ${TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" -j"$("$here/scripts/jobs.sh")" "${targets[@]}"
