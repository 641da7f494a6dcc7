#!/usr/bin/env bash
# as-owner.sh PATH COMMAND [ARGS...]: runs COMMAND, through sudo when this
# user cannot write where PATH is (or would be: its nearest folder that
# exists), so that installing into a staged or user-owned prefix needs no
# password and installing into /usr/local asks for one.
set -euo pipefail
path=$1
shift
while [[ ! -e $path && $path != / && -n $path ]]; do path=$(dirname "$path"); done
[[ -n $path ]] || path=.
if [[ -w $path || $(id -u) -eq 0 ]]; then
  exec "$@"
fi
exec sudo "$@"
