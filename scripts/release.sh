#!/usr/bin/env bash
# Makes the release files of both desktops in dist/:
#   zembrikmd5_<version>_amd64.deb     the Linux program as a Debian package (CPack, from build/release)
#   ZembrikMD5-<version>-win64.zip     ZembrikMD5.exe (static, x86-64, from build/windows), LICENSE,
#                                      README.txt, THIRD-PARTY-NOTICES.txt
#   ZembrikMD5-<version>-win32.zip     the same with the i686 ZembrikMD5.exe (from build/windows32)
#   SHA256SUMS                         sha256sum's list of the three
# Builds what is not built yet; trees built already (scripts/test.sh) are reused.
# ZEMBRIK_RELEASE_PROGRAMS_ONLY=1 builds the trees without their tests.
#
# The files are reproducible: the same commit gives the same bytes in any
# folder, at any time, under any umask. Their times are SOURCE_DATE_EPOCH's
# (the last commit's time unless set), their modes fixed, the zips' entries
# sorted, and no build path or link time goes into a program
# (scripts/test-release.sh builds everything a second time to show it).
set -euo pipefail
. "$(dirname "$0")/lib.sh"
scripts/deps.sh release

version=$(sed -n 's/^project(ZembrikMD5 VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "no version in CMakeLists.txt" >&2; exit 1; }
deb=zembrikmd5_${version}_amd64.deb
declare -A windows_tree=([win64]=build/windows [win32]=build/windows32)
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
    { echo "not a git checkout: set SOURCE_DATE_EPOCH to the release's time" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH
# CMake and CPack make the package's folders with mkdir, whose modes the umask
# trims: build under the umask Debian's own package builds use.
umask 022

tree_args=()
[ "${ZEMBRIK_RELEASE_PROGRAMS_ONLY:-0}" = 1 ] && tree_args=(-DZEMBRIK_TESTS=OFF)
build_tree build/release "${tree_args[@]}"
scripts/build-windows.sh "${tree_args[@]}"

rm -rf dist build/release/cpack build/release/win64 build/release/win32
mkdir -p dist

# The Debian package: the install rules plus the Debian docs (cmake/DebianPackage.cmake).
(cd build/release && cpack -G DEB -B "$PWD/cpack" >/dev/null)
cp "build/release/cpack/$deb" dist/

# The Windows zips: the texts for Notepad, UTF-8 with a byte order mark and
# CR LF, README.txt's first line naming the zip's Windows (64- or 32-bit).
# Entries in a fixed order, with fixed modes and times, and no extra fields
# (zip -X): the DOS time is local time, hence TZ.
for_notepad() {  # text file, output
  { printf '\xef\xbb\xbf'; sed -e "s/@BITS@/${bits}/g" -e 's/$/\r/' "$1"; } >"$2"
}
zips=()
for arch in win64 win32; do
  zip=ZembrikMD5-${version}-$arch.zip staging=build/release/$arch bits=${arch#win}
  mkdir -p "$staging"
  cp "${windows_tree[$arch]}/ZembrikMD5.exe" LICENSE "$staging/"
  for_notepad packaging/windows/README.txt "$staging/README.txt"
  for_notepad packaging/windows/THIRD-PARTY-NOTICES.txt "$staging/THIRD-PARTY-NOTICES.txt"
  entries=(LICENSE README.txt THIRD-PARTY-NOTICES.txt ZembrikMD5.exe)
  (cd "$staging" && chmod 644 "${entries[@]}" && chmod 755 ZembrikMD5.exe &&
     touch -d "@$SOURCE_DATE_EPOCH" "${entries[@]}" &&
     TZ=UTC zip -q -X "../../../dist/$zip" "${entries[@]}")
  zips+=("$zip")
done

(cd dist && sha256sum "$deb" "${zips[@]}" >SHA256SUMS)
ls -l dist
