#!/usr/bin/env bash
# The release files as a person gets them (scripts/release.sh makes them,
# reusing the trees scripts/test.sh built): lintian on the Debian package; the
# system-wide install stage: the package installed with apt-get (pulling its
# dependencies), its /usr/bin/ZembrikMD5 driven end to end
# (tests/e2e/program_e2e.sh), then removed, leaving none of its files or own
# folders; each Windows zip (win64, win32) unpacked into a fresh folder and
# its ZembrikMD5.exe driven end to end under Wine (tests/e2e/wine_e2e.sh; the
# 32-bit one waited for longer where 32-bit Wine runs through qemu-i386).
# Before that, what a packager or a security reviewer reads: each zip's
# third-party notices against the build's link map and the hardening of the
# programs shipped (hardening-check on the package's, the PE header of each
# zip's); all along, in the background, a second build of the whole release
# from a copy of the sources in another folder, another time zone and umask,
# which must give the same bytes. Screenshots go to build/release-check.
# ZEMBRIK_SKIP_SYSTEM_INSTALL=1 skips the system-wide install on a developer's
# machine (CI runs it); the package's program is then driven unpacked instead.
set -euo pipefail
. "$(dirname "$0")/windows-env.sh"  # stage, the Wine prefix
stage_heading=Release

# Both builds take their times from the same commit.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export SOURCE_DATE_EPOCH
work=$(mktemp -d)
# A check still running in the background (the second build) is waited for
# before its folder goes.
trap 'wait; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The same commit built again from a copy of the sources (tracked files and
# new ones git does not ignore) in another folder, another time zone and a
# tighter umask, programs only; compared with the release files at the end
# (same_bytes_again). It only compiles, so it runs in the background from
# the start, while everything else is checked; what both builds install is
# installed first, so that only one apt-get runs.
scripts/deps.sh release
scripts/deps.sh windows
second=$work/second
second_build() {
  local start=$SECONDS
  mkdir "$second"
  git ls-files -z --cached --others --exclude-standard |
    tar --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -xf - -C "$second"
  (cd "$second" && umask 077 && TZ=Pacific/Kiritimati ZEMBRIK_RELEASE_PROGRAMS_ONLY=1 scripts/release.sh) \
    >"$work/second.log" 2>&1
  echo $((SECONDS - start)) >"$work/second.took"
}
second_build &
second_build_job=$!

stage "release files" scripts/release.sh
deb=$(ls dist/zembrikmd5_*_amd64.deb)
declare -A windows_tree=([win64]=$windows_build [win32]=$windows_build32)
shots=build/release-check
need_drag_source

