#!/usr/bin/env bash
# The install as a desktop gets it: everything lands under the prefix, the installed binary
# plays headless with no --assets (from its own share/splitfire, not the checkout), and the menu
# entry and the AppStream metadata validate where the validators are installed.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/splitfire share/splitfire/Xml/文本表.xml share/applications/splitfire.desktop \
  share/metainfo/io.github.splitfire.metainfo.xml share/man/man6/splitfire.6 \
  share/icons/hicolor/64x64/apps/splitfire.png share/icons/hicolor/128x128/apps/splitfire.png \
  share/icons/hicolor/256x256/apps/splitfire.png; do
  [[ -s $prefix/$f ]] || { echo "FAIL: the install lacks $f" >&2; exit 1; }
done
compgen -G "$prefix/share/splitfire/Sounds/*.wav" >/dev/null || { echo "FAIL: no sounds installed" >&2; exit 1; }
summary=$("$prefix/bin/splitfire" --headless --frames 120 --summary --lang en-US --data-dir "$prefix/data" 2>"$prefix/err") ||
  { echo "FAIL: the installed binary did not run" >&2; cat "$prefix/err" >&2; exit 1; }
[[ $summary == *'"save_ok":true'* ]] || { echo "FAIL: $summary" >&2; exit 1; }
if grep -q 'sound clip missing' "$prefix/err"; then echo "FAIL: the installed game misses its sounds" >&2; exit 1; fi
# Without its share folder the installed binary says so rather than borrowing the checkout's.
mv "$prefix/share/splitfire" "$prefix/share/moved"
if "$prefix/bin/splitfire" --headless --frames 2 --data-dir "$prefix/data" 2>"$prefix/err"; then
  echo "FAIL: the installed binary ran without its assets" >&2; exit 1
fi
grep -q 'is missing or unreadable in\|no assets folder found' "$prefix/err" || { cat "$prefix/err" >&2; exit 1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/splitfire.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/io.github.splitfire.metainfo.xml"
fi
echo "installed and ran from $prefix"
