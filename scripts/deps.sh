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
# In the test set, sway, xwayland, wtype, grim, wl-clipboard, jq and qt6-wayland
# run the Wayland sessions' tests (libwayland-dev and libxkbcommon-dev build their
# seat_devices), kwin-wayland and kwin-style-breeze (the title bars KDE draws)
# the KDE session's, gnome-shell and pipewire-bin (mutter's screen casts, which
# its remote desktop pointer needs) the GNOME session's; at-spi2-core and python3-gi's AT-SPI bindings read the
# accessible tree; librsvg2-bin renders the vector icon for the install check.
test_pkgs=(libgtest-dev libbenchmark-dev libssl-dev libx11-dev xvfb xauth xdotool xclip x11-utils
           sway xwayland wtype grim wl-clipboard jq qt6-wayland libwayland-dev libxkbcommon-dev
           kwin-wayland kwin-style-breeze gnome-shell pipewire-bin
           at-spi2-core python3-gi gir1.2-atspi-2.0
           imagemagick librsvg2-bin desktop-file-utils appstream man-db dbus-daemon g++-s390x-linux-gnu qemu-user time)
# In the Windows set, g++ builds the host programs (make_resource_rc, and the
# start-up timer, which needs libx11-dev), imagemagick makes the program's .ico
# and takes the end-to-end test's screenshots, xdotool and xclip drive it.
# wine32:i386 runs the 32-bit build; once it is installed, `wine` is the 32-bit
# loader and /usr/lib/wine/wine64 runs the 64-bit build in place. qemu-user
# runs the 32-bit loader where the kernel runs no 32-bit programs (below).
windows_pkgs=(cmake make g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
              g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
              googletest wine64 wine wine32:i386 fonts-wine fonts-arphic-uming xvfb xauth xdotool xclip g++
              imagemagick libx11-dev qemu-user)
# dpkg-dev gives CPack dpkg-shlibdeps, which computes the package's Depends,
# and dpkg-buildflags; devscripts gives hardening-check.
release_pkgs=(dpkg-dev devscripts lintian zip unzip)

case "${1:-run}" in
  run)  pkgs=("${run_pkgs[@]}") ;;
  test) pkgs=("${run_pkgs[@]}" "${test_pkgs[@]}") ;;
  windows) pkgs=("${windows_pkgs[@]}") ;;
  release) pkgs=("${run_pkgs[@]}" "${test_pkgs[@]}" "${release_pkgs[@]}") ;;
  *) echo "usage: $0 run|test|windows|release" >&2; exit 2 ;;
esac

# Where the kernel runs no 32-bit x86 programs (a virtual machine without
# 32-bit user mode: "Exec format error"), the kernel hands them to qemu-i386
# through binfmt_misc. Debian 12's own qemu (7.2) cannot carry 32-bit Wine:
# it takes MAP_FIXED_NOREPLACE for a mere hint, so Wine's reservations of the
# Windows address space land elsewhere and are given up, the range of the
# shared user data (0x7ffe0000) among them; under a UTF-8 locale glibc then
# maps the locale's LC_CTYPE over that address before Wine maps the page
# there, and every start fails ("failed to map the shared user data:
# c0000018"). It also walks its page table a page at a time for every such
# placement: most of a minute per start. Debian 12's backports carry qemu 10,
# which honours the flag and keeps its mappings in a tree; it is taken from
# the machine's own Debian mirror, for qemu-user alone.
wine32_through_qemu() {
  local wine32=/usr/lib/wine/wine misc=/proc/sys/fs/binfmt_misc
  [ -x "$wine32" ] || return 0
  if [ "$(head -n1 "$misc/qemu-i386" 2>/dev/null)" != enabled ]; then
    "$wine32" --version >/dev/null 2>&1 && return 0  # runs natively
    [ -e "$misc/register" ] || as_root mount -t binfmt_misc binfmt_misc "$misc"
    [ -e "$misc/qemu-i386" ] || as_root sh -c "echo '$i386_elf_to_qemu' >$misc/register"
    as_root sh -c "echo 1 >$misc/qemu-i386"
  fi
  qemu_from_backports
}
qemu_from_backports() {
  local major
  major=$(qemu-i386 --version | sed -n '1s/^qemu-i386 version \([0-9]*\).*/\1/p')
  ((major >= 8)) && return 0
  local list=/etc/apt/sources.list.d/zembrik-bookworm-backports.sources mirror
  if [ ! -e "$list" ]; then
    mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Codename: bookworm' 'Identifier: Packages' | head -n1)
    [ -n "$mirror" ] || { echo "no Debian 12 (bookworm) mirror in the package sources" >&2; return 1; }
    printf 'Types: deb\nURIs: %s\nSuites: bookworm-backports\nComponents: main\nSigned-By: %s\n' \
      "$mirror" /usr/share/keyrings/debian-archive-keyring.gpg | as_root tee "$list" >/dev/null
  fi
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends -t bookworm-backports qemu-user
}
i386_elf_to_qemu=':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386:'

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  [ "${1:-run}" != windows ] || wine32_through_qemu
  exit 0
fi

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
[ "${1:-run}" != windows ] || wine32_through_qemu
