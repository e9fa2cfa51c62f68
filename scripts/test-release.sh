#!/usr/bin/env bash
# The release files as a person gets them (scripts/release.sh makes them,
# reusing the trees scripts/test.sh built): lintian on the Debian package; the
# package installed with apt-get (pulling its dependencies), its
# /usr/bin/ZembrikMD5 driven end to end (tests/e2e/program_e2e.sh), then
# removed, leaving none of its files or own folders; the zip unpacked into a
# fresh folder and its ZembrikMD5.exe driven end to end under Wine
# (tests/e2e/wine_e2e.sh). Screenshots go to build/release-check.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/windows-env.sh  # stage, the Wine prefix
stage_heading=Release

stage "release files" scripts/release.sh
deb=$(ls dist/zembrikmd5_*_amd64.deb) zip=$(ls dist/ZembrikMD5-*-win64.zip)
shots=build/release-check
drag_source=build/release/tests/e2e/drag_source
[ -x "$drag_source" ] || { echo "no $drag_source: run scripts/test.sh" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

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

# apt-get as a person runs it, its output shown only on failure.
apt_get() {
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -y -qq "$@" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; return 1; }
}
stage "apt-get install" apt_get install "./$deb"
[ "$(dpkg-query -W -f='${Status}' zembrikmd5)" = "install ok installed" ] || fail "zembrikmd5 not installed"
dpkg-query -L zembrikmd5 | grep -vx '/\.' >"$work/listed"
grep -qx /usr/share/doc/zembrikmd5/copyright "$work/listed" || fail "no copyright file in the package"
[ "$(man -w ZembrikMD5)" = /usr/share/man/man1/ZembrikMD5.1.gz ] || fail "man finds no installed manual page"
mkdir -p "$shots/linux"
stage "installed program end to end" xvfb-run -a -s "-screen 0 1280x1024x24" \
  tests/e2e/program_e2e.sh --installed /usr/bin/ZembrikMD5 "$drag_source" "$shots/linux"

# Removal takes every file of the package and every folder no other package
# owns. The instance counter is the user's (in $XDG_RUNTIME_DIR, else
# /tmp/zembrik-<uid>), not the package's: it is not listed and may stay.
stage "apt-get remove" apt_get remove zembrikmd5
[ -z "$(dpkg-query -W -f='${Status}' zembrikmd5 2>/dev/null | grep ' installed$')" ] || fail "zembrikmd5 still installed"
left=()
while IFS= read -r path; do
  if [ -d "$path" ] && [ ! -L "$path" ]; then
    dpkg-query -S "$path" >/dev/null 2>&1 || left+=("$path")
  elif [ -e "$path" ] || [ -L "$path" ]; then
    left+=("$path")
  fi
done <"$work/listed"
[ ${#left[@]} -eq 0 ] || fail "left after removal: ${left[*]}"

wine_prefix
stage "unzipped program end to end (Wine)" xvfb-run -a -s "-screen 0 1024x768x24" \
  tests/e2e/wine_e2e.sh "$work/win64/ZembrikMD5.exe" "$drag_source" "$shots/windows"
echo "release files: lintian clean of errors, the package installed, used and removed, the zip's program used"
