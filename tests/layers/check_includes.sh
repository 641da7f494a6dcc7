#!/usr/bin/env bash
# Fails when an include goes upward. The layers, from the bottom:
#   text → platform (with platform/model and platform/qt) → document
#   → workspace → features (files, palette, search, typing, settings, appearance, java) → ui
# A folder may include its own layer and the ones below; two folders of one
# layer may not include each other; only platform/qt includes Qt Widgets,
# Qt GUI or QScintilla, and nothing else includes platform/qt.
set -euo pipefail
src=${1:?usage: check_includes.sh SRC_DIR}
cd "$src"

rank() {
  case $1 in
    text) echo 0 ;;
    platform | platform/model | platform/qt) echo 1 ;;
    document) echo 2 ;;
    workspace) echo 3 ;;
    files | palette | search | typing | settings | appearance | java) echo 4 ;;
    ui) echo 5 ;;
    *) echo unknown ;;
  esac
}

problems=0
report() {
  echo "$1"
  problems=$((problems + 1))
}

declare -A edges=()
while IFS= read -r file; do
  from=$(dirname "$file")
  from_rank=$(rank "$from")
  [[ $from_rank == unknown ]] && { report "$file: folder $from belongs to no layer"; continue; }
  while IFS= read -r target; do
    to=$(dirname "$target")
    [[ $to == "$from" ]] && continue
    to_rank=$(rank "$to")
    if [[ $to_rank == unknown ]]; then
      [[ $target == Version.h ]] || report "$file includes $target, in no layer"
      continue
    fi
    ((to_rank > from_rank)) && report "$file includes $target, a layer above it"
    [[ $to == platform/qt ]] && report "$file includes $target: only the application uses the Qt adapters"
    edges["$from>$to"]=1
  done < <(sed -n 's/^#include "\(.*\)".*/\1/p' "$file")
  if [[ $from != platform/qt ]] && grep -Eq '^#include <(QtWidgets|QtGui|Qsci|QWidget|QApplication|QPainter|QColor|QFont)' "$file"; then
    report "$file includes Qt Widgets, Qt GUI or QScintilla: the logic uses Qt Core only"
  fi
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)

for edge in "${!edges[@]}"; do
  from=${edge%%>*}
  to=${edge##*>}
  [[ -n ${edges["$to>$from"]:-} && $from < $to ]] && report "$from and $to include each other"
done

if ((problems > 0)); then
  echo "$problems include(s) against the layers"
  exit 1
fi
echo "includes go one way"
