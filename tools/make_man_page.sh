#!/usr/bin/env bash
# Writes the man page of zentab from the program's own --help texts, so the
# page never drifts from the options: help2man for the program itself, and a
# SUBCOMMANDS section holding the --help text of every subcommand that the
# top-level help lists.
# The sections written by hand from the README (keys, file formats,
# examples, exit statuses) come from packaging/zentab.h2m.
#   make_man_page.sh PROGRAM OUTPUT.1
#   make_man_page.sh --subcommands PROGRAM   (only lists the subcommands)
set -euo pipefail

# The names under the "Subcommands:" heading of the top-level help, one a line.
list_subcommands() {
  "$1" --help | awk '
    /^[A-Za-z ]*[Ss][Uu][Bb][Cc][Oo][Mm][Mm][Aa][Nn][Dd][Ss]:$/ { listing = 1; next }
    listing && /^  +[^ -]/ { print $1; next }
    listing && !/^ / { listing = 0 }'
}

if [[ $1 == --subcommands ]]; then
  list_subcommands "$2"
  exit 0
fi
program=$1
output=$2
subcommands=$(list_subcommands "$program")

include=$(mktemp)
trap 'rm -f "$include"' EXIT

# roff text: backslashes doubled, a leading dot or quote kept as text.
as_roff() { sed -e 's/\\/\\e/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"; }

{
  if [[ -n "$subcommands" ]]; then echo "[SUBCOMMANDS]"; fi
  for name in $subcommands; do
    echo ".SS $name"
    echo ".nf"
    "$program" "$name" --help | as_roff
    echo ".fi"
  done
  cat "$(dirname "$0")/../packaging/zentab.h2m"
  echo "[FILES]"
  echo "The pattern files and the catalog TEMP.DAT are read from the current directory;"
  echo "a file that is not there is read from the installed data folder"
  echo ".IR PREFIX /share/zentab"
  echo "next to the program's own folder, by the window and the batch commands alike."
  echo ".TP"
  echo ".I PREFIX/share/zentab"
  echo "the sample patterns S3\\-512V.860 to S8\\-512H.860 and S3\\-512.msi to S8\\-512.msi,"
  echo "the default pattern S6ZENTAB.DAT and the catalog TEMP.DAT"
  echo ".TP"
  echo ".I NAME.zentab\\-tmp\\-PID\\-N"
  echo "a file being written under its temporary name where the file system has no"
  echo "unnamed files, or one whose writer was killed as it took its place; it may be deleted."
} >"$include"

help2man --no-info --no-discard-stderr --section=1 \
  --name="plan the coverage of a down-tilted base-station antenna" \
  --include="$include" --output="$output" "$program"
