#!/usr/bin/env bash
# The release files as a person gets them (scripts/release.sh makes them,
# reusing the trees scripts/test.sh built): lintian on the Debian package; the
# system-wide install stage: the package installed with apt-get (pulling its
# dependencies), its /usr/bin/ZembrikMD5 driven end to end
# (tests/e2e/program_e2e.sh), then removed, leaving none of its files or own
# folders; the zip unpacked into a fresh folder and its ZembrikMD5.exe driven
# end to end under Wine (tests/e2e/wine_e2e.sh). Screenshots go to
# build/release-check.
# ZEMBRIK_SKIP_SYSTEM_INSTALL=1 skips the system-wide install on a developer's
# machine (CI runs it); the package's program is then driven unpacked instead.
set -euo pipefail
. "$(dirname "$0")/windows-env.sh"  # stage, the Wine prefix
stage_heading=Release

stage "release files" scripts/release.sh
deb=$(ls dist/zembrikmd5_*_amd64.deb) zip=$(ls dist/ZembrikMD5-*-win64.zip)
shots=build/release-check
need_drag_source
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd dist && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match dist/"
stage lintian lintian --fail-on error "$deb"

# What the zip holds: the three files, the program as built, README.txt for Notepad.
unzip -q "$zip" -d "$work/win64"
[ "$(cd "$work/win64" && ls)" = $'LICENSE\nREADME.txt\nZembrikMD5.exe' ] || fail "zip holds: $(ls "$work/win64")"
cmp -s "$work/win64/ZembrikMD5.exe" "$windows_build/ZembrikMD5.exe" || fail "the zip's ZembrikMD5.exe is not the build's"
cmp -s "$work/win64/LICENSE" LICENSE || fail "the zip's LICENSE differs"
readme=$work/win64/README.txt
[ "$(head -c3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "README.txt has no byte order mark"
! grep -qv $'\r$' "$readme" || fail "README.txt has a line not ended by CR LF"
iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null || fail "README.txt is not UTF-8"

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
stage "unzipped program end to end (Wine)" xvfb-run -a -s "-screen 0 1024x768x24" \
  tests/e2e/wine_e2e.sh "$work/win64/ZembrikMD5.exe" "$drag_source" "$shots/windows"
if [ "${ZEMBRIK_SKIP_SYSTEM_INSTALL:-0}" = 1 ]; then
  echo "release files: lintian clean of errors, the package's program used unpacked (not installed), the zip's program used"
else
  echo "release files: lintian clean of errors, the package installed, used and removed, the zip's program used"
fi
