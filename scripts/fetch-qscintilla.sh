#!/usr/bin/env bash
# fetch-qscintilla.sh DEST: puts Debian's source of QScintilla 2.13, the
# newest release of it the archive offers, Debian's own patches applied, in
# DEST/source, and what it fetched in DEST/source.release: its version, and
# whether its files are those of the release the editor's patches were made
# on (their SHA-256 below). Does nothing when DEST/source is there.
#
# apt fetches a source only through a deb-src entry. So that the machine's
# configuration stays as it was, apt is run here with a configuration of its
# own in a scratch folder: the deb-src twin of each Debian entry of the
# machine (keeping its Signed-By, so the files are checked against the
# archive's signed index as usual), and its own package lists and cache.
set -euo pipefail

dest=$1
package=qscintilla2
# Upstream releases the patches are for, as a pattern of Debian versions.
series='^([0-9]+:)?2\.13([.+~-]|$)'
made_on=2.13.3+dfsg-3
made_on_dsc_sha256=17b1aa625eef7c860bb51c8fb579d4e64fca683bc93de05ff49803c782d5143d
made_on_orig_sha256=ac0ad6e9fe452b56d8b6fd887a685edde4494b76ce40535a13073bcd45befdf1

if [[ -f $dest/source/src/qsciscintilla.cpp ]]; then
  # Fetched by an earlier build, whose files are gone: named by its changelog.
  if [[ ! -f $dest/source.release ]]; then
    version=$(sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p' "$dest/source/debian/changelog" 2>/dev/null || true)
    printf 'version=%s\nmade_on=%s\nmatches=unchecked\n' "${version:-unknown}" "$made_on" \
      >"$dest/source.release"
  fi
  exit 0
fi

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
version=""
for offered in $(apt-cache "${apt_private[@]}" showsrc "$package" 2>/dev/null |
  sed -n 's/^Version: //p' | grep -E "$series" || true); do
  if [[ -z $version ]] || dpkg --compare-versions "$offered" gt "$version"; then
    version=$offered
  fi
done
if [[ -z $version ]]; then
  echo "fetch-qscintilla.sh: Debian's archive offers no source of $package 2.13" \
    "(the editor's patches are made on $made_on)" >&2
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
sha256_of() {
  local files=("$work"/unpack/$1)
  [[ -f ${files[0]} ]] && sha256sum "${files[0]}" | cut -d' ' -f1
}
dsc_sha256=$(sha256_of "${package}_*.dsc")
orig_sha256=$(sha256_of "${package}_*.orig.tar.*")
if [[ $dsc_sha256 == "$made_on_dsc_sha256" && $orig_sha256 == "$made_on_orig_sha256" ]]; then
  matches=release
elif [[ $orig_sha256 == "$made_on_orig_sha256" ]]; then
  matches=upstream
else
  matches=none
fi
rm -rf "$dest/source"
mv "$unpacked" "$dest/source"
cat >"$dest/source.release" <<EOF
version=$version
made_on=$made_on
dsc_sha256=$dsc_sha256
orig_sha256=$orig_sha256
matches=$matches
EOF
