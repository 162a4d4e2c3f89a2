#!/usr/bin/env bash
# Installs into a temporary prefix and runs the installed program headless
# from an empty folder: the default pattern, the catalog and the catalogued
# files come from the installed data folder, also after the prefix has been
# moved, and a file of the same name in the current folder wins; the batch
# commands info, plot and calc --pattern find the sample patterns there too;
# the window module is found too.
# Arguments: zentab binary (unused), source directory, build directory.
set -euo pipefail
build_dir=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
mv "$work/prefix" "$work/moved"  # a relocated install finds its data all the same
zentab=$work/moved/bin/zentab
mkdir "$work/empty" "$work/here"

fail() { echo "install_prefix: $*" >&2; exit 1; }
expect_text() {  # snapshot, text
  grep -qF -- "$2" "$1.txt" || { cat "$1.txt" >&2; fail "$(basename "$1") lacks '$2'"; }
}
run() {  # folder, snapshot folder, key script
  mkdir -p "$2"
  local status=0
  (cd "$1" && "$zentab" --headless --snapshots "$2" --keys "$3") || status=$?
  [[ $status -eq 0 ]] || fail "the run in $1 ended with status $status"
}

# From an empty folder: the plot of the default pattern, the catalog and a chosen file.
run "$work/empty" "$work/shots1" \
  'C{snap plot}1000{Enter}7{Enter}-6{Enter}MD {snap catalog}3{Enter}{snap chosen}1000{Enter}{Esc}'
expect_text "$work/shots1/plot" "ENTER ANTENNA SITE DATA"
expect_text "$work/shots1/plot" "Dipole Reference"
expect_text "$work/shots1/catalog" " 1. S3-512V.860 - KRN-512 Vert pattern at 860 MHz, 3 degrees downtilt"
expect_text "$work/shots1/catalog" "12. S8-512H.860"
expect_text "$work/shots1/chosen" "-Model: KRN-512"
[[ -z $(ls -A "$work/empty") ]] || fail "the run wrote into the current folder"

# The batch commands find the sample patterns the same way.
(cd "$work/empty" && "$zentab" info S6-512V.860 >"$work/info.txt") || fail "info did not find S6-512V.860"
grep -qF "KRN-512" "$work/info.txt" || fail "info of the installed S6-512V.860: $(cat "$work/info.txt")"
(cd "$work/empty" && "$zentab" plot S6-512.msi --output "$work/plot.png") || fail "plot did not find S6-512.msi"
[[ $(head -c 4 "$work/plot.png" | od -An -c | tr -d ' ') == *PNG* ]] || fail "plot wrote no PNG"
(cd "$work/empty" && "$zentab" calc --pattern S6-512.msi --haat 1000 >"$work/calc.txt") ||
  fail "calc --pattern did not find S6-512.msi"
grep -qF "Major lobe hits   1.83 miles out" "$work/calc.txt" || fail "calc --pattern: $(cat "$work/calc.txt")"
[[ -z $(ls -A "$work/empty") ]] || fail "a batch command wrote into the current folder"

# A catalog and a default pattern in the current folder are used instead.
printf 'S7-512V.860\r\n' >"$work/here/TEMP.DAT"
printf 'NOT A PATTERN\r\n' >"$work/here/S6ZENTAB.DAT"
run "$work/here" "$work/shots2" 'C{snap message} D {snap catalog}{Esc}Q'
expect_text "$work/shots2/message" "Pattern file S6ZENTAB.DAT is not a complete pattern file."
expect_text "$work/shots2/catalog" " 1. S7-512V.860"
if grep -qF " 2. " "$work/shots2/catalog.txt"; then fail "the installed catalog was read too"; fi

# The moved program finds its window module: without a display it is the
# module that says so (status 1), not a failure to load it.
status=0
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$zentab" 2>&1) || status=$?
[[ $status -eq 1 && $message == *"no display found"* ]] ||
  fail "without a display the installed program ended with status $status: $message"
echo "install_prefix: the installed program finds its data and its window module"
