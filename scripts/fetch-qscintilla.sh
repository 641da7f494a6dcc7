#!/usr/bin/env bash
# fetch-qscintilla.sh DEST: puts Debian's source of the QScintilla release the
# editor is built with, Debian's own patches applied, in DEST/source. apt
# checks the files against the archive's signed index; install-deps.sh adds
# the deb-src entry it needs. Does nothing when DEST/source is there.
set -euo pipefail

dest=$1
package=qscintilla2
version=2.13.3+dfsg-3

[[ -f $dest/source/src/qsciscintilla.cpp ]] && exit 0
if ! apt-cache showsrc "$package" 2>/dev/null | grep -qx "Version: $version"; then
  echo "fetch-qscintilla.sh: apt knows no source of $package $version;" \
    "run 'bash scripts/install-deps.sh run' (it adds the deb-src entry)" >&2
  exit 1
fi

mkdir -p "$dest"
work=$(mktemp -d "$dest/fetch.XXXXXX")
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get source -q --only-source "$package=$version" >apt-source.log 2>&1) || {
  cat "$work/apt-source.log" >&2
  exit 1
}
unpacked=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name "$package-*")
[[ -f $unpacked/src/qsciscintilla.cpp ]] || {
  echo "fetch-qscintilla.sh: the source of $package did not unpack" >&2
  exit 1
}
rm -rf "$dest/source"
mv "$unpacked" "$dest/source"
