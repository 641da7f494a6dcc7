#!/usr/bin/env bash
# uninstall.sh LIST: removes the files named in LIST (CMake's install
# manifest, one path a line), then the folders that only this program uses,
# once they are empty. Folders shared with other programs (bin, the icon
# theme, the manual) stay.
set -euo pipefail
list=$1
data_folders=()
while IFS= read -r file || [[ -n $file ]]; do
  [[ -n $file ]] || continue
  if [[ -e $file || -L $file ]]; then
    rm -f -- "$file"
    echo "removed $file"
  fi
  case $file in
    */share/rilo-html/* | */share/doc/rilo-html/*) data_folders+=("$(dirname "$file")") ;;
  esac
done <"$list"
printf '%s\n' "${data_folders[@]}" | sort -u | while IFS= read -r folder; do
  if [[ -n $folder ]]; then rmdir --ignore-fail-on-non-empty -- "$folder" 2>/dev/null || true; fi
done
