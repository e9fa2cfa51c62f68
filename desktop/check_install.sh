#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the desktop files and
# the manual page there.
#   check_install.sh <cmake> <build dir> <scratch prefix> <app id> <window icon> <vector icon>
#                    "<sizes from the vector icon>" <icon size>...
set -euo pipefail
cmake=$1 build=$2 prefix=$3 id=$4 window_icon=$5 vector_icon=$6 vector_sizes=" ${7//;/ } "
shift 7
sizes=("$@")
rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share
metainfo=$share/metainfo/$id.metainfo.xml

test -x "$prefix/bin/ZembrikMD5"
desktop-file-validate "$share/applications/$id.desktop"
appstreamcli validate --no-net "$metainfo"
# The version and the texts come from the version record, turned into UTF-8.
grep -q '<release version="1.0.0.1" date="' "$metainfo"
grep -q '<name xml:lang="zh_CN">ZembrikMD5检测程序</name>' "$metainfo"
grep -q '<binary>ZembrikMD5</binary>' "$metainfo"
# The desktop shows the picture the window shows, at each size drawn as the
# Windows icon's image is: rendered from the vector icon, or the window icon
# sampled to it; same pixels, transparency included.
pixels() { convert "$@" -alpha on -depth 8 rgba:- | md5sum; }
rendered() { rsvg-convert -w "$1" -h "$1" "$vector_icon" | convert png:- -alpha on -depth 8 rgba:- | md5sum; }
for size in "${sizes[@]}"; do
  icon=$share/icons/hicolor/${size}x$size/apps/$id.png
  [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x$size" ] || { echo "$icon is no ${size}x$size PNG" >&2; exit 1; }
  if [[ $vector_sizes == *" $size "* ]]; then
    [ "$(pixels "$icon")" = "$(rendered "$size")" ] \
      || { echo "$icon differs from $vector_icon rendered at ${size}x$size" >&2; exit 1; }
  else
    [ "$(pixels "$icon")" = "$(pixels "$window_icon" -sample "${size}x$size")" ] \
      || { echo "$icon differs from $window_icon sampled to ${size}x$size" >&2; exit 1; }
  fi
done
# The scalable icon is the vector icon, a valid SVG of the picture's square.
scalable=$share/icons/hicolor/scalable/apps/$id.svg
cmp -s "$scalable" "$vector_icon" || { echo "no scalable icon $scalable" >&2; exit 1; }
[ "$(rsvg-convert "$scalable" | identify -format '%wx%h' -)" = 256x256 ] || { echo "$scalable does not render" >&2; exit 1; }
# And no icon of another size, which the theme would prefer where it fits better.
installed=$(find "$share/icons" -name "$id.png" | wc -l)
[ "$installed" -eq ${#sizes[@]} ] || { echo "$installed icons installed, ${#sizes[@]} sizes" >&2; exit 1; }
# The manual page formats without a warning, with the version in its footer.
manpage=$prefix/share/man/man1/ZembrikMD5.1.gz
warnings=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$manpage" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "manual page: $warnings" >&2; exit 1; }
zgrep -q '^\.TH ZEMBRIKMD5 1 [0-9-]* "ZembrikMD5 1\.0\.0\.1"' "$manpage"
echo "installed files validate"
