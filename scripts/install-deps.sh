#!/usr/bin/env bash
# install-deps.sh [run|deb|test|fuzz]: installs the Debian packages that are
# missing for one use of the tree. run (make run, make install): building and
# running the editor. deb (make deb): that and the Debian packaging tools.
# test (make test, the default): all of that and what the tests drive and check
# the program with. fuzz (make fuzz, and make test for the fuzz targets' smoke
# test): clang and its fuzzing runtimes.
set -euo pipefail

# Building the editor, and running it: the monospace family that text is
# shown in by default, a Japanese font for its menus and Japanese text, and
# Qt's Japanese texts for its standard dialogs and message boxes. QScintilla
# is built from Debian's source with our changes (cmake/QScintilla.cmake):
# dpkg-dev unpacks it, patch applies them. PCRE2 is the engine of the
# regular-expression search.
run_packages=(
  cmake ninja-build g++ pkg-config dpkg-dev patch
  qt6-base-dev qt6-base-dev-tools libgl-dev libicu-dev libpcre2-dev
  fonts-dejavu-core fonts-ipafont-gothic qt6-translations-l10n
)

# Building the Debian package: dpkg-shlibdeps finds its dependencies, and
# CPack looks for the programs among the files with file(1).
deb_packages=(dpkg-dev file)

# The tests: unit tests and benchmarks; a private X server and the tools that
# drive the program in it, read its clipboard and windows and take pictures;
# the checks of the installed files and of the Debian package; and the
# accessibility bus through which a test reads the labels of buttons; the JDK
# that the tests compile and run Java programs with; Debian's own QScintilla,
# unchanged, which places text as the reference for the editor's build of it.
test_packages=(
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils xclip imagemagick
  poppler-utils
  desktop-file-utils appstream man-db lintian
  dbus-daemon at-spi2-core python3-dbus
  default-jdk-headless
  libqscintilla2-qt6-dev
)

# The fuzz targets (fuzz/): clang, and the libFuzzer and sanitizer runtimes
# that Debian's clang only recommends (libclang-rt-dev is the one that
# matches the default clang).
fuzz_packages=(clang libclang-rt-dev)

case ${1:-test} in
  run) packages=("${run_packages[@]}") ;;
  deb) packages=("${run_packages[@]}" "${deb_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${deb_packages[@]}" "${test_packages[@]}") ;;
  fuzz) packages=("${run_packages[@]}" "${fuzz_packages[@]}") ;;
  *)
    echo "usage: $0 [run|deb|test|fuzz]" >&2
    exit 2
    ;;
esac

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)


missing=()
for p in "${packages[@]}"; do
  # Installed, not just known: a removed package whose configuration files
  # are left is still listed by dpkg.
  [[ $(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null) == installed ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
