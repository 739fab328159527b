#!/bin/sh
# Writes the manual page splitfire(6) from the binary's own --help, so the two never differ.
# Usage: tools/manpage.sh SPLITFIRE_BINARY VERSION OUTPUT
set -eu
bin=$1 version=$2 out=$3
"$bin" --help | awk -v version="$version" '
function roff(s) { gsub(/\\/, "\\\\", s); gsub(/-/, "\\-", s); return s }
BEGIN {
  print ".TH SPLITFIRE 6 \"\" \"splitfire " version "\" \"Games\""
  print ".SH NAME"
  print "splitfire \\- a portrait arcade shooter"
  print ".SH SYNOPSIS"
  print ".B splitfire"
  print "[\\fIOPTIONS\\fR]"
  print ".SH DESCRIPTION"
  print "Your ship follows the finger (the mouse) or the arrow keys and fires upward; viruses fall in,"
  print "bounce, and split into smaller ones when shot. Drag from the ship to move it; F11 switches to"
  print "full screen; Escape quits."
  print ".SH OPTIONS"
}
/^  +-/ {
  line = $0; sub(/^ +/, "", line)
  split(line, parts, /  +/)
  print ".TP"
  print ".B " roff(parts[1])
  if (parts[2] != "") print roff(parts[2])
  next
}
/^      +[^ ]/ { line = $0; sub(/^ +/, "", line); print roff(line) }
END {
  print ".SH FILES"
  print ".TP"
  print ".I $XDG_DATA_HOME/splitfire/PlayerDataManger.Json"
  print "The save file (default folder \\fI~/.local/share/splitfire\\fR, or \\fB\\-\\-data\\-dir\\fR)."
  print "A file that cannot be read is kept aside beside it, never overwritten."
  print ".SH ENVIRONMENT"
  print ".TP"
  print ".B SPLITFIRE_FONT"
  print "The font file to draw text with (default: WenQuanYi Micro Hei)."
  print ".SH EXIT STATUS"
  print "0 on success, 1 when the run failed or could not start, 2 on a bad option."
}' >"$out.tmp"
mv "$out.tmp" "$out"
