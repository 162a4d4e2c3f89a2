# Seeds of pattern_fuzz, sourced by scripts/fuzz.sh with $corpus and
# $source_dir set: the sample files that come with the program, and small
# files in the shapes the loader has to cope with.
cp "$source_dir"/data/TEMP.DAT "$corpus/seed_catalog"
head -c 3000 "$source_dir"/data/S6ZENTAB.DAT >"$corpus/seed_vertical"
head -c 3000 "$source_dir"/data/S6-512H.860 >"$corpus/seed_horizontal"
header='KRN\r\n860\r\n0\r\n8.5\r\nd\r\nn\r\nV\r\n'
printf "${header}"'  90.0    -3\r\n 180.0    -52\r\n\r\n\r\n' >"$corpus/seed_blank_lines"
printf "${header}"'   0.0    -3\r\n\r\n   0.0    -4' >"$corpus/seed_only_zero_angles"
printf "${header}"'  1E39    -3\r\n  77.0   1E39\r\n 1.5%%    -3\r\n' >"$corpus/seed_bad_numbers"
printf 'KRN\n860\n0\n8.5\nd\nn\nV\n  90.0    -3\n' >"$corpus/seed_line_feeds_only"
printf 'KRN\r860\r0\r8.5\r\0d\rn\n\rV\r\x1a  90.0    -3\r' >"$corpus/seed_nul_and_ctrl_z"
printf 'S3-512V.860\r\nS3-512V.860 \r\nSA.860\r\n860' >"$corpus/seed_short_catalog"
# More samples than the arrays hold.
{ printf "${header}"; for i in $(seq 1 3100); do printf '%d\r' $((i % 360 + 1)); done; } >"$corpus/seed_too_many_samples"
max_len=65536
