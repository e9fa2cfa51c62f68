#!/usr/bin/env bash
# Installs the Debian packages a task needs, only those that are missing.
#   scripts/deps.sh run    what the program needs to build and start
#   scripts/deps.sh test   what the tests, benchmarks and cross build need as well
#   scripts/deps.sh windows  the Windows cross build (mingw-w64, x86-64 and i686), Wine for both
#                            (wine32 needs Debian's i386 architecture), and the X tools that
#                            drive the program under Wine
#   scripts/deps.sh release  what scripts/release.sh needs besides the Windows set: the Linux
#                            Release tree (its tests included), CPack's Debian tools, lintian, zip
set -euo pipefail
. "$(dirname "$0")/lib.sh"

run_pkgs=(cmake g++ make qt6-base-dev fonts-arphic-uming qt6-translations-l10n)
test_pkgs=(libgtest-dev libbenchmark-dev libssl-dev libx11-dev xvfb xauth xdotool xclip x11-utils
           imagemagick desktop-file-utils appstream man-db dbus-daemon g++-s390x-linux-gnu qemu-user time)
# In the Windows set, g++ builds the host programs (make_version_rc, and the
# start-up timer, which needs libx11-dev), imagemagick makes the program's .ico
# and takes the end-to-end test's screenshots, xdotool and xclip drive it.
# wine32:i386 runs the 32-bit build; once it is installed, `wine` is the 32-bit
# loader and /usr/lib/wine/wine64 runs the 64-bit build in place.
windows_pkgs=(cmake make g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
              g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
              googletest wine64 wine wine32:i386 fonts-wine fonts-arphic-uming xvfb xauth xdotool xclip g++
              imagemagick libx11-dev)
# dpkg-dev gives CPack dpkg-shlibdeps, which computes the package's Depends.
release_pkgs=(dpkg-dev lintian zip unzip)

case "${1:-run}" in
  run)  pkgs=("${run_pkgs[@]}") ;;
  test) pkgs=("${run_pkgs[@]}" "${test_pkgs[@]}") ;;
  windows) pkgs=("${windows_pkgs[@]}") ;;
  release) pkgs=("${run_pkgs[@]}" "${test_pkgs[@]}" "${release_pkgs[@]}") ;;
  *) echo "usage: $0 run|test|windows|release" >&2; exit 2 ;;
esac

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# A fresh machine has no package lists yet: fetch them once. A package of a
# foreign architecture needs that architecture added and its lists fetched.
need_update=
stamp=/var/lib/apt/periodic/update-success-stamp
if [ ! -e "$stamp" ] && [ -z "$(ls -A /var/lib/apt/lists 2>/dev/null | grep -v -e '^lock$' -e '^partial$' -e '^auxfiles$')" ]; then
  need_update=1
fi
for p in "${missing[@]}"; do
  case "$p" in
    *:*)
      arch=${p#*:}
      if [ "$arch" != "$(dpkg --print-architecture)" ] && ! dpkg --print-foreign-architectures | grep -qxF "$arch"; then
        as_root dpkg --add-architecture "$arch"
        need_update=1
      fi ;;
  esac
done
[ -z "$need_update" ] || apt_get update -qq
if ! apt_get install -y -qq --no-install-recommends -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold "${missing[@]}"; then
  # Package lists too old for the mirror: refresh once and try again.
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold "${missing[@]}"
fi
