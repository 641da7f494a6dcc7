#!/usr/bin/env bash
# test_debian_package.sh BUILD_DIR VERSION: builds the Debian package as
# make deb does and checks it: its control fields, dependencies computed from
# the libraries, no maintainer scripts (the system's triggers refresh the
# desktop database and the icon cache), the same files as an installation
# under /usr, and nothing from lintian, pedantic tags included. Then it
# installs and removes it with dpkg in a scratch root, never on this machine.
set -euo pipefail
build=$1
version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$tmp/cpack.log")"
arch=$(dpkg --print-architecture)
deb=$tmp/out/rilo-html_${version}_$arch.deb
[[ -f $deb ]] || fail "no $(basename "$deb"); cpack made: $(ls "$tmp/out")"
dpkg-deb --info "$deb" >"$tmp/info" || fail "dpkg-deb --info rejects the package"
sed 's/^/  /' "$tmp/info"

field() { dpkg-deb --field "$deb" "$1"; }
for pair in Package=rilo-html "Version=$version" Section=editors Priority=optional "Architecture=$arch"; do
  [[ $(field "${pair%%=*}") == "${pair#*=}" ]] || fail "${pair%%=*} is '$(field "${pair%%=*}")', not '${pair#*=}'"
done
# Computed from the program's libraries, plus what it loads at run time.
depends=$(field Depends)
for package in libc6 'libstdc\+\+6' libqt6core6 libqt6widgets6 qt6-qpa-plugins \
  qt6-translations-l10n; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
# QScintilla is built into the program, with our changes.
grep -q libqscintilla2 <<<"$depends" && fail "Depends names Debian's QScintilla: $depends"
scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -vx -e '' -e control -e md5sums || true)
[[ -z $scripts ]] || fail "the package has maintainer files: $scripts"

# The same files as an installation under /usr.
DESTDIR=$tmp/stage cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install failed"
installed=$(cd "$tmp/stage" && find . ! -type d | sed 's|^\.||' | LC_ALL=C sort)
packaged=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\.||' | LC_ALL=C sort)
[[ $packaged == "$installed" ]] || fail "the package's files differ from an installation:
$(diff <(echo "$installed") <(echo "$packaged"))"

# Every tag lintian has, the pedantic and informational ones included, such
# as a program built without Debian's hardening flags.
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$deb" >"$tmp/lintian" 2>&1 ||
  fail "lintian finds: $(cat "$tmp/lintian")"
echo "lintian:"
sed 's/^/  /' "$tmp/lintian"

# Install and remove in a scratch root: everything lands, and nothing but
# dpkg's own records is left after the purge.
root=$tmp/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --log=/dev/null --force-depends -i "$deb" >"$tmp/dpkg.log" 2>&1 ||
  fail "dpkg -i failed: $(cat "$tmp/dpkg.log")"
for file in $installed; do
  [[ -f $root$file ]] || fail "$file is not installed"
done
dpkg --root="$root" --log=/dev/null --purge rilo-html >>"$tmp/dpkg.log" 2>&1 ||
  fail "dpkg --purge failed: $(cat "$tmp/dpkg.log")"
left=$(cd "$root" && find . ! -type d ! -path './var/lib/dpkg/*')
[[ -z $left ]] || fail "files left after the purge: $left"
echo "Debian package test passed"
