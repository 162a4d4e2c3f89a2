# Seeds of msi_pattern_fuzz, sourced by scripts/fuzz.sh with $corpus and
# $source_dir set: the hand-written test files of the format and the shapes
# that files take as makers publish them.
for file in "$source_dir"/tests/pattern/msi/*; do
  cp "$file" "$corpus/seed_$(basename "$file")"
done
blocks='HORIZONTAL 4\n0 0\n90 10\n180 25\n270 10\nVERTICAL 5\n0 3\n5 0.75\n6 0\n7 0.75\n90 20\n'
printf '\xef\xbb\xbfNAME A\rFREQUENCY 5.15\xe2\x80\x935.87 GHz\rGAIN 12.15 dBi (typ)\rTILT 6-Deg Electrical\r' >"$corpus/seed_bom_cr"
printf "$blocks" | tr '\n' '\r' >>"$corpus/seed_bom_cr"
printf 'A\nHORIZONTAL\n-180 25\n0 0\n180 25\nVERTICAL 3 DEG\n360 3\n6 0\n0 3\n' >"$corpus/seed_no_count_wrapped"
printf "NAME A\nE_TILT T6\nELECTRICAL_TILT 6T\n${blocks}" >"$corpus/seed_tilt_spellings"
max_len=4096
