#!/usr/bin/env bash
# refresh-desktop.sh install|uninstall|staged PREFIX_ROOT: after make install
# or make uninstall, refreshes the desktop's caches under PREFIX_ROOT
# (DESTDIR and PREFIX joined), so that the file manager offers the editor for
# the types its desktop entry names (or stops offering it) without waiting
# for a log-in: the MIME cache of share/applications, and the icon cache of
# share/icons/hicolor where one is already there (without a cache the icons
# are found by looking; a stale one would hide ours). Says what to run where
# a tool is missing. A staged install (DESTDIR) refreshes nothing: the
# system's own triggers do that when the package is installed.
set -euo pipefail
mode=$1
root=$2
apps=$root/share/applications
icons=$root/share/icons/hicolor

if [[ $mode == staged ]]; then
  echo "Staged under DESTDIR: the desktop database and icon cache are left to the package's installation."
  exit 0
fi

# On uninstall, only a cache that is there is brought up to date.
if [[ -d $apps && ($mode == install || -f $apps/mimeinfo.cache) ]]; then
  if command -v update-desktop-database >/dev/null; then
    update-desktop-database -q "$apps" || echo "update-desktop-database $apps failed; run it again to refresh the file types." >&2
  else
    echo "To offer Rilo HTML for HTML and Java files now, install desktop-file-utils and run: update-desktop-database '$apps'" >&2
  fi
fi

if [[ -f $icons/icon-theme.cache ]]; then
  if command -v gtk-update-icon-cache >/dev/null; then
    gtk-update-icon-cache -q -t -f "$icons" || echo "gtk-update-icon-cache $icons failed; run it again to show the icon." >&2
  else
    echo "The icon cache $icons/icon-theme.cache may hide the icon: run gtk-update-icon-cache -f '$icons'." >&2
  fi
fi