(cd dist && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match dist/"
[ "$(awk '{ print $2 }' dist/SHA256SUMS | LC_ALL=C sort)" = "$(cd dist && ls | grep -vx SHA256SUMS | LC_ALL=C sort)" ] ||
  fail "SHA256SUMS does not list every release file: $(cat dist/SHA256SUMS)"
stage lintian counted lintian --fail-on error "$deb"

# A text for Notepad: UTF-8 with a byte order mark, CR LF.
check_notepad_text() {  # file, zip
  [ "$(head -c3 "$1" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "$2's ${1##*/} has no byte order mark"
  ! grep -qv $'\r$' "$1" || fail "$2's ${1##*/} has a line not ended by CR LF"
  iconv -f UTF-8 -t UTF-8 "$1" >/dev/null || fail "$2's ${1##*/} is not UTF-8"
}
# What each zip holds: the four files, the program as built for its
# architecture, the texts for Notepad, the notices naming every library the
# program's link map shows linked in.
check_zip() {  # win64|win32
  local arch=$1 zip unpacked=$work/$1
  zip=$(ls dist/ZembrikMD5-*-"$arch".zip) || fail "no $arch zip in dist/"
  unzip -q "$zip" -d "$unpacked"
  [ "$(cd "$unpacked" && ls)" = $'LICENSE\nREADME.txt\nTHIRD-PARTY-NOTICES.txt\nZembrikMD5.exe' ] ||
    fail "$zip holds: $(ls "$unpacked")"
  cmp -s "$unpacked/ZembrikMD5.exe" "${windows_tree[$arch]}/ZembrikMD5.exe" ||
    fail "$zip's ZembrikMD5.exe is not the build's (${windows_tree[$arch]})"
  cmp -s "$unpacked/LICENSE" LICENSE || fail "$zip's LICENSE differs"
  local readme=$unpacked/README.txt
  check_notepad_text "$readme" "$zip"
  head -n1 "$readme" | grep -q "${arch#win}-bit Windows" || fail "$zip's README.txt names another Windows"
  grep -q THIRD-PARTY-NOTICES.txt "$readme" || fail "$zip's README.txt does not point to THIRD-PARTY-NOTICES.txt"
  check_notepad_text "$unpacked/THIRD-PARTY-NOTICES.txt" "$zip"
  packaging/check-notices.sh "${windows_tree[$arch]}/ZembrikMD5.map" "$unpacked/THIRD-PARTY-NOTICES.txt" . ||
    fail "$zip's THIRD-PARTY-NOTICES.txt lacks a library its program links"
}
check_zips() { check_zip win64 && check_zip win32; }
stage "the zips' files, texts and notices" counted check_zips

# The hardening of the programs shipped. Control-flow protection is marked on
# an x86 program only when every object linked in carries the mark, the
# C library's start-up files included; where the system's lack it (Debian 12's
# glibc is built without it), no program built there can pass that check, so
# each object of the program's own is read instead.
own_objects_marked_for_cf_protection() {  # tree
  local tree=$1 input unmarked=()
  while IFS= read -r input; do
    local file=$tree/shell/$input members marked
    members=$([[ $input == *.a ]] && ar t "$file" | wc -l || echo 1)
    marked=$(readelf -n "$file" | grep -c 'x86 feature: IBT, SHSTK' || true)
    [ "$marked" -eq "$members" ] || unmarked+=("$input ($marked of $members objects marked)")
  done < <(sed -n -e 's|^\([^/ ][^ (]*\.a\)(.*|\1|p' -e 's|^LOAD \([^/ ][^ ]*\.o\)$|\1|p' "$tree/ZembrikMD5.map" | sort -u)
  [ ${#unmarked[@]} -eq 0 ] || fail "built without control-flow protection: ${unmarked[*]}"
  echo "control-flow protection: every object of the program's own marked (IBT, SHSTK); the system's start-up files carry no mark"
}
check_hardening() {
  dpkg-deb -x "$deb" "$work/hardening"
  local options=() arch oldest
  if [[ $(dpkg --print-architecture) == amd64 ]] &&
     ! readelf -n "$(gcc -print-file-name=Scrt1.o)" | grep -q 'x86 feature:.*IBT'; then
    options=(--nocfprotection)
    own_objects_marked_for_cf_protection build/release
  fi
  hardening-check "${options[@]}" "$work/hardening/usr/bin/ZembrikMD5" || fail "the package's program is not hardened"
  oldest=$(sed -n 's/^ *set(ZEMBRIK_WINDOWS_OLDEST \([0-9.]*\))$/\1/p' CMakeLists.txt)
  declare -A processor=([win64]=x86_64 [win32]=i686)
  for arch in win64 win32; do
    cmake -DOBJDUMP="${processor[$arch]}-w64-mingw32-objdump" -DPROGRAM="$work/$arch/ZembrikMD5.exe" \
          -DOLDEST="$oldest" -DPROCESSOR="${processor[$arch]}" -P cmake/PeHeader.cmake ||
      fail "$arch zip's program: PE header or hardening"
  done
  echo "hardening: the package's program passes hardening-check; both zips' programs have ASLR, DEP and the stack protector"
}
stage "hardening of the shipped programs" counted check_hardening

# Every release file of the second build must be the same, byte for byte.
# Where one differs, what differs inside it is shown.
explain_difference() {  # file
  local file=$1 first=dist/$1 second=$second/dist/$1
  case "$file" in
    *.deb) diff <(dpkg-deb -I "$first"; dpkg-deb -c "$first") <(dpkg-deb -I "$second"; dpkg-deb -c "$second") >&2 || true
           dpkg-deb -R "$first" "$work/first.deb"; dpkg-deb -R "$second" "$work/second.deb"
           diff -r "$work/first.deb" "$work/second.deb" >&2 || true ;;
    *.zip) diff <(zipinfo -v "$first") <(zipinfo -v "$second") >&2 || true ;;
    *) diff "$first" "$second" >&2 || true ;;
  esac
}
same_bytes_again() {
  local file differ=()
  wait "$second_build_job" || { tail -40 "$work/second.log" >&2; fail "the second build failed"; }
  for file in $(cd dist && ls); do
    cmp -s "dist/$file" "$second/dist/$file" || { differ+=("$file"); explain_difference "$file"; }
  done
  [ ${#differ[@]} -eq 0 ] || fail "not reproducible: ${differ[*]} differ between $PWD and $second"
  [ "$(cd dist && ls)" = "$(cd "$second/dist" && ls)" ] || fail "the second build made other files: $(ls "$second/dist")"
  rm -rf "$second"
  echo "reproducible: the second build's $(cd dist && ls | wc -l) files are the first's, byte for byte" \
    "(built in $(cat "$work/second.took") s, beside the other checks)"
}

mkdir -p "$shots/linux"
program_e2e() {  # program
  xvfb-run -a -s "-noreset -screen 0 1280x1024x24" tests/e2e/program_e2e.sh --installed "$1" "$drag_source" "$shots/linux"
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
    counted unpacked_package
else
  stage "system-wide install: apt-get install, the installed program end to end, apt-get remove" counted system_wide_install
fi

wine_prefix
stage "unzipped win64 program end to end (Wine)" counted wine_program_e2e "$work/win64/ZembrikMD5.exe" x86-64 "$shots/win64"
stage "unzipped win32 program end to end (Wine)" counted wine_program_e2e "$work/win32/ZembrikMD5.exe" i686 "$shots/win32"
stage "second build of the release in another folder, time zone and umask: the same bytes (its end waited for)" \
  counted same_bytes_again
if [ "${ZEMBRIK_SKIP_SYSTEM_INSTALL:-0}" = 1 ]; then
  echo "release files: lintian clean of errors, the package's program used unpacked (not installed), both zips' programs used"
else
  echo "release files: lintian clean of errors, the package installed, used and removed, both zips' programs used"
fi
