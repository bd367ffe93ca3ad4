#!/usr/bin/env bash
# Joins square PNG images into one icon file (.ico), each image stored PNG-compressed, 32 bits a
# pixel, as the resource compiler takes it for an icon group.
# usage: make_icon_file.sh OUTPUT SIDE=PNG...
set -euo pipefail
output=$1
shift

byte() { printf "\\x$(printf %02x $(($1 & 255)))"; }
le16() { byte "$1"; byte $(($1 >> 8)); }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16)); }

{
  # reserved, type 1 (icon), image count
  le16 0; le16 1; le16 $#
  offset=$((6 + 16 * $#))
  for item in "$@"; do
    side=${item%%=*}
    bytes=$(stat -c %s "${item#*=}")
    # a side of 256 is written as 0
    byte $((side % 256)); byte $((side % 256)); byte 0; byte 0
    le16 1; le16 32; le32 "$bytes"; le32 "$offset"
    offset=$((offset + bytes))
  done
  for item in "$@"; do cat "${item#*=}"; done
} >"$output"
