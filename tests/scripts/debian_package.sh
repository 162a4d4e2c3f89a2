#!/usr/bin/env bash
# Builds the Debian package with CPack and looks inside: cpack builds only
# what it packages, showing the build; the program, its data, the man page,
# the desktop entry and its icon and the copyright file in their places, the
# SDL2 and libpng runtimes among the dependencies, a valid desktop entry, and
# a man page that renders, names every subcommand of the program's help with
# an example of each, and has the sections written from the README.
# Arguments: zentab binary, source directory, build directory.
set -euo pipefail
zentab=$1
source_dir=$2
build_dir=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "debian_package: $*" >&2; exit 1; }

(cd "$build_dir" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
# cpack builds the packaged targets alone, the build's progress in its output.
grep -q "Built target zentab\$" "$work/cpack.log" || { cat "$work/cpack.log" >&2; fail "cpack showed no build"; }
if grep -qE "Built target (platform|batch|screen|scenario)_tests" "$work/cpack.log"; then fail "cpack built the tests"; fi
debs=("$work"/out/zentab_*.deb)
[[ -f ${debs[0]} ]] || fail "no zentab_*.deb was written"
deb=${debs[0]}

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/zentab ./usr/share/zentab/S6ZENTAB.DAT ./usr/share/zentab/TEMP.DAT \
  ./usr/share/zentab/S3-512H.860 ./usr/share/man/man1/zentab.1 ./usr/share/applications/zentab.desktop \
  ./usr/share/icons/hicolor/64x64/apps/zentab.png ./usr/share/doc/zentab/copyright; do
  grep -qE " $path\$" <<<"$contents" || { echo "$contents" >&2; fail "$path is not in the package"; }
done

depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libpng; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/zentab.desktop" || fail "the desktop entry is not valid"

man -l "$work/root/usr/share/man/man1/zentab.1" 2>/dev/null | col -b >"$work/man.txt"
for heading in NAME SYNOPSIS OPTIONS KEYS "FILE FORMATS" EXAMPLES "EXIT STATUS" FILES; do
  grep -q "^$heading" "$work/man.txt" || fail "the man page has no $heading section"
done
grep -qF -- "--headless" "$work/man.txt" || fail "the man page lacks --headless"
for name in $(bash "$source_dir/tools/make_man_page.sh" --subcommands "$zentab"); do
  grep -qE "^ +$name\$" "$work/man.txt" || fail "the man page lacks the subcommand $name"
  grep -qE "^ +zentab $name " "$work/man.txt" || fail "the man page's examples lack the subcommand $name"
done
grep -q "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
  "$work/root/usr/share/doc/zentab/copyright" || fail "the copyright file is not in Debian's format"
echo "debian_package: $(basename "$deb") holds the program, data, man page and desktop entry"
