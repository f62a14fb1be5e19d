#!/bin/bash
# The MSI as Windows IT deploys it, under wine in a prefix of its own: an older version installed
# silently and then the release over it, which leaves one installation, of the release, with its
# Start-menu entry and its uninstall entry, and which the older one cannot replace; the installed
# console program passes the golden cases against the Linux build; a silent removal leaves no
# file, entry or shortcut behind.
# Usage: msi_test.sh WINE_RUN MSI LINUX_PRISM CASES_DIR VERSION MAKE_MSI_SCRIPT MAKE_MSI...
# (MAKE_MSI: the command that makes an MSI of another version from the same files with the script)
set -u
wine_run=$1 msi=$2 linux=$3 cases=$4 version=$5 make_msi_script=$6
shift 6
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null; rm -rf "$work"' EXIT

failed=0
fail() {
  echo "FAIL: $*"
  failed=$((failed + 1))
}
installed="$WINEPREFIX/drive_c/Program Files/prism"
name=プリズムによる光線の屈折
# The uninstall entries, as text: wine's reg writes its export in UTF-16.
uninstall_entries() {
  rm -f "$work/entries.reg"
  wine reg export 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' "$work/entries.reg" \
    >/dev/null 2>&1
  iconv -f UTF-16 -t UTF-8 "$work/entries.reg" 2>/dev/null | tr -d '\r'
}
shortcuts() { find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name "$name.lnk"; }

"$@" -DMSI="$work/old.msi" -DVERSION=0.9.0 -DWORK="$work/old" -P "$make_msi_script" \
  >"$work/old.log" 2>&1 || { cat "$work/old.log"; exit 1; }

wineboot --init >/dev/null 2>&1 && touch "$WINEPREFIX/.prism-ready"
wine msiexec /i "$work/old.msi" /qn || fail "the silent install of version 0.9.0 failed"
uninstall_entries | grep -qx '"DisplayVersion"="0.9.0"' || fail "version 0.9.0 has no uninstall entry"
wine msiexec /i "$msi" /qn || fail "the silent install of $(basename "$msi") failed"

entries=$(uninstall_entries)
[ "$(grep -c "^\"DisplayName\"=\"$name\"" <<<"$entries")" = 1 ] ||
  fail "not one uninstall entry named $name after the upgrade: $(grep DisplayName <<<"$entries")"
grep -qx "\"DisplayVersion\"=\"$version\"" <<<"$entries" || fail "the entry is not of version $version"
grep -qx '"Publisher"="the prism authors"' <<<"$entries" || fail "the entry names no publisher"
ls "$WINEPREFIX"/drive_c/windows/Installer/*/prism.ico >/dev/null 2>&1 ||
  fail "the uninstall entry has no icon"
[ "$(shortcuts | wc -l)" = 1 ] || fail "not one Start-menu entry $name: $(shortcuts)"
[ "$(wine "$installed/console/prism.exe" --version | tr -d '\r')" = "prism $version" ] ||
  fail "the installed console program is not version $version"
# The older version over the newer one refuses, and leaves it as it was.
wine msiexec /i "$work/old.msi" /qn && fail "version 0.9.0 installed over $version"
uninstall_entries | grep -qx '"DisplayVersion"="0.9.0"' && fail "version 0.9.0 is installed again"

sh "$here/golden_test.sh" "$wine_run" "$WINEPREFIX" "$installed/console/prism.exe" "$linux" \
  "$cases" || fail "the installed console program fails the golden cases"

wine msiexec /x "$msi" /qn || fail "the silent removal failed"
wineserver -w
[ ! -e "$installed" ] || fail "the removal left $(find "$installed" | head -n 5)"
uninstall_entries | grep -q "$name" && fail "the removal left the uninstall entry"
[ -z "$(shortcuts)" ] || fail "the removal left the shortcut $(shortcuts)"

[ "$failed" = 0 ] && echo "the MSI test passed"
exit "$failed"
