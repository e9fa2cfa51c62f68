#!/usr/bin/env bash
# The release files as a person gets them (scripts/release.sh makes them,
# reusing the trees scripts/test.sh built): lintian on the Debian package; the
# system-wide install stage: the package installed with apt-get (pulling its
# dependencies), its /usr/bin/ZembrikMD5 driven end to end
# (tests/e2e/program_e2e.sh), then removed, leaving none of its files or own
# folders; each Windows zip (win64, win32) unpacked into a fresh folder and
# its ZembrikMD5.exe driven end to end under Wine (tests/e2e/wine_e2e.sh; the
# 32-bit one waited for longer where 32-bit Wine runs through qemu-i386).
# Screenshots go to build/release-check.
# ZEMBRIK_SKIP_SYSTEM_INSTALL=1 skips the system-wide install on a developer's
# machine (CI runs it); the package's program is then driven unpacked instead.
set -euo pipefail
. "$(dirname "$0")/windows-env.sh"  # stage, the Wine prefix
stage_heading=Release

stage "release files" scripts/release.sh
deb=$(ls dist/zembrikmd5_*_amd64.deb)
declare -A windows_tree=([win64]=$windows_build [win32]=$windows_build32)
shots=build/release-check
need_drag_source
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd dist && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match dist/"
[ "$(awk '{ print $2 }' dist/SHA256SUMS | LC_ALL=C sort)" = "$(cd dist && ls | grep -vx SHA256SUMS | LC_ALL=C sort)" ] ||
  fail "SHA256SUMS does not list every release file: $(cat dist/SHA256SUMS)"
stage lintian lintian --fail-on error "$deb"

# What each zip holds: the three files, the program as built for its
# architecture, README.txt for Notepad.
check_zip() {  # win64|win32
  local arch=$1 zip unpacked=$work/$1
  zip=$(ls dist/ZembrikMD5-*-"$arch".zip) || fail "no $arch zip in dist/"
  unzip -q "$zip" -d "$unpacked"
  [ "$(cd "$unpacked" && ls)" = $'LICENSE\nREADME.txt\nZembrikMD5.exe' ] || fail "$zip holds: $(ls "$unpacked")"
  cmp -s "$unpacked/ZembrikMD5.exe" "${windows_tree[$arch]}/ZembrikMD5.exe" ||
    fail "$zip's ZembrikMD5.exe is not the build's (${windows_tree[$arch]})"
  cmp -s "$unpacked/LICENSE" LICENSE || fail "$zip's LICENSE differs"
  local readme=$unpacked/README.txt
  [ "$(head -c3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "$zip's README.txt has no byte order mark"
  ! grep -qv $'\r$' "$readme" || fail "$zip's README.txt has a line not ended by CR LF"
  iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null || fail "$zip's README.txt is not UTF-8"
  head -n1 "$readme" | grep -q "${arch#win}-bit Windows" || fail "$zip's README.txt names another Windows"
}
check_zip win64
check_zip win32

mkdir -p "$shots/linux"
program_e2e() {  # program
  xvfb-run -a -s "-screen 0 1280x1024x24" tests/e2e/program_e2e.sh --installed "$1" "$drag_source" "$shots/linux"
}
# apt-get as a person runs it, its output shown only on failure.
quiet_apt_get() { apt_get -y -qq "$@" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; return 1; }; }

system_wide_install() {
  quiet_apt_get install "./$deb"
  [ "$(dpkg-query -W -f='${Status}' zembrikmd5)" = "install ok installed" ] || fail "zembrikmd5 not installed"
  dpkg-query -L zembrikmd5 | grep -vx '/\.' >"$work/listed"
  grep -qx /usr/share/doc/zembrikmd5/copyright "$work/listed" || fail "no copyright file in the package"
  [ "$(man -w ZembrikMD5)" = /usr/share/man/man1/ZembrikMD5.1.gz ] || fail "man finds no installed manual page"
  program_e2e /usr/bin/ZembrikMD5

  # Removal takes every file of the package and every folder no other package
  # owns. The instance counter is the user's (in $XDG_RUNTIME_DIR, else
  # /tmp/zembrik-<uid>), not the package's: it is not listed and may stay.
  quiet_apt_get remove zembrikmd5
  [ -z "$(dpkg-query -W -f='${Status}' zembrikmd5 2>/dev/null | grep ' installed$')" ] || fail "zembrikmd5 still installed"
  local path left=()
  while IFS= read -r path; do
    if [ -d "$path" ] && [ ! -L "$path" ]; then
      dpkg-query -S "$path" >/dev/null 2>&1 || left+=("$path")
    elif [ -e "$path" ] || [ -L "$path" ]; then
      left+=("$path")
    fi
  done <"$work/listed"
  [ ${#left[@]} -eq 0 ] || fail "left after removal: ${left[*]}"
}
# Without the install, the package's own program, unpacked into a scratch folder.
unpacked_package() {
  dpkg-deb -x "$deb" "$work/deb"
  program_e2e "$work/deb/usr/bin/ZembrikMD5"
}
if [ "${ZEMBRIK_SKIP_SYSTEM_INSTALL:-0}" = 1 ]; then
  stage "system-wide install skipped (ZEMBRIK_SKIP_SYSTEM_INSTALL=1); unpacked package's program end to end" \
    unpacked_package
else
  stage "system-wide install: apt-get install, the installed program end to end, apt-get remove" system_wide_install
fi

wine_prefix
stage "unzipped win64 program end to end (Wine)" wine_program_e2e "$work/win64/ZembrikMD5.exe" x86-64 "$shots/win64"
stage "unzipped win32 program end to end (Wine)" wine_program_e2e "$work/win32/ZembrikMD5.exe" i686 "$shots/win32"
if [ "${ZEMBRIK_SKIP_SYSTEM_INSTALL:-0}" = 1 ]; then
  echo "release files: lintian clean of errors, the package's program used unpacked (not installed), both zips' programs used"
else
  echo "release files: lintian clean of errors, the package installed, used and removed, both zips' programs used"
fi
