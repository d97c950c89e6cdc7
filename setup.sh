#!/usr/bin/env bash
# One entry for newcomers and CI:
#   bash setup.sh start [ARGS...]   install what is missing, build, start zorbat with ARGS
#   bash setup.sh test              install what is missing, build, run every test (plain and sanitized)
set -euo pipefail
cd "$(dirname "$0")"

# Debian 12 packages: compiler and build tools, Qt 6, the test and benchmark libraries, and the fonts
# the drawing code substitutes for the forms' fonts.
PACKAGES=(g++ make cmake qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation fonts-dejavu-core)
# What the tests of the installation and the Debian package use: dpkg-shlibdeps (dpkg-dev, with
# file) computes the package's dependencies, the validators check the desktop entry, the AppStream
# metadata and the package.
TEST_PACKAGES=(dpkg-dev file desktop-file-utils appstream lintian)
JOBS=2

# install_missing PACKAGE...
install_missing() {
  local missing=()
  for p in "$@"; do
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" = installed ] || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "setup: installing ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure DIR [CMAKE OPTIONS...]
build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j"$JOBS"
}

mode=${1:-}
[ $# -gt 0 ] && shift
case "$mode" in
  start)
    install_missing "${PACKAGES[@]}"
    build build
    exec build/app/zorbat "$@"
    ;;
  test)
    install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build build -DZORBAT_WERROR=ON
    (cd build && ctest -j"$JOBS" --output-on-failure)
    # The same suite once more with AddressSanitizer and UndefinedBehaviorSanitizer.
    build build-sanitize -DZORBAT_SANITIZE=ON -DZORBAT_WERROR=ON
    (cd build-sanitize && ctest -j"$JOBS" --output-on-failure)
    ;;
  *)
    echo "usage: bash setup.sh start [ARGS...] | bash setup.sh test" >&2
    exit 2
    ;;
esac
