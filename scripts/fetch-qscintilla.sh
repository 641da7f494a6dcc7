#!/usr/bin/env bash
# fetch-qscintilla.sh DEST: puts Debian's source of the QScintilla release the
# editor is built with, Debian's own patches applied, in DEST/source. Does
# nothing when DEST/source is there.
#
# apt fetches a source only through a deb-src entry. So that the machine's
# configuration stays as it was, apt is run here with a configuration of its
# own in a scratch folder: the deb-src twin of each Debian entry of the
# machine (keeping its Signed-By, so the files are checked against the
# archive's signed index as usual), and its own package lists and cache.
set -euo pipefail

dest=$1
package=qscintilla2
version=2.13.3+dfsg-3

[[ -f $dest/source/src/qsciscintilla.cpp ]] && exit 0

mkdir -p "$dest"
work=$(mktemp -d "$dest/fetch.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/parts" "$work/lists/partial" "$work/cache/archives/partial" "$work/unpack"
touch "$work/sources.list"

for f in /etc/apt/sources.list.d/*.sources; do
  [[ -f $f ]] || continue
  # One paragraph an entry: a "deb" one becomes a "deb-src" one.
  awk 'BEGIN { RS = ""; ORS = "\n\n" }
       /(^|\n)Types:[ \t]*deb[ \t]*(\n|$)/ { sub(/Types:[ \t]*deb/, "Types: deb-src"); print }' "$f"
done >"$work/parts/deb-src.sources"
sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
  2>/dev/null >"$work/parts/deb-src.list" || true

apt_private=(
  -o "Dir::Etc::sourcelist=$work/sources.list" -o "Dir::Etc::sourceparts=$work/parts"
  -o "Dir::State::lists=$work/lists" -o "Dir::Cache=$work/cache"
  -o "Dir::State::status=/var/lib/dpkg/status" -o Debug::NoLocking=1
)
# apt drops its rights to the _apt user for downloads, which cannot write
# into a scratch folder of another user's.
[[ $(id -u) -eq 0 ]] && apt_private+=(-o APT::Sandbox::User=root)

apt-get "${apt_private[@]}" update -q >"$work/apt.log" 2>&1 || {
  cat "$work/apt.log" >&2
  exit 1
}
if ! apt-cache "${apt_private[@]}" showsrc "$package" 2>/dev/null | grep -qx "Version: $version"; then
  echo "fetch-qscintilla.sh: Debian's archive offers no source of $package $version" >&2
  exit 1
fi
(cd "$work/unpack" && apt-get "${apt_private[@]}" source -q --only-source "$package=$version") \
  >>"$work/apt.log" 2>&1 || {
  cat "$work/apt.log" >&2
  exit 1
}
unpacked=$(find "$work/unpack" -mindepth 1 -maxdepth 1 -type d -name "$package-*")
[[ -f $unpacked/src/qsciscintilla.cpp ]] || {
  echo "fetch-qscintilla.sh: the source of $package did not unpack" >&2
  exit 1
}
rm -rf "$dest/source"
mv "$unpacked" "$dest/source"
