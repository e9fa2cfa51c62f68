#!/usr/bin/env bash
# Makes the release files of both desktops in dist/:
#   zembrikmd5_<version>_amd64.deb     the Linux program as a Debian package (CPack, from build/release)
#   ZembrikMD5-<version>-win64.zip     ZembrikMD5.exe (static, from build/windows), LICENSE, README.txt
#   SHA256SUMS                         sha256sum's list of the two
# Builds what is not built yet; trees built already (scripts/test.sh) are reused.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
scripts/deps.sh release

version=$(sed -n 's/^project(ZembrikMD5 VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "no version in CMakeLists.txt" >&2; exit 1; }
deb=zembrikmd5_${version}_amd64.deb zip=ZembrikMD5-${version}-win64.zip

build_tree build/release
scripts/build-windows.sh

rm -rf dist build/release/cpack build/release/win64
mkdir -p dist

# The Debian package: the install rules plus the Debian docs (cmake/DebianPackage.cmake).
(cd build/release && cpack -G DEB -B "$PWD/cpack" >/dev/null)
cp "build/release/cpack/$deb" dist/

# The Windows zip: README.txt for Notepad, UTF-8 with a byte order mark and CR LF.
staging=build/release/win64
mkdir -p "$staging"
cp build/windows/ZembrikMD5.exe LICENSE "$staging/"
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' packaging/windows/README.txt; } >"$staging/README.txt"
(cd "$staging" && zip -q -X "../../../dist/$zip" ZembrikMD5.exe LICENSE README.txt)

(cd dist && sha256sum "$deb" "$zip" >SHA256SUMS)
ls -l dist
