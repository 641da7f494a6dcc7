#!/usr/bin/env bash
# test_make_install.sh SOURCE_DIR BUILD_DIR: make install with PREFIX and
# DESTDIR puts the files under DESTDIR/PREFIX, and make uninstall removes
# exactly those and the program's own folders, leaving another program's file
# and the shared folders.
set -euo pipefail
source_dir=$1
build=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# The record in a folder of the test's, so that a developer's own make install
# stays recorded.
make_() { make -s -C "$source_dir" BUILD="$build" INSTALLED="$tmp/record" "$@"; }
stage=$tmp/stage
prefix="/opt/rilo html"

make_ install DESTDIR="$stage" PREFIX="$prefix" >"$tmp/install.log" 2>&1 ||
  fail "make install failed: $(cat "$tmp/install.log")"
[[ $(wc -l <"$tmp/record") -eq 11 ]] || fail "make install recorded $(wc -l <"$tmp/record") files: $(cat "$tmp/record")"
while IFS= read -r file; do
  [[ $file == "$stage$prefix/"* && -f $file ]] || fail "recorded '$file' is not installed under DESTDIR and PREFIX"
done <"$tmp/record"
[[ $("$stage$prefix/bin/rilo-html" --version) == "rilo-html "* ]] || fail "the installed program does not run"

other="$stage$prefix/share/icons/hicolor/48x48/apps/other.png"
touch "$other"
make_ uninstall >"$tmp/uninstall.log" 2>&1 || fail "make uninstall failed: $(cat "$tmp/uninstall.log")"
left=$(cd "$stage" && find . ! -type d)
[[ $left == "./${prefix#/}/share/icons/hicolor/48x48/apps/other.png" ]] ||
  fail "after make uninstall, left: $left"
for folder in share/rilo-html share/doc/rilo-html; do
  [[ ! -e $stage$prefix/$folder ]] || fail "make uninstall left $folder"
done
[[ ! -e $tmp/record ]] || fail "make uninstall kept its record"
make_ uninstall >/dev/null 2>&1 && fail "a second make uninstall found something to remove"
# Into a prefix of the user's own, with no DESTDIR: the desktop database is
# refreshed, so the file manager offers the editor for HTML at once, and
# again on uninstall, so it stops offering it.
own="$tmp/own prefix"
make_ install PREFIX="$own" >"$tmp/own.log" 2>&1 || fail "make install PREFIX=own failed: $(cat "$tmp/own.log")"
cache="$own/share/applications/mimeinfo.cache"
grep -q '^text/html=.*org\.rilohtml\.RiloHtml\.desktop' "$cache" 2>/dev/null ||
  fail "make install did not refresh the desktop database: $(cat "$cache" 2>&1)"
make_ uninstall >"$tmp/own-uninstall.log" 2>&1 || fail "make uninstall failed: $(cat "$tmp/own-uninstall.log")"
grep -q 'org\.rilohtml\.RiloHtml\.desktop' "$cache" &&
  fail "make uninstall left the editor in the desktop database: $(cat "$cache")"
echo "make install and uninstall test passed"
