#!/usr/bin/env bash
# Makes the release files of both desktops in dist/:
#   zembrikmd5_<version>_amd64.deb     the Linux program as a Debian package (CPack, from build/release)
#   ZembrikMD5-<version>-win64.zip     ZembrikMD5.exe (static, x86-64, from build/windows), LICENSE, README.txt
#   ZembrikMD5-<version>-win32.zip     the same with the i686 ZembrikMD5.exe (from build/windows32)
#   SHA256SUMS                         sha256sum's list of the three
# Builds what is not built yet; trees built already (scripts/test.sh) are reused.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
scripts/deps.sh release

version=$(sed -n 's/^project(ZembrikMD5 VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "no version in CMakeLists.txt" >&2; exit 1; }
deb=zembrikmd5_${version}_amd64.deb
declare -A windows_tree=([win64]=build/windows [win32]=build/windows32)

build_tree build/release
scripts/build-windows.sh

rm -rf dist build/release/cpack build/release/win64 build/release/win32
mkdir -p dist

# The Debian package: the install rules plus the Debian docs (cmake/DebianPackage.cmake).
(cd build/release && cpack -G DEB -B "$PWD/cpack" >/dev/null)
cp "build/release/cpack/$deb" dist/

# The Windows zips: README.txt for Notepad, UTF-8 with a byte order mark and
# CR LF, its first line naming the zip's Windows (64- or 32-bit).
zips=()
for arch in win64 win32; do
  zip=ZembrikMD5-${version}-$arch.zip staging=build/release/$arch
  mkdir -p "$staging"
  cp "${windows_tree[$arch]}/ZembrikMD5.exe" LICENSE "$staging/"
  { printf '\xef\xbb\xbf'; sed -e "s/@BITS@/${arch#win}/g" -e 's/$/\r/' packaging/windows/README.txt; } >"$staging/README.txt"
  (cd "$staging" && zip -q -X "../../../dist/$zip" ZembrikMD5.exe LICENSE README.txt)
  zips+=("$zip")
done

(cd dist && sha256sum "$deb" "${zips[@]}" >SHA256SUMS)
ls -l dist
