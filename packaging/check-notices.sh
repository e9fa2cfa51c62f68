#!/usr/bin/env bash
# Checks that a notices file names every toolchain library and object that a
# program was linked with statically, as its linker map (ld -Map) records
# them: each archive a member was taken from, each object file loaded whole.
# Shared libraries, and the project's own objects and archives (relative
# paths, or under the given folders), owe no notice here.
#   packaging/check-notices.sh MAP NOTICES [OWN_FOLDER...]
# Prints what the notices lack, with the Debian package that owns each file,
# and fails; prints the names it found when all are there.
set -euo pipefail
map=$1 notices=$2
shift 2
[ -s "$map" ] || { echo "no linker map at $map: build the program first" >&2; exit 2; }
[ -s "$notices" ] || { echo "no notices file at $notices" >&2; exit 1; }

# "/path/libx.a(member.o)" opens a line of the archive-member section, and
# "LOAD /path/x.o" names each input; only absolute paths are the toolchain's.
mapfile -t linked < <(
  sed -n -e 's|^\(/[^ (]*\.a\)(.*|\1|p' -e 's|^LOAD \(/[^ ]*\.o\)$|\1|p' "$map" | LC_ALL=C sort -u)
for own in "$@"; do
  own=$(realpath -m "$own")
  mapfile -t linked < <(printf '%s\n' "${linked[@]}" | grep -v -F "$own/" || true)
done
[ ${#linked[@]} -gt 0 ] && [ -n "${linked[0]}" ] || { echo "$map names no statically linked library" >&2; exit 1; }

missing=()
for path in "${linked[@]}"; do
  name=${path##*/}
  grep -q -F -w -- "$name" "$notices" || missing+=("$name ($(dpkg -S "$(realpath "$path")" 2>/dev/null | cut -d: -f1 || echo "no package"): $path)")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "$notices does not name what $map links statically:" >&2
  printf '  %s\n' "${missing[@]}" >&2
  exit 1
fi
echo "$notices names all ${#linked[@]} statically linked libraries and objects: $(printf '%s\n' "${linked[@]##*/}" | tr '\n' ' ')"
